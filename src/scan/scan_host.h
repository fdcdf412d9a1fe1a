#pragma once

#include <cstdint>
#include <string_view>

namespace zwirnel {

// How a scan ended. A stopped scan keeps what it found before the stop; a walk that ran out
// of room leaves the result empty, since part of the files would look like all of them.
enum class ScanEnd { complete, stopped, outOfRoom };

// The figures of a running scan at one refresh.
struct ScanProgress {
    std::int32_t elapsed = 0;  // seconds, pauses left out
    std::int32_t found = 0;
    std::int32_t candidates = 0;
    std::int32_t processed = 0;
    // The names of the pair under comparison.
    std::string_view fileOne;
    std::string_view fileTwo;

    // How much of the comparison is done, 0 to 100, truncated; 0 before there is any.
    std::int32_t Percent() const
    {
        return candidates > 0 ? static_cast<std::int32_t>(static_cast<double>(processed) / candidates * 100) : 0;
    }
};

// What the engine tells the program that runs it during a scan, in this order: started, the
// walk finished (not after a walk that ran out of room), progress, finished with how it
// ended, one last progress, over. A scan without roots sends only "over". The engine also
// lets pending window messages run through the host: after "started", after "the walk
// finished" and with every progress, and while paused.
class ScanHost {
public:
    virtual ~ScanHost() = default;

    // The result tree has just been emptied for the new scan.
    virtual void ScanStarted() = 0;
    virtual void WalkFinished(std::int32_t found) = 0;
    // At most once every 50 ms while not paused.
    virtual void ScanProgressed(const ScanProgress& progress) = 0;
    // The result tree is complete, as far as `end` lets it be.
    virtual void ScanFinished(ScanEnd end) = 0;
    // Scan is about to return; no scan runs any more.
    virtual void ScanOver() = 0;
    virtual void ProcessMessages() = 0;
};

}  // namespace zwirnel
