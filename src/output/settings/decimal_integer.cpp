/*
 * Checks the characters before converting, because toInt alone would also accept surrounding
 * blanks.
 */
#include "output/settings/decimal_integer.h"

#include <algorithm>

namespace zwirnel {

std::optional<int> ParseDecimalInteger(const QString& text)
{
    const qsizetype digitsFrom = text.startsWith('+') || text.startsWith('-') ? 1 : 0;
    const auto isDigit = [](QChar c) { return c >= '0' && c <= '9'; };
    if (text.size() == digitsFrom || !std::all_of(text.begin() + digitsFrom, text.end(), isDigit))
        return std::nullopt;
    // 2147483648 passes the digit check but exceeds a 32-bit int, so toInt reports failure.
    bool fits = false;
    const int value = text.toInt(&fits, 10);
    if (!fits)
        return std::nullopt;
    return value;
}

}  // namespace zwirnel
