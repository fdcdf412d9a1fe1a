#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The recycle bin, which only the shell fills: it takes a path, and its own calls decide per
// file whether the file goes into the bin or, where it cannot (a volume without a bin, a file
// too big for it), is deleted for good without a word when no window may ask.
namespace zwirnel::platform::win32 {

// The root of the volume that holds the entry at the plain path `path` ("C:\", a share's
// "\\server\share\", a folder a volume is mounted on), or nothing.
std::optional<std::wstring> VolumeRootOf(const std::wstring& path);

// Whether the shell answers for a recycle bin on the volume with the root `root`.
bool VolumeHasRecycleBin(const std::wstring& root);

// What the shell is told before it deletes an item with `transferFlags`: go on where the
// item goes into the recycle bin, stop where it would be deleted for good.
HRESULT AnswerBeforeDelete(DWORD transferFlags);

// Moves the entry at the plain path `path` into the recycle bin, without any window; false
// when the shell was stopped as it could only have deleted the entry for good. Whether the
// entry left its place the caller sees on the disk: the shell's own answers do not say it
// for every failure.
bool MoveToRecycleBin(const std::wstring& path);

}  // namespace zwirnel::platform::win32
