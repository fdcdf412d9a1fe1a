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

platform::ChangeResult MoveUnchangedFileToTrash(platform::Platform& platform, const platform::RecordedFile& file,
                                                const platform::ConfirmChange& confirm)
{
    using platform::ChangeOutcome;
    const QString name = PathToQString(file.path);
    // A name that is not valid in the file names' encoding comes back as other bytes, which
    // could name another file.
    if (QStringToPath(name) != file.path || !HomeTrashReady())
        return ChangeOutcome::NoTrash;
    if (!platform.IsUnchangedFile(file))
        return ChangeOutcome::NotRecorded;
    if (confirm && !confirm())
        return ChangeOutcome::Refused;
    return QFile::moveToTrash(name) ? ChangeOutcome::Done : ChangeOutcome::NoTrash;
}

}  // namespace zwirnel
