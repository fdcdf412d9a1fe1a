#include "common/shell/file_icons.h"

#include "platform/file_system_types.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QHash>
#include <QMimeDatabase>
#include <QStorageInfo>

namespace zwirnel {
namespace {

// Icons must not outlive the application object, so the cache is emptied when it goes.
struct IconCache {
    QFileIconProvider provider;
    QHash<QString, QIcon> byExtension;
    QIcon folder, drive, network;

    void Clear()
    {
        byExtension.clear();
        folder = drive = network = QIcon();
    }
};

IconCache& Cache()
{
    static IconCache cache;
    static const bool registered = [] {
        qAddPostRoutine([] { Cache().Clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

const QIcon& Remembered(QIcon& slot, QFileIconProvider::IconType type)
{
    if (slot.isNull())
        slot = Cache().provider.icon(type);
    return slot;
}

// The extension decides the type here, as it does for the desktop's own file lists; files
// without one share one icon.
QString ExtensionOf(const std::string& path)
{
    const std::string_view name = platform::SplitPath(path).name;
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return QString::fromUtf8(name.substr(dot)).toLower();
}

QIcon IconForType(const QString& extension)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? Cache().provider.icon(QFileIconProvider::File) : icon;
}

}  // namespace

QIcon FileIcon(const std::string& path)
{
    QHash<QString, QIcon>& byExtension = Cache().byExtension;
    const QString extension = ExtensionOf(path);
    auto found = byExtension.constFind(extension);
    if (found == byExtension.constEnd())
        found = byExtension.insert(extension, IconForType(extension));
    return *found;
}

QIcon FolderIcon()
{
    return Remembered(Cache().folder, QFileIconProvider::Folder);
}

QIcon DriveIcon(const std::string& root)
{
    const QStorageInfo volume(QString::fromUtf8(root));
    if (platform::ClassOfFileSystem(volume.fileSystemType().toStdString()) ==
        platform::FileSystemClass::Remote)
        return Remembered(Cache().network, QFileIconProvider::Network);
    return Remembered(Cache().drive, QFileIconProvider::Drive);
}

}  // namespace zwirnel
