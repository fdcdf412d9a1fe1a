/*
 * Builds the address from the path's bytes without decoding them to UTF-16 first.
 */
#include "common/shell/local_file_url.h"

#include <QByteArray>

#include <filesystem>
#include <system_error>

namespace zwirnel {

QUrl LocalFileUrl(const std::string& path)
{
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(std::filesystem::path(path), ignored).string();
    // Slashes stay separators, while a % in a name becomes %25 and is not taken for an escape.
    const QByteArray encoded = QByteArray::fromStdString(absolute).toPercentEncoding("/");
    return QUrl(QStringLiteral("file://") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

}  // namespace zwirnel
