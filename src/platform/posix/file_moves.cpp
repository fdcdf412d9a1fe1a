// Moving a file into a folder of the user's, the list of what moved, and the removal of the
// folders a command left empty: each through open folders, never through a link.
#include "platform/move_in_steps.h"
#include "platform/posix/checked_deletion.h"
#include "platform/posix/entry_in_folder.h"
#include "platform/posix/long_path.h"
#include "platform/posix/posix_platform.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zwirnel::platform::posix {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// The folders a move makes below the target are the user's alone, as the file's own folders
// may have been: their names stay hidden from others.
constexpr mode_t kMadeFolderMode = 0700;

int Fd(const FileHandle& handle)
{
    return static_cast<int>(handle.Get());
}

// The folder `name` below `parent`, made when missing; never a link.
FileHandle OpenOrMakeFolder(const FileHandle& parent, const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return {};
    FileHandle folder(::openat(Fd(parent), name.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!folder.IsOpen() && errno == ENOENT &&
        (::mkdirat(Fd(parent), name.c_str(), kMadeFolderMode) == 0 || errno == EEXIST))
        folder = FileHandle(::openat(Fd(parent), name.c_str(), kFolderFlags | O_NOFOLLOW));
    return folder;
}

std::int64_t ReadAtOffset(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer)
{
    for (;;) {
        const ssize_t read = ::pread(Fd(file), buffer.data(), buffer.size(), offset);
        if (read >= 0 || errno != EINTR)
            return read;
    }
}

// The steps on Linux, each through the file's open folder and the target's.
class MoveThroughFolders final : public MoveSteps {
public:
    MoveThroughFolders(const EntryInFolder& entry, const RecordedFile& file, const std::string& target,
                       std::string_view below)
        : entry_(entry), file_(file), target_(target), below_(below)
    {
    }

    bool Recorded() override { return StillRecorded(entry_, file_); }

    // The target folder is the user's choice and may be reached through a link; below it none.
    bool OpenTarget() override
    {
        folder_ = FileHandle(OpenLongPath(target_, kFolderFlags));
        std::size_t start = 0;
        for (std::size_t slash = below_.find('/'); folder_.IsOpen() && slash != std::string_view::npos;
             slash = below_.find('/', start)) {
            folder_ = OpenOrMakeFolder(folder_, std::string(below_.substr(start, slash - start)));
            start = slash + 1;
        }
        name_ = below_.substr(start);
        return folder_.IsOpen() && !name_.empty();
    }

    ChangeOutcome Rename() override
    {
        if (::renameat2(entry_.Fd(), entry_.name.c_str(), Fd(folder_), name_.c_str(), RENAME_NOREPLACE) == 0)
            return ChangeOutcome::Done;
        if (errno == EEXIST)
            return ChangeOutcome::TargetTaken;
        return errno == EXDEV ? ChangeOutcome::OtherDevice : ChangeOutcome::Failed;
    }

    // The rename moved the change time.
    bool Arrived() override
    {
        const std::optional<EntryFacts> facts = FactsAt(Fd(folder_), name_.c_str());
        return facts && IsRecordedFile(*facts, file_.identity, file_.size, TimesCompared::AllButChange);
    }

    bool RenameBack() override
    {
        return ::renameat2(Fd(folder_), name_.c_str(), entry_.Fd(), entry_.name.c_str(), RENAME_NOREPLACE) ==
               0;
    }

    std::optional<FileIdentity> PutBack() override { return PutBackIdentity(entry_, file_); }

    ChangeOutcome CreateCopy() override
    {
        source_ = FileHandle(::openat(entry_.Fd(), entry_.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<EntryFacts> facts = source_.IsOpen() ? FactsOfOpen(Fd(source_)) : std::nullopt;
        if (!facts || !IsRecordedFile(*facts, file_.identity, file_.size, TimesCompared::All) ||
            ::fstat(Fd(source_), &sourceStatus_) != 0)
            return ChangeOutcome::NotRecorded;
        copy_ = FileHandle(
            ::openat(Fd(folder_), name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!copy_.IsOpen())
            return errno == EEXIST ? ChangeOutcome::TargetTaken : ChangeOutcome::Failed;
        copyFacts_ = FactsOfOpen(Fd(copy_));
        if (!copyFacts_) {
            RemoveCopy();
            return ChangeOutcome::Failed;
        }
        return ChangeOutcome::Done;
    }

    std::int64_t ReadFile(std::int64_t offset, std::span<std::byte> buffer) override
    {
        return ReadAtOffset(source_, offset, buffer);
    }

    std::int64_t ReadCopy(std::int64_t offset, std::span<std::byte> buffer) override
    {
        return ReadAtOffset(copy_, offset, buffer);
    }

    bool WriteCopy(std::span<const std::byte> bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(Fd(copy_), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        return true;
    }

    // Owner and group only where the system lets this user give them (root), as mv does; the
    // set-user and set-group bits only with them.
    bool MakeCopyDurable() override
    {
        const bool owned = ::fchown(Fd(copy_), sourceStatus_.st_uid, sourceStatus_.st_gid) == 0;
        const mode_t mode = sourceStatus_.st_mode & (owned ? 07777 : 01777);
        const timespec times[2] = {sourceStatus_.st_atim, sourceStatus_.st_mtim};
        if (::fchmod(Fd(copy_), mode) != 0 || ::futimens(Fd(copy_), times) != 0 || ::fsync(Fd(copy_)) != 0)
            return false;
        const FileHandle listing(::openat(Fd(folder_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!listing.IsOpen() || ::fsync(Fd(listing)) != 0)
            return false;
        // Written out, the copy's pages may go: the comparison then reads what is on the disk.
        ::posix_fadvise(Fd(copy_), 0, 0, POSIX_FADV_DONTNEED);
        return true;
    }

    ChangeResult RemoveFile(const ConfirmChange& confirm) override
    {
        return DeleteFromFolder(entry_, file_, confirm);
    }

    void RemoveCopy() override
    {
        const std::optional<EntryFacts> facts = FactsAt(Fd(folder_), name_.c_str());
        if (facts && copyFacts_ && facts->identity.SameFile(copyFacts_->identity))
            ::unlinkat(Fd(folder_), name_.c_str(), 0);
    }

private:
    const EntryInFolder& entry_;
    const RecordedFile& file_;
    const std::string& target_;
    std::string_view below_;
    FileHandle folder_;
    std::string name_;
    FileHandle source_;
    struct stat sourceStatus_ {};
    FileHandle copy_;
    std::optional<EntryFacts> copyFacts_;
};

}  // namespace

ChangeResult PosixPlatform::MoveUnchangedFile(const RecordedFile& file, const std::string& target,
                                              std::string_view below, const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry)
        return ChangeOutcome::NotRecorded;
    leftovers_.Once(entry->Fd());
    MoveThroughFolders steps(*entry, file, target, below);
    return MoveInSteps(file.size, steps, confirm);
}

bool PosixPlatform::AppendToFile(const std::string& folder, std::string_view name, std::string_view bytes)
{
    const FileHandle dir(OpenLongPath(folder, kFolderFlags));
    if (!dir.IsOpen())
        return false;
    const FileHandle file(::openat(Fd(dir), std::string(name).c_str(),
                                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(Fd(file), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(Fd(file), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// rmdir through the parent: it removes an empty folder and nothing else, and a link put in the
// folder's place is no folder to it.
bool PosixPlatform::RemoveEmptyFolder(const std::string& dir)
{
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const PathParts parts = SplitPath(path);
    if (parts.folder.empty() || parts.name.empty() || parts.name == "." || parts.name == "..")
        return false;
    const FileHandle parent(OpenLongPath(std::string(parts.folder), kFolderFlags));
    return parent.IsOpen() && ::unlinkat(Fd(parent), std::string(parts.name).c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace zwirnel::platform::posix
