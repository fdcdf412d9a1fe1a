#include "ui/main_window/text_filter.h"

#include "common/shell/display_name.h"

#include <algorithm>

namespace zwirnel {

namespace {

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

TextFilter::TextFilter(const QString& text) : text_(text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii_ = false;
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
    return DisplayName(text).contains(text_, Qt::CaseInsensitive);
}

}  // namespace zwirnel
