/*
 * Gives a command-line program its arguments and folder on POSIX, where paths are plain bytes and
 * pass through unconverted.
 */
#include "platform/process_environment.h"

#include <unistd.h>

#include <cerrno>

namespace zwirnel::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    // With argc 0, argv + 1 would lie past argv + argc, which is no valid range.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only ERANGE means the buffer is too small.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool IsAbsolutePath(std::string_view path)
{
    return path.starts_with('/');
}

std::string NativeSeparators(std::string path)
{
    return path;
}

}  // namespace zwirnel::platform
