#include "common/path_text.h"

#include "platform/wide_names.h"

#include <QDir>

namespace zwirnel {

// Not QFile::encodeName: on Windows it gives the ANSI code page.
QString PathToQString(std::string_view path)
{
    return QString::fromStdWString(platform::WideName(path));
}

std::string QStringToPath(const QString& path)
{
    return platform::NarrowName(QDir::toNativeSeparators(path).toStdWString());
}

}  // namespace zwirnel
