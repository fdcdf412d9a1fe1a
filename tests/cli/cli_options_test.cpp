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
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\abs\\dir", "C:\\abs\\dir"},
        {"c:/abs/dir", "c:\\abs\\dir"},
        {"\\\\server\\share\\dir", "\\\\server\\share\\dir"},
        {"sub", "C:\\home\\u\\sub"},
        {".\\sub", "C:\\home\\u\\sub"},
        {"./sub/x", "C:\\home\\u\\sub\\x"},
        {".", "C:\\home\\u\\"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteRoot(c.root, "C:\\home\\u"), c.expected) << c.root;
    EXPECT_EQ(AbsoluteRoot("sub", "C:\\"), "C:\\sub");
#else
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
#endif
    EXPECT_EQ(AbsoluteRoot("sub", ""), "sub");  // no current folder: left alone
}

TEST(ParseArguments, ThreadsTakesAWholeNumberOfOneOrMore)
{
    struct Case {
        std::vector<std::string> arguments;
        int threads;  // -1: not understood
    };
    const Case cases[] = {
        {{"dir"}, 0},
        {{"--threads", "1", "dir"}, 1},
        {{"dir", "--threads", "12"}, 12},
        {{"--threads", "0", "dir"}, -1},
        {{"--threads", "-2", "dir"}, -1},
        {{"--threads", "4x", "dir"}, -1},
        {{"dir", "--threads"}, -1},
    };
    for (const Case& c : cases) {
        const auto options = ParseArguments(c.arguments);
        ASSERT_EQ(options.has_value(), c.threads >= 0) << c.arguments.back();
        if (options) {
            EXPECT_EQ(options->threads, c.threads);
            EXPECT_EQ(options->roots, std::vector<std::string>{"dir"});
        }
    }
}

}  // namespace
}  // namespace zwirnel::cli
