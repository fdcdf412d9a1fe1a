#pragma once

#include "outcome/outcome.h"
#include "scan/scan_filters.h"

#include <optional>
#include <string>
#include <vector>

namespace zwirnel::cli {

struct CliOptions {
    bool json = false;
    bool folders = false;  // the sets of identical folders as well
    bool quiet = false;
    bool help = false;
    bool version = false;
    bool isolate = false;  // only copies between different given folders count
    bool unique = false;   // list the files without a copy
    int threads = 0;                      // 0: as many as the machine has cores
    std::optional<std::string> htmlFile;  // write an HTML report there as well
    std::optional<std::string> title;     // the report's heading instead of the usual one
    ScanFilters filters;                  // --min-size and every --exclude
    std::vector<std::string> roots;
    std::vector<std::string> protectedFolders;  // --protect, as given
};

// The options, or the problem when the arguments are not understood (the caller shows
// usage). The problem's text is the sentence that says why a value that is there cannot be
// used, and empty when an option or its value is missing or unknown.
Outcome<CliOptions> ParseArguments(const std::vector<std::string>& arguments);

// `root` as a full path with the system's separators: a relative one is put below
// `currentDir`, with leading "./" steps dropped, so that every path printed is a full one.
std::string AbsoluteRoot(const std::string& root, const std::string& currentDir);

extern const char* const kUsage;

}  // namespace zwirnel::cli
