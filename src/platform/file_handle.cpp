/*
 * Keeps a native handle with a single owner while it moves.
 */
#include "platform/file_handle.h"

#include <utility>

namespace zwirnel::platform {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Moving a handle onto itself must not close it.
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

}  // namespace zwirnel::platform
