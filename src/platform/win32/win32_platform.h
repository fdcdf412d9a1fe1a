#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>

namespace zwirnel::platform::win32 {

// The platform on Windows. Paths are UTF-8 (WTF-8 for names that are no valid UTF-16) and
// reach the system in the \\?\ form, so that every call works past MAX_PATH. A folder's
// listing holds the dot entries where Windows lists them (not at a drive's root).
class Win32Platform : public Platform {
public:
    // Whether the volume with the root `root` ("C:\", "\\server\share\") has a recycle bin.
    using RecycleBinQuery = std::function<bool(const std::wstring& root)>;

    Win32Platform();
    // Asks `hasRecycleBin` instead of the shell, which Wine answers with yes for every volume.
    explicit Win32Platform(RecycleBinQuery hasRecycleBin);

    bool DirectoryIdentity(const std::string& path, FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, DirListing& listing) override;
    FileHandle OpenDirectory(const FileHandle& parent, std::string_view name,
                             const std::string& dir) override;
    bool ListOpenDirectory(const FileHandle& folder, const std::string& dir, DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override;
    OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool IsUnchangedFile(const RecordedFile& file) override;
    ChangeResult DeleteUnchangedFile(const RecordedFile& file, const ConfirmChange& confirm) override;
    ChangeResult MoveUnchangedFileToTrash(const RecordedFile& file, const ConfirmChange& confirm) override;
    ChangeResult MoveFolderToTrash(const RecordedFolder& folder, const ConfirmFolderChange& confirm) override;
    ChangeResult ReplaceByHardLink(const RecordedFile& file, const RecordedFile& kept,
                                   const ConfirmChange& confirm) override;
    ChangeResult MoveUnchangedFile(const RecordedFile& file, const std::string& target, std::string_view below,
                                   const ConfirmChange& confirm) override;
    bool AppendToFile(const std::string& folder, std::string_view name, std::string_view bytes) override;
    bool RemoveEmptyFolder(const std::string& dir) override;
    std::int64_t ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer) override;
    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void RaiseOpenFileLimit() override;
    std::int64_t OpenFileLimit() override;
    void LowerProcessPriority() override;

private:
    RecycleBinQuery hasRecycleBin_;
};

}  // namespace zwirnel::platform::win32
