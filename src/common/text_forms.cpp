#include "common/text_forms.h"

#include "platform/regional_settings.h"

#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

namespace zwirnel {

namespace {

constexpr std::int64_t kScale = 10000;  // sizes are handled in ten-thousandths of a unit
constexpr std::int64_t kUnitStep = 1024;
constexpr std::int64_t kNextUnitThreshold = kUnitStep * kScale;
constexpr std::array<std::string_view, 5> kUnitNames = {"Byte", "KB", "MB", "GB", "TB"};

std::int64_t DivideByUnitStepHalfEven(std::int64_t scaled)
{
    const std::int64_t quotient = scaled / kUnitStep;
    const std::int64_t remainder = scaled % kUnitStep;
    const std::int64_t half = kUnitStep / 2;
    const bool roundUp = remainder > half || (remainder == half && quotient % 2 != 0);
    return roundUp ? quotient + 1 : quotient;
}

// Rounds the four-decimal value half up to the given number of decimals.
std::string FixedDecimals(std::int64_t scaled, int decimals, char decimalSeparator)
{
    const std::int64_t divisor = decimals == 2 ? 100 : 10;
    const std::int64_t fractionBase = decimals == 2 ? 100 : 1000;
    const std::int64_t rounded = (scaled + divisor / 2) / divisor;
    std::string fraction = std::to_string(rounded % fractionBase);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(rounded / fractionBase) + decimalSeparator + fraction;
}

}  // namespace

std::string FormatSize(std::int64_t size)
{
    return FormatSize(size, UserDecimalSeparator());
}

std::string FormatSize(std::int64_t size, char decimalSeparator)
{
    if (size < 0 || size > std::numeric_limits<std::int64_t>::max() / kScale) {
        return {};
    }
    std::int64_t scaled = size * kScale;
    std::size_t step = 0;
    // Each division rounds the previous rounded value, and the threshold is tested on the
    // result, so 1,073,741,823 bytes reaches "1,00 GB" while 1,048,575 stays at "1024,00 KB".
    while (scaled >= kNextUnitThreshold && step + 1 < kUnitNames.size()) {
        scaled = DivideByUnitStepHalfEven(scaled);
        ++step;
    }

    std::string number;
    if (step == 0) {
        number = std::to_string(scaled / kScale);
    } else {
        const int decimals = step == kUnitNames.size() - 1 ? 3 : 2;
        number = FixedDecimals(scaled, decimals, decimalSeparator);
    }
    return number + ' ' + std::string(kUnitNames[step]);
}

std::string FormatCount(std::int64_t value)
{
    // Grouping works on the digits alone, so a minus sign never gets a dot after it.
    const std::string text = std::to_string(value);
    const std::size_t signLength = value < 0 ? 1 : 0;
    const std::string_view digits = std::string_view(text).substr(signLength);
    std::string grouped = text.substr(0, signLength);
    grouped.reserve(text.size() + (digits.size() - 1) / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatFileCount(std::int64_t files)
{
    return "Dateien: " + FormatCount(files);
}

std::string FormatFolderCount(std::int64_t folders)
{
    return "Ordner: " + FormatCount(folders);
}

std::string FormatDuration(std::int32_t seconds)
{
    if (seconds < 0) {
        return {};
    }
    // Room for the largest int32 hour count plus ":mm:ss" and the terminator.
    std::array<char, 24> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%2.2d:%2.2d:%2.2d", seconds / 3600, (seconds % 3600) / 60,
                  seconds % 60);
    return buffer.data();
}

char UserDecimalSeparator()
{
    static const char separator = platform::RegionalDecimalSeparator();
    return separator;
}

}  // namespace zwirnel
