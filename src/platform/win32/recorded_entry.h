#pragma once

#include "platform/platform.h"
#include "platform/win32/entry_place.h"
#include "platform/win32/file_facts.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// A recorded file opened below its folder, and what the commands that change files check of it
// through its own handle.
namespace zwirnel::platform::win32 {

inline constexpr ACCESS_MASK kLookAt = FILE_READ_ATTRIBUTES;

inline constexpr std::uint8_t kEveryTime = FileTimes::kModified | FileTimes::kChanged | FileTimes::kBorn;
// What a rename leaves as it was: the change time of a file counts its names too.
inline constexpr std::uint8_t kTimesBesideNames = FileTimes::kModified | FileTimes::kBorn;

std::optional<HandleFacts> Facts(const FileHandle& file);

// True when `now` shows the regular file the walk recorded: its volume and file ID, its size,
// and each of the `times` the walk recorded, whatever its value (0 included).
bool Shows(const HandleFacts& now, const RecordedFile& file, std::uint8_t times);

// A read-only file is neither deleted nor replaced, and never made writable for it.
inline bool IsReadOnly(const HandleFacts& facts)
{
    return (facts.attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// A recorded file opened below its folder; `facts` only while it is still the file the walk
// recorded.
struct Opened {
    EntryPlace place;
    FileHandle entry;
    std::optional<HandleFacts> facts;
};

Opened OpenRecorded(const RecordedFile& file, ACCESS_MASK access);

}  // namespace zwirnel::platform::win32
