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
        ASSERT_EQ(static_cast<bool>(options), c.threads >= 0) << c.arguments.back();
        if (options) {
            EXPECT_EQ(options->threads, c.threads);
            EXPECT_EQ(options->roots, std::vector<std::string>{"dir"});
        }
    }
}

TEST(ParseArguments, MinSizeAndExcludeBecomeTheScanFilters)
{
    struct Case {
        std::vector<std::string> arguments;
        std::int64_t minSize;
        std::vector<std::string> patterns;
    };
    const Case cases[] = {
        {{"dir"}, 0, {}},
        {{"--min-size", "0", "dir"}, 0, {}},
        {{"--min-size", "100", "dir"}, 100, {}},
        {{"--min-size", "4K", "dir"}, 4096, {}},
        {{"--min-size", "2m", "dir"}, 2 << 20, {}},
        {{"--min-size", "3G", "--min-size", "1", "dir"}, 1, {}},
        {{"--min-size", "8589934591G", "dir"}, std::int64_t{8589934591} << 30, {}},
        {{"--exclude", ".git", "dir", "--exclude", "*.tmp"}, 0, {".git", "*.tmp"}},
        {{"--exclude", "--json", "dir"}, 0, {"--json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto options = ParseArguments(c.arguments);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->filters, (ScanFilters{.minSize = c.minSize, .excludePatterns = c.patterns}));
        EXPECT_EQ(options->roots, std::vector<std::string>{"dir"});
        EXPECT_FALSE(options->json);
    }
}

TEST(ParseArguments, BadValuesAndClashingOptionsAreRefusedWithTheReason)
{
    const std::string sizeProblem = " (erwartet: eine ganze Zahl, wahlweise mit K, M oder G).";
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;  // empty: refused as not understood, without a reason
    };
    const Case cases[] = {
        {{"--min-size", "-1", "dir"}, "Ungültige Größe für --min-size: \"-1\"" + sizeProblem},
        {{"--min-size", "", "dir"}, "Ungültige Größe für --min-size: \"\"" + sizeProblem},
        {{"--min-size", "K", "dir"}, "Ungültige Größe für --min-size: \"K\"" + sizeProblem},
        {{"--min-size", "1KB", "dir"}, "Ungültige Größe für --min-size: \"1KB\"" + sizeProblem},
        {{"--min-size", "1.5M", "dir"}, "Ungültige Größe für --min-size: \"1.5M\"" + sizeProblem},
        {{"--min-size", "8589934592G", "dir"},
         "Ungültige Größe für --min-size: \"8589934592G\"" + sizeProblem},
        {{"--exclude", "[abc", "dir"}, CheckPattern("[abc").Why()},
        {{"--exclude", "", "dir"}, CheckPattern("").Why()},
        {{"--folders", "--unique", "dir"}, "--folders und --unique schließen einander aus."},
        {{"dir", "--min-size"}, ""},
        {{"dir", "--exclude"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto options = ParseArguments(c.arguments);
        ASSERT_FALSE(options);
        EXPECT_EQ(options.Why(), c.problem);
    }
}

}  // namespace
}  // namespace zwirnel::cli
