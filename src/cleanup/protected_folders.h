#pragma once

#include "scan/result_tree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zwirnel::cleanup {

// The folders whose files no command removes, replaces or ticks: every entry whose folder is
// one of them or lies below one. Folders are kept as paths ending in the separator, so that
// "/a/b/" covers "/a/b/c/" but not "/a/bc/", and compared by their platform::FolderKey, as
// the file system compares them. Adding a folder and checking an entry cost the same however
// many folders there are.
class ProtectedFolders {
public:
    // `folder` gets the separator at its end if it lacks it; an empty path or one already in
    // the list adds nothing.
    void Add(std::string folder);
    // Takes out exactly `folder` (with or without its trailing separator); folders below it stay.
    void Remove(std::string_view folder);
    // Takes out every folder that covers `dir`, so that entries in `dir` are free afterwards.
    void RemoveCovering(std::string_view dir);
    void Clear();

    // In the order they were added, as they were given.
    const std::vector<std::string>& Folders() const { return folders_; }

    // True when `dir` (a folder path ending in the separator) is one of the folders or lies
    // below one.
    bool Covers(std::string_view dir) const;
    // True when the entry's folder is covered; a header, with no folder, never is.
    bool Protects(const TreeNode& entry) const { return Covers(entry.data.Dir); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    // True when `key` is the key of one of the folders.
    bool Holds(std::string_view key) const;
    // Takes out the folders whose keys are in `keys`, which are among keys_.
    void Erase(const KeySet& keys);

    std::vector<std::string> folders_;
    KeySet keys_;  // of folders_
    // How many keys have each length: most lengths have none, and a folder's ancestors of
    // those lengths need no look-up in keys_, whose nodes lie all over memory.
    std::vector<std::uint32_t> keysOfLength_;
};

}  // namespace zwirnel::cleanup
