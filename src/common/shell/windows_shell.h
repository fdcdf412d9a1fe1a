#pragma once

#ifdef _WIN32

#include "common/shell/scoped_replacement.h"

#include <cstdint>
#include <string>

// Everything the shell helpers start through the Windows shell goes through this one
// interface, so that tests can put a recorder in its place and nothing is started.
namespace zwirnel {

// One ShellExecuteExW call: no owner window, no working folder.
struct ShellExecution {
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;  // empty: none
    unsigned long mask = 0;   // SEE_MASK_* beyond the ones every call gets
    int show = 0;             // SW_*

    bool operator==(const ShellExecution&) const = default;
};

class WindowsShell {
public:
    virtual ~WindowsShell() = default;

    // The shell's number for the outcome, as ShellExecute gives it: above 32 when the action
    // was started, else the SE_ERR_* reason. The shell shows no message box of its own.
    virtual int Execute(const ShellExecution& execution) = 0;
    // The system's open-with chooser for the file, which then opens it with the program
    // chosen. False when the chooser could not be shown.
    virtual bool OpenWithDialog(const std::wstring& file) = 0;
};

// The shell the helpers use: the system's unless a ScopedWindowsShell has put another in place.
WindowsShell& CurrentWindowsShell();

using ScopedWindowsShell = ScopedReplacement<WindowsShell>;

// ShellExecuteExW's outcome in ShellExecute's numbers: what `instance` (its hInstApp) holds
// where that is one of them, else the number of the thread's last error.
int ShellExecuteResult(bool succeeded, std::intptr_t instance, unsigned long lastError);

}  // namespace zwirnel

#endif
