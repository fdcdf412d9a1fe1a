#pragma once

#include <sys/stat.h>

#include <string>

// The kernel refuses paths of PATH_MAX bytes or more, but a tree can be deeper than that.
// These calls take a path of any length: they open the longest prefix that fits, ending
// at a '/', and go on below it with openat in pieces that fit, until the rest fits too.
namespace zwirnel::platform::posix {

// Like open(2): a new descriptor, or -1 with errno set.
int OpenLongPath(const std::string& path, int flags);

// Like stat(2), links followed: 0, or -1 with errno set.
int StatLongPath(const std::string& path, struct stat& info);

// Like lstat(2): 0, or -1 with errno set.
int LstatLongPath(const std::string& path, struct stat& info);

}  // namespace zwirnel::platform::posix
