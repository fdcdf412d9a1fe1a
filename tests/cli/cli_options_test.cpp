#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace zwirnel::cli {
namespace {

TEST(AbsoluteRoot, PutsRelativeRootsBelowTheCurrentFolder)
{
    struct Case {
        const char* root;
        const char* expected;
    };
    const Case cases[] = {
        {"/abs/dir", "/abs/dir"},
        {"sub", "/home/u/sub"},
        {"./sub", "/home/u/sub"},
        {".//./sub/", "/home/u/sub/"},
        {".", "/home/u/"},
        {"./", "/home/u/"},
        {"../up", "/home/u/../up"},
        {".hidden", "/home/u/.hidden"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteRoot(c.root, "/home/u"), c.expected) << c.root;
    EXPECT_EQ(AbsoluteRoot("sub", "/"), "/sub");
    EXPECT_EQ(AbsoluteRoot("sub", ""), "sub");  // no current folder: left alone
}

}  // namespace
}  // namespace zwirnel::cli
