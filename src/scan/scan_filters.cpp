#include "scan/scan_filters.h"

#include "common/text_forms.h"

#include <algorithm>
#include <array>

namespace zwirnel {

Outcome<> CheckPattern(std::string_view pattern)
{
    const Outcome<NamePattern> compiled = NamePattern::Compile(pattern);
    if (!compiled)
        return Problem{"Das Muster \"" + std::string(pattern) + "\" ist ungültig: " + compiled.Why() + "."};
    return {};
}

std::optional<std::string> FiltersProblem(const ScanFilters& filters)
{
    for (const std::string& pattern : filters.excludePatterns) {
        if (const Outcome<> checked = CheckPattern(pattern); !checked)
            return checked.Why();
    }
    return std::nullopt;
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
