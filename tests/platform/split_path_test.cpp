#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zwirnel::platform {
namespace {

// The cases are written with '/' and '|': '/' stands for this system's separator, '|' for the
// other system's, which is part of a name here.
std::string Native(std::string text)
{
    constexpr char kOther = kPathSeparator == '/' ? '\\' : '/';
    std::ranges::replace(text, '/', kPathSeparator);
    std::ranges::replace(text, '|', kOther);
    return text;
}

TEST(SplitPathTest, CutsAfterTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    for (const Case& c : {
             Case{"/home/u/report.html", "/home/u/", "report.html"},
             Case{"/file", "/", "file"},
             Case{"/home/u/", "/home/u/", ""},
             Case{"plain", "", "plain"},
             Case{"", "", ""},
             Case{"/a.dir/x|y", "/a.dir/", "x|y"},
         }) {
        const std::string path = Native(c.path);
        const PathParts parts = SplitPath(path);
        EXPECT_EQ(parts.folder, Native(c.folder)) << path;
        EXPECT_EQ(parts.name, Native(c.name)) << path;
    }
}

}  // namespace
}  // namespace zwirnel::platform
