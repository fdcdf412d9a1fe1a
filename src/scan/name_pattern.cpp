/*
 * Compiles a name pattern with "*", "?", "[...]" and "\" into a list of elements and matches whole
 * names against it. Compile first refuses text that no name could match, then has TakeElement
 * consume it piece by piece, which hands brackets to TakeSet and TakeSetMember. They share the
 * position `at`, and each moves it past what it took; the first Problem ends the compilation.
 * Pattern and name are both decoded by DecodeAt, so they are compared by character, not by byte.
 */
#include "scan/name_pattern.h"

#include "unicode/utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace zwirnel {

namespace {

// Bytes that are no part of a UTF-8 sequence stand for themselves, above every code point.
constexpr std::uint32_t kRawByte = 0x110000;

struct Decoded {
    std::uint32_t character;
    std::size_t length;
};

// Needs `at` inside the text. A stray byte 0xFF becomes 0x1100FF with length 1, so it equals the
// same stray byte in a pattern but never the character U+00FF.
Decoded DecodeAt(std::string_view text, std::size_t at)
{
    const utf8::Sequence sequence = utf8::Decode(text.substr(at));
    if (!sequence.valid)
        return {kRawByte + static_cast<unsigned char>(text[at]), 1};
    return {sequence.codePoint, sequence.length};
}

bool InRange(std::uint32_t c, std::uint32_t low, std::uint32_t high)
{
    return c >= low && c <= high;
}

// The classes of the "C" locale: names are matched the same whatever the user's locale.
constexpr std::array<std::pair<std::string_view, bool (*)(std::uint32_t)>, 12> kClasses{{
    {"alnum",
     [](std::uint32_t c) { return InRange(c, '0', '9') || InRange(c, 'A', 'Z') || InRange(c, 'a', 'z'); }},
    {"alpha", [](std::uint32_t c) { return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z'); }},
    {"blank", [](std::uint32_t c) { return c == ' ' || c == '\t'; }},
    {"cntrl", [](std::uint32_t c) { return c < 0x20 || c == 0x7F; }},
    {"digit", [](std::uint32_t c) { return InRange(c, '0', '9'); }},
    {"graph", [](std::uint32_t c) { return InRange(c, 0x21, 0x7E); }},
    {"lower", [](std::uint32_t c) { return InRange(c, 'a', 'z'); }},
    {"print", [](std::uint32_t c) { return InRange(c, 0x20, 0x7E); }},
    {"punct",
     [](std::uint32_t c) {
         // The printable ASCII characters that remain without the space, the digits and the
         // letters.
         return InRange(c, 0x21, 0x2F) || InRange(c, 0x3A, 0x40) || InRange(c, 0x5B, 0x60) ||
                InRange(c, 0x7B, 0x7E);
     }},
    {"space", [](std::uint32_t c) { return c == ' ' || InRange(c, '\t', '\r'); }},
    {"upper", [](std::uint32_t c) { return InRange(c, 'A', 'Z'); }},
    {"xdigit",
     [](std::uint32_t c) { return InRange(c, '0', '9') || InRange(c, 'A', 'F') || InRange(c, 'a', 'f'); }},
}};

// One character of the pattern at `at`, a "\" before it taken away; moves `at` past it.
std::uint32_t TakeCharacter(std::string_view text, std::size_t& at)
{
    // A "\" as the very last byte is taken as itself. TakeElement refuses that case beforehand,
    // and within a set the missing "]" is reported next.
    if (text[at] == '\\' && at + 1 < text.size())
        ++at;
    const Decoded decoded = DecodeAt(text, at);
    at += decoded.length;
    return decoded.character;
}

// Such a pattern could never match: it would leave out nothing, unnoticed.
Outcome<> CanMatchAName(std::string_view text)
{
    if (text.empty())
        return Problem{"das Muster ist leer"};
    // The whole text is searched, so a "/" within brackets or after a "\" is refused too.
    if (text.find('/') != std::string_view::npos)
        return Problem{"\"/\" kommt in keinem Namen vor"};
    if (text.find('\0') != std::string_view::npos)
        return Problem{"ein Nullzeichen kommt in keinem Namen vor"};
    return {};
}

}  // namespace

Outcome<NamePattern> NamePattern::Compile(std::string_view text)
{
    if (Outcome<> canMatch = CanMatchAName(text); !canMatch)
        return Problem{canMatch.Why()};
    NamePattern pattern;
    for (std::size_t at = 0; at < text.size();) {
        if (Outcome<> taken = pattern.TakeElement(text, at); !taken)
            return Problem{taken.Why()};
    }
    return pattern;
}

Outcome<> NamePattern::TakeElement(std::string_view text, std::size_t& at)
{
    const char c = text[at];
    if (c == '*') {
        ++at;
        // "a**b" gives the same three elements as "a*b": a second run in a row could take nothing
        // that the first cannot.
        if (elements_.empty() || elements_.back().kind != Element::kAnyRun)
            elements_.push_back({.kind = Element::kAnyRun});
    } else if (c == '?') {
        ++at;
        elements_.push_back({.kind = Element::kAnyCharacter});
    } else if (c == '\\' && at + 1 == text.size()) {
        // Has to be tested before the next branch, where TakeCharacter would accept the lone "\"
        // as an ordinary character.
        return Problem{"\"\\\" am Ende, ohne Zeichen danach"};
    } else if (c != '[') {
        // A "]" outside brackets also ends up here and stands for itself, and "\*" becomes the
        // plain character "*".
        elements_.push_back({.kind = Element::kCharacter, .character = TakeCharacter(text, at)});
    } else {
        Outcome<Element> set = TakeSet(text, ++at);
        if (!set)
            return Problem{set.Why()};
        elements_.push_back(std::move(*set));
    }
    return {};
}

Outcome<NamePattern::Element> NamePattern::TakeSet(std::string_view text, std::size_t& at)
{
    Element set{.kind = Element::kSet};
    if (at < text.size() && (text[at] == '!' || text[at] == '^')) {
        set.negated = true;
        ++at;
    }
    // A "]" right after the opening (and its negation) is a member, not the end.
    for (bool first = true;; first = false) {
        // "[]" ends here: its "]" was taken as a member and nothing closes the set. A finished set
        // therefore has at least one member.
        if (at >= text.size())
            return Problem{"\"[\" ohne schließendes \"]\""};
        if (text[at] == ']' && !first) {
            ++at;
            return set;
        }
        if (Outcome<> taken = TakeSetMember(text, at, set); !taken)
            return Problem{taken.Why()};
    }
}

Outcome<> NamePattern::TakeSetMember(std::string_view text, std::size_t& at, Element& set)
{
    if (text.substr(at).starts_with("[:")) {
        // Searching from at + 2 keeps the single colon of "[:]" from serving as both ends. Without
        // a ":]" the "[" is an ordinary member.
        const std::size_t close = text.find(":]", at + 2);
        if (close != std::string_view::npos) {
            // For "[:digit:]" at 0, close is 7, the name has 5 bytes and `at` moves on to 9.
            const std::string_view name = text.substr(at + 2, close - at - 2);
            const auto known = std::ranges::find(kClasses, name, &decltype(kClasses)::value_type::first);
            if (known == kClasses.end())
                return Problem{"unbekannte Zeichenklasse \"[:" + std::string(name) + ":]\""};
            set.classes.push_back(known->second);
            at = close + 2;
            return {};
        }
    }
    const std::size_t start = at;
    const std::uint32_t low = TakeCharacter(text, at);
    std::uint32_t high = low;
    // A "-" right before the "]" is a member and no range: "[a-]" holds "a" and "-".
    if (at + 1 < text.size() && text[at] == '-' && text[at + 1] != ']') {
        ++at;
        high = TakeCharacter(text, at);
        if (high < low)
            return Problem{"der Bereich \"" + std::string(text.substr(start, at - start)) +
                           "\" läuft rückwärts"};
    }
    // A single character is stored as a range whose two ends are equal.
    set.ranges.push_back({low, high});
    return {};
}

bool NamePattern::MatchesAt(const Element& element, std::uint32_t character) const
{
    switch (element.kind) {
    case Element::kCharacter:
        return character == element.character;
    case Element::kAnyCharacter:
        return true;
    case Element::kSet: {
        const bool member =
            std::ranges::any_of(element.ranges,
                                [&](const Range& r) { return InRange(character, r.low, r.high); }) ||
            std::ranges::any_of(element.classes, [&](auto* isIn) { return isIn(character); });
        // The comparison flips the result of a negated set: for "[!a]" and "b", false != true
        // gives true.
        return member != element.negated;
    }
    // Matches deals with "*" before it calls this, since a run may also take no character at all.
    case Element::kAnyRun:
        break;
    }
    return false;
}

// The greedy match with one point to go back to: a later "*" takes over from an earlier
// one, so no name costs more than its length times the pattern's.
bool NamePattern::Matches(std::string_view name) const
{
    std::size_t element = 0;
    std::size_t at = 0;
    std::optional<std::size_t> runElement;  // the last "*" met
    std::size_t runEnd = 0;                 // where the name stands after what it took
    while (at < name.size()) {
        // The run takes nothing at first; it grows only when what follows it fails to match.
        if (element < elements_.size() && elements_[element].kind == Element::kAnyRun) {
            runElement = element++;
            runEnd = at;
            continue;
        }
        const Decoded next = DecodeAt(name, at);
        if (element < elements_.size() && MatchesAt(elements_[element], next.character)) {
            ++element;
            at += next.length;
            continue;
        }
        if (!runElement)
            return false;
        // The "*" takes one more character.
        element = *runElement + 1;
        // "*ab" on "aab": "a" fits, then "b" fails at 1, so the run takes the first "a" and the
        // comparison resumes at 1 and succeeds. Moving by a whole decoded character keeps it from
        // resuming inside a multi-byte one.
        runEnd += DecodeAt(name, runEnd).length;
        at = runEnd;
    }
    // The name is used up, so only runs may be left over: "ab*" matches "ab", "ab?" does not.
    while (element < elements_.size() && elements_[element].kind == Element::kAnyRun)
        ++element;
    return element == elements_.size();
}

}  // namespace zwirnel
