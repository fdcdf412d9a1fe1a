/*
 * Declares the Linux side of the Platform interface, of which NativePlatform hands out one static
 * instance. Folders and files can be opened by path or relative to a folder that is already open.
 * Reads take an explicit offset and leave the file position alone, so they do not depend on each
 * other's order.
 */
#pragma once

#include "platform/platform.h"
#include "platform/posix/private_names.h"

namespace zwirnel::platform::posix {

// The platform on Linux. Every call that takes a path works for paths of any length.
// Tests derive from it to replace the clock. The commands that change files are in
// file_changes.cpp and file_moves.cpp, the clones in block_sharing.cpp.
class PosixPlatform : public Platform {
public:
    bool DirectoryIdentity(const std::string& path, FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, DirListing& listing) override;
    // Falls back to opening `dir` by path when `parent` is not open or `name` is empty or longer
    // than NAME_MAX. Only the open below `parent` refuses a symbolic link.
    FileHandle OpenDirectory(const FileHandle& parent, std::string_view name,
                             const std::string& dir) override;
    // Returns true even if a read error ends the listing early; the listing is then marked as cut
    // short.
    bool ListOpenDirectory(const FileHandle& folder, const std::string& dir, DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override;
    OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool OpensBelowFolders() override { return true; }
    OpenResult OpenForCompareBelow(const FileHandle& folder, std::string_view below,
                                   std::int64_t expectedSize) override;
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
    bool CanShareBlocks(const RecordedFile& file) override;
    SharingOutcome ShareBlocks(const RecordedFile& file, const RecordedFile& kept) override;
    // Short reads are repeated, so fewer bytes than asked for means the end of the file.
    std::int64_t ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer) override;
    // Returns -1 as soon as one piece is not cached, though earlier pieces may already be in
    // `buffer`.
    std::int64_t ReadCachedAt(const FileHandle& file, std::int64_t offset,
                              std::span<std::byte> buffer) override;
    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void RaiseOpenFileLimit() override;
    std::int64_t OpenFileLimit() override;
    // `keep` must be in ascending order: with 7 before 5, closing 3 to 6 would take 5 along.
    void OwnDescriptorTable(std::span<const FileHandle::Native> keep) override;
    bool IsRotational(std::uint64_t device) override;
    std::optional<std::uint64_t> DiskOffset(const std::string& path) override;
    void Prefetch(const FileHandle& file, std::int64_t offset, std::int64_t length) override;
    void LowerProcessPriority() override;

private:
    LeftoverSweep leftovers_;
};

}  // namespace zwirnel::platform::posix
