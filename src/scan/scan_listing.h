#pragma once

#include <cstdint>

namespace zwirnel {

// What a scan lists: the sets of identical files, or the files that have no copy.
enum class ScanListing : std::uint8_t { duplicates, unique };

}  // namespace zwirnel
