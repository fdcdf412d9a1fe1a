#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace zwirnel::cli {
namespace {

TEST(AbsoluteRoot, PutsRelativeRootsBelowTheCurrentFolder)
{
    struct Case {
        const char* root;
        const char* currentDir;
        const char* expected;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\abs\\dir", "C:\\home\\u", "C:\\abs\\dir"},
        {"c:/abs/dir", "C:\\home\\u", "c:\\abs\\dir"},
        {"\\\\server\\share\\dir", "C:\\home\\u", "\\\\server\\share\\dir"},
        {"sub", "C:\\home\\u", "C:\\home\\u\\sub"},
        {".\\sub", "C:\\home\\u", "C:\\home\\u\\sub"},
        {"./sub/x", "C:\\home\\u", "C:\\home\\u\\sub\\x"},
        {".", "C:\\home\\u", "C:\\home\\u\\"},
        {"sub", "C:\\", "C:\\sub"},
#else
    const Case cases[] = {
        {"/abs/dir", "/home/u", "/abs/dir"},
        {"sub", "/home/u", "/home/u/sub"},
        {"./sub", "/home/u", "/home/u/sub"},
        {".//./sub/", "/home/u", "/home/u/sub/"},
        {".", "/home/u", "/home/u/"},
        {"./", "/home/u", "/home/u/"},
        {"../up", "/home/u", "/home/u/../up"},
        {".hidden", "/home/u", "/home/u/.hidden"},
        {"sub", "/", "/sub"},
#endif
        {"", "/home/u", ""},
        {"sub", "", "sub"},  // no current folder: left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteRoot(c.root, c.currentDir), c.expected) << c.root << " in " << c.currentDir;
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
