#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zwirnel::cli {

struct CliOptions {
    bool json = false;
    bool quiet = false;
    bool help = false;
    std::vector<std::string> roots;
};

// The options, or nothing when the arguments are not understood (the caller shows usage).
std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace zwirnel::cli
