#include "output/html_text.h"

#include "common/bidi_controls.h"
#include "unicode/utf8.h"

#include <cstdint>

namespace zwirnel {

namespace {

// The code point that starts at `pos`, which is moved past it. A sequence that is not
// well-formed UTF-8 gives one U+FFFD for its longest well-formed start, so the next
// character is never swallowed.
char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const utf8::Sequence sequence = utf8::Decode(text.substr(pos));
    pos += sequence.length;
    return sequence.codePoint;
}

std::string Decimal(char32_t codePoint)
{
    return std::to_string(static_cast<std::uint32_t>(codePoint));
}

void AppendLatin1(std::string& out, char32_t codePoint)
{
    if (codePoint <= 0xFF)
        out += static_cast<char>(static_cast<unsigned char>(codePoint));
    else
        out += "&#" + Decimal(codePoint) + ';';
}

// A browser turns a reference back into its character, so an embedding, override or isolate
// would still reorder the text after it: each is closed again at once, leaving it no text.
void AppendNeutralReference(std::string& out, char32_t codePoint)
{
    out += "&#" + Decimal(codePoint) + ';';
    if (const char32_t closer = BidiCloserOf(codePoint))
        out += "&#" + Decimal(closer) + ';';
}

bool HidesOrMovesText(char32_t c)
{
    return c <= 0x1F || c == 0x7F || IsBidiControl(c);
}

template <typename AppendCodePoint>
std::string Convert(std::string_view text, AppendCodePoint append)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        append(out, NextCodePoint(text, pos));
    return out;
}

}  // namespace

std::string Latin1Html(std::string_view utf8)
{
    return Convert(utf8, AppendLatin1);
}

std::string EscapedLatin1Html(std::string_view bytes)
{
    return Convert(bytes, [](std::string& out, char32_t c) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            if (HidesOrMovesText(c))
                AppendNeutralReference(out, c);
            else
                AppendLatin1(out, c);
        }
    });
}

}  // namespace zwirnel
