#pragma once

#include "platform/platform.h"

namespace zwirnel::platform::posix {

// The platform on Linux. Every call that takes a path works for paths of any length.
// Tests derive from it to replace the clock.
class PosixPlatform : public Platform {
public:
    bool DirectoryIdentity(const std::string& path, FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, DirListing& listing) override;
    FileHandle OpenDirectory(const FileHandle& parent, std::string_view name,
                             const std::string& dir) override;
    bool ListOpenDirectory(const FileHandle& folder, const std::string& dir, DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override;
    OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool DeleteUnchangedFile(const std::string& path, const FileIdentity& identity,
                             std::int64_t expectedSize) override;
    bool IsUnchangedFile(const std::string& path, const FileIdentity& identity,
                         std::int64_t expectedSize) override;
    LinkResult ReplaceByHardLink(const std::string& path, const FileIdentity& identity,
                                 const std::string& target, const FileIdentity& targetIdentity,
                                 std::int64_t expectedSize) override;
    std::int64_t ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer) override;
    std::int64_t ReadCachedAt(const FileHandle& file, std::int64_t offset,
                              std::span<std::byte> buffer) override;
    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void RaiseOpenFileLimit() override;
    std::int64_t OpenFileLimit() override;
    bool IsRotational(std::uint64_t device) override;
    std::optional<std::uint64_t> DiskOffset(const std::string& path) override;
    void Prefetch(const FileHandle& file, std::int64_t offset, std::int64_t length) override;
    void LowerProcessPriority() override;
};

}  // namespace zwirnel::platform::posix
