#pragma once

#include "common/path_text.h"
#include "platform/wide_names.h"

#ifdef _WIN32
#include "recording_windows_shell.h"
#else
#include "fake_desktop.h"
#endif

#include <string>
#include <vector>

namespace zwirnel::test {

// Records what the shell helpers start, on either system, where a test needs no more than
// that; every file type has a program that opens it.
#ifdef _WIN32
class ShellRecorder : public RecordingWindowsShell {
public:
    std::vector<std::string> OpenedFiles() const
    {
        std::vector<std::string> files;
        for (const ShellExecution& execution : executions) {
            if (execution.verb == L"open")
                files.push_back(platform::NarrowName(execution.file));
        }
        return files;
    }
};
#else
class ShellRecorder : public FakeDesktop {
public:
    ShellRecorder() { knowsDefaults = false; }
    std::vector<std::string> OpenedFiles() const
    {
        std::vector<std::string> files;
        for (const QUrl& url : openedUrls)
            files.push_back(QStringToPath(url.toLocalFile()));
        return files;
    }
};
#endif

}  // namespace zwirnel::test
