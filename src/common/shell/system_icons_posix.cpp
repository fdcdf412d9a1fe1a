/*
 * Looks up icons in the desktop's icon theme and in Qt's own provider, which also serves as the
 * fallback for types.
 */
#include "common/shell/file_icons.h"
#include "common/shell/system_icons.h"

#include "platform/file_system_types.h"

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QStorageInfo>

namespace zwirnel {

QIcon LookUpTypeIcon(const QString& extension)
{
    // The "x" supplies a base name, so ".txt" is matched as "x.txt".
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    // Tries the type's own icon, then its generic one.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::File) : icon;
}

QIcon LookUpFolderIcon()
{
    return QFileIconProvider().icon(QFileIconProvider::Folder);
}

QIcon DriveIcon(const std::string& root)
{
    const QStorageInfo volume(QString::fromUtf8(root));
    // Network file systems are told apart by type name, not by path.
    const bool remote = platform::ClassOfFileSystem(volume.fileSystemType().toStdString()) ==
                        platform::FileSystemClass::Remote;
    return QFileIconProvider().icon(remote ? QFileIconProvider::Network : QFileIconProvider::Drive);
}

}  // namespace zwirnel
