#include "platform/win32/entry_place.h"

#include "platform/win32/file_facts.h"
#include "platform/win32/open_below.h"
#include "platform/win32/wide_path.h"

#include <windows.h>

#include <optional>
#include <string_view>

namespace zwirnel::platform::win32 {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

FileHandle OpenFolderByPath(const std::wstring& path)
{
    return FileHandle(reinterpret_cast<FileHandle::Native>(
        ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

// How much of the long path `path` names the volume's root ("\\?\C:\",
// "\\?\UNC\server\share\", "\\?\Volume{...}\"); 0 when it is no such path.
std::size_t RootLength(std::wstring_view path)
{
    std::size_t end = std::wstring_view::npos;
    if (path.starts_with(kLongUncPrefix)) {
        const std::size_t server = path.find(L'\\', kLongUncPrefix.size());
        if (server != std::wstring_view::npos)
            end = path.find(L'\\', server + 1);
    } else if (path.starts_with(kLongPrefix)) {
        end = path.find(L'\\', kLongPrefix.size());
    }
    return end == std::wstring_view::npos ? 0 : end + 1;
}

bool IsLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The folder `folder` (a long path ending in the separator) reached from its volume's root
// through folders only, none of them a link or junction. Each part is opened below the one
// before it as itself, which shows a link or junction on Windows. Wine opens a Linux link as
// what it leads to, and shows it only by its path: that is asked too.
FileHandle OpenWithoutLinks(std::wstring_view folder)
{
    const std::size_t rootLength = RootLength(folder);
    if (rootLength == 0)
        return {};
    FileHandle opened = OpenFolderByPath(std::wstring(folder.substr(0, rootLength)));
    for (std::size_t start = rootLength; opened.IsOpen() && start < folder.size();) {
        const std::size_t end = folder.find(L'\\', start);
        opened = OpenFolderBelow(opened, folder.substr(start, end - start));
        const std::optional<HandleFacts> facts =
            opened.IsOpen() ? FactsOf(reinterpret_cast<HANDLE>(opened.Get())) : std::nullopt;
        const DWORD byPath = ::GetFileAttributesW(std::wstring(folder.substr(0, end)).c_str());
        if (!facts || IsLink(facts->attributes) || byPath == INVALID_FILE_ATTRIBUTES || IsLink(byPath))
            return {};
        start = end + 1;
    }
    return opened;
}

}  // namespace

FileHandle OpenFolderAt(const std::string& dir)
{
    return OpenFolderByPath(WidePath(dir));
}

EntryPlace OpenPlaceOf(const std::string& path, bool withoutLinks)
{
    const std::wstring wide = WidePath(path);
    const std::size_t separator = wide.rfind(L'\\');
    if (separator == std::wstring::npos || separator + 1 == wide.size())
        return {};
    const std::wstring_view folder = std::wstring_view(wide).substr(0, separator + 1);
    return {.folder = withoutLinks ? OpenWithoutLinks(folder) : OpenFolderByPath(std::wstring(folder)),
            .name = wide.substr(separator + 1)};
}

}  // namespace zwirnel::platform::win32
