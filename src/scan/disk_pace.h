#pragma once

#include "platform/platform.h"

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

    // The device serves one read at a time best: it is read file after file, in large
    // pieces, in the order of the files' places on it.
    // While the disk is probed, as the probe's half wants it.
    bool Spinning() const { return oneInFlight_.load(std::memory_order_relaxed); }
    // A read missed the cache: the device's files are read from the disk itself.
    bool Cold() const { return measuring_.load(std::memory_order_relaxed); }

private:
    // Counts one read, `fromDisk` or from what read-ahead brought in, and moves the
    // measurement on.
    void Measured(std::int64_t bytes, bool fromDisk);

    platform::Platform& platform_;
    std::mutex diskMutex_;                // held across a read while one read at a time is in flight
    std::atomic<bool> oneInFlight_;       // how the reads go now: the decision, or the probe's half
    std::atomic<bool> measuring_{false};  // the first read that missed the cache was seen
    std::mutex measureMutex_;
    int phase_ = 0;  // 0, 1: the first and second half of a probe; 2: decided
    std::int64_t phaseStartNs_ = 0;
    std::int64_t phaseReads_ = 0;
    std::int64_t phaseBytes_ = 0;
    double firstRate_ = 0;  // bytes per nanosecond in the probe's first half
    bool decided_ = false;
    bool wasSpinning_ = false;  // the last decision
    std::int64_t decisionNs_ = 0;
};

}  // namespace zwirnel
