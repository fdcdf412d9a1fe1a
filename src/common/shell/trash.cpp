#include "common/shell/trash.h"

#include <QFile>

namespace zwirnel {

bool MoveUnchangedFileToTrash(platform::Platform& platform, const std::string& path,
                              const platform::FileIdentity& identity, std::int64_t expectedSize)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString name = QFile::decodeName(bytes);
    // A name that is not valid in the file names' encoding comes back as other bytes, which
    // could name another file.
    if (QFile::encodeName(name) != bytes)
        return false;
    return platform.IsUnchangedFile(path, identity, expectedSize) && QFile::moveToTrash(name);
}

}  // namespace zwirnel
