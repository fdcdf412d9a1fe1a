#pragma once

#include <string>
#include <vector>

namespace zwirnel {

// The folders as roots of one scan, empty ones left out: each ending in the separator, in the given order,
// with every folder dropped that is one given before it or lies below another given one, which is walked as
// part of that one. Compared by the bytes of the path, so "/a/b/" is below
// "/a/" and "/a/bc/" is not below "/a/b/".
std::vector<std::string> OutermostFolders(const std::vector<std::string>& folders);

}  // namespace zwirnel
