#include "scan/scan_filters.h"

#include <algorithm>

namespace zwirnel {

std::optional<std::string> PatternProblem(std::string_view pattern)
{
    std::string problem;
    if (NamePattern::Compile(pattern, problem))
        return std::nullopt;
    return "Das Muster \"" + std::string(pattern) + "\" ist ungültig: " + problem + ".";
}

std::optional<std::string> FiltersProblem(const ScanFilters& filters)
{
    for (const std::string& pattern : filters.excludePatterns) {
        if (std::optional<std::string> problem = PatternProblem(pattern))
            return problem;
    }
    return std::nullopt;
}

WalkFilter::WalkFilter(const ScanFilters& filters) : minSize_(filters.minSize)
{
    std::string problem;
    for (const std::string& text : filters.excludePatterns) {
        if (std::optional<NamePattern> pattern = NamePattern::Compile(text, problem))
            patterns_.push_back(std::move(*pattern));
    }
}

bool WalkFilter::LeavesOutName(std::string_view name) const
{
    return std::ranges::any_of(patterns_, [&](const NamePattern& pattern) { return pattern.Matches(name); });
}

}  // namespace zwirnel
