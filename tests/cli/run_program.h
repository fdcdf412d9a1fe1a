#pragma once

#include <string>
#include <vector>

namespace zwirnel::test {

struct ProgramResult {
    int status = -1;  // the exit status, or on POSIX 128 + the number of the signal that ended it
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] looked up in PATH) directly, without a shell, with stdin from
// /dev/null (NUL on Windows), and waits for it to end. Throws std::system_error when it
// cannot be started.
ProgramResult RunProgram(const std::vector<std::string>& argv);

}  // namespace zwirnel::test
