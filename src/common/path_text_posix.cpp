/*
 * Converts paths between bytes and QString with QFile's own name coding, which Qt's file access
 * uses too.
 */
#include "common/path_text.h"

#include <QFile>

namespace zwirnel {

QString PathToQString(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string QStringToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace zwirnel
