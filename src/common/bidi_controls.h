#pragma once

// The Unicode controls that change the direction of the text after them: embeddings and
// overrides (U+202A, U+202B, U+202D, U+202E) up to a pop of directional formatting (U+202C),
// isolates (U+2066 to U+2068) up to a pop of directional isolate (U+2069). A name from disk
// that holds an opener could make the text after it pass for something else.
namespace zwirnel {

inline constexpr char32_t kPopDirectionalFormatting = 0x202C;
inline constexpr char32_t kPopDirectionalIsolate = 0x2069;

// The control that closes what `c` opens; 0 when `c` opens nothing.
constexpr char32_t BidiCloserOf(char32_t c)
{
    if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E)
        return kPopDirectionalFormatting;
    if (c >= 0x2066 && c <= 0x2068)
        return kPopDirectionalIsolate;
    return 0;
}

// Openers and closers alike.
constexpr bool IsBidiControl(char32_t c)
{
    return BidiCloserOf(c) != 0 || c == kPopDirectionalFormatting || c == kPopDirectionalIsolate;
}

}  // namespace zwirnel
