#include "platform/posix/entry_in_folder.h"

#include "platform/posix/long_path.h"
#include "platform/posix/private_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace zwirnel::platform::posix {

namespace {

// Room for names left by earlier runs of the same process id.
constexpr int kAttempts = 100;

// Calls `make` with private names of `kind` until one is free; the name it took.
std::optional<std::string> TakePrivateName(std::string_view kind, const std::function<int(const char*)>& make)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = PrivateName(kind, attempt);
        if (make(name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// A file system without RENAME_NOREPLACE (NFS) says EINVAL.
bool LacksRenameFlags()
{
    return errno == EINVAL;
}

}  // namespace

std::optional<EntryInFolder> OpenEntry(const RecordedFile& file)
{
    const PathParts parts = SplitPath(file.path);
    if (parts.name.empty())
        return std::nullopt;
    const std::string dir = parts.folder.empty() ? std::string(".") : std::string(parts.folder);
    FileHandle folder(file.withoutLinks ? OpenFolderWithoutLinks(dir)
                                        : OpenLongPath(dir, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return std::nullopt;
    return EntryInFolder{std::move(folder), std::string(parts.name)};
}

bool StillRecorded(const EntryInFolder& entry, const RecordedFile& file, TimesCompared compared)
{
    return StillRecordedAs(entry, entry.name, file, compared);
}

bool StillRecordedAs(const EntryInFolder& entry, const std::string& other, const RecordedFile& file,
                     TimesCompared compared)
{
    const std::optional<EntryFacts> facts = entry.FactsAs(other);
    return facts && IsRecordedFile(*facts, file.identity, file.size, compared);
}

std::optional<std::string> MoveAside(const EntryInFolder& entry)
{
    const int folder = entry.Fd();
    return TakePrivateName(kAsideKind, [&](const char* aside) {
        const int moved = ::renameat2(folder, entry.name.c_str(), folder, aside, RENAME_NOREPLACE);
        if (moved == 0 || !LacksRenameFlags())
            return moved;
        // Only this process makes names of its id: a free one stays free for the moment until
        // the plain rename.
        if (FactsAt(folder, aside)) {
            errno = EEXIST;
            return -1;
        }
        return ::renameat(folder, entry.name.c_str(), folder, aside);
    });
}

bool PutBack(const EntryInFolder& entry, const std::string& aside)
{
    const int folder = entry.Fd();
    if (::renameat2(folder, aside.c_str(), folder, entry.name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A link, unlike a plain rename, never takes the place of a file saved there meanwhile.
    return LacksRenameFlags() && ::linkat(folder, aside.c_str(), folder, entry.name.c_str(), 0) == 0 &&
           ::unlinkat(folder, aside.c_str(), 0) == 0;
}

std::optional<std::string> LinkBeside(const EntryInFolder& file, const EntryInFolder& beside)
{
    return TakePrivateName(kLinkKind, [&](const char* name) {
        return ::linkat(file.Fd(), file.name.c_str(), beside.Fd(), name, 0);
    });
}

}  // namespace zwirnel::platform::posix
