// The text that tells a file manager where a trashed entry came from.
#include "platform/posix/trash_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zwirnel::platform::posix {
namespace {

TEST(TrashInfoTest, PercentEncodesEveryByteButTheUnreservedAndTheSlash)
{
    struct Case {
        std::string path;
        std::string encoded;
    };
    // Each byte is encoded by itself, with upper-case hex digits: the two bytes C3 A4 of one
    // letter become "%C3%A4", and bytes that form no valid UTF-8 are treated alike.
    const Case cases[] = {
        {"/home/anna/Fotos/x.jpg", "/home/anna/Fotos/x.jpg"},
        {"/AZaz09-._~", "/AZaz09-._~"},
        {"/a b", "/a%20b"},
        {"/\xC3\xA4", "/%C3%A4"},                // UTF-8
        {"/latin1-\xE4\xFF", "/latin1-%E4%FF"},  // no UTF-8
        {"/%?#[]@!$&'()*+,;=:", "/%25%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%3A"},
        {"/tab\tline\n", "/tab%09line%0A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentEncodedPath(c.path), c.encoded) << c.path;
}

TEST(TrashInfoTest, RecordsThePathAndTheLocalTimeOfTheDeletion)
{
    const char* const before = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("TZ", "CET-1", 1);  // one hour ahead of UTC, no summer time
    ::tzset();

    // 1,700,000,000 is 22:13:20 UTC on that day, so 23:13:20 shows that local time was used.
    // EXPECT lets the test go on to restore TZ even on a mismatch.
    EXPECT_EQ(TrashInfoText("/a b/f", 1'700'000'000),
              "[Trash Info]\nPath=/a%20b/f\nDeletionDate=2023-11-14T23:13:20\n");

    if (saved)
        ::setenv("TZ", saved->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace zwirnel::platform::posix
