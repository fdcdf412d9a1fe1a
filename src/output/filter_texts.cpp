/*
 * Phrases the active scan filters as one German line, with the size limit in its largest exact
 * unit.
 */
#include "output/filter_texts.h"

#include "common/text_forms.h"

#include <array>

namespace zwirnel {

std::string SizeLimitText(std::int64_t bytes)
{
    constexpr std::array<const char*, 3> kUnits{"KB", "MB", "GB"};
    std::int64_t count = bytes;
    const char* unit = count == 1 ? "Byte" : "Bytes";
    for (const char* larger : kUnits) {
        // Stops before a division would lose bytes: 1048576 becomes "1 MB", but 1536 stays "1.536
        // Bytes". Zero divides evenly forever, so it is stopped separately.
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
        // The semicolon is needed only after a size clause.
        if (filters.minSize > 0)
            text += "; ";
        text += "ausgelassen: ";
        for (std::size_t i = 0; i < filters.excludePatterns.size(); ++i)
            text += (i == 0 ? "" : ", ") + filters.excludePatterns[i];
    }
    return text;
}

}  // namespace zwirnel
