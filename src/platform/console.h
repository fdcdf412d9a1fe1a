#pragma once

#include <cstdio>
#include <string_view>

// Text output of a command-line program that shows the same characters on every system.
namespace zwirnel::platform {

// Whether `stream` is a terminal that takes the control sequences of a progress line. A
// Windows console is switched to take them (Windows 10 and later); an older one counts as none.
bool IsTerminal(std::FILE* stream);

// Writes the UTF-8 `text` to `stream`; false when not all of it was written. A Windows console
// gets it as UTF-16, since it would show the bytes in its own code page; anything else gets
// the bytes.
bool WriteText(std::FILE* stream, std::string_view text);

}  // namespace zwirnel::platform
