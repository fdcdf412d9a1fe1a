#pragma once

#include "scan/scan_filters.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zwirnel {

// What a result file says about the scan besides its tree and counters, so that a result
// reviewed later still tells where and how it was found.
struct ResultFileContext {
    std::vector<std::string> roots;
    std::string time;  // the scan's start, ISO 8601 in UTC: "2024-05-01T12:34:56Z"
    std::int64_t minSize = 0;
    std::vector<std::string> exclude;
    std::vector<std::string> protectedFolders;
};

// The context of a scan of `roots` with `filters` that starts now.
ResultFileContext ScanStartContext(const std::vector<std::string>& roots, const ScanFilters& filters,
                                   std::vector<std::string> protectedFolders);

// `moment` in the form of ResultFileContext::time, to the second.
std::string IsoUtcTime(std::chrono::system_clock::time_point moment);
// True for text of exactly that form with the fields in their ranges.
bool IsIsoUtcTime(const std::string& text);

}  // namespace zwirnel
