/*
 * Converts between UTF-16 and WTF-8 one code point at a time. NarrowFromWide joins surrogate pairs
 * and encodes them with AppendNarrow; WideFromNarrow decodes with NextCode and splits again with
 * AppendWide. Both directions must treat lone surrogates alike, or a listed name would not survive
 * the round trip.
 */
#include "platform/win32/wide_text.h"

#include "platform/wide_names.h"
#include "unicode/utf8.h"

#include <cstdint>

namespace zwirnel::platform::win32 {

namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks one to four bytes by the size of `code`: U+20AC gives E2 82 AC. Surrogates are not turned
// away, so a lone U+D800 becomes ED A0 80.
void AppendNarrow(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendWide(std::wstring& out, char32_t code)
{
    if (code < 0x10000) {
        out += static_cast<wchar_t>(code);
    } else {
        // The 20 bits left are split into two halves of ten: U+1F600 leaves 0xF600, which gives
        // D83D and DE00.
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
}

// The code point of the WTF-8 sequence at `at`, moving `at` past it; U+FFFD for a byte that
// starts no well-formed sequence, which is then skipped alone.
char32_t NextCode(std::string_view text, std::size_t& at)
{
    const utf8::Sequence sequence = utf8::Decode(text.substr(at), utf8::Form::Wtf8);
    // Moves on by at least one byte even for bad input, so WideFromNarrow's loop ends.
    at += sequence.valid ? sequence.length : 1;
    return sequence.codePoint;
}

}  // namespace

std::string NarrowFromWide(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(wide[i]));
        if (IsHighSurrogate(unit) && i + 1 < wide.size()) {
            const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(wide[i + 1]));
            if (IsLowSurrogate(next)) {
                // Both units are used up here, hence the extra step of `i`; D83D and DE00 give
                // back U+1F600.
                AppendNarrow(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // Reached by ordinary units and by surrogates without a partner. A high surrogate followed
        // by something else is written alone, and the next unit gets its own turn.
        AppendNarrow(out, unit);
    }
    return out;
}

std::wstring WideFromNarrow(std::string_view narrow)
{
    std::wstring out;
    out.reserve(narrow.size());
    for (std::size_t at = 0; at < narrow.size();) {
        AppendWide(out, NextCode(narrow, at));
    }
    return out;
}

}  // namespace zwirnel::platform::win32

namespace zwirnel::platform {

std::wstring WideName(std::string_view path)
{
    return win32::WideFromNarrow(path);
}

std::string NarrowName(std::wstring_view name)
{
    return win32::NarrowFromWide(name);
}

}  // namespace zwirnel::platform
