#include "platform/regional_settings.h"

#include <windows.h>

namespace zwirnel::platform {

// The C++ runtime of mingw-w64 knows no locale but "C", so the setting is asked of Windows.
char RegionalDecimalSeparator()
{
    wchar_t separator[4] = {};  // at most three characters and the terminator
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
    return length == 2 && separator[0] > 0 && separator[0] < 0x80 ? static_cast<char>(separator[0]) : '.';
}

}  // namespace zwirnel::platform
