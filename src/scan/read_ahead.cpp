/*
 * Has the first pieces of upcoming files prefetched while workers read earlier ones. Reading moves
 * a shared window over the file list under the mutex, and Ask passes over empty files and devices
 * whose pace rules it out.
 */
#include "scan/read_ahead.h"

#include <algorithm>

namespace zwirnel {

namespace {

constexpr int kReadsInFlight = 16;

}  // namespace

ReadAhead::ReadAhead(platform::Platform& platform, const WalkStore& store,
                     std::span<const std::uint32_t> files, const GroupComparer::Paces& paces, int depth)
    : platform_(platform), store_(store), files_(files), paces_(paces),
      depth_(static_cast<std::size_t>(std::max(depth, 0)))
{
}

int ReadAhead::DepthFor(int workers)
{
    // Four workers give 3 and sixteen give 0; more give -1, which the constructor raises to 0.
    return kReadsInFlight / std::max(workers, 1) - 1;
}

void ReadAhead::Reading(std::size_t index)
{
    const std::lock_guard lock(mutex_);
    // Never moves back, so no index is asked for twice: at depth 3, Reading(0) asks for 1 to 3 and
    // Reading(1) only for 4.
    next_ = std::max(next_, index + 1);
    const std::size_t end = std::min(files_.size(), index + 1 + depth_);
    for (; next_ < end; ++next_)
        Ask(files_[next_]);
}

void ReadAhead::Ask(std::uint32_t file)
{
    const DiskPace& pace = *paces_.at(store_.Device(file));
    const std::int64_t size = store_.File(file).size;
    if (size == 0 || !pace.MostlyMissesCache() || pace.OneReadAtATime())
        return;
    const platform::OpenResult opened = OpenWalkedFile(platform_, store_, file, size);
    if (opened.status == platform::OpenStatus::Opened)
        platform_.Prefetch(opened.handle, 0, FirstPieceLength(size));
}

}  // namespace zwirnel
