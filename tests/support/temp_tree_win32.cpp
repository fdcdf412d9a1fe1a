/*
 * Builds and removes temporary trees with the Win32 API. MakeTreeRoot makes a uniquely named
 * folder, Build adds one entry below it after the entry's parents, and RemoveTree walks down and
 * deletes from the deepest folder upwards. Roots carry a final backslash: Build appends to it and
 * RemoveTree cuts it off. Paths are turned to the long form just before a call, so that trees may
 * grow past MAX_PATH, and failures leave through Fail as std::runtime_error.
 */
#include "support/temp_tree_system.h"

#include "platform/win32/wide_text.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace zwirnel::test {

namespace {

using platform::win32::NarrowFromWide;
using platform::win32::WideFromNarrow;

// The default for `error` is evaluated at each call that leaves it out. A caller that makes
// another system call before failing has to save the code first and pass it in, as MakeFolder and
// ClearFilesOf do.
[[noreturn]] void Fail(const std::string& what, const std::string& path, DWORD error = ::GetLastError())
{
    throw std::runtime_error("TempTree: " + what + " " + path + ": Windows error " + std::to_string(error));
}

// Owns one file handle and closes it at the end of its scope; copying is off because two owners
// would close the same handle twice. Empty means INVALID_HANDLE_VALUE, which CreateFileW returns
// on failure, and not null.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The form that takes a full path as it stands and past MAX_PATH.
std::wstring LongForm(std::wstring_view path)
{
    if (path.starts_with(L"\\\\?\\"))
        return std::wstring(path);
    // A network path swaps its two leading backslashes for the UNC prefix: \\server\share becomes
    // \\?\UNC\server\share.
    if (path.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
    return L"\\\\?\\" + std::wstring(path);
}

std::wstring LongForm(const std::string& path)
{
    return LongForm(WideFromNarrow(path));
}

// Windows does not turn slashes into backslashes in a path of the long form, so entry paths
// written with '/' have to pass through here before LongForm.
std::string WithBackslashes(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too; without the first test a
    // missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder that is there already counts as made.
void MakeFolder(const std::string& path)
{
    const std::wstring wide = LongForm(path);
    if (!::CreateDirectoryW(wide.c_str(), nullptr)) {
        // Saved at once, because IsFolder makes a system call of its own that can replace it. A
        // plain file of the same name also gives ERROR_ALREADY_EXISTS, hence the second look.
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS || !IsFolder(wide))
            Fail("mkdir", path, error);
    }
}

void MakeParents(const std::string& root, std::string_view relative)
{
    // Each backslash ends one parent: for a\b\c the loop makes a, then a\b, and leaves c to the
    // caller.
    for (std::size_t end = relative.find('\\'); end != std::string_view::npos;
         end = relative.find('\\', end + 1)) {
        // An empty part, as between two backslashes in a row, names no folder and is skipped.
        if (end > 0 && relative[end - 1] != '\\')
            MakeFolder(root + std::string(relative.substr(0, end)));
    }
}

void WriteAt(HANDLE file, std::string_view data, std::int64_t offset, const std::string& shown)
{
    while (!data.empty()) {
        OVERLAPPED at{};
        // The offset goes in as two halves: 5 GiB is 0x140000000, so Offset gets 0x40000000 and
        // OffsetHigh 1. The file is not opened for overlapped work, so the structure just names
        // the position and WriteFile returns when the write is over.
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        // WriteFile counts in a DWORD, so larger data goes out in pieces of at most 1 GiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
        if (!::WriteFile(file, data.data(), chunk, &written, &at))
            Fail("write", shown);
        // Moves on by what was really written, so a short write continues where it stopped.
        data.remove_prefix(written);
        offset += written;
    }
}

// Creates a new file, lets `fill` write it and then makes it read-only when the mode says so.
template <typename FillFile>
void MakeFile(const std::string& path, mode_t mode, FillFile fill)
{
    const std::wstring wide = LongForm(path);
    {
        // CREATE_NEW refuses a name that is taken, so adding the same file twice throws rather
        // than overwrites. The inner scope closes the file before its attributes change.
        const Handle file(::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            Fail("create", path);
        fill(file.Get());
    }
    // Of the mode only the owner's write bit counts here: 0444 and 0 both give a read-only file,
    // 0644 leaves it writable.
    if ((mode & 0200) == 0 && !::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY))
        Fail("make read-only", path);
}

void MakeSymlink(const std::string& path, const std::string& target)
{
    // A relative target is resolved from the folder that holds the link, so the check below starts
    // there; the final backslash is kept for joining.
    const std::string folder = path.substr(0, path.rfind('\\') + 1);
    const bool absolute = target.size() > 1 && target[1] == ':';
    // Windows fixes at creation whether a link leads to a folder or a file. A target that does not
    // exist yet yields a file link, so a folder has to be built before the link to it.
    const DWORD kind =
        IsFolder(LongForm(absolute ? target : folder + target)) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    // The link stores the target as given, not its long form. The unprivileged flag lets an
    // ordinary user create links when Windows is in developer mode.
    if (!::CreateSymbolicLinkW(LongForm(path).c_str(), WideFromNarrow(target).c_str(),
                               kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        Fail("symlink", path);
}

// Deletes `path`, read-only or not; a link to a folder goes as the link, never its content.
void DeleteEntry(const std::wstring& path, DWORD attributes)
{
    // Windows refuses to delete a read-only file. If clearing the attribute fails, the deletion
    // below fails as well and reports it.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A link to a folder carries the directory attribute too, and RemoveDirectoryW takes away just
    // the link. A real folder must be empty by now.
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ::RemoveDirectoryW(path.c_str())
                                                                      : ::DeleteFileW(path.c_str());
    if (!removed)
        Fail("delete", NarrowFromWide(path));
}

// Deletes the entries of `folder` except real subfolders and returns the name of one of
// those, if any is left.
std::optional<std::wstring> ClearFilesOf(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        Fail("list", NarrowFromWide(folder));
    std::optional<std::wstring> subfolder;
    do {
        const std::wstring_view name = found.cFileName;
        // In a do-while loop `continue` goes to the condition, so the search still moves on to the
        // next entry.
        if (name == L"." || name == L"..")
            continue;
        // Links to folders and junctions are reparse points. Treating them as entries to delete,
        // not as folders to enter, keeps the removal inside the tree.
        const bool realFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                                (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
        // With several subfolders the last one listed wins; the others turn up again when this
        // folder is listed the next time.
        if (realFolder)
            subfolder = name;
        else
            DeleteEntry(folder + L"\\" + std::wstring(name), found.dwFileAttributes);
    } while (::FindNextFileW(search, &found));
    // Read before FindClose, which may replace it. ERROR_NO_MORE_FILES is the normal end of a
    // listing; another code means it broke off.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        Fail("list", NarrowFromWide(folder), error);
    return subfolder;
}

}  // namespace

std::string system::MakeTreeRoot()
{
    std::wstring temp(MAX_PATH + 1, L'\0');
    // Both path calls return the length without the terminating null, or 0 on failure, so the
    // resize leaves either the exact path or an empty string.
    temp.resize(::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    if (temp.empty())
        Fail("find the temp folder", "");
    // The temp folder may be given in short 8.3 names; the walk lists the long ones.
    std::wstring full(32768, L'\0');
    full.resize(::GetLongPathNameW(temp.c_str(), full.data(), static_cast<DWORD>(full.size())));
    if (full.empty())
        Fail("long name of", NarrowFromWide(temp));
    // The process and a count make the name: std::random_device can block for good under Wine.
    static std::atomic<unsigned> made{0};
    // A folder left by an earlier process with the same id can hold the name. The count rises with
    // each attempt, so the next one tries another name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring root = full + L"zwirnel-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(made++);
        // The long form serves the call alone; the caller gets the ordinary path with its final
        // backslash.
        if (::CreateDirectoryW(LongForm(root).c_str(), nullptr))
            return NarrowFromWide(root) + '\\';
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            Fail("mkdir", NarrowFromWide(root));
    }
    Fail("find a free name in", NarrowFromWide(full), ERROR_ALREADY_EXISTS);
}

void system::Build(const std::string& root, const TreeEntry& entry)
{
    const std::string relative = WithBackslashes(entry.path);
    // A leading separator or a drive such as C: would not stay below the root; a colon could also
    // name an alternate data stream of a file.
    if (relative.starts_with('\\') || relative.find(':') != std::string::npos)
        Fail("absolute entry path", entry.path, ERROR_BAD_PATHNAME);
    MakeParents(root, relative);
    const std::string path = root + relative;
    switch (entry.kind) {
    case TreeEntry::Kind::File:
        MakeFile(path, entry.mode, [&](HANDLE file) { WriteAt(file, entry.text, 0, path); });
        break;
    case TreeEntry::Kind::Sparse:
        // Tested before the file is made, since the tail's offset below would be negative.
        if (entry.size < static_cast<std::int64_t>(entry.text.size()))
            Fail("tail longer than the size of", path, ERROR_INVALID_PARAMETER);
        MakeFile(path, entry.mode, [&](HANDLE file) {
            // Without the sparse flag the file would still be right, only slow to make.
            DWORD returned = 0;
            ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
            // Sets the full size first and then writes the tail so that it ends with the file:
            // size 10 and a tail of 4 bytes give offset 6, with zeros before it.
            LARGE_INTEGER end{};
            end.QuadPart = entry.size;
            if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file))
                Fail("set the size of", path);
            WriteAt(file, entry.text, entry.size - static_cast<std::int64_t>(entry.text.size()), path);
        });
        break;
    case TreeEntry::Kind::Folder:
        // Folder modes have no counterpart here, so a mode other than 0755 fails rather than being
        // dropped unnoticed.
        if (entry.mode != 0755)
            Fail("folder mode", path, ERROR_NOT_SUPPORTED);
        MakeFolder(path);
        break;
    case TreeEntry::Kind::Symlink:
        MakeSymlink(path, WithBackslashes(entry.text));
        break;
    case TreeEntry::Kind::HardLink:
        // The text of a hard link is a path below the root, unlike that of a symlink, which is
        // stored as it stands. The new name comes first in the call and the existing file second;
        // a missing file makes it fail.
        if (!::CreateHardLinkW(LongForm(path).c_str(), LongForm(root + WithBackslashes(entry.text)).c_str(),
                               nullptr))
            Fail("link to " + root + entry.text + " as", path);
        break;
    case TreeEntry::Kind::Fifo:
        Fail("fifo", path, ERROR_NOT_SUPPORTED);
    }
}

// One path that grows and shrinks as the removal goes down and up, rather than a path per
// level, because a chain can be thousands of folders deep.
void system::RemoveTree(const std::string& root)
{
    // Drops the root's final backslash: the walk appends its own, and the long form does not fold
    // two into one.
    std::wstring folder = LongForm(root.substr(0, root.size() - 1));
    const std::size_t top = folder.size();
    std::wstring removed;  // the subfolder deleted last
    for (;;) {
        if (std::optional<std::wstring> subfolder = ClearFilesOf(folder)) {
            // A folder that another handle holds open (a change notification, say) is only
            // marked for deletion and stays listed until that handle closes: going down into
            // it again would never end.
            if (*subfolder == removed)
                Fail("delete, held open elsewhere,", NarrowFromWide(folder + L"\\" + removed),
                     ERROR_SHARING_VIOLATION);
            // Goes one level down and lists again. For a root with a\b the path grows to a and
            // a\b, b is deleted as the first folder without subfolders, then a, then the root.
            folder += L"\\" + *subfolder;
            continue;
        }
        DeleteEntry(folder, FILE_ATTRIBUTE_DIRECTORY);
        // Back at its starting length the path is the root itself, so nothing is left to climb to.
        if (folder.size() == top)
            return;
        const std::size_t parentEnd = folder.rfind(L'\\');
        removed = folder.substr(parentEnd + 1);
        folder.resize(parentEnd);
    }
}

std::string MakeFolderChain(const std::string& parent, int depth, const std::string& name)
{
    // A separator would make more than one level per step, and the long form does not resolve "."
    // or "..".
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        Fail("folder name", "'" + name + "' for a chain below " + parent, ERROR_INVALID_NAME);
    std::string path = parent.ends_with('\\') ? parent : parent + '\\';
    // An existing folder is an error here, unlike in MakeFolder. The result ends with a backslash,
    // ready for a name to be appended; a depth of 0 returns just the parent.
    for (int level = 0; level < depth; ++level) {
        path += name + '\\';
        if (!::CreateDirectoryW(LongForm(path).c_str(), nullptr))
            Fail("mkdir", path);
    }
    return path;
}

}  // namespace zwirnel::test
