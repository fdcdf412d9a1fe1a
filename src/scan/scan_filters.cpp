#include "scan/scan_filters.h"

#include "common/text_forms.h"

#include <algorithm>
#include <array>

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

std::string SizeLimitText(std::int64_t bytes)
{
    constexpr std::array<const char*, 3> kUnits{"KB", "MB", "GB"};
    std::int64_t count = bytes;
    const char* unit = count == 1 ? "Byte" : "Bytes";
    for (const char* larger : kUnits) {
        if (count == 0 || count % 1024 != 0)
            break;
        count /= 1024;
        unit = larger;
    }
    return FormatCount(count) + " " + unit;
}

std::string ActiveFiltersText(const ScanFilters& filters)
{
    if (!filters.Active())
        return {};
    std::string text = "Filter aktiv: ";
    if (filters.minSize > 0)
        text += "Dateien kleiner als " + SizeLimitText(filters.minSize) + " ignoriert";
    if (!filters.excludePatterns.empty()) {
        if (filters.minSize > 0)
            text += "; ";
        text += "ausgelassen: ";
        for (std::size_t i = 0; i < filters.excludePatterns.size(); ++i)
            text += (i == 0 ? "" : ", ") + filters.excludePatterns[i];
    }
    return text;
}

}  // namespace zwirnel
