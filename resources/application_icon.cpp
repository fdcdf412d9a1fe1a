/*
 * Loads both drawings from Qt resources into one QIcon, which chooses between them by requested
 * size.
 */
#include "resources/application_icon.h"

#include <QString>

namespace zwirnel {

QIcon ApplicationIcon()
{
    QIcon icon(QStringLiteral(":/Zwirnel"));
    icon.addFile(QStringLiteral(":/Zwirnel16"));
    return icon;
}

}  // namespace zwirnel
