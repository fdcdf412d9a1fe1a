/*
 * Builds and removes a folder on disk for one test, using the wide Windows calls. The constructor
 * makes the folder and keeps its long-form path, from which the other methods derive their paths,
 * either narrow for the code under test or wide for the system calls. Writing a file first creates
 * its parent folders, and building steps that fail end in an exception.
 */
#include "scratch_folder.h"

#include "platform/win32/wide_text.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zwirnel::platform::win32::test {

namespace {

void Check(bool done, const std::wstring& path)
{
    if (!done)
        throw std::runtime_error("cannot build " + NarrowFromWide(path) + ": error " +
                                 std::to_string(::GetLastError()));
}

}  // namespace

ScratchFolder::ScratchFolder()
{
    wchar_t temporary[MAX_PATH + 1] = {};
    Check(::GetTempPathW(MAX_PATH + 1, temporary) != 0, L"the temporary folder");
    // The process ID separates test programs running at the same time, and the counter separates
    // the folders made within one of them.
    static int made = 0;
    const std::wstring name =
        L"zwirnel-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++made) + L"\\";
    // The long-form prefix lifts the MAX_PATH limit for everything built below the root.
    // GetTempPathW ends its answer with a backslash, so the name can follow directly.
    root_ = L"\\\\?\\" + std::wstring(temporary) + name;
    Check(::CreateDirectoryW(root_.c_str(), nullptr), root_);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code passed in, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(root_), ignored);
}

std::string ScratchFolder::Path(std::string_view relative) const
{
    return NarrowFromWide(std::wstring_view(root_).substr(4)) + std::string(relative);
}

std::wstring ScratchFolder::Wide(std::string_view relative) const
{
    return root_ + WideFromNarrow(relative);
}

void ScratchFolder::MakeFolder(std::string_view relative) const
{
    // Creates one level for each turn: "a\b\c" gives "a", then "a\b", then the whole path, where
    // no further backslash is found and the loop returns.
    for (std::size_t end = relative.find('\\');; end = relative.find('\\', end + 1)) {
        const std::wstring folder = Wide(relative.substr(0, end));
        // A level that is already there is fine, so several files can share parent folders.
        if (!::CreateDirectoryW(folder.c_str(), nullptr))
            Check(::GetLastError() == ERROR_ALREADY_EXISTS, folder);
        if (end == std::string_view::npos)
            return;
    }
}

void ScratchFolder::Write(std::string_view relative, std::string_view content) const
{
    const std::size_t parent = relative.rfind('\\');
    if (parent != std::string_view::npos)
        MakeFolder(relative.substr(0, parent));
    const std::wstring path = Wide(relative);
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    Check(file != INVALID_HANDLE_VALUE, path);
    DWORD written = 0;
    const bool done =
        ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size();
    ::CloseHandle(file);
    // Checked after the handle is closed, because Check throws and would otherwise leave the file
    // open.
    Check(done, path);
}

bool ScratchFolder::Exists(std::string_view relative) const
{
    return Attributes(relative) != INVALID_FILE_ATTRIBUTES;
}

DWORD ScratchFolder::Attributes(std::string_view relative) const
{
    return ::GetFileAttributesW(Wide(relative).c_str());
}

}  // namespace zwirnel::platform::win32::test
