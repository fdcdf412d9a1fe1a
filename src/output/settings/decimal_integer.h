#pragma once

#include <QString>

#include <optional>

namespace zwirnel {

// `text` as a signed 32-bit decimal integer: an optional sign and digits, nothing else, no
// blanks. Nothing when the text is not such a number or does not fit.
std::optional<int> ParseDecimalInteger(const QString& text);

}  // namespace zwirnel
