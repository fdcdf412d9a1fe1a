#include "platform/posix/trash_can.h"

#include "platform/file_handle.h"
#include "platform/posix/trash_info.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zwirnel::platform::posix {

namespace {

// A folder of a trash is the folder named or nothing: never a link to one.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t kPrivate = 0700;

struct OpenFolder {
    FileHandle handle;
    struct stat info {};

    int Fd() const { return static_cast<int>(handle.Get()); }
};

std::optional<OpenFolder> Checked(FileHandle handle)
{
    OpenFolder folder{std::move(handle)};
    if (!folder.handle.IsOpen() || ::fstat(folder.Fd(), &folder.info) != 0 || !S_ISDIR(folder.info.st_mode))
        return std::nullopt;
    return folder;
}

std::optional<OpenFolder> OpenFolderIn(int parent, const char* name, int flags = kFolderFlags)
{
    return Checked(FileHandle(::openat(parent, name, flags)));
}

// Made with mode 0700 when missing.
std::optional<OpenFolder> OpenOrMakeFolderIn(int parent, const char* name, int flags = kFolderFlags)
{
    FileHandle handle(::openat(parent, name, flags));
    if (!handle.IsOpen() && errno == ENOENT && (::mkdirat(parent, name, kPrivate) == 0 || errno == EEXIST))
        handle = FileHandle(::openat(parent, name, flags));
    return Checked(std::move(handle));
}

bool OwnedByUser(const OpenFolder& folder)
{
    return folder.info.st_uid == ::geteuid();
}

std::vector<std::string_view> Components(std::string_view path)
{
    std::vector<std::string_view> components;
    std::size_t begin = path.find_first_not_of('/');
    while (begin != std::string_view::npos) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (path.substr(begin, end - begin) != ".")
            components.push_back(path.substr(begin, end - begin));
        begin = path.find_first_not_of('/', end);
    }
    return components;
}

// Where the user's data files go: XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::optional<std::string> DataHome()
{
    const char* configured = std::getenv("XDG_DATA_HOME");
    if (configured != nullptr && configured[0] == '/')
        return configured;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share";
    return std::nullopt;
}

// The folders up to the data home are the user's own choice and may well be links (a data
// home on another disk); they are followed, and made when missing.
std::optional<OpenFolder> OpenOrMakeDataHome(const std::string& dataHome)
{
    constexpr int kFollowing = O_PATH | O_DIRECTORY | O_CLOEXEC;
    std::optional<OpenFolder> folder = OpenFolderIn(AT_FDCWD, "/", kFollowing);
    for (const std::string_view component : Components(dataHome)) {
        if (!folder)
            break;
        folder = OpenOrMakeFolderIn(folder->Fd(), std::string(component).c_str(), kFollowing);
    }
    return folder;
}

struct TrashCan {
    OpenFolder files;
    OpenFolder info;
};

std::optional<TrashCan> OpenTrashCan(int trash)
{
    std::optional<OpenFolder> files = OpenOrMakeFolderIn(trash, "files");
    std::optional<OpenFolder> info = OpenOrMakeFolderIn(trash, "info");
    if (!files || !info)
        return std::nullopt;
    return TrashCan{std::move(*files), std::move(*info)};
}

// On a volume others share, a trash whose folders are not all the user's could hand their
// owner the user's files.
std::optional<TrashCan> OpenUsersTrashCan(const std::optional<OpenFolder>& trash)
{
    if (!trash || !OwnedByUser(*trash))
        return std::nullopt;
    std::optional<TrashCan> can = OpenTrashCan(trash->Fd());
    if (!can || !OwnedByUser(can->files) || !OwnedByUser(can->info))
        return std::nullopt;
    return can;
}

// The administrator's ".Trash" at the volume's top, sticky so that nobody can take away the
// folder another user has in it; else the user's own ".Trash-<uid>", which nobody else may
// enter.
std::optional<TrashCan> OpenVolumeTrash(int top)
{
    const std::string uid = std::to_string(::geteuid());
    const std::optional<OpenFolder> shared = OpenFolderIn(top, ".Trash");
    if (shared && (shared->info.st_mode & S_ISVTX) != 0) {
        if (std::optional<TrashCan> can = OpenUsersTrashCan(OpenOrMakeFolderIn(shared->Fd(), uid.c_str())))
            return can;
    }
    const std::optional<OpenFolder> own = OpenOrMakeFolderIn(top, (".Trash-" + uid).c_str());
    if (own && (own->info.st_mode & 0777) != kPrivate)
        return std::nullopt;
    return OpenUsersTrashCan(own);
}

struct VolumeTop {
    OpenFolder folder;
    int foldersBelow = 0;
};

// Climbs from `folder` through ".." for as long as the device stays the same; the last folder
// on it is the volume's mount point, or the root.
std::optional<VolumeTop> FindVolumeTop(int folder)
{
    std::optional<OpenFolder> current = OpenFolderIn(folder, ".");
    for (int below = 0; current; ++below) {
        std::optional<OpenFolder> parent = OpenFolderIn(current->Fd(), "..");
        if (!parent)
            break;
        if (parent->info.st_dev != current->info.st_dev || parent->info.st_ino == current->info.st_ino)
            return VolumeTop{std::move(*current), below};
        current = std::move(parent);
    }
    return std::nullopt;
}

bool SameFolder(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A volume's trash records `path` relative to the volume's top, so that it still holds with
// the volume mounted elsewhere; but only when the last folders of `path` are the very ones
// from `top` down to `folder`, with no link or ".." among them. Else it stays absolute.
std::string PathBelowTop(const std::string& path, const struct stat& folder, int top, int foldersBelowTop)
{
    const std::vector<std::string_view> components = Components(path);
    const auto depth = static_cast<std::size_t>(foldersBelowTop);
    if (components.size() <= depth || std::ranges::find(components, "..") != components.end())
        return path;
    std::optional<OpenFolder> reached = OpenFolderIn(top, ".");
    std::string relative;
    for (std::size_t i = components.size() - depth - 1; reached && i < components.size() - 1; ++i) {
        reached = OpenFolderIn(reached->Fd(), std::string(components[i]).c_str());
        relative.append(components[i]).append("/");
    }
    if (!reached || !SameFolder(reached->info, folder))
        return path;
    return relative.append(components.back());
}

enum class InfoFile : std::uint8_t { Written, Taken, Failed };

InfoFile WriteInfoFile(const TrashCan& can, const std::string& infoName, std::string_view text)
{
    FileHandle file(::openat(can.info.Fd(), infoName.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen())
        return errno == EEXIST ? InfoFile::Taken : InfoFile::Failed;
    while (!text.empty()) {
        const ssize_t written = ::write(static_cast<int>(file.Get()), text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::unlinkat(can.info.Fd(), infoName.c_str(), 0);
            return InfoFile::Failed;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return InfoFile::Written;
}

// Each step of the move through descriptors of folders already checked. The info file comes
// first, as file managers expect: an entry in "files" without one would look abandoned.
TrashOutcome MoveIntoTrash(int folder, const std::string& name, const std::string& recordedPath,
                           const TrashCan& can, const TrashConfirmation& confirm)
{
    const std::string text = TrashInfoText(recordedPath, std::time(nullptr));
    // name, name.2, name.3, ...: the first that is free both for the info file and in "files".
    for (int number = 1;; ++number) {
        const std::string trashed = number == 1 ? name : name + "." + std::to_string(number);
        const std::string infoName = trashed + ".trashinfo";
        const InfoFile info = WriteInfoFile(can, infoName, text);
        if (info == InfoFile::Taken)
            continue;
        if (info == InfoFile::Failed)
            return TrashOutcome::Failed;
        const int files = can.files.Fd();
        if (::renameat2(folder, name.c_str(), files, trashed.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            ::unlinkat(can.info.Fd(), infoName.c_str(), 0);
            if (error == EEXIST)
                continue;
            return error == EXDEV ? TrashOutcome::NoTrash : TrashOutcome::Failed;
        }
        if (confirm(files, trashed))
            return TrashOutcome::Moved;
        if (::renameat2(files, trashed.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
            ::unlinkat(can.info.Fd(), infoName.c_str(), 0);
        return TrashOutcome::Refused;
    }
}

// The facts of `folder` when the request names one entry in it and records an absolute path.
std::optional<struct stat> RequestedFolder(int folder, const std::string& name, const std::string& path)
{
    struct stat info {};
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        !path.starts_with('/') || ::fstat(folder, &info) != 0)
        return std::nullopt;
    return info;
}

}  // namespace

TrashOutcome MoveToVolumeTrash(int folder, const std::string& name, const std::string& path, int top,
                               int foldersBelowTop, const TrashConfirmation& confirm)
{
    const std::optional<struct stat> info = RequestedFolder(folder, name, path);
    if (!info)
        return TrashOutcome::Failed;
    const std::optional<TrashCan> can = OpenVolumeTrash(top);
    if (!can)
        return TrashOutcome::NoTrash;
    return MoveIntoTrash(folder, name, PathBelowTop(path, *info, top, foldersBelowTop), *can, confirm);
}

TrashOutcome MoveToTrash(int folder, const std::string& name, const std::string& path,
                         const TrashConfirmation& confirm)
{
    const std::optional<struct stat> info = RequestedFolder(folder, name, path);
    if (!info)
        return TrashOutcome::Failed;
    const std::optional<std::string> dataHome = DataHome();
    const std::optional<OpenFolder> home = dataHome ? OpenOrMakeDataHome(*dataHome) : std::nullopt;
    // Which volume is the home trash's can only be told once it exists.
    const std::optional<OpenFolder> homeTrash = home ? OpenOrMakeFolderIn(home->Fd(), "Trash") : std::nullopt;
    if (!homeTrash)
        return TrashOutcome::NoTrash;
    if (homeTrash->info.st_dev == info->st_dev) {
        const std::optional<TrashCan> can = OpenTrashCan(homeTrash->Fd());
        return can ? MoveIntoTrash(folder, name, path, *can, confirm) : TrashOutcome::NoTrash;
    }
    const std::optional<VolumeTop> top = FindVolumeTop(folder);
    if (!top)
        return TrashOutcome::Failed;
    return MoveToVolumeTrash(folder, name, path, top->folder.Fd(), top->foldersBelow, confirm);
}

}  // namespace zwirnel::platform::posix
