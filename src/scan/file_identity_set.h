#pragma once

#include "platform/platform.h"

#include <functional>
#include <unordered_set>

namespace zwirnel {

struct FileIdentityHash {
    std::size_t operator()(const platform::FileIdentity& id) const
    {
        return std::hash<std::uint64_t>{}(id.inode * 0x9E3779B97F4A7C15ULL ^ id.device);
    }
};

struct SameFileOnDisk {
    bool operator()(const platform::FileIdentity& a, const platform::FileIdentity& b) const
    {
        return a.SameFile(b);
    }
};

// Files and folders by where they live on disk, whatever path reached them.
using FileIdentitySet = std::unordered_set<platform::FileIdentity, FileIdentityHash, SameFileOnDisk>;

}  // namespace zwirnel
