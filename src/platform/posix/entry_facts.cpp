/*
 * Turns a statx answer into EntryFacts and judges whether they still show a recorded file. FactsAt
 * asks by name below a folder, FactsOfOpen by descriptor, and both hand the result to Looked,
 * which lets FactsOf read it only after success. IsRecordedFile works on facts already taken,
 * without another system call.
 */
#include "platform/posix/entry_facts.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace zwirnel::platform::posix {

namespace {

std::int64_t Ns(const statx_timestamp& time)
{
    // The nanoseconds count forward even before 1970: -1 s with 999'999'999 ns gives -1.
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

std::optional<EntryFacts> Looked(int result, const struct statx& info)
{
    // A missing entry and any other error look the same to callers: no facts.
    if (result != 0)
        return std::nullopt;
    return FactsOf(info);
}

}  // namespace

FileTimes TimesOf(const struct statx& info)
{
    FileTimes times;
    if (info.stx_mask & STATX_MTIME) {
        times.modifiedNs = Ns(info.stx_mtime);
        times.known |= FileTimes::kModified;
    }
    if (info.stx_mask & STATX_CTIME) {
        times.changedNs = Ns(info.stx_ctime);
        times.known |= FileTimes::kChanged;
    }
    if (info.stx_mask & STATX_BTIME) {
        times.bornNs = Ns(info.stx_btime);
        times.known |= FileTimes::kBorn;
    }
    return times;
}

EntryFacts FactsOf(const struct statx& info)
{
    return {
        .mode = info.stx_mode,
        .owner = info.stx_uid,
        .group = info.stx_gid,
        .links = info.stx_nlink,
        .size = static_cast<std::int64_t>(info.stx_size),
        .identity = {.device = makedev(info.stx_dev_major, info.stx_dev_minor),
                     .inode = info.stx_ino,
                     .times = TimesOf(info)},
    };
}

std::optional<EntryFacts> FactsAt(int folder, const char* name)
{
    struct statx info {};
    // Looked takes `info` by reference, so it reads what statx filled in, whichever argument is
    // evaluated first.
    return Looked(::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, kFactsMask, &info),
                  info);
}

std::optional<EntryFacts> FactsOfOpen(int file)
{
    struct statx info {};
    return Looked(::statx(file, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kFactsMask, &info), info);
}

bool IsRecordedFile(const EntryFacts& facts, const FileIdentity& recorded, std::int64_t recordedSize,
                    TimesCompared compared)
{
    if (!facts.IsRegularFile() || !facts.identity.SameFile(recorded) || facts.size != recordedSize)
        return false;
    const FileTimes& now = facts.identity.times;
    const FileTimes& then = recorded.times;
    // A time missing from the record never differs: with no known bits, type, identity and size
    // alone decide.
    const auto differs = [&](std::uint8_t bit, std::int64_t nowNs, std::int64_t thenNs) {
        // A time recorded then but not reported now cannot be shown to be the same.
        return (then.known & bit) != 0 && ((now.known & bit) == 0 || nowNs != thenNs);
    };
    return !differs(FileTimes::kModified, now.modifiedNs, then.modifiedNs) &&
           !(compared == TimesCompared::All && differs(FileTimes::kChanged, now.changedNs, then.changedNs)) &&
           !differs(FileTimes::kBorn, now.bornNs, then.bornNs);
}

}  // namespace zwirnel::platform::posix
