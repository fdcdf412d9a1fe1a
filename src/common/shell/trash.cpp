#include "common/shell/trash.h"

#include "common/path_text.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zwirnel {

namespace {

// Qt moves a file into "files" below the working folder when it finds no trash at all, so
// the user's own trash is made first: with it in place, a file on a volume without a trash of
// its own goes there or, across devices, nowhere.
bool HomeTrashReady()
{
#ifdef _WIN32
    return true;  // the recycle bin
#else
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return !home.isEmpty() && QDir().mkpath(home + QStringLiteral("/Trash"));
#endif
}

}  // namespace

bool MoveUnchangedFileToTrash(platform::Platform& platform, const std::string& path,
                              const platform::FileIdentity& identity, std::int64_t expectedSize)
{
    const QString name = PathToQString(path);
    // A name that is not valid in the file names' encoding comes back as other bytes, which
    // could name another file.
    if (QStringToPath(name) != path || !HomeTrashReady())
        return false;
    return platform.IsUnchangedFile(path, identity, expectedSize) && QFile::moveToTrash(name);
}

}  // namespace zwirnel
