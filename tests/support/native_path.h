#pragma once

#include "platform/platform.h"

#include <algorithm>
#include <string>

namespace zwirnel::test {

// A path of a test's table, written with "/", in the system's separators.
inline std::string Native(std::string path)
{
    std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
    return path;
}

}  // namespace zwirnel::test
