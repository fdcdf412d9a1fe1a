#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zwirnel {

// The bytes as lowercase hexadecimal digits, two per byte: JSON text carries only UTF-8, so
// names from disk that are not UTF-8 travel in this form.
std::string HexBytes(std::string_view bytes);
// The bytes back from HexBytes' form; nothing for an odd length or another character.
std::optional<std::string> BytesFromHex(std::string_view hex);

}  // namespace zwirnel
