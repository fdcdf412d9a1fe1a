/*
 * Checks name patterns, the messages for refused ones and the merging of folder lists, mostly as
 * tables of cases. A pattern is compiled first and only a successful result is matched against a
 * name; where the system has fnmatch, the rows of the main table are put to it as well, so table,
 * engine and system must agree. Problem texts are compared word for word, so a change of wording
 * has to be made here too.
 */
#include "scan/name_pattern.h"
#include "scan/scan_filters.h"
#include "scan/scan_roots.h"
#include "support/native_path.h"
#include "support/problem_of.h"

#include <gtest/gtest.h>

#include <algorithm>

#if __has_include(<fnmatch.h>)
#include <fnmatch.h>
#endif

namespace zwirnel {
namespace {

bool Matches(const std::string& pattern, const std::string& name)
{
    const Outcome<NamePattern> compiled = NamePattern::Compile(pattern);
    EXPECT_TRUE(compiled) << compiled.Why();
    // A failed compile has been recorded as a test failure by now; the && then yields false
    // without dereferencing an outcome that holds no pattern.
    return compiled && compiled->Matches(name);
}

TEST(NamePattern, MatchesAsFnmatchDoesWithoutFlags)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A "]" directly after "[" or "[!" is a member and not the end. So "[]-a]" is the range from
    // "]" (0x5D) to "a" (0x61), which contains "^" (0x5E).
    const Case cases[] = {
        {".git", ".git", true},
        {".git", ".gitignore", false},
        {".git", "x.git", false},
        {"node_modules", "Node_modules", false},
        {"*.tmp", "a.tmp", true},
        {"*.tmp", ".tmp", true},  // no special leading dot
        {"*.tmp", "a.tmp.bak", false},
        {"*.tmp", "a.TMP", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*b*c", "abc", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYc.", false},
        {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"?", "a", true},
        {"?", "", false},
        {"??", "a", false},
        {"?.txt", ".txt", false},
        {"[abc]", "b", true},
        {"[abc]", "d", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"[!a-c]", "d", true},
        {"[!a-c]", "b", false},
        {"[^a-c]", "d", true},
        {"[]]", "]", true},
        {"[!]]", "]", false},
        {"[!]]", "a", true},
        {"[a-]", "-", true},
        {"[-a]", "-", true},
        {"[]-a]", "^", true},
        {"[[:digit:]]*", "7up", true},
        {"[[:digit:]]*", "up", false},
        {"[![:alpha:]_]", "_", false},
        {"[![:alpha:]_]", "1", true},
        {"[[:upper:][:digit:]]", "Q", true},
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"a\\?", "a?", true},
        {"[\\]]", "]", true},
        {"[*]", "*", true},
        {"[*]", "a", false},
    };
    for (const auto& [pattern, name, matches] : cases) {
        // The expectations below compare bare booleans, so without the trace a failure would not
        // tell which row it came from.
        SCOPED_TRACE(std::string(pattern) + " on " + name);
        EXPECT_EQ(Matches(pattern, name), matches);
#if __has_include(<fnmatch.h>)
        // fnmatch returns 0 for a match. A new row must hold for it too, and it reads bytes by the
        // process's locale, which is why non-ASCII names are better placed in the next test.
        EXPECT_EQ(fnmatch(pattern, name, 0) == 0, matches);
#endif
    }
}

TEST(NamePattern, TakesAUtf8SequenceAsOneCharacterAndOtherBytesAsThemselves)
{
    EXPECT_TRUE(Matches("?", "\xc3\xa4"));  // ä
    EXPECT_TRUE(Matches("[\xc3\xa4\xc3\xb6]x", "\xc3\xb6x"));
    // The lone byte 0xC3 is the first half of the set's only member. A matcher that went through
    // the set byte by byte would wrongly accept it.
    EXPECT_FALSE(Matches("[\xc3\xa4]", "\xc3"));
    EXPECT_TRUE(Matches("?", "\xff"));       // not UTF-8: one byte is one character
    EXPECT_TRUE(Matches("??", "\xc3\x28"));  // a lead byte without its continuation
    EXPECT_TRUE(Matches("[\xe9]", "\xe9"));
    EXPECT_FALSE(Matches("[\xe9]", "\xc3\xa9"));  // the byte 0xE9 is not the letter é
    EXPECT_TRUE(Matches("*\xf0\x9f\x98\x80", "a\xf0\x9f\x98\x80"));
}

TEST(NamePattern, RefusesWhatCannotBeMeant)
{
    struct Case {
        const char* pattern;
        const char* problem;
    };
    // In "[]" and "[!]" the "]" counts as the first member, and in "a[\\]" the backslash takes it
    // literally, so all three lack a closing bracket.
    const Case cases[] = {
        {"", "das Muster ist leer"},
        {"[abc", "\"[\" ohne schließendes \"]\""},
        {"[", "\"[\" ohne schließendes \"]\""},
        {"[]", "\"[\" ohne schließendes \"]\""},
        {"[!]", "\"[\" ohne schließendes \"]\""},
        {"a[\\]", "\"[\" ohne schließendes \"]\""},
        {"abc\\", "\"\\\" am Ende, ohne Zeichen danach"},
        {"[z-a]", "der Bereich \"z-a\" läuft rückwärts"},
        {"[[:letter:]]", "unbekannte Zeichenklasse \"[:letter:]\""},
        {"sub/*.tmp", "\"/\" kommt in keinem Namen vor"},
    };
    for (const auto& [pattern, problem] : cases) {
        SCOPED_TRACE(pattern);
        const Outcome<NamePattern> compiled = NamePattern::Compile(pattern);
        // Why() is read only once the failure is certain; the ASSERT leaves the whole test, so
        // later rows go unchecked after a pattern that compiles unexpectedly.
        ASSERT_FALSE(compiled);
        EXPECT_EQ(compiled.Why(), problem);
    }
    // The length 3 is spelled out because a string built from the bare literal would end at the
    // NUL and be the valid pattern "a".
    EXPECT_FALSE(NamePattern::Compile(std::string("a\0b", 3)));
    EXPECT_EQ(test::ProblemOf(CheckPattern("[abc")),
              "Das Muster \"[abc\" ist ungültig: \"[\" ohne schließendes \"]\".");
    EXPECT_EQ(test::ProblemOf(CheckPattern("*.tmp")), std::nullopt);
    // With two bad patterns in the list, the problem reported is that of the first, "[x", and a
    // valid one before it does not matter.
    EXPECT_EQ(test::ProblemOf(CheckFilters({.excludePatterns = {".git", "[x", "[y"}})), test::ProblemOf(CheckPattern("[x")));
}

TEST(ScanRoots, AFolderBelowAnotherIsWalkedAsPartOfIt)
{
    struct Case {
        std::vector<std::string> folders;
        std::vector<std::string> roots;
    };
    // Being below is decided by whole path components: "/a/bc" shares its first letters with
    // "/a/b" but stays a root of its own. The remaining roots keep the order of the input, end in
    // a separator and appear once, and an empty folder is dropped.
    const std::vector<Case> cases{
        {{}, {}},
        {{"/a"}, {"/a/"}},
        {{"/a/b", "/a", "/c/"}, {"/a/", "/c/"}},
        {{"/a/", "/a", "/a/b/c"}, {"/a/"}},
        {{"/a/b", "/a/bc", "/a b"}, {"/a/b/", "/a/bc/", "/a b/"}},
        {{"/", "/home"}, {"/"}},
        {{"", "/x"}, {"/x/"}},
    };
    // Takes its list by value, so the table keeps its "/" form while input and expectation are
    // converted alike.
    const auto native = [](std::vector<std::string> paths) {
        std::ranges::transform(paths, paths.begin(), test::Native);
        return paths;
    };
    for (const auto& [folders, roots] : cases)
        EXPECT_EQ(OutermostFolders(native(folders)), native(roots));
}

}  // namespace
}  // namespace zwirnel
