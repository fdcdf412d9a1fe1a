#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A fresh folder below the temporary folder for one test, built with the Windows calls
// themselves (which the rows of a test need anyway: links, locks, attributes) and removed
// with everything in it at the end. Every failure to build throws std::runtime_error.
namespace zwirnel::platform::win32::test {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The UTF-8 path of the entry `relative` (with backslashes; empty for the folder itself,
    // which ends in a backslash), as the walk would give it.
    std::string Path(std::string_view relative = {}) const;
    // The same in the \\?\ form, for the calls that build the fixture.
    std::wstring Wide(std::string_view relative = {}) const;

    // A file with `content`, and its missing parent folders.
    void Write(std::string_view relative, std::string_view content) const;
    void MakeFolder(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    DWORD Attributes(std::string_view relative) const;

private:
    std::wstring root_;  // \\?\ form, ending in a backslash
};

}  // namespace zwirnel::platform::win32::test
