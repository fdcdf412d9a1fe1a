/*
 * Declares a platform that answers through another platform held by reference, as a base for test
 * doubles. A double derives from it, overrides the calls it wants to change, and can still get the
 * target's answer by calling the base version by its qualified name, since the reference itself is
 * private. Calls that the target makes to its own methods are resolved on the target, so they do
 * not pass through the double. The class holds no state besides that reference.
 */
#pragma once

#include "platform/platform.h"

namespace zwirnel::test {

// Hands every call on to another platform, so that a test double replaces only what it
// changes. Every call of the interface is listed here, those with a default too: a call
// left out would quietly answer with the default instead of the machine's answer.
class ForwardingPlatform : public platform::Platform {
public:
    // Keeps only a reference, so `target` has to outlive this object. No call is made on the
    // target here.
    explicit ForwardingPlatform(platform::Platform& target) : target_(target) {}

    // The answer has two parts, the returned flag and the object filled through the reference, so
    // a double that changes one has to keep the other in step with it.
    bool DirectoryIdentity(const std::string& path, platform::FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, platform::DirListing& listing) override;
    platform::FileHandle OpenDirectory(const platform::FileHandle& parent, std::string_view name,
                                       const std::string& dir) override;
    bool ListOpenDirectory(const platform::FileHandle& folder, const std::string& dir,
                           platform::DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override;
    platform::OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool OpensBelowFolders() override;
    platform::OpenResult OpenForCompareBelow(const platform::FileHandle& folder, std::string_view below,
                                             std::int64_t expectedSize) override;
    bool IsUnchangedFile(const platform::RecordedFile& file) override;
    platform::ChangeResult DeleteUnchangedFile(const platform::RecordedFile& file,
                                               const platform::ConfirmChange& confirm) override;
    platform::ChangeResult MoveUnchangedFileToTrash(const platform::RecordedFile& file,
                                                    const platform::ConfirmChange& confirm) override;
    platform::ChangeResult MoveFolderToTrash(const platform::RecordedFolder& folder,
                                             const platform::ConfirmFolderChange& confirm) override;
    platform::ChangeResult ReplaceByHardLink(const platform::RecordedFile& file, const platform::RecordedFile& kept,
                                             const platform::ConfirmChange& confirm) override;
    platform::ChangeResult MoveUnchangedFile(const platform::RecordedFile& file, const std::string& target,
                                             std::string_view below, const platform::ConfirmChange& confirm) override;
    bool AppendToFile(const std::string& folder, std::string_view name, std::string_view bytes) override;
    bool RemoveEmptyFolder(const std::string& dir) override;
    bool CanShareBlocks(const platform::RecordedFile& file) override;
    platform::SharingOutcome ShareBlocks(const platform::RecordedFile& file,
                                         const platform::RecordedFile& kept) override;
    // `buffer` is a view of the caller's memory: a double that alters what was read changes these
    // bytes in place after the base call, within the span's size.
    std::int64_t ReadAt(const platform::FileHandle& file, std::int64_t offset,
                        std::span<std::byte> buffer) override;
    std::int64_t ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                              std::span<std::byte> buffer) override;
    // A double that replaces only one of TickCount(), Sleep() and ClockNs() leaves the other two
    // with the target, so a scripted time that has to agree needs all three.
    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void RaiseOpenFileLimit() override;
    std::int64_t OpenFileLimit() override;
    void OwnDescriptorTable(std::span<const platform::FileHandle::Native> keep) override;
    bool IsRotational(std::uint64_t device) override;
    std::optional<std::uint64_t> DiskOffset(const std::string& path) override;
    void Prefetch(const platform::FileHandle& file, std::int64_t offset, std::int64_t length) override;
    std::int64_t ClockNs() override;
    void LowerProcessPriority() override;

private:
    platform::Platform& target_;
};

}  // namespace zwirnel::test
