/*
 * Turns a file system's type name into its class by searching a fixed table for an exact match,
 * upper and lower case included. The table lists the exceptions only: a name without an entry
 * counts as Local, so a further network or kernel type is treated as a local disk until it gets a
 * line.
 */
#include "platform/file_system_types.h"

#include <algorithm>
#include <iterator>

namespace zwirnel::platform {

namespace {

struct KnownType {
    std::string_view name;
    FileSystemClass fileSystemClass;
};

// Names are compared whole, so "sshfs" and "fuse.sshfs" each need an entry. Were a name listed
// twice, the first entry would win.
constexpr KnownType kKnownTypes[] = {
    {"nfs", FileSystemClass::Remote},
    {"nfs4", FileSystemClass::Remote},
    {"cifs", FileSystemClass::Remote},
    {"smb3", FileSystemClass::Remote},
    {"smbfs", FileSystemClass::Remote},
    {"ncpfs", FileSystemClass::Remote},
    {"afs", FileSystemClass::Remote},
    {"9p", FileSystemClass::Remote},
    {"ceph", FileSystemClass::Remote},
    {"glusterfs", FileSystemClass::Remote},
    {"sshfs", FileSystemClass::Remote},
    {"fuse.sshfs", FileSystemClass::Remote},
    {"fuse.curlftpfs", FileSystemClass::Remote},
    {"fuse.glusterfs", FileSystemClass::Remote},
    {"fuse.s3fs", FileSystemClass::Remote},
    {"fuse.rclone", FileSystemClass::Remote},

    {"iso9660", FileSystemClass::Optical},
    {"udf", FileSystemClass::Optical},

    {"tmpfs", FileSystemClass::RamDisk},
    {"ramfs", FileSystemClass::RamDisk},

    // Several of these hold endless or blocking pseudo files.
    {"proc", FileSystemClass::Pseudo},
    {"sysfs", FileSystemClass::Pseudo},
    {"devtmpfs", FileSystemClass::Pseudo},
    {"devpts", FileSystemClass::Pseudo},
    {"cgroup", FileSystemClass::Pseudo},
    {"cgroup2", FileSystemClass::Pseudo},
    {"tracefs", FileSystemClass::Pseudo},
    {"debugfs", FileSystemClass::Pseudo},
    {"securityfs", FileSystemClass::Pseudo},
    {"pstore", FileSystemClass::Pseudo},
    {"bpf", FileSystemClass::Pseudo},
    {"configfs", FileSystemClass::Pseudo},
    {"fusectl", FileSystemClass::Pseudo},
    {"mqueue", FileSystemClass::Pseudo},
    {"hugetlbfs", FileSystemClass::Pseudo},
    {"autofs", FileSystemClass::Pseudo},
};

}  // namespace

FileSystemClass ClassOfFileSystem(std::string_view type)
{
    // Compares the entries' names with the type in table order: "nfs4" stops at the second entry
    // and gives Remote, "ext4" runs to the end and gives Local.
    const auto known = std::ranges::find(kKnownTypes, type, &KnownType::name);
    return known == std::end(kKnownTypes) ? FileSystemClass::Local : known->fileSystemClass;
}

}  // namespace zwirnel::platform
