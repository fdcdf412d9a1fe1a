#include "scan/disk_pace.h"

#include <algorithm>

namespace zwirnel {

namespace {

// What a half of a probe takes at least: enough reads from the disk, or bytes where the
// reads are large and the system's read-ahead serves most of them, and enough time to see
// past single slow reads.
constexpr std::int64_t kProbeReads = 32;
constexpr std::int64_t kProbeBytes = 32 << 20;
constexpr std::int64_t kProbeNs = 20'000'000;
// How long a decision holds before the disk is probed again; each time the probe finds the
// same, twice as long, so that a disk whose probe costs seeks pays for few.
constexpr std::int64_t kFirstDecisionNs = 4'000'000'000;
constexpr std::int64_t kLastDecisionNs = 64'000'000'000;
// Many reads in flight must beat one by this much: a spinning disk that sorts its queue
// gains a little on scattered reads, and loses far more when large reads interleave.
constexpr double kParallelGain = 1.5;

}  // namespace

DiskPace::DiskPace(platform::Platform& platform, bool saysRotational)
    : platform_(platform), oneInFlight_(saysRotational)
{
}

DiskPace::Read DiskPace::ReadAt(const platform::FileHandle& file, std::int64_t offset,
                                std::span<std::byte> buffer)
{
    reads_.fetch_add(1, std::memory_order_relaxed);
    const std::int64_t cached = platform_.ReadCachedAt(file, offset, buffer);
    if (cached == static_cast<std::int64_t>(buffer.size())) {
        // Once the disk is being measured, what read-ahead brought in counts as its work.
        if (missedCache_.load(std::memory_order_relaxed))
            Measured(cached, false);
        return {cached, false};
    }
    missedCache_.store(true, std::memory_order_relaxed);
    misses_.fetch_add(1, std::memory_order_relaxed);
    Read read{-1, true};
    if (oneInFlight_.load(std::memory_order_relaxed)) {
        const std::lock_guard lock(diskMutex_);
        read.count = platform_.ReadAt(file, offset, buffer);
    } else {
        read.count = platform_.ReadAt(file, offset, buffer);
    }
    Measured(std::max<std::int64_t>(read.count, 0), true);
    return read;
}

void DiskPace::Measured(std::int64_t bytes, bool fromDisk)
{
    const std::lock_guard lock(measureMutex_);
    const std::int64_t now = platform_.ClockNs();
    if (stageStartNs_ == 0)
        stageStartNs_ = now;
    stageReads_ += fromDisk ? 1 : 0;
    stageBytes_ += bytes;
    const std::int64_t elapsed = now - stageStartNs_;
    if (stage_ == Stage::Decided) {
        if (elapsed < decisionNs_)
            return;
        // Probe again, starting with the way the reads go now.
        stage_ = Stage::FirstHalf;
    } else if ((stageReads_ < kProbeReads && stageBytes_ < kProbeBytes) || elapsed < kProbeNs) {
        return;
    } else {
        const double rate = static_cast<double>(stageBytes_) / static_cast<double>(elapsed);
        if (stage_ == Stage::FirstHalf) {
            firstRate_ = rate;
            oneInFlight_.store(!oneInFlight_.load());
            stage_ = Stage::SecondHalf;
        } else {
            const bool nowOne = oneInFlight_.load();
            const double oneRate = nowOne ? rate : firstRate_;
            const double manyRate = nowOne ? firstRate_ : rate;
            const bool oneAtATime = manyRate < kParallelGain * oneRate;
            decisionNs_ = decided_ && oneAtATime == decidedOneAtATime_
                              ? std::min(2 * decisionNs_, kLastDecisionNs)
                              : kFirstDecisionNs;
            decided_ = true;
            decidedOneAtATime_ = oneAtATime;
            oneInFlight_.store(oneAtATime);
            stage_ = Stage::Decided;
        }
    }
    stageStartNs_ = now;
    stageReads_ = 0;
    stageBytes_ = 0;
}

}  // namespace zwirnel
