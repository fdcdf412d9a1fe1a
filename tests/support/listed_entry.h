#pragma once

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace zwirnel::test {

// The entry at `path` as a listing of its folder gives it (size, identity, time), so that a
// test sees a file as a scan does on every system.
inline platform::DirListing::Entry ListedEntry(platform::Platform& platform, const std::string& path)
{
    const platform::PathParts parts = platform::SplitPath(path);
    platform::DirListing listing;
    EXPECT_TRUE(platform.ListDirectory(std::string(parts.folder), listing)) << path;
    for (const platform::DirListing::Entry& entry : listing.Entries()) {
        if (listing.Name(entry) == parts.name)
            return entry;
    }
    ADD_FAILURE() << path << " is not listed";
    return {};
}

}  // namespace zwirnel::test
