/*
 * Turns narrow paths into the wide forms Windows calls take. WidePath normalises separators, makes
 * the path absolute where needed and adds the long prefix; PlainPath goes without that prefix and
 * checks its result against WidePath's, so the two must keep agreeing on what is absolute.
 */
#include "platform/win32/wide_path.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace zwirnel::platform::win32 {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool HasDriveRoot(std::wstring_view path)
{
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool IsUnc(std::wstring_view path)
{
    return path.size() > 2 && path.starts_with(L"\\\\") && path[2] != L'\\';
}

// A "." or ".." part, which the \\?\ form would take for a name.
bool HasDotPart(std::wstring_view path)
{
    for (std::size_t start = 0; start <= path.size();) {
        // Without a further backslash find gives npos, which min turns into the end of the path.
        // "C:\a\.." yields "C:", "a" and "..", and the last one matches.
        const std::size_t end = std::min(path.find(L'\\', start), path.size());
        const std::wstring_view part = path.substr(start, end - start);
        if (part == L"." || part == L"..")
            return true;
        start = end + 1;
    }
    return false;
}

// Windows' own absolute form of `path`, or the path unchanged where it has none.
std::wstring FullPath(const std::wstring& path)
{
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // `needed` counts the terminator and `written` does not, so a result that fits is smaller.
    // Otherwise the current folder changed between the two calls and the buffer cannot be used.
    if (written == 0 || written >= needed)
        return path;
    full.resize(written);
    return full;
}

}  // namespace

bool IsAbsoluteWide(std::wstring_view path)
{
    return HasDriveRoot(path) || IsUnc(path);
}

std::wstring WidePath(const std::string& path)
{
    std::wstring wide = WideFromNarrow(path);
    // Tested before slashes are replaced, since a prefixed path must pass through untouched.
    if (wide.starts_with(kLongPrefix) || wide.starts_with(kDevicePrefix))
        return wide;
    std::ranges::replace(wide, L'/', L'\\');
    if (!IsAbsoluteWide(wide) || HasDotPart(wide))
        wide = FullPath(wide);
    if (HasDriveRoot(wide))
        return std::wstring(kLongPrefix) + wide;
    if (IsUnc(wide))
        return std::wstring(kLongUncPrefix) + wide.substr(2);
    return wide;
}

std::optional<std::wstring> PlainPath(const std::string& path)
{
    std::wstring plain = WideFromNarrow(path);
    std::ranges::replace(plain, L'/', L'\\');
    // MAX_PATH counts the terminator, so 259 characters are the most that pass.
    if (plain.size() >= MAX_PATH || !IsAbsoluteWide(plain))
        return std::nullopt;
    // Windows' own reading of the plain form, and the long form's path without its prefix.
    const std::wstring read = FullPath(plain);
    // For "C:\a." Windows reads "C:\a" while the long form keeps "C:\a.", so the two differ and
    // nothing is returned.
    const std::wstring exact = WidePath(path);
    const bool same = exact.starts_with(kLongUncPrefix)
                          ? read == L"\\\\" + exact.substr(kLongUncPrefix.size())
                          : read == exact.substr(kLongPrefix.size());
    return same ? std::optional(read) : std::nullopt;
}

}  // namespace zwirnel::platform::win32
