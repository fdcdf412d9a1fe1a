#pragma once

#include "common/shell/windows_shell.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace zwirnel {

// Readable failure messages.
inline void PrintTo(const ShellExecution& e, std::ostream* out)
{
    *out << testing::PrintToString(e.verb) << ' ' << testing::PrintToString(e.file) << ' '
         << testing::PrintToString(e.parameters) << " mask " << e.mask << " show " << e.show;
}

namespace test {

// Records what the shell helpers would start through the Windows shell and answers as it is
// told.
class RecordingWindowsShell : public WindowsShell {
public:
    int Execute(const ShellExecution& execution) override
    {
        executions.push_back(execution);
        return executeResult;
    }
    bool OpenWithDialog(const std::wstring& file) override
    {
        chooserFiles.push_back(file);
        return chooserShown;
    }
    std::size_t Started() const { return executions.size() + chooserFiles.size(); }

    int executeResult = 42;
    bool chooserShown = true;

    std::vector<ShellExecution> executions;
    std::vector<std::wstring> chooserFiles;

private:
    ScopedWindowsShell scope_{*this};
};

}  // namespace test
}  // namespace zwirnel
