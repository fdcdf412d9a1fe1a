#pragma once

#include <sys/stat.h>

#include <string>

// The kernel refuses paths of PATH_MAX bytes or more, but a tree can be deeper than that.
// These calls take a path of any length: they open the longest prefix that fits, ending
// at a '/', and go on below it with openat in pieces that fit, until the rest fits too.
namespace zwirnel::platform::posix {

// Like open(2): a new descriptor, or -1 with errno set.
int OpenLongPath(const std::string& path, int flags);

// Like statx(2) with `flags` (0 follows a final link, AT_SYMLINK_NOFOLLOW does not), asking
// for `mask`: 0, or -1 with errno set.
int StatxLongPath(const std::string& path, int flags, unsigned int mask, struct statx& info);

// Opens the folder `dir` as O_PATH without following a symbolic link anywhere on the way (the
// root "/" itself aside): -1 with errno set (ELOOP or ENOTDIR where a link lies on it).
int OpenFolderWithoutLinks(const std::string& dir);

// The same one name after the other with O_NOFOLLOW, where the kernel lacks openat2: `path`
// below `folder` (AT_FDCWD or an open folder), or from "/" when it is absolute.
int OpenFolderNameByName(int folder, const std::string& path);

}  // namespace zwirnel::platform::posix
