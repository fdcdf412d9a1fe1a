#pragma once

#include "outcome/outcome.h"
#include "scan/name_pattern.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zwirnel {

// What a scan leaves out. The empty filters leave out nothing.
struct ScanFilters {
    std::int64_t minSize = 0;  // files smaller than this many bytes; 0 keeps every file
    // Shell patterns over names alone: a folder that matches is not entered, a file that
    // matches is not recorded.
    std::vector<std::string> excludePatterns = {};

    bool Active() const { return minSize > 0 || !excludePatterns.empty(); }
    bool operator==(const ScanFilters&) const = default;
};

// Whether `pattern` can be used; the problem is the sentence the user is shown.
Outcome<> CheckPattern(std::string_view pattern);
// Sound when every pattern can be used, else the problem of the first that cannot.
Outcome<> CheckFilters(const ScanFilters& filters);

// The filters as the walk asks them, each pattern compiled once. Patterns that cannot be
// used are for the caller to refuse beforehand (CheckFilters); here they leave out nothing.
class WalkFilter {
public:
    explicit WalkFilter(const ScanFilters& filters);

    bool LeavesOutName(std::string_view name) const;
    bool LeavesOutFile(std::string_view name, std::int64_t size) const
    {
        return size < minSize_ || LeavesOutName(name);
    }
    // False when nothing is ever left out, so that the walk need not ask.
    bool Active() const { return minSize_ > 0 || !patterns_.empty(); }

private:
    std::int64_t minSize_;
    std::vector<NamePattern> patterns_;
};

}  // namespace zwirnel
