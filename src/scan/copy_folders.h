#pragma once

#include "scan/walk_store.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zwirnel {

// The folders whose files count as one copy each when only copies between different folders
// count. A file belongs to the innermost of them it lies below, compared by the bytes of the
// path as the walk names it: so a folder ticked inside another ticked one is a copy of its own,
// and the outer one holds the rest.
class CopyFolders {
public:
    // `folders` as given, empty ones left out; each gets the separator at its end.
    explicit CopyFolders(const std::vector<std::string>& folders);

    // The number of the copy folder of file `file` of `store`; files below none of them share
    // one number of their own.
    std::uint32_t Of(const WalkStore& store, std::uint32_t file);
    // Whether the files lie below at least two different copy folders.
    bool Spread(const WalkStore& store, std::span<const std::uint32_t> files);

private:
    std::vector<std::string> folders_;
    std::unordered_map<std::uint32_t, std::uint32_t> byWalkFolder_;
};

}  // namespace zwirnel
