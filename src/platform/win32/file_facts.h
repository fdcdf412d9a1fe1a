#pragma once

#include "platform/platform.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// What the Windows layer reads of an open file or folder, and how Windows' own numbers become
// the portable ones.
namespace zwirnel::platform::win32 {

// Newer than the headers of mingw-w64: set on cloud placeholders, whose data is fetched when
// they are read or opened.
inline constexpr DWORD kRecallOnOpen = 0x00040000;
inline constexpr DWORD kRecallOnDataAccess = 0x00400000;

// A file whose data is not on this machine: reading it would download or recall it.
inline bool IsRemoteData(DWORD attributes)
{
    return (attributes & (kRecallOnOpen | kRecallOnDataAccess | FILE_ATTRIBUTE_OFFLINE)) != 0;
}

// A regular file: neither a folder nor a link or junction, and its data on this machine.
inline bool IsPlainFile(DWORD attributes)
{
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
           !IsRemoteData(attributes);
}

struct HandleFacts {
    DWORD attributes = 0;
    std::int64_t size = 0;
    FileIdentity identity;
    std::uint32_t links = 0;     // the file's names
    bool deletePending = false;  // goes when its last handle closes
};

// The facts of `handle`; nothing when Windows will not tell them.
std::optional<HandleFacts> FactsOf(HANDLE handle);

// A last-write time (100 ns steps since 1601) in nanoseconds since 1970.
std::int64_t NsSince1970(std::int64_t fileTime);

// The device of a volume serial number. Only its low 32 bits: that much every call that
// names the volume gives, so that each of them yields the same device.
inline std::uint64_t DeviceOfSerial(std::uint64_t serial)
{
    return serial & 0xFFFF'FFFF;
}

// The inode of a 128-bit file ID, in the halves Windows gives it. An ID whose high half is 0
// (NTFS, FAT, every 64-bit ID) is its low half; one that needs all 128 bits (ReFS) is folded,
// so that two such files share an inode only by a chance of 2^-64.
std::uint64_t InodeOfFileId(std::uint64_t high, std::uint64_t low);

// The inode of a FILE_ID_128 as FileIdInfo and the directory listing give it.
std::uint64_t InodeOfFileId(const FILE_ID_128& id);

}  // namespace zwirnel::platform::win32
