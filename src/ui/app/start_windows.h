#pragma once

#include "platform/platform.h"

#include <memory>

namespace zwirnel {

class TMainForm;
class TOptionsForm;
class TSearchForm;
class TStatusForm;

// The four windows that exist for the program's whole life, created in this order and
// destroyed in the reverse one: the secondary windows are Qt children of the main window,
// and they go first, while the engine they refer to still exists.
struct StartWindows {
    explicit StartWindows(platform::Platform& platform);
    ~StartWindows();
    StartWindows(const StartWindows&) = delete;
    StartWindows& operator=(const StartWindows&) = delete;

    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TStatusForm> StatusForm;
    std::unique_ptr<TOptionsForm> OptionsForm;
    std::unique_ptr<TSearchForm> SearchForm;
};

}  // namespace zwirnel
