/*
 * Strips the root from an absolute path so that it can be placed below another folder, and packs a
 * pair of paths into one NUL-delimited record.
 */
#include "cleanup/move_target.h"

#include <algorithm>

namespace zwirnel::cleanup {

std::string MovedPath(std::string_view path)
{
#ifdef _WIN32
    if (path.starts_with("\\\\?\\UNC\\"))
        return "UNC\\" + std::string(path.substr(8));
    if (path.starts_with("\\\\?\\"))
        path.remove_prefix(4);
    if (path.starts_with("\\\\"))
        return "UNC\\" + std::string(path.substr(2));
    // Only the colon goes: C:\a and D:\a become C\a and D\a, which stay distinct.
    if (path.size() >= 2 && path[1] == ':')
        return std::string(path.substr(0, 1)) + std::string(path.substr(2));
    return std::string(path);
#else
    // For a path of slashes only, min turns npos into the size, giving an empty result.
    path.remove_prefix(std::min(path.find_first_not_of('/'), path.size()));
    return std::string(path);
#endif
}

std::string MoveListLine(std::string_view from, std::string_view to)
{
    std::string line;
    line.reserve(from.size() + to.size() + 3);
    line.append(from).push_back('\0');
    line.append(to).push_back('\0');
    line.push_back('\n');
    return line;
}

}  // namespace zwirnel::cleanup
