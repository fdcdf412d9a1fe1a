#include "platform/file_handle.h"

#include <unistd.h>

namespace zwirnel::platform {

void FileHandle::Close()
{
    // Linux releases the descriptor even when close reports an error, so there is
    // nothing to retry.
    if (IsOpen())
        ::close(static_cast<int>(Release()));
}

}  // namespace zwirnel::platform
