/*
 * Tells a console from a redirected stream and writes to each its own way: UTF-16 straight to the
 * console, bytes through the C stream otherwise.
 */
#include "platform/console.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <string>

namespace zwirnel::platform {

namespace {

// The console behind `stream`, or nothing when it goes to a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream, DWORD& mode)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    // GetConsoleMode fails for a file or pipe, which is the test; `mode` holds a value only when a
    // handle is returned.
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

}  // namespace

bool IsTerminal(std::FILE* stream)
{
    DWORD mode = 0;
    const HANDLE console = ConsoleOf(stream, mode);
    // Asking has an effect: escape sequences are switched on if they were off, and a console that
    // refuses them counts as no terminal.
    return console != nullptr && ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
                                  ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
}

bool WriteText(std::FILE* stream, std::string_view text)
{
    DWORD mode = 0;
    const HANDLE console = ConsoleOf(stream, mode);
    if (console == nullptr)
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // What the stream holds must come first.
    if (std::fflush(stream) != 0)
        return false;
    const std::wstring wide = win32::WideFromNarrow(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 16384));
        // A call may take less than offered, so the rest advances by `written`; 40000 units go out
        // as 16384, 16384 and 7232 at best. Zero written ends the loop, which would otherwise
        // never finish.
        if (!::WriteConsoleW(console, rest.data(), chunk, &written, nullptr) || written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

}  // namespace zwirnel::platform
