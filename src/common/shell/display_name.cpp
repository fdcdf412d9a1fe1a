#include "common/shell/display_name.h"

#include "common/bidi_controls.h"

namespace zwirnel {

QString DisplayName(std::string_view bytes)
{
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString shown;
    shown.reserve(decoded.size());
    for (const QChar c : decoded) {
        shown += c;
        // A closer in the name stays as it is; only what opens needs closing.
        if (const char32_t closer = BidiCloserOf(c.unicode()))
            shown += QChar(static_cast<char16_t>(closer));
    }
    return shown;
}

}  // namespace zwirnel
