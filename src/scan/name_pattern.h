#pragma once

#include "outcome/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zwirnel {

// A shell pattern over one whole name, read as fnmatch reads it without flags: "*" any run
// of characters (a leading dot included), "?" one character, "[...]" one character of a set
// with ranges ("a-z") and classes ("[:digit:]"), "[!...]" or "[^...]" one character not in
// it, and "\" takes the next character as it is. A character is one UTF-8 sequence where the
// bytes form one and a single byte otherwise; case counts. Windows has no fnmatch, so the
// matching is our own on every system.
class NamePattern {
public:
    // The pattern, or why it cannot be used (German, without the pattern itself): fnmatch
    // would take an unclosed "[" as a plain character, which is rarely what was meant.
    static Outcome<NamePattern> Compile(std::string_view text);

    bool Matches(std::string_view name) const;

private:
    struct Range {
        std::uint32_t low;
        std::uint32_t high;
    };
    struct Element {
        enum Kind : std::uint8_t { kCharacter, kAnyCharacter, kAnyRun, kSet } kind;
        std::uint32_t character = 0;                        // kCharacter
        bool negated = false;                               // kSet
        std::vector<Range> ranges = {};                     // kSet; a single character is a range of one
        std::vector<bool (*)(std::uint32_t)> classes = {};  // kSet
    };

    // Each takes its part of the pattern at `at` and moves `at` past it, or says why the
    // part cannot be used.
    // One element: a character, "?", "*" or a set.
    Outcome<> TakeElement(std::string_view text, std::size_t& at);
    // A set, from just after its "[" to just after its "]".
    static Outcome<Element> TakeSet(std::string_view text, std::size_t& at);
    // A class ("[:digit:]"), a range ("a-z") or one character of a set.
    static Outcome<> TakeSetMember(std::string_view text, std::size_t& at, Element& set);

    bool MatchesAt(const Element& element, std::uint32_t character) const;

    std::vector<Element> elements_;
};

}  // namespace zwirnel
