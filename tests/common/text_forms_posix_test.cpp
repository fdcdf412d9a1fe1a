// The user's decimal separator as a POSIX environment sets it.
#include "common/text_forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace zwirnel {
namespace {

// The separator is looked up once per process, so each environment is tried in a fresh
// child process. The child exits with the separator's code, or 1 if the global locale moved.
[[noreturn]] void ExitWithSeparatorUnder(const char* localeName)
{
    setenv("LC_ALL", localeName, 1);
    const char separator = UserDecimalSeparator();
    std::exit(std::locale() == std::locale::classic() ? separator : 1);
}

class UserDecimalSeparatorTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(UserDecimalSeparatorTest, FallsBackToPointForAnUnknownLocale)
{
    EXPECT_EXIT(ExitWithSeparatorUnder("xx_NOWHERE.UTF-8"), testing::ExitedWithCode('.'), "");
}

TEST_F(UserDecimalSeparatorTest, TakesTheCommaOfAGermanEnvironment)
{
    try {
        std::locale probe("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    EXPECT_EXIT(ExitWithSeparatorUnder("de_DE.UTF-8"), testing::ExitedWithCode(','), "");
}

TEST_F(UserDecimalSeparatorTest, TakesThePointOfTheCLocale)
{
    EXPECT_EXIT(ExitWithSeparatorUnder("C"), testing::ExitedWithCode('.'), "");
}

}  // namespace
}  // namespace zwirnel
