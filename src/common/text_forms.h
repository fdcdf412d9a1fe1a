#pragma once

#include <cstdint>
#include <string>

namespace zwirnel {

// "1023 Byte", "1,50 KB", "1,000 TB": steps of 1024, two decimals up to GB, three for TB.
// Empty for a negative size and for one too large to scale to ten-thousandths in 64 bits
// (above 922,337,203,685,477 bytes).
std::string FormatSize(std::int64_t size);
std::string FormatSize(std::int64_t size, char decimalSeparator);

// Digits grouped by "." in threes, whatever the locale says: 1234567 -> "1.234.567".
std::string FormatCount(std::int64_t value);

// The caption of a duplicate set of `files` entries: "Dateien: 1.234".
std::string FormatFileCount(std::int64_t files);
// The caption of a set of `folders` identical folders: "Ordner: 12".
std::string FormatFolderCount(std::int64_t folders);

// "hh:mm:ss" with hours uncapped (360000 -> "100:00:00"); empty for a negative value.
std::string FormatDuration(std::int32_t seconds);

// Decimal point of the user's regional settings (the environment's locale on Linux), looked
// up once; '.' where none can be found. Leaves the global locale alone.
char UserDecimalSeparator();

}  // namespace zwirnel
