#include "ui/main_window/text_filter.h"

#include "common/shell/display_name.h"

#include <algorithm>

namespace zwirnel {

namespace {

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text)
{
    return std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

TextFilter::TextFilter(const QString& text) : text_(text)
{
    // Folded as the comparison folds: a sign that folds to an ASCII letter (the Kelvin sign
    // to k) is looked for as that letter.
    for (const QChar c : text.toCaseFolded()) {
        if (c.unicode() >= 0x80) {
            ascii_ = false;
            folded_.clear();
            return;
        }
        folded_.push_back(FoldAscii(static_cast<char>(c.unicode())));
    }
}

bool TextFilter::Matches(std::string_view text) const
{
    if (ascii_)
        return std::search(text.begin(), text.end(), folded_.begin(), folded_.end(),
                           [](char a, char b) { return FoldAscii(a) == b; }) != text.end();
    // Every ASCII letter folds to an ASCII letter: a text of ASCII alone cannot hold this one.
    return !IsAscii(text) && DisplayName(text).contains(text_, Qt::CaseInsensitive);
}

}  // namespace zwirnel
