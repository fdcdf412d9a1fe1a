/*
 * Tells whether a stream is a terminal and writes text, counting a short write as failure.
 */
#include "platform/console.h"

#include <unistd.h>

namespace zwirnel::platform {

bool IsTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

bool WriteText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace zwirnel::platform
