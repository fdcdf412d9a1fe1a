#pragma once

#include "scan/headless_host.h"

#include <cstdio>

namespace zwirnel {
class TScanObject;
}

namespace zwirnel::cli {

// Shows a running scan as one line on a terminal: phase, files found, percent.
class ProgressHost : public HeadlessHost {
public:
    ProgressHost(std::FILE* terminal, bool show) : terminal_(terminal), show_(show) {}

    void Attach(const TScanObject* scan) { scan_ = scan; }
    void ProcessMessages() override;
    // Removes the line again, so that the result starts on a clean line.
    void Finish();

private:
    std::FILE* terminal_;
    bool show_;
    bool drawn_ = false;
    const TScanObject* scan_ = nullptr;
};

}  // namespace zwirnel::cli
