/*
 * Carries out the shell actions through the freedesktop.org services: opening a target, choosing a
 * program for a file and showing properties. Requests go through the Desktop that CurrentDesktop
 * returns, as OpenUrl or as D-Bus calls. The helpers for those calls return false when a service
 * is absent or the call fails, which lets the public functions fall back to something simpler.
 * ShellOpen reports a kShell* code, while the two properties functions only report whether the
 * path passed their check, not whether a window appeared.
 */
#include "common/shell/shell_actions.h"

#include "common/path_text.h"
#include "common/shell/desktop.h"
#include "common/shell/local_file_url.h"
#include "common/shell/properties_window.h"
#include "platform/file_presence.h"
#include "platform/file_status.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDBusUnixFileDescriptor>
#include <QMimeDatabase>
#include <QVariantMap>

#include <sys/stat.h>

namespace zwirnel {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");

bool IsFolder(const std::string& path)
{
    const std::optional<platform::FileStatus> status = platform::StatusOf(path);
    return status && status->folder;
}

std::string FolderOf(const std::string& path)
{
    // Without a folder part the file is relative to the current folder, so "." stands in for the
    // empty text.
    const std::string_view folder = platform::SplitPath(path).folder;
    return folder.empty() ? std::string(".") : std::string(folder);
}

// False when the desktop says no application is registered for the file's type or any type
// it derives from; true when one is, or when the desktop cannot tell.
bool HasAssociation(Desktop& desktop, const std::string& path)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(PathToQString(path));
    // The type's own name comes first, then its ancestors: a C source file is also text/plain, so
    // a plain text editor counts as its program.
    QStringList candidates{type.name()};
    candidates += type.allAncestors();
    for (const QString& candidate : candidates) {
        const std::optional<QString> application = desktop.DefaultApplication(candidate);
        // An unset answer ends the search as a yes, so ShellOpen still tries OpenUrl; an empty one
        // only moves on to the next candidate.
        if (!application || !application->isEmpty())
            return true;
    }
    return false;
}

bool PortalChooser(Desktop& desktop, const std::string& path)
{
    if (!desktop.ServiceAvailable(kPortalService))
        return false;
    // The portal is handed the open file itself, so the path's bytes need no translation.
    const platform::FileHandle reference = platform::OpenReference(path);
    if (!reference.IsOpen())
        return false;
    const QDBusUnixFileDescriptor file(static_cast<int>(reference.Get()));  // keeps a copy of its own
    // With "ask" the portal lets the user choose instead of going straight to the default program.
    const QVariantMap options{{QStringLiteral("ask"), true}};
    return desktop.Call({kPortalService,
                         QStringLiteral("/org/freedesktop/portal/desktop"),
                         QStringLiteral("org.freedesktop.portal.OpenURI"),
                         QStringLiteral("OpenFile"),
                         {QString(), QVariant::fromValue(file), options}});
}

bool FileManagerCall(Desktop& desktop, const QString& method, const std::string& path)
{
    if (!desktop.ServiceAvailable(kFileManagerService))
        return false;
    // The interface takes a list of encoded URIs, so the single path is wrapped in one and a blank
    // in it travels as %20.
    const QStringList uris{LocalFileUrl(path).toString(QUrl::FullyEncoded)};
    return desktop.Call({kFileManagerService,
                         QStringLiteral("/org/freedesktop/FileManager1"),
                         QStringLiteral("org.freedesktop.FileManager1"),
                         method,
                         {uris, QString()}});
}

}  // namespace

int ShellOpen(const std::string& target, const std::string& /*parameters*/)
{
    Desktop& desktop = CurrentDesktop();
    QUrl url;
    // Folders skip the association check that other existing entries must pass.
    if (IsFolder(target)) {
        url = LocalFileUrl(target);
    } else if (platform::EntryExists(target)) {
        if (!HasAssociation(desktop, target))
            return kShellNoAssociation;
        url = LocalFileUrl(target);
    } else {
        url = QUrl(QString::fromUtf8(target), QUrl::StrictMode);
        if (!url.isValid() || url.isRelative() || url.isLocalFile())
            return kShellFileNotFound;
    }
    return desktop.OpenUrl(url) ? kShellOpened : kShellNoAssociation;
}

void OpenWith(const std::string& path)
{
    Desktop& desktop = CurrentDesktop();
    // The file manager is asked only if the portal fails; the last resort merely opens the
    // containing folder.
    if (PortalChooser(desktop, path) || FileManagerCall(desktop, QStringLiteral("ShowItems"), path))
        return;
    desktop.OpenUrl(LocalFileUrl(FolderOf(path)));
}

namespace {

void ShowItemProperties(const std::string& path)
{
    if (!FileManagerCall(CurrentDesktop(), QStringLiteral("ShowItemProperties"), path)) {
        auto* window = new PropertiesWindow(path, QApplication::activeWindow());
        // No pointer to the window is kept, so it has to delete itself on closing.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
}

}  // namespace

bool ShowProperties(const std::string& path)
{
    if (!platform::FilePresent(path))
        return false;
    ShowItemProperties(path);
    return true;
}

bool ShowFolderProperties(const std::string& folder)
{
    std::string path = folder;
    // "/home/u//" becomes "/home/u", while the root "/" keeps its only character.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat status {};
    // stat follows symbolic links, so a link to a folder passes too.
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    ShowItemProperties(path);
    return true;
}

}  // namespace zwirnel
