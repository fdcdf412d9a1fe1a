/*
 * Reopens a recorded file through its folder's handle and compares what that handle shows with the
 * record. OpenRecorded finds the place, opens the entry, reads its facts and drops them when Shows
 * finds a difference.
 */
#include "platform/win32/recorded_entry.h"

#include "platform/win32/open_below.h"

#include <utility>

namespace zwirnel::platform::win32 {

std::optional<HandleFacts> Facts(const FileHandle& file)
{
    return file.IsOpen() ? FactsOf(reinterpret_cast<HANDLE>(file.Get())) : std::nullopt;
}

bool Shows(const HandleFacts& now, const RecordedFile& file, std::uint8_t times)
{
    const FileTimes& then = file.identity.times;
    const FileTimes& seen = now.identity.times;
    const std::uint8_t compared = then.known & times;
    const auto differs = [&](std::uint8_t time, std::int64_t thenNs, std::int64_t seenNs) {
        // A time the record lacks is not compared, but one the record has and the handle no longer
        // gives counts as a difference.
        return (compared & time) != 0 && ((seen.known & time) == 0 || thenNs != seenNs);
    };
    return IsPlainFile(now.attributes) && !now.deletePending && now.identity.SameFile(file.identity) &&
           now.size == file.size && !differs(FileTimes::kModified, then.modifiedNs, seen.modifiedNs) &&
           !differs(FileTimes::kChanged, then.changedNs, seen.changedNs) &&
           !differs(FileTimes::kBorn, then.bornNs, seen.bornNs);
}

Opened OpenRecorded(const RecordedFile& file, ACCESS_MASK access)
{
    EntryPlace place = OpenPlaceOf(file.path, file.withoutLinks);
    FileHandle entry = OpenFileBelow(place.folder, place.name, access);
    std::optional<HandleFacts> facts = Facts(entry);
    // Only the facts are dropped on a mismatch; `entry` stays open, so callers must test `facts`
    // and not the handle.
    if (facts && !Shows(*facts, file, kEveryTime))
        facts.reset();
    return {.place = std::move(place), .entry = std::move(entry), .facts = facts};
}

}  // namespace zwirnel::platform::win32
