#pragma once

#include <string>

namespace zwirnel::test {

// A file system made for the test ("btrfs", "xfs" with reflinks, or "tmpfs"), mounted on a
// loop device in a private mount namespace of the test's process, so that no other process
// sees it and nothing of it outlives the process. Needs root, loop devices and the mkfs tool;
// where the machine refuses any of them, SkipReason() says why and Root() is empty.
class ScratchFileSystem {
public:
    explicit ScratchFileSystem(const std::string& type);
    ~ScratchFileSystem();
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    const std::string& SkipReason() const { return skipReason_; }
    // The mount point, ending in '/'.
    const std::string& Root() const { return root_; }

private:
    std::string Mount(const std::string& type);

    std::string mountPoint_;
    std::string root_;
    std::string skipReason_;
};

}  // namespace zwirnel::test
