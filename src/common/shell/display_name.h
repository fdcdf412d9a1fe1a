#pragma once

#include <QString>

#include <string_view>

namespace zwirnel {

// A name or path from disk as text to show: bytes that are not UTF-8 become U+FFFD, and every
// control character that would reorder the text after it (embeddings, overrides, isolates)
// is closed again at once, so that "evil\u202Etxt.exe" cannot pass for "evilexe.txt". Only
// for showing: files are always reached through their bytes.
QString DisplayName(std::string_view bytes);

}  // namespace zwirnel
