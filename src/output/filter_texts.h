#pragma once

#include "scan/scan_filters.h"

#include <cstdint>
#include <string>

namespace zwirnel {

// "Filter aktiv: Dateien kleiner als 1 KB ignoriert; ausgelassen: .git, *.tmp", or empty
// when no filter is active; the summary and the report say it in these words.
std::string ActiveFiltersText(const ScanFilters& filters);

// A size in bytes in the largest of the steps Bytes, KB, MB, GB that holds it whole: "1 KB".
std::string SizeLimitText(std::int64_t bytes);

}  // namespace zwirnel
