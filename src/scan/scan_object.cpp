#include "scan/scan_object.h"

#include "scan/identical_folders.h"
#include "scan/node_order.h"
#include "scan/result_filling.h"
#include "scan/result_listing.h"
#include "scan/size_group.h"
#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <optional>
#include <stdexcept>

namespace zwirnel {

TScanObject::TScanObject(platform::Platform& platform, ScanHost& host, WalkCapacity walkCapacity)
    : platform_(platform), host_(host), walkCapacity_(walkCapacity)
{
    // Large size groups hold one descriptor per member.
    platform_.RaiseOpenFileLimit();
}

TScanObject::~TScanObject() = default;

void TScanObject::SetTree(ResultTree* tree)
{
    if (tree)
        FTree = tree;
}

ScanEnd TScanObject::Scan()
{
    if (!FTree)
        throw std::logic_error("TScanObject::Scan without a result tree");
    if (const Outcome<> filters = CheckFilters(FFilters); !filters) {
        // The roots are this scan's alone, also when it does not run.
        FRoots.clear();
        throw std::runtime_error(filters.Why());
    }
    FStopped = 0;
    control_.Publish(false, FPaused != 0);
    ScanEnd end = ScanEnd::complete;
    if (!FRoots.empty()) {
        BeginScan();
        {
            WorkerPool pool(FThreads > 0 ? FThreads : DefaultWorkerCount());
            WalkStore store(walkCapacity_);
            std::vector<std::uint32_t> tops;
            const bool walkFull = !Walk(pool, store, tops);
            // Files without a copy are known only once every file is known.
            const bool walkStopped = FStopped != 0;
            std::optional<CopyFolders> copyFolders;
            if (FIsolate)
                copyFolders.emplace(FCopyFolders.empty() ? FRoots : FCopyFolders);
            FRoots.clear();
            // Part of the files would give a result that looks complete and is not.
            if (walkFull) {
                end = ScanEnd::outOfRoom;
            } else {
                host_.WalkFinished(FFound);
                host_.ProcessMessages();
                // The tree is empty at this point; sorting it only sets the header's sort state.
                SortBy(1, sdAscending);
                std::vector<std::uint32_t> members;
                const std::vector<SizeGroup> groups = GroupBySize(pool, store, tops, members);
                FCandidates = static_cast<std::int32_t>(members.size());
                // Ends before the store: it hands the tree the name blocks the entries use, which
                // the listing and the folder sets read until then.
                ResultFilling filling(*FTree, store);
                ResultListing listing(filling, *FTree, store, FListing, std::move(copyFolders));
                CompareGroups(pool, store, groups, members, listing);
                if (!walkStopped)
                    listing.Finish(members);
                if (FIdenticalFolders && FListing == ScanListing::duplicates && FStopped == 0)
                    AddIdenticalFolders(store, tops, *FTree);
            }
        }
        // The sets went in at the top, the smallest first: they stand largest first now, and
        // the header says so, or its first click would only turn its arrow.
        SetSortState(1, sdDescending);
        // A stopped scan shows what it found so far, which is not all there is.
        if (end == ScanEnd::complete && FStopped != 0)
            end = ScanEnd::stopped;
        EndScan(end);
    }
    FStopped = 1;
    host_.ScanOver();
    return end;
}

void TScanObject::BeginScan()
{
    FStartTick = platform_.TickCount();
    FPaused = 0;
    FPausedTotal = 0;
    FNextUpdate = 0;
    FCandidates = 0;
    FFound = 0;
    FProcessed = 0;
    FFileOne = "...";
    FFileTwo = "...";
    // Mounts change between scans; the walk skips the pseudo file systems mounted now.
    pseudoDevices_ = platform_.PseudoFileSystemDevices();
    FTree->Clear();
    host_.ScanStarted();
    host_.ProcessMessages();
}

void TScanObject::EndScan(ScanEnd end)
{
    FTree->FullExpand();
    host_.ScanFinished(end);
    // The time, the percentage and the two names show their final values at once.
    FNextUpdate = 0;
    Tick();
}

void TScanObject::Tick()
{
    for (;;) {
        const std::uint64_t now = platform_.TickCount();
        if (now > FNextUpdate) {
            FNextUpdate = now + 50;
            if (FPaused == 0) {
                const std::uint64_t elapsedMs = now - FStartTick - FPausedTotal;
                FElapsed = static_cast<std::int32_t>(elapsedMs / 1000);
                host_.ScanProgressed({.elapsed = FElapsed,
                                      .found = FFound,
                                      .candidates = FCandidates,
                                      .processed = FProcessed,
                                      .fileOne = FFileOne,
                                      .fileTwo = FFileTwo});
            }
            host_.ProcessMessages();
        }
        // The workers hold and stop with this thread's flags.
        control_.Publish(FStopped != 0, FPaused != 0);
        if (FPaused != 0)
            platform_.Sleep(30);
        if (FPaused == 0 || FStopped != 0)
            return;
    }
}

void TScanObject::WaitForPool(WorkerPool& pool)
{
    while (!pool.WaitIdle(kPumpInterval))
        Tick();
}

void TScanObject::DeleteEmptyGroups()
{
    PNodeArray groups;
    CollectNodes(groups, nkDupGroup);
    PNodeArray folders;
    CollectNodes(folders, nkUniqueFolder);
    // A folder of files without a copy says how many bytes it holds still.
    for (TreeNode* folder : folders) {
        folder->data.Size = 0;
        for (const TreeNode* entry = folder->FirstChild(); entry; entry = entry->NextSibling())
            folder->data.Size += entry->data.Size;
    }
    groups.insert(groups.end(), folders.begin(), folders.end());
    for (TreeNode* group : groups) {
        if (group->ChildCount == 0)
            FTree->DeleteNode(group);
    }
}

void TScanObject::CollectNodes(PNodeArray& nodes, std::uint8_t kind) const
{
    nodes.assign(static_cast<std::size_t>(CountNodes(kind)), nullptr);
    std::size_t next = 0;
    for (TreeNode* node = FTree->GetFirst(); node; node = FTree->GetNext(node)) {
        if (node->Dummy == kind)
            nodes[next++] = node;
    }
}

std::int32_t TScanObject::CountNodes(std::uint8_t kind) const
{
    std::int32_t count = 0;
    for (TreeNode* node = FTree->GetFirst(); node; node = FTree->GetNext(node)) {
        if (node->Dummy == kind)
            ++count;
    }
    return count;
}

std::int64_t TScanObject::SumSizes(std::uint8_t kind) const
{
    std::int64_t total = 0;
    for (TreeNode* node = FTree->GetFirst(); node; node = FTree->GetNext(node)) {
        if (node->Dummy == kind)
            total += node->data.Size;
    }
    return total;
}

void TScanObject::SortBy(int column, TSortDirection direction)
{
    SetSortState(column, direction);
    SortTree(*FTree, column, direction);
}

void TScanObject::SortBy(int column, TSortDirection direction, std::vector<TreeNode*>& topLevel)
{
    SetSortState(column, direction);
    SortTree(*FTree, topLevel, column, direction);
}

void TScanObject::SetSortState(int column, TSortDirection direction)
{
    FTree->Header.SortColumn = column;
    FTree->Header.SortDirection = direction;
    FTree->Header.ImageIndex.fill(-1);
    FTree->Header.ImageIndex.at(static_cast<std::size_t>(column)) = direction == sdAscending ? 0 : 1;
}

}  // namespace zwirnel
