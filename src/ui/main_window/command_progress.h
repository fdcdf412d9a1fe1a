#pragma once

#include "platform/platform.h"
#include "scan/result_tree.h"

#include <QString>

#include <cstdint>

namespace zwirnel {

class TCommandProgressForm;
class TMainForm;

// Keeps the program alive while a command works through many files on the window's thread,
// for as long as it lives. The main window takes no input for other commands and shows the
// busy pointer; between two files, at most every 50 ms, the windows get to paint and the
// progress window's "Stop" to act. The progress window itself shows only once the command has
// taken 200 ms with files still to go: a person notices a wait from about there, and a command
// over a few files ends before it and never flashes a window.
class CommandProgress {
public:
    CommandProgress(TMainForm& mainForm, TCommandProgressForm& form, platform::Platform& platform,
                    const QString& caption, const QString& activity, std::size_t total);
    ~CommandProgress();
    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    // Before each file, `entry` the next: false once the user stopped the command, which then
    // leaves this file and the rest alone.
    bool Next(const TreeNode& entry);
    bool Stopped() const { return stopped_; }

private:
    TMainForm& mainForm_;
    TCommandProgressForm& form_;
    platform::Platform& platform_;
    std::int64_t total_;
    std::int64_t done_ = -1;  // Next counts the file before it
    std::uint64_t start_;
    std::uint64_t nextPump_;
    bool stopped_ = false;
};

}  // namespace zwirnel
