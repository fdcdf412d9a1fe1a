#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zwirnel {

// Whether a name or folder holds a typed text, in any case. Asked for every entry of a large
// result at each keystroke: a text that folds to ASCII is looked for byte by byte, which
// folds only the ASCII letters and so agrees with a comparison of the whole texts; any other
// text is looked for in the text as the list shows it, and only where that has more than
// ASCII.
class TextFilter {
public:
    explicit TextFilter(const QString& text = {});

    bool Empty() const { return text_.isEmpty(); }
    const QString& Text() const { return text_; }
    bool Matches(std::string_view text) const;

private:
    QString text_;
    bool ascii_ = true;
    std::string folded_;  // the text folded, while that is ASCII
};

}  // namespace zwirnel
