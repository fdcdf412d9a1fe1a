#include "common/shell/display_name.h"

namespace zwirnel {

QString DisplayName(std::string_view bytes)
{
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString shown;
    shown.reserve(decoded.size());
    for (const QChar c : decoded) {
        shown += c;
        const char16_t code = c.unicode();
        if (code == 0x202A || code == 0x202B || code == 0x202D || code == 0x202E)
            shown += QChar(0x202C);  // pop directional formatting
        else if (code >= 0x2066 && code <= 0x2068)
            shown += QChar(0x2069);  // pop directional isolate
    }
    return shown;
}

}  // namespace zwirnel
