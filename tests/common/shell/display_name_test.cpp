/*
 * Checks that names become display text in which a direction control character cannot affect the
 * text after it.
 */
#include "common/shell/display_name.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(DisplayName, NamesCannotReorderWhatFollowsThem)
{
    struct Case {
        const char* bytes;
        const char16_t* shown;
    };
    // U+202E is closed at once by U+202C, and U+2067 by U+2069; a lone U+2069 stays, and an
    // invalid byte becomes U+FFFD.
    const Case cases[] = {
        {"plain Größe.txt", u"plain Größe.txt"},
        {"evil\xE2\x80\xAEtxt.exe", u"evil\u202E\u202Ctxt.exe"},
        {"a\xE2\x80\xAB"
         "b\xE2\x81\xA7"
         "c\xE2\x81\xA9",
         u"a\u202B\u202Cb\u2067\u2069c\u2069"},
        {"bad\xFF.txt", u"bad\uFFFD.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayName(c.bytes), QString::fromUtf16(c.shown)) << c.bytes;
}

}  // namespace
}  // namespace zwirnel
