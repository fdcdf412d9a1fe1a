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
    const std::int64_t cached = platform_.ReadCachedAt(file, offset, buffer);
    if (cached == static_cast<std::int64_t>(buffer.size())) {
        // Once the disk is being measured, what read-ahead brought in counts as its work.
        if (measuring_.load(std::memory_order_relaxed))
            Measured(cached, false);
        return {cached, false};
    }
    measuring_.store(true, std::memory_order_relaxed);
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
    if (phaseStartNs_ == 0)
        phaseStartNs_ = now;
    phaseReads_ += fromDisk ? 1 : 0;
    phaseBytes_ += bytes;
    const std::int64_t elapsed = now - phaseStartNs_;
    if (phase_ == 2) {
        if (elapsed < decisionNs_)
            return;
        // Probe again, starting with the way the reads go now.
        phase_ = 0;
    } else if ((phaseReads_ < kProbeReads && phaseBytes_ < kProbeBytes) || elapsed < kProbeNs) {
        return;
    } else {
        const double rate = static_cast<double>(phaseBytes_) / static_cast<double>(elapsed);
        if (phase_ == 0) {
            firstRate_ = rate;
            oneInFlight_.store(!oneInFlight_.load());
            phase_ = 1;
        } else {
            const bool nowOne = oneInFlight_.load();
            const double oneRate = nowOne ? rate : firstRate_;
            const double manyRate = nowOne ? firstRate_ : rate;
            const bool spinning = manyRate < kParallelGain * oneRate;
            decisionNs_ = decided_ && spinning == wasSpinning_ ? std::min(2 * decisionNs_, kLastDecisionNs)
                                                               : kFirstDecisionNs;
            decided_ = true;
            wasSpinning_ = spinning;
            oneInFlight_.store(spinning);
            phase_ = 2;
        }
    }
    phaseStartNs_ = now;
    phaseReads_ = 0;
    phaseBytes_ = 0;
}

}  // namespace zwirnel
