#include "support/scratch_file_system.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zwirnel::test {

namespace {

// Big enough for mkfs.xfs, which refuses less than 300 MB; sparse, so it costs no disk.
constexpr const char* kImageSize = "300M";

// Enters a mount namespace of the process's own, once; why not where the system refuses.
std::string EnterPrivateMounts()
{
    static const std::string refusal = [] {
        if (::geteuid() != 0)
            return std::string("needs root for loop devices and mounts");
        if (::unshare(CLONE_NEWNS) != 0)
            return "no private mount namespace: " + std::string(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "mounts not made private: " + std::string(std::strerror(errno));
        return std::string();
    }();
    return refusal;
}

// Runs the shell command quietly; true when it succeeded. The paths in it are the test's own
// temporary names, free of anything the shell would read.
bool Run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

ScratchFileSystem::ScratchFileSystem(const std::string& type)
{
    skipReason_ = EnterPrivateMounts();
    if (skipReason_.empty())
        skipReason_ = Mount(type);
    if (!skipReason_.empty())
        root_.clear();
}

std::string ScratchFileSystem::Mount(const std::string& type)
{
    std::string folder = (std::filesystem::temp_directory_path() / "zwirnel-fs-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return "no temporary folder";
    // Open to every user, for the tests that look at what a user without rights may do.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    mountPoint_ = folder + "/mnt";
    const std::string image = folder + "/image";
    std::filesystem::create_directory(mountPoint_);
    if (type == "tmpfs") {
        if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=64m") != 0)
            return "tmpfs not mounted: " + std::string(std::strerror(errno));
    } else {
        const std::string mkfs = type == "xfs" ? "mkfs.xfs -q -f -m reflink=1 " : "mkfs.btrfs -q -f ";
        if (!Run("command -v mkfs." + type))
            return "mkfs." + type + " is not installed";
        if (!Run("truncate -s " + std::string(kImageSize) + " " + image) || !Run(mkfs + image))
            return "no " + type + " image made";
        // The loop device goes with the last mount of it, when the namespace ends at the latest.
        if (!Run("mount -o loop " + image + " " + mountPoint_))
            return "the machine refuses loop devices or mounts";
        std::filesystem::remove(image);
    }
    root_ = mountPoint_ + "/";
    return {};
}

ScratchFileSystem::~ScratchFileSystem()
{
    if (mountPoint_.empty())
        return;
    if (!root_.empty())
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(mountPoint_).parent_path(), ignored);
}

}  // namespace zwirnel::test
