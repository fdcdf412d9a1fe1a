#include "platform/file_handle.h"

#include <unistd.h>

#include <utility>

namespace zwirnel::platform {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        native_ = other.Release();
    }
    return *this;
}

FileHandle::~FileHandle()
{
    Close();
}

FileHandle::Native FileHandle::Release()
{
    return std::exchange(native_, kInvalid);
}

void FileHandle::Close()
{
    // Linux releases the descriptor even when close reports an error, so there is
    // nothing to retry.
    if (IsOpen())
        ::close(static_cast<int>(Release()));
}

}  // namespace zwirnel::platform
