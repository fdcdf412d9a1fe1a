#pragma once

#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/result_tree.h"
#include "scan/scan_control.h"
#include "scan/scan_filters.h"
#include "scan/scan_host.h"
#include "scan/scan_listing.h"
#include "scan/walk_store.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace zwirnel {

class ResultListing;
class WorkerPool;
struct SizeGroup;

// How long the scan's thread waits for the workers before it ticks again.
inline constexpr std::chrono::milliseconds kPumpInterval{10};

// The scan engine: roots, counters, timing, stop and pause, and the phases of a scan from
// the walk to the finished result tree. Reading and comparing happen on worker threads;
// the tree changes only on the thread that runs Scan, in the order of a one-thread scan.
class TScanObject {
public:
    // `walkCapacity`: how many folders and files a walk may hold; a walk that finds more
    // ends the scan (see Scan).
    TScanObject(platform::Platform& platform, ScanHost& host, WalkCapacity walkCapacity = {});
    TScanObject(const TScanObject&) = delete;
    TScanObject& operator=(const TScanObject&) = delete;
    virtual ~TScanObject();

    // A missing tree is ignored and the old one kept.
    void SetTree(ResultTree* tree);

    // Runs a scan of FRoots to its end, leaving out what FFilters says, and tells the host
    // how it goes. Filters that cannot be used (callers refuse them beforehand with
    // CheckFilters; a hand-edited setting can still bring one) throw std::runtime_error with
    // the problem's text before anything changes but FRoots, which is emptied. When the walk finds
    // more than the engine can hold, the scan ends with an empty result.
    [[nodiscard]] ScanEnd Scan();
    void BeginScan();
    void EndScan(ScanEnd end);
    void Tick();

    // Deletes the duplicate sets and the folders of files without a copy left without
    // entries; a folder's size becomes that of the files it has left.
    void DeleteEmptyGroups();

    // Tree utilities, by kind byte, over the whole tree in traversal order.
    void CollectNodes(PNodeArray& nodes, std::uint8_t kind) const;
    std::int32_t CountNodes(std::uint8_t kind) const;
    std::int64_t SumSizes(std::uint8_t kind) const;
    void SortBy(int column, TSortDirection direction);
    // The same, for a caller that holds the top level in its order: `topLevel` has it in the
    // new order afterwards.
    void SortBy(int column, TSortDirection direction, std::vector<TreeNode*>& topLevel);

    ResultTree* FTree = nullptr;
    std::vector<std::string> FRoots;
    std::uint8_t FStopped = 1;
    std::int32_t FElapsed = 0;
    // Tick counts and spans of them in milliseconds, 64 bits wide: a 32-bit count wraps
    // after 49.7 days of uptime, and a refresh due just before the wrap would never come.
    std::uint64_t FNextUpdate = 0;
    std::uint64_t FStartTick = 0;
    std::int32_t FCandidates = 0;
    std::int32_t FFound = 0;
    std::int32_t FProcessed = 0;
    std::uint8_t FPaused = 0;
    std::uint64_t FPausedTotal = 0;
    std::uint64_t FPauseStart = 0;
    std::string FFileOne;
    std::string FFileTwo;
    // Threads that walk, read and compare; 0: as many as the machine has cores.
    int FThreads = 0;
    // What the scans leave out; it stays as the last scan used it.
    ScanFilters FFilters;
    // What the scans list, likewise.
    ScanListing FListing = ScanListing::duplicates;
    // Only copies between different folders count: the files below each of FCopyFolders (or,
    // where it is empty, of each root) count as one copy. Likewise kept.
    bool FIsolate = false;
    std::vector<std::string> FCopyFolders;
    // Whether a complete scan also lists the sets of identical folders (see AddIdenticalFolders).
    bool FIdenticalFolders = false;

private:
    // False when the store ran out of room and the walk stopped short.
    bool Walk(WorkerPool& pool, WalkStore& store, std::vector<std::uint32_t>& tops);
    void CompareGroups(WorkerPool& pool, const WalkStore& store, const std::vector<SizeGroup>& groups,
                       const std::vector<std::uint32_t>& members, ResultListing& listing);
    // Ticks until the pool has nothing left to do.
    void WaitForPool(WorkerPool& pool);
    // The header's sort column, direction and arrow, without sorting anything.
    void SetSortState(int column, TSortDirection direction);

    platform::Platform& platform_;
    ScanHost& host_;
    const WalkCapacity walkCapacity_;
    std::unordered_set<std::uint64_t> pseudoDevices_;
    ScanControl control_;
};

}  // namespace zwirnel
