#include "common/shell/file_icons.h"

#include "common/path_text.h"
#include "common/shell/system_icons.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QHash>

namespace zwirnel {
namespace {

// Icons must not outlive the application object, so the cache is emptied when it goes.
struct IconCache {
    QHash<QString, QIcon> byExtension;
    QIcon folder;

    void Clear()
    {
        byExtension.clear();
        folder = QIcon();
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

// The extension decides the type here, as it does for the desktop's own file lists; files
// without one share one icon.
QString ExtensionOf(const std::string& path)
{
    const std::string_view name = platform::SplitPath(path).name;
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return PathToQString(name.substr(dot)).toLower();
}

}  // namespace

QIcon FileIcon(const std::string& path)
{
    QHash<QString, QIcon>& byExtension = Cache().byExtension;
    const QString extension = ExtensionOf(path);
    auto found = byExtension.constFind(extension);
    if (found == byExtension.constEnd())
        found = byExtension.insert(extension, LookUpTypeIcon(extension));
    return *found;
}

QIcon FolderIcon()
{
    QIcon& folder = Cache().folder;
    if (folder.isNull())
        folder = LookUpFolderIcon();
    return folder;
}

}  // namespace zwirnel
