#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading UTF-8. Names from disk may hold any bytes, so this only tells what the bytes are;
// each reader decides what becomes of those that are not UTF-8 (a replacement character, the
// byte itself, a refusal).
namespace zwirnel::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

enum class Form : std::uint8_t {
    Utf8,
    // UTF-8 that also takes surrogates, each as the three bytes UTF-8 would give it: the form
    // of Windows names that are no valid UTF-16 inside the program.
    Wtf8,
};

// The sequence a text begins with.
struct Sequence {
    char32_t codePoint;  // kReplacement where not valid
    // Where not valid: the longest start of a sequence, at least its first byte; a reader that
    // puts one replacement character for it never swallows the character after it.
    std::size_t length;
    bool valid;
};

// A byte that continues a sequence (10xxxxxx) and never starts one.
constexpr bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first sequence of `text`, which is not empty. No overlong form is valid, nothing above
// U+10FFFF, and a surrogate only in the WTF-8 form.
constexpr Sequence Decode(std::string_view text, Form form = Form::Utf8)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    // The range of the first continuation byte, which rules out overlong forms, surrogates
    // and values above U+10FFFF; the others take any.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED && form == Form::Utf8 ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 1, false};
    }
    for (std::size_t at = 1; at < length; ++at) {
        if (at == text.size())
            return {kReplacement, at, false};
        const auto next = static_cast<unsigned char>(text[at]);
        if (next < low || next > high)
            return {kReplacement, at, false};
        value = value << 6 | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {value, length, true};
}

// True when all of `text` is well-formed UTF-8.
constexpr bool IsValid(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = Decode(text.substr(at));
        if (!sequence.valid)
            return false;
        at += sequence.length;
    }
    return true;
}

}  // namespace zwirnel::utf8
