#pragma once

#include "scan/result_tree.h"

#include <array>

namespace zwirnel {

// The list's column captions by index; the report's header row repeats them.
inline constexpr std::array<const char*, kColumnCount> kColumnCaptions{"Name", "Größe", "Typ", "Verzeichnis"};

}  // namespace zwirnel
