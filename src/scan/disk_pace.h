#pragma once

#include "platform/platform.h"
#include "scan/spread_count.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

namespace zwirnel {

// How the reads that miss the cache reach one device: one at a time, as a spinning disk
// serves them best, or as many at once as the workers ask for, as solid state and most
// virtual disks serve them best. What the system says of the device is the first guess;
// while the scan reads, the disk's throughput at one read in flight is measured against
// that at many, again every few seconds, and the faster way kept.
class DiskPace {
public:
    DiskPace(platform::Platform& platform, bool saysRotational);

    struct Read {
        std::int64_t count = -1;  // as ReadAt gives it
        bool fromDisk = false;    // the cache did not hold all of it
    };
    // Reads like ReadAt; what the cache holds at once, the rest paced.
    Read ReadAt(const platform::FileHandle& file, std::int64_t offset, std::span<std::byte> buffer);

    // The reads that miss the cache go one at a time now: the device serves them best so,
    // and is read file after file, in large pieces, in the order of the files' places on it.
    // While the disk is probed, this flips with the probe's halves.
    bool OneReadAtATime() const { return oneInFlight_.load(std::memory_order_relaxed); }
    // Most reads so far missed the cache: the disk itself serves the device's files, so that
    // what costs an open per file to serve the disk better (its places on the disk, reads asked
    // for ahead) pays. A few pages the cache lost here and there do not make it so.
    bool MostlyMissesCache() const { return 2 * misses_.Sum() > reads_.Sum(); }

private:
    // Counts one read, `fromDisk` or from what read-ahead brought in, and moves the
    // measurement on.
    void Measured(std::int64_t bytes, bool fromDisk);
    // The stage's reads from the disk and bytes so far.
    std::int64_t StageReads() const
    {
        return diskReads_.Sum() - stageReadsMark_.load(std::memory_order_relaxed);
    }
    std::int64_t StageBytes() const { return bytes_.Sum() - stageBytesMark_.load(std::memory_order_relaxed); }
    // The counts let the stage end once its time is up: a decision runs out with its time, a
    // half of a probe also needs enough reads.
    bool StageMayEnd() const;

    platform::Platform& platform_;
    std::mutex diskMutex_;                  // held across a read while one read at a time is in flight
    std::atomic<bool> oneInFlight_;         // how the reads go now: the decision, or the probe's half
    std::atomic<bool> missedCache_{false};  // the first read that missed the cache was seen
    SpreadCount reads_;
    SpreadCount misses_;  // reads the cache did not hold all of
    // Taken only once the stage may be over: before that a read adds to the counts alone,
    // and workers that read cached files by the million do not queue on it.
    std::mutex measureMutex_;
    // Where the measurement stands: in a half of a probe, or holding a decision.
    enum class Stage : std::uint8_t { FirstHalf, SecondHalf, Decided };
    std::atomic<Stage> stage_{Stage::FirstHalf};
    std::int64_t stageStartNs_ = 0;
    std::atomic<std::int64_t> stageEndsNs_{0};  // the stage cannot end before this; 0: not begun
    // Reads from the disk and bytes read since the measurement began; the stage's own are
    // those past the marks taken at its start.
    SpreadCount diskReads_;
    SpreadCount bytes_;
    std::atomic<std::int64_t> stageReadsMark_{0};
    std::atomic<std::int64_t> stageBytesMark_{0};
    double firstRate_ = 0;  // bytes per nanosecond in the probe's first half
    bool decided_ = false;
    bool decidedOneAtATime_ = false;  // the last decision
    std::int64_t decisionNs_ = 0;
};

}  // namespace zwirnel
