#pragma once

#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the platform tests of every system ask of a listing and an opened file.
namespace zwirnel::test {

inline const platform::DirListing::Entry* FindEntry(const platform::DirListing& listing,
                                                    std::string_view name)
{
    const auto entries = listing.Entries();
    const auto found = std::ranges::find_if(
        entries, [&](const platform::DirListing::Entry& entry) { return listing.Name(entry) == name; });
    return found == entries.end() ? nullptr : &*found;
}

// Reads `length` bytes at `offset` of an opened file into a string.
inline std::string ReadText(platform::Platform& platform, const platform::FileHandle& file,
                            std::int64_t offset, std::size_t length)
{
    std::string text(length, '\0');
    const std::int64_t count =
        platform.ReadAt(file, offset, std::as_writable_bytes(std::span(text.data(), text.size())));
    text.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return text;
}

}  // namespace zwirnel::test
