/*
 * Checks the conversion between Windows' UTF-16 names and the program's narrow strings. Names must
 * survive both directions, even with unpaired surrogates that strict UTF-8 cannot express, while
 * malformed bytes are tested only on the way to wide text, since the replacement loses them.
 */
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zwirnel::platform::win32 {
namespace {

TEST(WideTextTest, NamesRoundTripAsWindowsGaveThem)
{
    struct Case {
        const char* what;
        std::wstring wide;
        std::string narrow;
    };
    // A lone surrogate is written in the three-byte pattern, so U+D800 becomes ED A0 80. A proper
    // pair is joined first: D83D DE00 is U+1F600, four bytes.
    for (const Case& c : {
             Case{"ASCII", L"plain.txt", "plain.txt"},
             Case{"umlauts", L"\u00c4rger \u00fcber \u00df",
                  "\xc3\x84rger \xc3\xbc"
                  "ber \xc3\x9f"},
             Case{"a surrogate pair", std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00)},
                  "a\xf0\x9f\x98\x80"},
             Case{"a lone high surrogate", std::wstring{L'x', wchar_t(0xD800), L'y'}, "x\xed\xa0\x80y"},
             Case{"a lone low surrogate at the end", std::wstring{L'x', wchar_t(0xDFFF)}, "x\xed\xbf\xbf"},
             Case{"low before high is two lone ones", std::wstring{wchar_t(0xDC00), wchar_t(0xD800)},
                  "\xed\xb0\x80\xed\xa0\x80"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NarrowFromWide(c.wide), c.narrow);
        EXPECT_EQ(WideFromNarrow(c.narrow), c.wide);
    }
}

TEST(WideTextTest, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    struct Case {
        const char* what;
        std::string narrow;
        std::wstring wide;
    };
    // Each byte that cannot be decoded gives its own U+FFFD: the two bytes of the cut sequence
    // give two, the four bytes past the range give four.
    for (const Case& c : {
             // The literal is split because the hex escape would otherwise take the "b" as another
             // digit.
             Case{"a stray continuation byte",
                  "a\x80"
                  "b",
                  L"a\uFFFDb"},
             Case{"a byte never in UTF-8", "\xff", L"\uFFFD"},
             Case{"a sequence cut short", "a\xe2\x82", L"a\uFFFD\uFFFD"},
             Case{"an overlong slash", "\xc0\xaf", L"\uFFFD\uFFFD"},
             Case{"past U+10FFFF", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WideFromNarrow(c.narrow), c.wide);
    }
}

}  // namespace
}  // namespace zwirnel::platform::win32
