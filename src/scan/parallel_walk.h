#pragma once

#include "platform/platform.h"
#include "scan/scan_control.h"
#include "scan/scan_filters.h"
#include "scan/shared_budget.h"
#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zwirnel {

// Lists every folder below the roots on the pool's threads, each folder as one job, into a
// WalkStore. Links are not followed, pseudo file systems are left out, a folder already on
// the path from its root is not entered again, and what the filter leaves out is neither
// entered nor recorded.
class ParallelWalk {
public:
    ParallelWalk(platform::Platform& platform, WorkerPool& pool, const ScanControl& control, WalkStore& store,
                 const std::unordered_set<std::uint64_t>& pseudoDevices, const WalkFilter& filter);

    // Starts the walk of one root folder (ending in the separator); false when it is no
    // folder to walk or the store is full.
    bool AddRoot(std::string dir);
    // The root folders in the order they were added.
    const std::vector<std::uint32_t>& Tops() const { return tops_; }
    // Files found so far.
    std::int32_t Found() const { return found_.load(std::memory_order_relaxed); }
    // True once the store had no room for a folder or its files: the walk then stops short
    // and what it found is incomplete.
    bool Full() const { return full_.load(); }

private:
    // Lists one folder: records its files, adds its subfolders and lists each of them as a
    // job of its own.
    void ListFolder(std::uint32_t index);
    // What of a listing's files the walk records.
    struct KeptFiles {
        std::uint32_t count = 0;
        std::size_t nameBytes = 0;
        std::uint32_t leftOut = 0;  // entries neither recorded nor entered
    };
    // Sets `leftOut` to the entries of `listing` the filter leaves out; the files it keeps.
    KeptFiles LeaveOut(const platform::DirListing& listing, std::vector<bool>& leftOut) const;
    // Records the kept files of folder `index` in the store and adds its kept subfolders;
    // false when the store is full.
    bool Record(std::uint32_t index, const platform::DirListing& listing, const std::vector<bool>& leftOut,
                KeptFiles kept);
    // Adds the subfolder `name`, unless it lies on a pseudo file system or on the path from
    // the root already (the folder then counts it as left out); false when the store is
    // full. `filesBefore`: the folder's files recorded before it.
    bool AddSubfolder(std::uint32_t index, std::string_view name, const platform::FileIdentity& identity,
                      std::uint32_t filesBefore);
    // Hands the folder's handle on to its subfolders where one is to spare, and posts their jobs.
    void ListSubfolders(WalkFolder& folder, platform::FileHandle handle);
    // Opens the folder below its parent's handle and lets the parent close it once the
    // last of its subfolders has done so.
    platform::FileHandle OpenFolder(std::uint32_t index);
    std::optional<std::uint32_t> AddFolder(std::string dir, const platform::FileIdentity& identity,
                                           std::uint32_t parent);
    bool OnPath(std::uint32_t folder, const platform::FileIdentity& identity);

    struct IdentityHash {
        std::size_t operator()(const platform::FileIdentity& id) const
        {
            return std::hash<std::uint64_t>{}(id.inode * 0x9E3779B97F4A7C15ULL ^ id.device);
        }
    };
    struct SameFolder {
        bool operator()(const platform::FileIdentity& a, const platform::FileIdentity& b) const
        {
            return a.SameFile(b);
        }
    };

    platform::Platform& platform_;
    WorkerPool& pool_;
    const ScanControl& control_;
    WalkStore& store_;
    const std::unordered_set<std::uint64_t>& pseudoDevices_;
    const WalkFilter& filter_;
    std::vector<std::uint32_t> tops_;
    // Folder handles kept for subfolders, within a share of the descriptors.
    SharedBudget keptHandles_;
    std::atomic<std::int32_t> found_{0};
    std::atomic<bool> full_{false};
    // Every folder added so far by where it lives: a folder's path only needs walking up
    // when some folder of the same identity exists, which takes a bind mount or a root
    // inside another.
    std::mutex foldersMutex_;
    std::unordered_multimap<platform::FileIdentity, std::uint32_t, IdentityHash, SameFolder> folders_;
};

}  // namespace zwirnel
