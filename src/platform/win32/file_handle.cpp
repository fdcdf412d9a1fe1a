#include "platform/file_handle.h"

#include <windows.h>

namespace zwirnel::platform {

// The native value is a HANDLE; INVALID_HANDLE_VALUE, which CreateFileW gives for a failure,
// is the unopened value -1.
void FileHandle::Close()
{
    if (IsOpen())
        ::CloseHandle(reinterpret_cast<HANDLE>(Release()));
}

}  // namespace zwirnel::platform
