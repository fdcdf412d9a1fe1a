// Copy-on-write clones through FIDEDUPERANGE: the kernel locks both files, compares their bytes
// and shares the blocks only where they are equal, so that no file's content can change, even
// when another program writes to it meanwhile.
#include "platform/posix/entry_in_folder.h"
#include "platform/posix/posix_platform.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace zwirnel::platform::posix {

namespace {

// Btrfs took no more than 16 MiB a call for years, the VFS caps every call at 1 GiB; larger
// pieces save no time, as the kernel reads both files in full anyway.
constexpr std::int64_t kPieceBytes = std::int64_t{16} << 20;

// O_NONBLOCK: a pipe put in the file's place must not hang the command. Read-only is enough:
// the kernel lets the owner, or whoever may write the file, share its blocks.
constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The request for one destination, the header followed by its one entry, which the kernel
// fills in with the destination's answer.
class OneDestination {
public:
    file_dedupe_range& Range() { return *reinterpret_cast<file_dedupe_range*>(bytes_); }
    file_dedupe_range_info& Destination() { return Range().info[0]; }

private:
    alignas(file_dedupe_range) std::byte bytes_[sizeof(file_dedupe_range) + sizeof(file_dedupe_range_info)]{};
};

// Asks the kernel to share `length` bytes of `source` at `offset` into `destination` at the
// same offset; false with errno set where the call itself fails.
bool Dedupe(int source, int destination, std::int64_t offset, std::int64_t length, OneDestination& request)
{
    request = {};
    file_dedupe_range& range = request.Range();
    range.src_offset = static_cast<__u64>(offset);
    range.src_length = static_cast<__u64>(length);
    range.dest_count = 1;
    request.Destination().dest_fd = destination;
    request.Destination().dest_offset = static_cast<__u64>(offset);
    return ::ioctl(source, FIDEDUPERANGE, &range) == 0;
}

// What the refusal `error` (an errno value) means for the user.
SharingOutcome Refusal(int error)
{
    switch (error) {
    case EOPNOTSUPP:
    case ENOTTY:
        return SharingOutcome::NotOffered;
    case EINVAL:  // Btrfs: a nocow file beside one that is not
        return SharingOutcome::NotShareable;
    case EXDEV:
        return SharingOutcome::OtherFileSystem;
    case EROFS:
        return SharingOutcome::ReadOnly;
    case EPERM:
    case EACCES:
        return SharingOutcome::NoWriteRight;
    case ETXTBSY:  // a swap file
    case EAGAIN:   // Btrfs: a snapshot that is being sent
        return SharingOutcome::InUse;
    default:
        return SharingOutcome::Failed;
    }
}

// The recorded file opened below its folder, only while the open file is still the one the walk
// recorded; unopened otherwise.
FileHandle OpenRecorded(const RecordedFile& file)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry)
        return {};
    FileHandle handle(::openat(entry->Fd(), entry->name.c_str(), kOpenFlags));
    if (!handle.IsOpen())
        return {};
    const std::optional<EntryFacts> facts = FactsOfOpen(static_cast<int>(handle.Get()));
    if (!facts || !IsRecordedFile(*facts, file.identity, file.size, TimesCompared::All))
        return {};
    return handle;
}

}  // namespace

bool PosixPlatform::CanShareBlocks(const RecordedFile& file)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry)
        return true;
    const FileHandle handle(::openat(entry->Fd(), entry->name.c_str(), kOpenFlags));
    if (!handle.IsOpen())
        return true;
    // Nothing at all of the file onto itself: the kernel checks that the call exists, and
    // returns before it would share anything.
    const int fd = static_cast<int>(handle.Get());
    OneDestination request;
    if (!Dedupe(fd, fd, 0, 0, request))
        return Refusal(errno) != SharingOutcome::NotOffered;
    return request.Destination().status != -EINVAL;
}

SharingOutcome PosixPlatform::ShareBlocks(const RecordedFile& file, const RecordedFile& kept)
{
    if (file.identity.SameFile(kept.identity))
        return SharingOutcome::OneFile;
    const FileHandle destination = OpenRecorded(file);
    const FileHandle source = OpenRecorded(kept);
    if (!destination.IsOpen() || !source.IsOpen())
        return SharingOutcome::NotRecorded;
    OneDestination request;
    for (std::int64_t offset = 0; offset < file.size;) {
        const std::int64_t length = std::min(file.size - offset, kPieceBytes);
        if (!Dedupe(static_cast<int>(source.Get()), static_cast<int>(destination.Get()), offset, length,
                    request))
            return Refusal(errno);
        const __s32 status = request.Destination().status;
        if (status == FILE_DEDUPE_RANGE_DIFFERS)
            return SharingOutcome::ContentDiffers;
        if (status < 0)
            return Refusal(-status);
        // A kernel that shares less than asked goes on where it stopped; one that shares
        // nothing would never end.
        if (request.Destination().bytes_deduped == 0)
            return SharingOutcome::Failed;
        offset += static_cast<std::int64_t>(request.Destination().bytes_deduped);
    }
    return SharingOutcome::Done;
}

}  // namespace zwirnel::platform::posix
