#pragma once

#include <string>
#include <string_view>

// Text for a report that declares itself ISO-8859-1: what that set cannot hold goes in as a
// decimal character reference.
namespace zwirnel {

// UTF-8 text of our own (captions, title, date) in ISO-8859-1; characters above U+00FF
// become "&#N;", bytes that are not UTF-8 "&#65533;". Markup characters stay as they are.
std::string Latin1Html(std::string_view utf8);

// A file name or folder from disk, as cell text: like Latin1Html, and further "&", "<", ">",
// "\"" and "'" escaped, and control characters and bidirectional controls written as
// references ("&#8238;"), those that reorder text closed again at once, so that no name can
// add markup or disguise itself.
std::string EscapedLatin1Html(std::string_view bytes);

}  // namespace zwirnel
