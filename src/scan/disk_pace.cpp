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
    reads_.Add(1);
    const std::int64_t cached = platform_.ReadCachedAt(file, offset, buffer);
    if (cached == static_cast<std::int64_t>(buffer.size())) {
        // Once the disk is being measured, what read-ahead brought in counts as its work.
        if (missedCache_.load(std::memory_order_relaxed))
            Measured(cached, false);
        return {cached, false};
    }
    if (!missedCache_.load(std::memory_order_relaxed))
        missedCache_.store(true, std::memory_order_relaxed);
    misses_.Add(1);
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

bool DiskPace::StageMayEnd() const
{
    return stage_.load(std::memory_order_relaxed) == Stage::Decided || StageReads() >= kProbeReads ||
           StageBytes() >= kProbeBytes;
}

void DiskPace::Measured(std::int64_t bytes, bool fromDisk)
{
    if (fromDisk)
        diskReads_.Add(1);
    bytes_.Add(bytes);
    const std::int64_t now = platform_.ClockNs();
    const std::int64_t endsNs = stageEndsNs_.load(std::memory_order_relaxed);
    if (now < endsNs || (endsNs != 0 && !StageMayEnd()))
        return;
    const std::lock_guard lock(measureMutex_);
    if (stageStartNs_ == 0) {
        stageStartNs_ = now;
        stageEndsNs_.store(now + kProbeNs, std::memory_order_relaxed);
        return;
    }
    const std::int64_t elapsed = now - stageStartNs_;
    const std::int64_t readsMark = diskReads_.Sum();
    const std::int64_t bytesMark = bytes_.Sum();
    const std::int64_t reads = readsMark - stageReadsMark_.load(std::memory_order_relaxed);
    const std::int64_t stageBytes = bytesMark - stageBytesMark_.load(std::memory_order_relaxed);
    if (stage_.load() == Stage::Decided) {
        if (elapsed < decisionNs_)
            return;
        // Probe again, starting with the way the reads go now.
        stage_.store(Stage::FirstHalf);
    } else if ((reads < kProbeReads && stageBytes < kProbeBytes) || elapsed < kProbeNs) {
        return;
    } else {
        const double rate = static_cast<double>(stageBytes) / static_cast<double>(elapsed);
        if (stage_.load() == Stage::FirstHalf) {
            firstRate_ = rate;
            oneInFlight_.store(!oneInFlight_.load());
            stage_.store(Stage::SecondHalf);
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
            stage_.store(Stage::Decided);
        }
    }
    stageStartNs_ = now;
    // What other reads add from here on counts for the next stage.
    stageReadsMark_.store(readsMark, std::memory_order_relaxed);
    stageBytesMark_.store(bytesMark, std::memory_order_relaxed);
    stageEndsNs_.store(now + (stage_.load() == Stage::Decided ? decisionNs_ : kProbeNs),
                       std::memory_order_relaxed);
}

}  // namespace zwirnel
