#include "platform/folder_key.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

namespace zwirnel::platform {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool StartsWithDrive(std::wstring_view path)
{
    return path.size() >= 3 && path[0] >= L'A' && path[0] <= L'Z' && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

std::string FolderKey(std::string_view folder)
{
    const std::wstring wide = win32::WideFromNarrow(folder);
    // NTFS compares names through its table of upper-case forms, one UTF-16 unit for one;
    // the system's upper-casing of the invariant locale, without linguistic rules, is that
    // mapping and keeps the length.
    std::wstring upper(wide.size(), L'\0');
    const int length = static_cast<int>(wide.size());
    if (length > 0 && ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length,
                                      upper.data(), length, nullptr, nullptr, 0) != length)
        upper = wide;  // case then counts, which protects less but never names another folder
    std::wstring_view key = upper;
    if (key.starts_with(kLongUncPrefix))
        return "\\\\" + win32::NarrowFromWide(key.substr(kLongUncPrefix.size()));
    if (key.starts_with(kLongPrefix) && StartsWithDrive(key.substr(kLongPrefix.size())))
        key.remove_prefix(kLongPrefix.size());
    return win32::NarrowFromWide(key);
}

}  // namespace zwirnel::platform
