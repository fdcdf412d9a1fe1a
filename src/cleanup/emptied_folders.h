#pragma once

#include "cleanup/protected_folders.h"
#include "platform/platform.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zwirnel::cleanup {

// The folders a command that removed files left empty. Only a folder that a removed file left,
// and above it each parent whose only entries were such folders, counts; never a root of the
// scan (nor a folder that is one, under whatever path) or a folder outside the roots, never a
// protected one, and never a folder that holds anything at all as it is looked at: hidden
// files, entries the scan left out and links keep it.
class EmptiedFolders {
public:
    // `roots` as the scan was given them.
    EmptiedFolders(platform::Platform& platform, const std::vector<std::string>& roots,
                   const ProtectedFolders& protectedFolders);

    // A file left the folder `dir` (ending in the separator).
    void Left(std::string_view dir);

    // The folders that are empty now, deepest first: the order in which they can go.
    std::vector<std::string> Empty() const;

    // Removes each of `folders` in order, where it is still an empty folder; how many went.
    static std::size_t Remove(platform::Platform& platform, const std::vector<std::string>& folders);

private:
    // True for a folder strictly below a root that is no root itself.
    bool MayGo(const std::string& dir) const;

    platform::Platform& platform_;
    std::vector<std::string> rootKeys_;
    std::vector<platform::FileIdentity> rootIdentities_;
    const ProtectedFolders& protected_;
    std::unordered_set<std::string> left_;
};

}  // namespace zwirnel::cleanup
