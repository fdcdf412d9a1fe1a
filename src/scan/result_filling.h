#pragma once

#include "platform/platform.h"
#include "scan/group_compare.h"
#include "scan/result_tree.h"
#include "scan/size_group.h"
#include "scan/walk_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zwirnel {

// A file the comparison could not open, and its times as the attempt found them.
struct DeniedFile {
    std::uint32_t file;
    platform::FileTimes times;
};

// Makes the result's entries from the walk's records as the comparison's outcomes come in.
// Each walk folder is looked up in the tree's folder table once, not once per entry, and
// the entries' names stay where the walk put them: at its end the filling hands the tree
// the name blocks of the folders it took entries from, and the rest go with the walk.
class ResultFilling {
public:
    ResultFilling(ResultTree& tree, WalkStore& store);
    ResultFilling(const ResultFilling&) = delete;
    ResultFilling& operator=(const ResultFilling&) = delete;
    ~ResultFilling();

    // Makes `node` the walked file `file`, with the times its opening found.
    void Fill(TreeNode& node, std::uint32_t file, const platform::FileTimes& times);
    // Adds the access-denied list at the top of the tree, when any file was denied.
    void AddDeniedGroup(const std::vector<DeniedFile>& denied);

private:
    ResultTree& tree_;
    WalkStore& store_;
    std::vector<std::optional<FolderPath>> folders_;  // by walk folder, once an entry is in it
    // The folders entries are in, and a place for each one's name block, made as they are
    // met: the workers read the blocks until the end, and handing them over must not throw.
    std::vector<std::uint32_t> met_;
    std::vector<std::unique_ptr<char[]>> blocks_;
};

}  // namespace zwirnel
