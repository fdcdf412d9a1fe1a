// The one UTF-8 decoder, with the bytes each of its readers meets: names from disk in any
// bytes, Windows names with lone surrogates, and texts a JSON parser decoded.
#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zwirnel::utf8 {
namespace {

// What one call of Decode must return. For bytes that form no sequence, length is how many of them
// the one replacement character stands for.
struct Expected {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// The same bytes read in both forms. The two expectations differ only for the lone surrogates,
// which Wtf8 accepts as three-byte sequences.
struct Case {
    const char* what;
    // A std::string keeps its length, so the NUL row can hold one zero byte; built from a plain
    // literal it would be empty.
    std::string bytes;
    Expected utf8;
    Expected wtf8;
};

constexpr Expected kOneBadByte{kReplacement, 1, false};

// A bad second byte gives length 1, as in e0 80 af. A good start that is cut short is taken as a
// whole: f0 9f 98 before x gives length 3, so the next call begins at the x.
const Case kCases[] = {
    {"ASCII", "a", {'a', 1, true}, {'a', 1, true}},
    {"NUL", std::string(1, '\0'), {0, 1, true}, {0, 1, true}},
    {"two bytes", "\xc3\xa4", {0xE4, 2, true}, {0xE4, 2, true}},
    {"only the first sequence", "\xc3\xa4x", {0xE4, 2, true}, {0xE4, 2, true}},
    {"three bytes", "\xe2\x82\xac", {0x20AC, 3, true}, {0x20AC, 3, true}},
    {"the last before the surrogates", "\xed\x9f\xbf", {0xD7FF, 3, true}, {0xD7FF, 3, true}},
    {"four bytes", "\xf0\x9f\x98\x80", {0x1F600, 4, true}, {0x1F600, 4, true}},
    {"U+10FFFF", "\xf4\x8f\xbf\xbf", {0x10FFFF, 4, true}, {0x10FFFF, 4, true}},
    {"a lone high surrogate", "\xed\xa0\x80", kOneBadByte, {0xD800, 3, true}},
    {"a lone low surrogate", "\xed\xbf\xbf", kOneBadByte, {0xDFFF, 3, true}},
    {"a stray continuation byte", "\x80", kOneBadByte, kOneBadByte},
    {"a byte never in UTF-8", "\xff", kOneBadByte, kOneBadByte},
    {"an overlong slash", "\xc0\xaf", kOneBadByte, kOneBadByte},
    {"an overlong three-byte form", "\xe0\x80\xaf", kOneBadByte, kOneBadByte},
    {"an overlong four-byte form", "\xf0\x80\x80\xaf", kOneBadByte, kOneBadByte},
    {"past U+10FFFF", "\xf4\x90\x80\x80", kOneBadByte, kOneBadByte},
    {"a lead byte past U+10FFFF", "\xf5\x80\x80\x80", kOneBadByte, kOneBadByte},
    {"a lead byte without its continuation", "\xc3(", kOneBadByte, kOneBadByte},
    {"cut short at the end", "\xe2\x82", {kReplacement, 2, false}, {kReplacement, 2, false}},
    {"cut short before a letter", "\xf0\x9f\x98x", {kReplacement, 3, false}, {kReplacement, 3, false}},
};

void ExpectDecoded(const std::string& bytes, Form form, const Expected& expected)
{
    const Sequence sequence = Decode(bytes, form);
    EXPECT_EQ(sequence.codePoint, expected.codePoint);
    EXPECT_EQ(sequence.length, expected.length);
    EXPECT_EQ(sequence.valid, expected.valid);
}

TEST(Utf8, DecodesOneSequenceAndTellsHowFarBytesThatAreNoneReach)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ExpectDecoded(c.bytes, Form::Utf8, c.utf8);
        ExpectDecoded(c.bytes, Form::Wtf8, c.wtf8);
    }
}

TEST(Utf8, ATextIsValidWhenEachOfItsSequencesIs)
{
    EXPECT_TRUE(IsValid(""));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Called without a form, IsValid is held to the strict expectation, so lone surrogates
        // make a text invalid.
        EXPECT_EQ(IsValid(c.bytes), c.utf8.valid);
        // With text on both sides, the check has to get past the valid start and find a bad
        // sequence in the middle.
        EXPECT_EQ(IsValid("ok " + c.bytes + " ok"), c.utf8.valid);
    }
}

// Tests both edges of the range. Where char is signed, '\x80' is negative, so a plain comparison
// of chars would go wrong here.
TEST(Utf8, OnlyTheBytes80ToBFContinueASequence)
{
    EXPECT_FALSE(IsContinuationByte('\x7f'));
    EXPECT_TRUE(IsContinuationByte('\x80'));
    EXPECT_TRUE(IsContinuationByte('\xbf'));
    EXPECT_FALSE(IsContinuationByte('\xc0'));
    EXPECT_FALSE(IsContinuationByte('a'));
}

}  // namespace
}  // namespace zwirnel::utf8
