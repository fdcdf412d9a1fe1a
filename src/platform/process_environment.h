#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a command-line program learns from its system at start: arguments and current folder,
// as UTF-8 paths the rest of the program can use.
namespace zwirnel::platform {

// The arguments after the program's name. POSIX hands them over as bytes; Windows takes them
// from the wide command line, so that a name outside the ANSI code page arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The current folder, or empty when it is gone.
std::string CurrentFolder();

// Whether `path` names its folder without a current folder: "/" first on POSIX; on Windows a
// drive with its separator ("C:\") or a UNC path ("\\server\share").
bool IsAbsolutePath(std::string_view path);

// `path` with the separators the system writes: on Windows each '/' becomes '\', which
// Windows accepts for it, so that every printed path has one kind.
std::string NativeSeparators(std::string path);

}  // namespace zwirnel::platform
