#include "scan/group_compare.h"

#include "scan/fi.h"
#include "scan/file_identity_set.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zwirnel {

namespace {

constexpr std::int64_t kEdgeBlock = 4096;          // first and last block, read before the middle
constexpr std::int64_t kRoundBudget = 64 << 20;    // bytes of one round of a class, all members
constexpr std::int64_t kMaxRead = 256 << 10;       // one read, solid state and page cache
constexpr std::int64_t kRotationalRead = 8 << 20;  // one read from a spinning disk
constexpr std::int64_t kMinRead = 512;
constexpr std::int64_t kParallelBytes = 256 << 10;  // less work than this stays on one thread
constexpr int kMaxParallelDepth = 24;
constexpr std::uint8_t kRetry = 2;  // a read that found no descriptor free
constexpr int kDescriptorRetries = 100;
constexpr int kReadsBeforeJudging = 32;

enum class FileState : std::uint8_t {
    Unopened,
    Held,      // open from one round to the next
    Deferred,  // opened for each read: no descriptor to spare
};

enum class ReadResult : std::uint8_t { Ok, Failed, Stopped, NoDescriptors };

std::uint64_t HashBytes(const std::byte* data, std::size_t length)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ length;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
    }
    for (; i < length; ++i)
        hash = (hash ^ static_cast<std::uint64_t>(data[i])) * 0x100000001B3ULL;
    return hash;
}

// A class of members that agree in every byte read so far, and how far that is.
struct PendingClass {
    std::vector<std::uint32_t> members;
    std::int64_t covered = 0;  // bytes read, counted in reading order (head, tail, middle)
};

// The comparison of one size group.
class GroupRun {
public:
    GroupRun(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
             const WalkStore& store, DescriptorBudget& descriptors, std::mutex& diskMutex,
             std::span<const std::uint32_t> records, std::int64_t size, bool rotational)
        : platform_(platform), pool_(pool), control_(control), store_(store), descriptors_(descriptors),
          records_(records), size_(size), rotational_(rotational),
          states_(records.size(), FileState::Unopened), files_(records.size()), diskMutex_(diskMutex)
    {
        outcome_.kinds.assign(records.size(), nkCandidate);
        head_ = std::min(size_, kEdgeBlock);
        tailStart_ = std::max(head_, size_ - kEdgeBlock);
    }

    GroupOutcome Run()
    {
        PendingClass all;
        // Another path of a file already in the group (a hard link, a bind mount, a root
        // given twice) is not its duplicate: deleting one would delete the other's data.
        FileIdentitySet seen;
        for (std::uint32_t i = 0; i < records_.size(); ++i) {
            if (seen.insert(store_.Identity(records_[i])).second)
                all.members.push_back(i);
            else
                outcome_.kinds[i] = nkConsumed;
        }
        std::vector<PendingClass> work;
        work.push_back(std::move(all));
        ProcessClasses(std::move(work), kRoundBudget, 0);
        for (std::uint32_t i = 0; i < records_.size(); ++i)
            Release(i);
        std::ranges::sort(outcome_.sets, {}, [](const auto& set) { return set.front(); });
        for (const auto& set : outcome_.sets) {
            for (const std::uint32_t member : set)
                outcome_.kinds[member] = nkDuplicate;
        }
        outcome_.complete = !stopped_.load();
        return std::move(outcome_);
    }

private:
    // The next piece to read for a class that has covered `covered` bytes: the first
    // block, then the last block (files that differ only at their end split cheaply),
    // then the middle front to back.
    std::pair<std::int64_t, std::int64_t> NextPiece(std::int64_t covered, std::int64_t step) const
    {
        const std::int64_t tailLength = size_ - tailStart_;
        if (covered < head_)
            return {covered, std::min(step, head_ - covered)};
        if (covered < head_ + tailLength)
            return {tailStart_ + covered - head_, std::min(step, head_ + tailLength - covered)};
        const std::int64_t middle = covered - head_ - tailLength;
        return {head_ + middle, std::min(step, tailStart_ - head_ - middle)};
    }

    std::int64_t StepFor(std::size_t members, std::int64_t budget) const
    {
        const std::int64_t step = budget / static_cast<std::int64_t>(std::max<std::size_t>(members, 1));
        return std::clamp(step, kMinRead, onDisk_.load() ? kRotationalRead : kMaxRead);
    }

    bool Parallel(std::int64_t bytes) const { return !onDisk_.load() && bytes >= kParallelBytes; }

    void ProcessClasses(std::vector<PendingClass> work, std::int64_t budget, int depth)
    {
        while (!work.empty() && !stopped_.load()) {
            if (work.size() > 1 && depth < kMaxParallelDepth) {
                std::int64_t bytes = 0;
                for (const PendingClass& pending : work)
                    bytes += static_cast<std::int64_t>(pending.members.size()) * (size_ - pending.covered);
                if (Parallel(bytes)) {
                    const std::int64_t share =
                        std::max(budget / static_cast<std::int64_t>(work.size()), kMinRead);
                    pool_.ParallelFor(work.size(), [&](std::size_t i) {
                        std::vector<PendingClass> one;
                        one.push_back(std::move(work[i]));
                        ProcessClasses(std::move(one), share, depth + 1);
                    });
                    return;
                }
            }
            PendingClass pending = std::move(work.back());
            work.pop_back();
            std::vector<PendingClass> split = ProcessClass(std::move(pending), budget);
            for (auto it = split.rbegin(); it != split.rend(); ++it)
                work.push_back(std::move(*it));
        }
    }

    // Reads round after round until the class splits or ends; returns the classes of two
    // or more members that go on.
    std::vector<PendingClass> ProcessClass(PendingClass pending, std::int64_t budget)
    {
        std::unique_ptr<std::byte[]> slots;
        std::int64_t slotsLength = -1;
        std::vector<std::uint8_t> failed;
        std::vector<std::uint8_t> sameAsFirst;
        for (;;) {
            const std::size_t count = pending.members.size();
            const auto [offset, length] = NextPiece(pending.covered, StepFor(count, budget));
            if (slotsLength < length) {
                slots.reset();
                slots = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(length) * count);
                slotsLength = length;
            }
            const auto stride = static_cast<std::size_t>(slotsLength);
            const auto len = static_cast<std::size_t>(length);
            failed.assign(count, 0);
            sameAsFirst.assign(count, 0);
            auto slot = [&](std::size_t p) { return slots.get() + p * stride; };
            auto readOne = [&](std::size_t p) {
                const ReadResult result = ReadMember(pending.members[p], offset, std::span(slot(p), len));
                if (result == ReadResult::Stopped)
                    stopped_.store(true);
                failed[p] = result == ReadResult::NoDescriptors ? kRetry : result != ReadResult::Ok;
                if (p > 0 && result == ReadResult::Ok && failed[0] == 0)
                    sameAsFirst[p] = std::memcmp(slot(p), slot(0), len) == 0;
            };
            readOne(0);
            if (Parallel(static_cast<std::int64_t>(count) * length)) {
                pool_.ParallelFor(count - 1, [&](std::size_t i) { readOne(i + 1); });
            } else {
                for (std::size_t p = 1; p < count && !stopped_.load(); ++p)
                    readOne(p);
            }
            RetryWithoutDescriptors(pending, readOne, failed);
            if (stopped_.load())
                return {};
            pending.covered += length;

            std::vector<PendingClass> classes = Split(pending, failed, sameAsFirst, slot, len);
            const bool done = pending.covered >= size_;
            std::vector<PendingClass> goOn;
            for (PendingClass& next : classes) {
                if (next.members.size() < 2) {
                    Release(next.members.front());
                } else if (done) {
                    for (const std::uint32_t member : next.members)
                        Release(member);
                    const std::lock_guard lock(setsMutex_);
                    outcome_.sets.push_back(std::move(next.members));
                } else {
                    goOn.push_back(std::move(next));
                }
            }
            if (goOn.size() == 1 && goOn.front().members.size() == count) {
                pending = std::move(goOn.front());  // nothing split off: same buffer, next round
                continue;
            }
            return goOn;
        }
    }

    // Out of descriptors, the class gives back those it holds and reads the members that
    // found none one at a time, each opened for its read only.
    template <class ReadOne>
    void RetryWithoutDescriptors(const PendingClass& pending, ReadOne& readOne,
                                 std::vector<std::uint8_t>& failed)
    {
        if (std::ranges::find(failed, kRetry) == failed.end())
            return;
        noHolding_.store(true);
        for (const std::uint32_t member : pending.members)
            Release(member);
        for (int attempt = 0; attempt < kDescriptorRetries && !stopped_.load(); ++attempt) {
            bool again = false;
            for (std::size_t p = 0; p < failed.size() && !stopped_.load(); ++p) {
                if (failed[p] == kRetry) {
                    readOne(p);
                    again = again || failed[p] == kRetry;
                }
            }
            if (!again)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Someone else keeps the descriptors: those files are not called unopenable for it.
        std::ranges::replace(failed, kRetry, std::uint8_t{1});
    }

    template <class SlotOf>
    std::vector<PendingClass> Split(const PendingClass& pending, const std::vector<std::uint8_t>& failed,
                                    const std::vector<std::uint8_t>& sameAsFirst, SlotOf slot,
                                    std::size_t len)
    {
        std::vector<PendingClass> classes;
        std::vector<std::size_t> reps;  // position of each class's first member
        std::unordered_multimap<std::uint64_t, std::size_t> byHash;
        bool hashed = false;
        for (std::size_t p = 0; p < pending.members.size(); ++p) {
            const std::uint32_t member = pending.members[p];
            if (failed[p]) {
                Release(member);
                continue;
            }
            std::size_t target = classes.size();
            if (sameAsFirst[p] && !classes.empty() && reps.front() == 0) {
                target = 0;
            } else if (!classes.empty()) {
                if (!hashed) {
                    for (std::size_t c = 0; c < classes.size(); ++c)
                        byHash.emplace(HashBytes(slot(reps[c]), len), c);
                    hashed = true;
                }
                const std::uint64_t hash = HashBytes(slot(p), len);
                const auto [from, to] = byHash.equal_range(hash);
                for (auto it = from; it != to; ++it) {
                    if (std::memcmp(slot(reps[it->second]), slot(p), len) == 0) {
                        target = it->second;
                        break;
                    }
                }
                if (target == classes.size())
                    byHash.emplace(hash, target);
            }
            if (target == classes.size()) {
                classes.push_back({{}, pending.covered});
                reps.push_back(p);
            }
            classes[target].members.push_back(member);
        }
        return classes;
    }

    ReadResult ReadMember(std::uint32_t member, std::int64_t offset, std::span<std::byte> buffer)
    {
        if (!control_.Proceed())
            return ReadResult::Stopped;
        FileState& state = states_[member];
        platform::FileHandle& file = files_[member];
        if (state != FileState::Held) {
            const platform::OpenStatus status = Open(member);
            if (status == platform::OpenStatus::NoDescriptors)
                return ReadResult::NoDescriptors;
            if (status != platform::OpenStatus::Opened)
                return ReadResult::Failed;
            // A file read in one piece needs its descriptor no longer.
            const bool more = offset + static_cast<std::int64_t>(buffer.size()) < size_;
            if (state == FileState::Unopened && more && size_ > head_ && !noHolding_.load() &&
                descriptors_.Take())
                state = FileState::Held;
            else
                state = FileState::Deferred;
        }
        const bool read = Read(file, offset, buffer) == static_cast<std::int64_t>(buffer.size());
        if (state == FileState::Deferred)
            file.Close();
        return read ? ReadResult::Ok : ReadResult::Failed;
    }

    // A spinning disk is read by one thread at a time in large pieces; what its cache
    // holds already is read like anything else.
    std::int64_t Read(const platform::FileHandle& file, std::int64_t offset, std::span<std::byte> buffer)
    {
        if (!rotational_)
            return platform_.ReadAt(file, offset, buffer);
        if (!onDisk_.load()) {
            const int reads = cacheReads_.fetch_add(1) + 1;
            const std::int64_t cached = platform_.ReadCachedAt(file, offset, buffer);
            if (cached == static_cast<std::int64_t>(buffer.size()))
                return cached;
            // Pages the cache lost here and there do not make the group a disk reader;
            // a group that mostly misses the cache is one.
            const int misses = cacheMisses_.fetch_add(1) + 1;
            if (reads >= kReadsBeforeJudging && misses * 2 > reads)
                onDisk_.store(true);
        }
        const std::lock_guard lock(diskMutex_);
        return platform_.ReadAt(file, offset, buffer);
    }

    platform::OpenStatus Open(std::uint32_t member)
    {
        platform::OpenResult opened = platform_.OpenForCompare(store_.Path(records_[member]), size_);
        if (opened.status == platform::OpenStatus::Opened)
            files_[member] = std::move(opened.handle);
        else if (opened.status == platform::OpenStatus::Denied)
            outcome_.kinds[member] = nkDenied;
        return opened.status;
    }

    // Only the thread that works on a member's class touches the member's descriptor.
    void Release(std::uint32_t member)
    {
        if (states_[member] == FileState::Held) {
            files_[member].Close();
            states_[member] = FileState::Deferred;
            descriptors_.Give();
        }
    }

    platform::Platform& platform_;
    WorkerPool& pool_;
    const ScanControl& control_;
    const WalkStore& store_;
    DescriptorBudget& descriptors_;
    std::span<const std::uint32_t> records_;
    const std::int64_t size_;
    const bool rotational_;
    std::int64_t head_ = 0;
    std::int64_t tailStart_ = 0;
    std::vector<FileState> states_;
    std::vector<platform::FileHandle> files_;
    GroupOutcome outcome_;
    std::mutex setsMutex_;
    std::atomic<bool> noHolding_{false};
    std::atomic<int> cacheReads_{0};
    std::atomic<int> cacheMisses_{0};
    std::atomic<bool> onDisk_{false};  // reads of a spinning disk keep missing its cache
    std::mutex& diskMutex_;
    std::atomic<bool> stopped_{false};
};

}  // namespace

GroupComparer::GroupComparer(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                             const WalkStore& store, DescriptorBudget& descriptors)
    : platform_(platform), pool_(pool), control_(control), store_(store), descriptors_(descriptors)
{
}

GroupOutcome GroupComparer::Compare(std::span<const std::uint32_t> members, std::int64_t size,
                                    bool rotational)
{
    GroupRun run(platform_, pool_, control_, store_, descriptors_, diskMutex_, members, size, rotational);
    return run.Run();
}

}  // namespace zwirnel
