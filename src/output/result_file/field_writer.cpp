#include "output/result_file/field_writer.h"

#include "unicode/utf8.h"

namespace zwirnel {

namespace {

// `text` as a JSON string, as result files have always had it: bytes that are no UTF-8 give one
// U+FFFD for each longest start of a sequence, control characters other than \b \f \n \r \t
// are "\u00xx" in lower case (RapidJSON's own writer puts upper case), all else stays.
void AppendQuoted(std::string& out, std::string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const utf8::Sequence sequence = utf8::Decode(text.substr(at));
            if (sequence.valid)
                out.append(text.substr(at, sequence.length));
            else
                out += "\xEF\xBF\xBD";
            at += sequence.length;
            continue;
        }
        ++at;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

}  // namespace

void FieldWriter::String(std::string_view text)
{
    quoted_.clear();
    AppendQuoted(quoted_, text);
    json_.RawValue(quoted_.data(), quoted_.size(), rapidjson::kStringType);
}

}  // namespace zwirnel
