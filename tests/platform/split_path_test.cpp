#include "platform/platform.h"

#include <gtest/gtest.h>

namespace zwirnel::platform {
namespace {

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
             Case{"/a.dir/x\\y", "/a.dir/", "x\\y"},
         }) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace zwirnel::platform
