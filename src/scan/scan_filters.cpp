/*
 * Compiles the exclude patterns, first to name the earliest unusable one in a sentence for the
 * user, then to build the matcher the walk asks. WalkFilter drops unusable patterns without a
 * word, so CheckFilters has to run before it.
 */
#include "scan/scan_filters.h"

#include <algorithm>

namespace zwirnel {

Outcome<> CheckPattern(std::string_view pattern)
{
    const Outcome<NamePattern> compiled = NamePattern::Compile(pattern);
    if (!compiled)
        return Problem{"Das Muster \"" + std::string(pattern) + "\" ist ungültig: " + compiled.Why() + "."};
    return {};
}

Outcome<> CheckFilters(const ScanFilters& filters)
{
    for (const std::string& pattern : filters.excludePatterns) {
        if (Outcome<> checked = CheckPattern(pattern); !checked)
            return checked;
    }
    return {};
}

WalkFilter::WalkFilter(const ScanFilters& filters) : minSize_(filters.minSize)
{
    for (const std::string& text : filters.excludePatterns) {
        if (Outcome<NamePattern> pattern = NamePattern::Compile(text))
            patterns_.push_back(std::move(*pattern));
    }
}

bool WalkFilter::LeavesOutName(std::string_view name) const
{
    // Without patterns this is false, and no name is left out.
    return std::ranges::any_of(patterns_, [&](const NamePattern& pattern) { return pattern.Matches(name); });
}

}  // namespace zwirnel
