#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace zwirnel {

// Stop and pause as the worker threads see them. The thread that runs the scan copies its
// flags here after every message pump; workers look before every read.
class ScanControl {
public:
    void Publish(bool stopped, bool paused)
    {
        stopped_.store(stopped, std::memory_order_relaxed);
        paused_.store(paused, std::memory_order_relaxed);
    }
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

    // Holds the caller while the scan is paused; false when the scan was stopped.
    bool Proceed() const
    {
        while (paused_.load(std::memory_order_relaxed) && !Stopped())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !Stopped();
    }

private:
    std::atomic<bool> stopped_{false};
    std::atomic<bool> paused_{false};
};

}  // namespace zwirnel
