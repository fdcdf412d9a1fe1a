#include "scan/group_compare.h"
#include "scan/read_ahead.h"
#include "scan/scan_object.h"
#include "scan/size_group.h"
#include "scan/walk_store.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace zwirnel {

namespace {

constexpr std::chrono::milliseconds kPumpInterval{10};
// How often a worker that waits for room looks for work it can help with.
constexpr std::chrono::milliseconds kHelpInterval{2};
// Descriptors kept free for everything that is not a size group's member.
constexpr std::int64_t kSpareDescriptors = 256;
// Pieces kept at once for classes that split off, all groups together. Only members whose
// piece matches another's need it, so a small budget costs few reads again.
constexpr std::int64_t kPieceBytes = 1 << 20;

void FillNode(ResultTree& tree, TreeNode& node, const WalkStore& store, std::uint32_t file,
              const platform::FileTimes& times)
{
    tree.SetFile(node, store.Name(file), store.Folder(store.FolderOf(file)).dir, store.File(file).size);
    node.identity = store.Identity(file, times);
}

// The pair a one-thread scan compares last in a group: the last member still a candidate
// when its turn comes that has a later candidate, and the last of those.
std::optional<std::pair<std::uint32_t, std::uint32_t>> LastPair(const GroupOutcome& outcome)
{
    const auto n = static_cast<std::uint32_t>(outcome.kinds.size());
    std::vector<std::uint32_t> setFirst(n, n);  // first member of the member's set; n: none
    for (const auto& set : outcome.sets) {
        for (const std::uint32_t member : set)
            setFirst[member] = set.front();
    }
    auto candidateAt = [&](std::uint32_t member, std::uint32_t turn) {
        const std::uint8_t kind = outcome.kinds[member];
        return (kind == nkCandidate || kind == nkDuplicate) &&
               (setFirst[member] == n || setFirst[member] >= turn);
    };
    for (std::uint32_t j = n; j-- > 0;) {
        if (!candidateAt(j, j))
            continue;
        for (std::uint32_t k = n; --k > j;) {
            if (candidateAt(k, j))
                return std::pair{j, k};
        }
    }
    return std::nullopt;
}

// Outcomes of the groups compared so far, handed from the workers to the scan's thread.
// Workers stay within a window of groups past the last one applied, so that outcomes
// waiting for a slow group before them stay few.
class Outcomes {
public:
    static constexpr std::size_t kWindow = 1024;

    // Waits until `group` is within the window, helping the groups before it meanwhile;
    // false when the scan stopped.
    bool WaitForRoom(std::size_t group, const ScanControl& control, WorkerPool& pool)
    {
        std::unique_lock lock(mutex_);
        while (group >= applied_ + kWindow) {
            if (control.Stopped())
                return false;
            lock.unlock();
            const bool helped = pool.RunQueued();
            lock.lock();
            if (!helped)
                room_.wait_for(lock, kHelpInterval);
        }
        return true;
    }

    void Applied(std::size_t count)
    {
        {
            const std::lock_guard lock(mutex_);
            applied_ = count;
            // Waking the waiting workers for every group would cost more than they gain.
            if (applied_ < woken_ + kWindow / 8)
                return;
            woken_ = applied_;
        }
        room_.notify_all();
    }

    void Put(std::size_t group, GroupOutcome outcome)
    {
        {
            const std::lock_guard lock(mutex_);
            ready_.emplace(group, std::move(outcome));
        }
        arrived_.notify_one();
    }

    std::optional<GroupOutcome> Take(std::size_t group, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, wait, [&] { return ready_.contains(group); });
        const auto found = ready_.find(group);
        if (found == ready_.end())
            return std::nullopt;
        GroupOutcome outcome = std::move(found->second);
        ready_.erase(found);
        return outcome;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable room_;
    std::map<std::size_t, GroupOutcome> ready_;
    std::size_t applied_ = 0;
    std::size_t woken_ = 0;
};

}  // namespace

void TScanObject::CompareGroups(WorkerPool& pool, const WalkStore& store,
                                const std::vector<SizeGroup>& groups,
                                const std::vector<std::uint32_t>& members)
{
    if (FStopped != 0 || groups.empty())
        return;
    const GroupComparer::Paces paces = GroupComparer::PacesFor(platform_, store, members);
    SharedBudget descriptors(platform_.OpenFileLimit() - kSpareDescriptors);
    SharedBudget pieceBytes(kPieceBytes);
    GroupComparer comparer(platform_, pool, control_, store, descriptors, pieceBytes, paces);
    Outcomes outcomes;
    std::atomic<std::size_t> nextGroup{0};
    const int readAheadDepth = ReadAhead::DepthFor(pool.Threads());
    for (int worker = 0; worker < pool.Threads(); ++worker) {
        pool.Post([&] {
            ReadAhead ahead(platform_, store, members, paces, readAheadDepth);
            for (std::size_t g = nextGroup++; g < groups.size() && outcomes.WaitForRoom(g, control_, pool);
                 g = nextGroup++) {
                const std::span<const std::uint32_t> group(members.data() + groups[g].begin, groups[g].count);
                GroupComparer::FirstRead firstRead;
                if (readAheadDepth > 0)
                    firstRead = [&](std::uint32_t member) { ahead.Reading(groups[g].begin + member); };
                outcomes.Put(g, comparer.Compare(group, groups[g].size, firstRead));
            }
        });
    }

    std::vector<std::pair<std::uint32_t, platform::FileTimes>> denied;  // file, its times
    for (std::size_t applied = 0; applied < groups.size() && FStopped == 0;) {
        const SizeGroup& group = groups[applied];
        std::optional<GroupOutcome> outcome = outcomes.Take(applied, kPumpInterval);
        if (!outcome) {
            FFileOne = store.Name(members[group.begin]);
            FFileTwo = store.Name(members[group.begin + 1]);
            Tick();
            continue;
        }
        if (!outcome->complete)
            break;
        const std::span<const std::uint32_t> files(members.data() + group.begin, group.count);
        for (std::uint32_t i = 0; i < group.count; ++i) {
            if (outcome->kinds[i] == nkDenied)
                denied.emplace_back(files[i], outcome->times[i]);
        }
        for (const auto& set : outcome->sets) {
            TreeNode* header = FTree->InsertFirst();
            header->Dummy = nkDupGroup;
            header->data.Size = group.size;
            for (const std::uint32_t member : set) {
                TreeNode* entry = FTree->AddChild(header);
                entry->Dummy = nkDuplicate;
                entry->CheckState = csUncheckedNormal;
                entry->CheckType = ctCheckBox;
                FillNode(*FTree, *entry, store, files[member], outcome->times[member]);
            }
        }
        if (const auto pair = LastPair(*outcome)) {
            FFileOne = store.Name(files[pair->first]);
            FFileTwo = store.Name(files[pair->second]);
        }
        FProcessed += static_cast<std::int32_t>(group.count);
        outcomes.Applied(++applied);
        Tick();
    }
    WaitForPool(pool);

    if (denied.empty())
        return;
    TreeNode* header = FTree->InsertFirst();
    header->Dummy = nkDeniedGroup;
    header->data.Name = FTree->KeepName(kDeniedHeaderName);
    header->data.Size = -1;
    for (const auto& [file, times] : denied) {
        TreeNode* node = FTree->AddChild(header);
        node->Dummy = nkDenied;
        FillNode(*FTree, *node, store, file, times);
    }
}

void TScanObject::DeleteEmptyGroups()
{
    PNodeArray groups;
    CollectNodes(groups, nkDupGroup);
    for (TreeNode* group : groups) {
        if (group->ChildCount == 0)
            FTree->DeleteNode(group);
    }
}

}  // namespace zwirnel
