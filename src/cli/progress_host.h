#pragma once

#include "scan/scan_host.h"

#include <cstdint>
#include <cstdio>

namespace zwirnel::cli {

// Shows a running scan as one line on a terminal: phase, files found, percent.
class ProgressHost : public ScanHost {
public:
    ProgressHost(std::FILE* terminal, bool show) : terminal_(terminal), show_(show) {}

    void ScanStarted() override;
    void WalkFinished(std::int32_t found) override;
    void ScanProgressed(const ScanProgress& progress) override;
    void ScanFinished(ScanEnd) override {}
    void ScanOver() override {}
    // Draws the line with the figures last heard of.
    void ProcessMessages() override;
    // Removes the line again, so that the result starts on a clean line.
    void Finish();

private:
    std::FILE* terminal_;
    bool show_;
    bool drawn_ = false;
    std::int32_t found_ = 0;
    bool comparing_ = false;
    std::int32_t percent_ = 0;
};

}  // namespace zwirnel::cli
