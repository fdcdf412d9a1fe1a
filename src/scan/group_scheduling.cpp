// The comparison phase of a scan: the size groups handed to the workers in order, and
// their outcomes taken into the tree in that order, as a one-thread scan would.
#include "scan/group_compare.h"
#include "scan/read_ahead.h"
#include "scan/result_listing.h"
#include "scan/scan_object.h"
#include "scan/size_group.h"
#include "scan/walk_store.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace zwirnel {

namespace {

// How often a worker that waits for room looks for work it can help with.
constexpr std::chrono::milliseconds kHelpInterval{2};
// Descriptors kept free for everything that is not a size group's member.
constexpr std::int64_t kSpareDescriptors = 256;
// Pieces kept at once for classes that split off, per worker, all groups together. Every
// member whose piece differs from the class's first keeps it until the round is sorted: a
// group of many small files needs its files' bytes, and each piece past the budget costs
// an open and a read again; where nearly no piece finds a twin, none is kept.
constexpr std::int64_t kPieceBytes = 2 << 20;

// The pair a one-thread scan compares last in a group: the last member still a candidate
// when its turn comes that has a later candidate, and the last of those.
std::optional<std::pair<std::uint32_t, std::uint32_t>> LastPair(const GroupOutcome& outcome)
{
    const auto n = static_cast<std::uint32_t>(outcome.members.size());
    std::vector<std::uint32_t> setFirst(n, n);  // first member of the member's set; n: none
    for (std::size_t set = 0; set < outcome.sets.Count(); ++set) {
        for (const std::uint32_t member : outcome.sets[set])
            setFirst[member] = outcome.sets[set].front();
    }
    auto candidateAt = [&](std::uint32_t member, std::uint32_t turn) {
        const MemberOutcome found = outcome.members[member];
        return (found == MemberOutcome::Unmatched || found == MemberOutcome::Unread ||
                found == MemberOutcome::Duplicate) &&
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
// Workers stay within a window past the last group applied, so that outcomes waiting for a
// slow group before them stay few: of groups, and past two groups per worker, of files, for
// an outcome holds some thirty bytes per member.
class Outcomes {
public:
    static constexpr std::size_t kWindow = 1024;
    static constexpr std::uint32_t kWindowFiles = 1 << 16;

    explicit Outcomes(const std::vector<SizeGroup>& groups) : groups_(groups) {}

    // Waits until `group` is within the window, helping the groups before it meanwhile;
    // false when the scan stopped.
    bool WaitForRoom(std::size_t group, const ScanControl& control, WorkerPool& pool)
    {
        std::unique_lock lock(mutex_);
        while (!HasRoom(group, static_cast<std::size_t>(pool.Threads()))) {
            if (control.Stopped())
                return false;
            lock.unlock();
            const bool helped = pool.RunQueuedPiece();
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
            if (applied_ < woken_ + kWindow / 8 &&
                (applied_ == groups_.size() || FilesBetween(woken_, applied_) < kWindowFiles / 8))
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
    bool HasRoom(std::size_t group, std::size_t workers) const
    {
        const std::size_t ahead = group - applied_;
        return ahead < kWindow && (ahead < 2 * workers || FilesBetween(applied_, group) < kWindowFiles);
    }

    // The members of the groups from `first` up to `last`.
    std::uint32_t FilesBetween(std::size_t first, std::size_t last) const
    {
        return groups_[last].begin - groups_[first].begin;
    }

    const std::vector<SizeGroup>& groups_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable room_;
    std::map<std::size_t, GroupOutcome> ready_;
    std::size_t applied_ = 0;
    std::size_t woken_ = 0;
};

// Every member of a group of files of `size` bytes is opened, read and closed within one
// read, on one thread.
bool ReadInOnePiece(std::int64_t size)
{
    return FirstPieceLength(size) == size;
}

// The size groups in the order they are compared, shared by the workers that take them one
// after the other and the scan's thread that applies their outcomes in the same order.
class GroupQueue {
public:
    GroupQueue(const std::vector<SizeGroup>& groups, const std::vector<std::uint32_t>& members)
        : groups(groups), members(members), outcomes(groups),
          firstLarger_(static_cast<std::size_t>(
              std::ranges::partition_point(
                  groups, [](const SizeGroup& group) { return ReadInOnePiece(group.size); }) -
              groups.begin())),
          nextOnePiece_(0), nextLarger_(firstLarger_)
    {
    }

    std::span<const std::uint32_t> Members(std::size_t group) const
    {
        return {members.data() + groups[group].begin, groups[group].count};
    }

    // The groups come smallest first: those of files read in one piece, then the others.
    bool AnyReadInOnePiece() const { return firstLarger_ > 0; }

    // One worker's share of the groups of files read in one piece, or of the others: the next
    // group not yet taken, until there are none or the scan stops; the first reads of each
    // member are announced to `ahead` where it reads ahead.
    void CompareTaken(bool onePiece, GroupComparer& comparer, ReadAhead* ahead, const ScanControl& control,
                      WorkerPool& pool)
    {
        std::atomic<std::size_t>& next = onePiece ? nextOnePiece_ : nextLarger_;
        const std::size_t end = onePiece ? firstLarger_ : groups.size();
        for (std::size_t g = next++; g < end && outcomes.WaitForRoom(g, control, pool); g = next++) {
            GroupComparer::FirstRead firstRead;
            if (ahead)
                firstRead = [&](std::uint32_t member) { ahead->Reading(groups[g].begin + member); };
            outcomes.Put(g, comparer.Compare(Members(g), groups[g].size, firstRead));
        }
    }

    const std::vector<SizeGroup>& groups;
    const std::vector<std::uint32_t>& members;
    Outcomes outcomes;

private:
    const std::size_t firstLarger_;
    std::atomic<std::size_t> nextOnePiece_;
    std::atomic<std::size_t> nextLarger_;
};

// Puts the outcomes into the tree in the groups' order as they come, ticking while it
// waits, until all are in or the scan stops. Returns the files denied, for a group of their own.
std::vector<DeniedFile> ApplyOutcomes(TScanObject& scan, GroupQueue& queue, const WalkStore& store,
                                      ResultListing& listing)
{
    std::vector<DeniedFile> denied;
    for (std::size_t applied = 0; applied < queue.groups.size() && scan.FStopped == 0;) {
        const SizeGroup& group = queue.groups[applied];
        const std::span<const std::uint32_t> files = queue.Members(applied);
        std::optional<GroupOutcome> outcome = queue.outcomes.Take(applied, kPumpInterval);
        if (!outcome) {
            // The group's first pair stands for it while the scan waits for it.
            scan.FFileOne = store.Name(files[0]);
            scan.FFileTwo = store.Name(files[1]);
            scan.Tick();
            continue;
        }
        if (!outcome->complete)
            break;
        for (std::uint32_t i = 0; i < group.count; ++i) {
            if (outcome->members[i] == MemberOutcome::Denied)
                denied.push_back({files[i], outcome->times[i]});
        }
        listing.Take(group, files, *outcome);
        if (const auto pair = LastPair(*outcome)) {
            scan.FFileOne = store.Name(files[pair->first]);
            scan.FFileTwo = store.Name(files[pair->second]);
        }
        scan.FProcessed += static_cast<std::int32_t>(group.count);
        queue.outcomes.Applied(++applied);
        scan.Tick();
    }
    return denied;
}

}  // namespace

void TScanObject::CompareGroups(WorkerPool& pool, const WalkStore& store,
                                const std::vector<SizeGroup>& groups,
                                const std::vector<std::uint32_t>& members, ResultListing& listing)
{
    if (FStopped != 0 || groups.empty())
        return;
    const GroupComparer::Paces paces = GroupComparer::PacesFor(platform_, store, members);
    // The folders' handles kept for opening their files below them count as open files too.
    const std::vector<platform::FileHandle::Native> folders = store.OpenFolderHandles();
    SharedBudget descriptors(platform_.OpenFileLimit() - kSpareDescriptors -
                             static_cast<std::int64_t>(folders.size()));
    PieceBudget pieceBytes(kPieceBytes * pool.Threads());
    GroupQueue queue(groups, members);
    const int readAheadDepth = ReadAhead::DepthFor(pool.Threads());
    auto compareTaken = [&](bool onePiece, GroupComparer& comparer, WorkerPool& workers) {
        ReadAhead ahead(platform_, store, members, paces, readAheadDepth);
        queue.CompareTaken(onePiece, comparer, readAheadDepth > 0 ? &ahead : nullptr, control_, workers);
    };
    GroupComparer comparer(platform_, pool, control_, store, descriptors, pieceBytes, paces);
    // A place on the walk's threads for each thread that ran out of small files, so that no
    // more threads compare at once than the scan was given.
    std::mutex placesMutex;
    std::condition_variable placeGiven;
    int places = 0;
    auto givePlace = [&] {
        {
            const std::lock_guard lock(placesMutex);
            ++places;
        }
        placeGiven.notify_one();
    };
    auto compareLarger = [&] {
        {
            std::unique_lock lock(placesMutex);
            placeGiven.wait(lock, [&] { return places > 0; });
            --places;
        }
        compareTaken(false, comparer, pool);
    };
    // Millions of small files would queue on the process's one table of open files as they
    // are opened and closed: the groups of files read in one piece go to threads with tables
    // of their own, which keep the folders' handles. The larger files keep their descriptors
    // from one round to the next and pass from thread to thread: their groups follow on the
    // walk's threads, each taking the place of a thread that ran out of small files, so that
    // the scan keeps to its number of threads.
    std::optional<WorkerPool> ownTables;
    std::optional<GroupComparer> onePieceComparer;
    if (queue.AnyReadInOnePiece()) {
        ownTables.emplace(pool.Threads(), [&] { platform_.OwnDescriptorTable(folders); });
        onePieceComparer.emplace(platform_, *ownTables, control_, store, descriptors, pieceBytes, paces);
    }
    for (int worker = 0; worker < pool.Threads(); ++worker) {
        pool.Post(compareLarger);
        if (!ownTables) {
            givePlace();
            continue;
        }
        ownTables->Post([&] {
            compareTaken(true, *onePieceComparer, *ownTables);
            givePlace();
        });
    }
    const std::vector<DeniedFile> denied = ApplyOutcomes(*this, queue, store, listing);
    if (ownTables)
        WaitForPool(*ownTables);
    WaitForPool(pool);
    listing.AddDeniedGroup(denied);
}

}  // namespace zwirnel
