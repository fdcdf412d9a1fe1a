#pragma once

#include "platform/platform.h"
#include "scan/copy_folders.h"
#include "scan/group_compare.h"
#include "scan/result_filling.h"
#include "scan/result_tree.h"
#include "scan/scan_listing.h"
#include "scan/size_group.h"
#include "scan/walk_store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zwirnel {

// Turns the outcomes of the size groups, taken in their order, into the result: the sets of
// identical files as they come, or the files without a copy once all are in. With copy
// folders, only copies between different ones count.
class ResultListing {
public:
    ResultListing(ResultFilling& filling, ResultTree& tree, const WalkStore& store, ScanListing listing,
                  std::optional<CopyFolders> copyFolders);

    void Take(const SizeGroup& group, std::span<const std::uint32_t> files, const GroupOutcome& outcome);
    // Lists the files without a copy: those of the groups taken and those whose size no other
    // file has (every file of the store not in `members`), by folder, the folders holding the
    // most bytes first. Nothing to do for sets.
    void Finish(std::span<const std::uint32_t> members);
    // Adds the files that could not be opened, in a list of their own, to either kind of result.
    void AddDeniedGroup(const std::vector<DeniedFile>& denied) { filling_.AddDeniedGroup(denied); }

private:
    void AddSet(const SizeGroup& group, std::span<const std::uint32_t> files, const GroupOutcome& outcome,
                std::span<const std::uint32_t> set);
    // Whether the set counts: with copy folders, only when it spreads over two of them, the
    // other paths of its files included.
    bool Counts(std::span<const std::uint32_t> files, const GroupOutcome& outcome,
                std::span<const std::uint32_t> set);

    struct UniqueFile {
        std::uint32_t file;
        platform::FileTimes times;
    };

    ResultFilling& filling_;
    ResultTree& tree_;
    const WalkStore& store_;
    const ScanListing listing_;
    std::optional<CopyFolders> copyFolders_;
    std::vector<UniqueFile> unique_;
};

}  // namespace zwirnel
