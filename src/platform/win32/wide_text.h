#pragma once

#include <string>
#include <string_view>

// Windows names files in UTF-16 that need not be valid: a name may hold a surrogate without
// its partner. Inside the program every path is UTF-8, and such a lone surrogate is written
// as the three bytes UTF-8 would give it (WTF-8), so that converting back gives exactly the
// name Windows listed and every file operation reaches the listed file.
namespace zwirnel::platform::win32 {

std::string NarrowFromWide(std::wstring_view wide);
// Bytes that are no UTF-8 (nor WTF-8) become U+FFFD each: such a path cannot have come from
// Windows, so it names no file anyway.
std::wstring WideFromNarrow(std::string_view narrow);

}  // namespace zwirnel::platform::win32
