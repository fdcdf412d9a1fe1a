#include "scan/group_compare.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zwirnel {

namespace {

constexpr std::int64_t kEdgeBlock = 4096;    // first and last block, read before the middle
constexpr std::int64_t kMaxRead = 64 << 10;  // one read, solid state and page cache
constexpr std::int64_t kMinRead = 32 << 10;  // ... when many workers read at once
// What the read buffers of all workers (a class's reference and a scratch piece each) may
// hold together: past a few workers, smaller reads cost little and keep memory flat.
constexpr std::int64_t kReadBuffersBytes = 1 << 20;
// One read from a spinning disk: long enough that the seek between two files costs little
// beside it.
constexpr std::int64_t kRotationalRead = 16 << 20;
constexpr std::int64_t kParallelBytes = 256 << 10;  // less work than this stays on one thread
constexpr int kMaxParallelDepth = 24;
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

// A buffer that keeps its largest size, so that round after round reuses it.
class Buffer {
public:
    std::span<std::byte> Get(std::size_t length)
    {
        // Never null, not even for the empty pieces of empty files: memcmp wants a pointer.
        if (!data_ || capacity_ < length) {
            data_.reset();
            capacity_ = std::max<std::size_t>(length, 1);
            data_ = std::make_unique_for_overwrite<std::byte[]>(capacity_);
        }
        return {data_.get(), length};
    }

private:
    std::unique_ptr<std::byte[]> data_;
    std::size_t capacity_ = 0;
};

// Where a worker reads the pieces it compares with the classes' pieces.
std::span<std::byte> Scratch(std::size_t length)
{
    thread_local Buffer scratch;
    return scratch.Get(length);
}

// One round of a class: the members' pieces, by position in the class, sorted into
// classes. The reference (the first member's piece) decides the members that stay
// together as they arrive; the others, rare except where the class splits, keep a hash
// and a copy of their piece and are sorted once the round is read.
class Round {
public:
    // Reads the piece of a position again into the buffer; false when that failed.
    using Reread = std::function<bool(std::size_t position, std::span<std::byte> buffer)>;

    Round(std::size_t count, std::span<std::byte> reference, PieceBudget& pieceBytes, Reread reread)
        : reference_(reference), pieceBytes_(pieceBytes), keepPieces_(pieceBytes.KeepingPays()),
          reread_(std::move(reread)), state_(count, Piece::Unread), others_(count)
    {
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    ~Round() { pieceBytes_.Give(kept_); }

    std::span<std::byte> Reference() const { return reference_; }
    bool HasReference() const { return hasReference_; }
    // The reference was read into Reference() from `position`.
    void TakeReference(std::size_t position)
    {
        hasReference_ = true;
        state_[position] = Piece::Same;
    }

    // Notes the piece of `position`. Safe on several threads, each with its own positions,
    // once the reference is taken.
    void Sort(std::size_t position, std::span<const std::byte> piece)
    {
        if (!hasReference_) {
            std::ranges::copy(piece, reference_.begin());
            TakeReference(position);
            return;
        }
        if (std::memcmp(piece.data(), reference_.data(), piece.size()) == 0) {
            state_[position] = Piece::Same;
            return;
        }
        state_[position] = Piece::Other;
        Other& other = others_[position];
        other.hash = HashBytes(piece.data(), piece.size());
        other.piece = keepPieces_ ? Keep(piece, other.hash) : nullptr;
    }

    // The classes of two or more positions, each in order, the classes by their first position.
    MemberSets Classes()
    {
        MemberSets classes;
        classes.Reserve(state_.size());
        std::vector<std::uint32_t> byHash;  // the others' positions
        for (std::size_t p = 0; p < state_.size(); ++p) {
            if (state_[p] == Piece::Same)
                classes.Push(static_cast<std::uint32_t>(p));
            else if (state_[p] == Piece::Other)
                byHash.push_back(static_cast<std::uint32_t>(p));
        }
        classes.EndSet();
        // Others by hash; equal hashes nearly always mean equal pieces, the bytes decide.
        std::ranges::sort(byHash, {}, [&](std::uint32_t p) { return std::pair(others_[p].hash, p); });
        std::size_t twinned = 0;
        for (std::size_t from = 0; from < byHash.size();) {
            std::size_t to = from + 1;
            while (to < byHash.size() && others_[byHash[to]].hash == others_[byHash[from]].hash)
                ++to;
            if (to - from > 1)
                twinned += to - from;
            // Each position not yet in a class leads one of those equal to it that follow.
            for (; from < to; ++from) {
                const std::uint32_t first = byHash[from];
                if (first == kInClass)
                    continue;
                classes.Push(first);
                for (std::size_t next = from + 1; next < to; ++next) {
                    if (byHash[next] != kInClass && Equal(first, byHash[next])) {
                        classes.Push(byHash[next]);
                        byHash[next] = kInClass;
                    }
                }
                classes.EndSet();
            }
        }
        pieceBytes_.Judged(static_cast<std::int64_t>(byHash.size()), static_cast<std::int64_t>(twinned));
        classes.Sort();
        return classes;
    }

private:
    enum class Piece : std::uint8_t {
        Unread,  // or its read failed
        Same,    // as the reference
        Other,
    };

    static constexpr std::uint32_t kInClass = 0xFFFFFFFF;  // no position: taken into a class

    struct Other {
        std::uint64_t hash = 0;
        const std::byte* piece = nullptr;  // none: past the budget, read again to compare
    };

    // A copy of the piece in the round's blocks, or null when the budget has no room. Few
    // large blocks instead of a copy each keep the heap from fraying. A piece equal to one
    // kept already shares its copy: where small files come in sets of four, three of every
    // four pieces would be copied again, some ten thousand at once in a round of each worker.
    const std::byte* Keep(std::span<const std::byte> piece, std::uint64_t hash)
    {
        const std::lock_guard lock(keptMutex_);
        if (keptByHash_.empty())
            keptByHash_.assign(std::bit_ceil(state_.size() + state_.size() / 2 + 1), nullptr);
        const std::size_t mask = keptByHash_.size() - 1;
        std::size_t slot = hash & mask;
        for (; keptByHash_[slot]; slot = (slot + 1) & mask) {
            if (std::memcmp(keptByHash_[slot], piece.data(), piece.size()) == 0)
                return keptByHash_[slot];
        }
        if (blocks_.empty() || blockSize_ - blockUsed_ < piece.size()) {
            const std::size_t block = std::max(kKeptBlock, piece.size());
            if (!pieceBytes_.Take(static_cast<std::int64_t>(block)))
                return nullptr;
            kept_ += static_cast<std::int64_t>(block);
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block));
            blockSize_ = block;
            blockUsed_ = 0;
        }
        std::byte* copy = blocks_.back().get() + blockUsed_;
        std::ranges::copy(piece, copy);
        blockUsed_ += piece.size();
        keptByHash_[slot] = copy;
        return copy;
    }

    // Whether the other pieces of two positions are equal, reading again what was not kept.
    // The first position stays while those after it are compared with it: it is read once.
    bool Equal(std::size_t first, std::size_t second)
    {
        const std::byte* pieces[2] = {others_[first].piece, others_[second].piece};
        if (!pieces[0]) {
            const std::span<std::byte> again = rereads_[0].Get(reference_.size());
            if (rereadFirst_ != first && !reread_(first, again))
                return false;
            rereadFirst_ = first;
            pieces[0] = again.data();
        }
        if (!pieces[1]) {
            const std::span<std::byte> again = rereads_[1].Get(reference_.size());
            if (!reread_(second, again))
                return false;
            pieces[1] = again.data();
        }
        return std::memcmp(pieces[0], pieces[1], reference_.size()) == 0;
    }

    const std::span<std::byte> reference_;
    PieceBudget& pieceBytes_;
    const bool keepPieces_;  // decided once a round: the budget's judgement is shared by all workers
    const Reread reread_;
    bool hasReference_ = false;
    std::vector<Piece> state_;
    std::vector<Other> others_;
    Buffer rereads_[2];
    std::size_t rereadFirst_ = static_cast<std::size_t>(-1);  // whose piece rereads_[0] holds
    static constexpr std::size_t kKeptBlock = 64 << 10;
    std::mutex keptMutex_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    // The kept pieces by their hash, open addressed: room for every position and half as
    // many again, so that a slot is found after a few steps.
    std::vector<const std::byte*> keptByHash_;
    std::size_t blockSize_ = 0;
    std::size_t blockUsed_ = 0;
    std::int64_t kept_ = 0;
};

// A class of members that agree in every byte read so far, and how far that is.
struct PendingClass {
    std::vector<std::uint32_t> members;
    std::int64_t covered = 0;  // bytes read, counted in reading order (head, tail, middle)
};

// The comparison of one size group.
class GroupRun {
public:
    GroupRun(GroupComparer::Services& services, std::span<const std::uint32_t> records, std::int64_t size,
             const GroupComparer::FirstRead& firstRead)
        : services_(services), records_(records), size_(size), firstRead_(firstRead),
          states_(records.size(), FileState::Unopened), files_(records.size())
    {
        for (const std::uint32_t record : records) {
            DiskPace* pace = PaceOfRecord(record);
            if (std::ranges::find(groupPaces_, pace) == groupPaces_.end())
                groupPaces_.push_back(pace);
        }
        // Nearly every group lies on one device: only the others note each member's pace.
        if (groupPaces_.size() > 1) {
            paces_.reserve(records.size());
            for (const std::uint32_t record : records)
                paces_.push_back(PaceOfRecord(record));
        }
        outcome_.members.assign(records.size(), MemberOutcome::Unmatched);
        outcome_.times.assign(records.size(), {});
        head_ = FirstPieceLength(size_);
        const std::int64_t perWorker =
            kReadBuffersBytes / (2 * services_.pool.Threads()) / kEdgeBlock * kEdgeBlock;
        maxRead_ = std::clamp(perWorker, kMinRead, kMaxRead);
        tailStart_ = std::max(head_, size_ - kEdgeBlock);
    }

    GroupOutcome Run()
    {
        PendingClass all;
        all.members.reserve(records_.size());
        MarkOtherPaths();
        for (std::uint32_t i = 0; i < records_.size(); ++i) {
            if (outcome_.members[i] != MemberOutcome::OtherPath)
                all.members.push_back(i);
        }
        if (AnyOneReadAtATime())
            InDiskOrder(all.members);
        std::vector<PendingClass> work;
        work.push_back(std::move(all));
        ProcessClasses(std::move(work), 0);
        for (std::uint32_t i = 0; i < records_.size(); ++i)
            Release(i);
        outcome_.sets.Sort();
        for (std::size_t set = 0; set < outcome_.sets.Count(); ++set) {
            for (const std::uint32_t member : outcome_.sets[set])
                outcome_.members[member] = MemberOutcome::Duplicate;
        }
        outcome_.complete = !stopped_.load();
        return std::move(outcome_);
    }

private:
    // Another path of a file already in the group (a hard link, a bind mount, a root given
    // twice) is not its duplicate: deleting one would delete the other's data. Members are
    // sorted by where they live, so that the group needs no set of identities.
    void MarkOtherPaths()
    {
        struct Place {
            std::uint64_t device;
            std::uint64_t inode;
            std::uint32_t member;
            auto operator<=>(const Place&) const = default;
        };
        std::vector<Place> places(records_.size());
        for (std::uint32_t i = 0; i < records_.size(); ++i)
            places[i] = {services_.store.Device(records_[i]), services_.store.File(records_[i]).inode, i};
        std::ranges::sort(places);
        for (std::size_t i = 1; i < places.size(); ++i) {
            if (places[i].device == places[i - 1].device && places[i].inode == places[i - 1].inode)
                outcome_.members[places[i].member] = MemberOutcome::OtherPath;
        }
    }

    DiskPace* PaceOfRecord(std::uint32_t record) const
    {
        return services_.paces.at(services_.store.Device(record)).get();
    }

    // A device of the group takes one read at a time now.
    bool AnyOneReadAtATime() const
    {
        return std::ranges::any_of(groupPaces_, [](const DiskPace* pace) { return pace->OneReadAtATime(); });
    }

    // Sorts members by where their data starts on the disk, or by inode where the file
    // system does not tell for all of them: inodes lie near their data. Asking costs an
    // open, worth it only once the disk, not its cache, serves the reads.
    void InDiskOrder(std::vector<std::uint32_t>& members) const
    {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> places;
        bool byOffset =
            std::ranges::all_of(groupPaces_, [](const DiskPace* pace) { return pace->MostlyMissesCache(); });
        for (const std::uint32_t member : members) {
            const std::optional<std::uint64_t> offset =
                byOffset ? services_.platform.DiskOffset(services_.store.Path(records_[member]))
                         : std::nullopt;
            byOffset = byOffset && offset.has_value();
            places.emplace_back(offset.value_or(0), member);
        }
        if (!byOffset) {
            for (auto& [place, member] : places)
                place = services_.store.File(records_[member]).inode;
        }
        std::ranges::sort(places);
        std::ranges::transform(places, members.begin(), [](const auto& place) { return place.second; });
    }

    // The next piece to read for a class that has covered `covered` bytes: the first
    // block, then the last block (files that differ only at their end split cheaply),
    // then the middle front to back.
    std::pair<std::int64_t, std::int64_t> NextPiece(std::int64_t covered) const
    {
        const std::int64_t step = OneFileAtATime() ? kRotationalRead : maxRead_;
        const std::int64_t tailLength = size_ - tailStart_;
        if (covered < head_)
            return {covered, std::min(step, head_ - covered)};
        if (covered < head_ + tailLength)
            return {tailStart_ + covered - head_, std::min(step, head_ + tailLength - covered)};
        const std::int64_t middle = covered - head_ - tailLength;
        return {head_ + middle, std::min(step, tailStart_ - head_ - middle)};
    }

    // The group misses the cache of a disk that serves one read at a time best.
    bool OneFileAtATime() const { return onDisk_.load() && AnyOneReadAtATime(); }

    bool Parallel(std::int64_t bytes) const { return !OneFileAtATime() && bytes >= kParallelBytes; }

    void ProcessClasses(std::vector<PendingClass> work, int depth)
    {
        while (!work.empty() && !stopped_.load()) {
            if (work.size() > 1 && depth < kMaxParallelDepth) {
                std::int64_t bytes = 0;
                for (const PendingClass& pending : work)
                    bytes += static_cast<std::int64_t>(pending.members.size()) * (size_ - pending.covered);
                if (Parallel(bytes)) {
                    services_.pool.ParallelFor(work.size(), [&](std::size_t i) {
                        std::vector<PendingClass> one;
                        one.push_back(std::move(work[i]));
                        ProcessClasses(std::move(one), depth + 1);
                    });
                    return;
                }
            }
            PendingClass pending = std::move(work.back());
            work.pop_back();
            std::vector<PendingClass> split = ProcessClass(std::move(pending));
            for (auto it = split.rbegin(); it != split.rend(); ++it)
                work.push_back(std::move(*it));
        }
    }

    // Reads round after round until the class splits or ends; returns the classes of two
    // or more members that go on.
    std::vector<PendingClass> ProcessClass(PendingClass pending)
    {
        const bool startedOneFileAtATime = OneFileAtATime();
        Buffer reference;
        for (;;) {
            const std::size_t count = pending.members.size();
            const auto [offset, length] = NextPiece(pending.covered);
            Round round(count, reference.Get(static_cast<std::size_t>(length)), services_.pieceBytes,
                        [&](std::size_t p, std::span<std::byte> buffer) {
                            return NoteUnread(pending.members[p],
                                              ReadMember(pending.members[p], offset, buffer)) == ReadResult::Ok;
                        });
            ReadRound(pending.members, offset, round);
            if (stopped_.load())
                return {};
            pending.covered += length;
            std::vector<PendingClass> goOn = Split(pending, round.Classes());
            // Nothing split off: same reference, next round; unless the disk's pace changed,
            // and with it how the classes are best shared out.
            if (goOn.size() == 1 && goOn.front().members.size() == count &&
                OneFileAtATime() == startedOneFileAtATime) {
                pending = std::move(goOn.front());
                continue;
            }
            return goOn;
        }
    }

    // Reads the piece at `offset` of every member of a class into its round: the first
    // member that reads it gives the reference, the others follow, on several threads where
    // that pays.
    void ReadRound(std::span<const std::uint32_t> members, std::int64_t offset, Round& round)
    {
        const std::size_t count = members.size();
        std::vector<ReadResult> results(count, ReadResult::Ok);
        std::size_t next = 0;
        for (; next < count && !round.HasReference() && !stopped_.load(); ++next) {
            results[next] = NoteStop(ReadMember(members[next], offset, round.Reference()));
            if (results[next] == ReadResult::Ok)
                round.TakeReference(next);
        }
        const auto length = static_cast<std::int64_t>(round.Reference().size());
        if (Parallel(static_cast<std::int64_t>(count - next) * length)) {
            services_.pool.ParallelFor(count - next, [&](std::size_t i) {
                results[next + i] = ReadIntoRound(members, next + i, offset, round);
            });
        } else {
            for (std::size_t p = next; p < count && !stopped_.load(); ++p)
                results[p] = ReadIntoRound(members, p, offset, round);
        }
        RetryWithoutDescriptors(members, offset, round, results);
        for (std::size_t p = 0; p < count; ++p)
            NoteUnread(members[p], results[p]);
    }

    // A member whose read failed, or found no descriptor in the end, drops out of its class
    // without being known to differ: it is no file without a copy.
    ReadResult NoteUnread(std::uint32_t member, ReadResult result)
    {
        if ((result == ReadResult::Failed || result == ReadResult::NoDescriptors) &&
            outcome_.members[member] == MemberOutcome::Unmatched)
            outcome_.members[member] = MemberOutcome::Unread;
        return result;
    }

    // Reads the piece of the member at position `p` of the class and sorts it into the round.
    ReadResult ReadIntoRound(std::span<const std::uint32_t> members, std::size_t p, std::int64_t offset,
                             Round& round)
    {
        const std::span<std::byte> piece = Scratch(round.Reference().size());
        const ReadResult result = NoteStop(ReadMember(members[p], offset, piece));
        if (result == ReadResult::Ok)
            round.Sort(p, piece);
        return result;
    }

    // A read that found the scan stopped stops the whole group.
    ReadResult NoteStop(ReadResult result)
    {
        if (result == ReadResult::Stopped)
            stopped_.store(true);
        return result;
    }

    // Out of descriptors, the class gives back those it holds and reads the members that
    // found none one at a time, each opened for its read only. Where someone else keeps the
    // descriptors, those members stay unread, without being called unopenable for it.
    void RetryWithoutDescriptors(std::span<const std::uint32_t> members, std::int64_t offset, Round& round,
                                 std::vector<ReadResult>& results)
    {
        if (std::ranges::find(results, ReadResult::NoDescriptors) == results.end())
            return;
        noHolding_.store(true);
        for (const std::uint32_t member : members)
            Release(member);
        for (int attempt = 0; attempt < kDescriptorRetries && !stopped_.load(); ++attempt) {
            bool again = false;
            for (std::size_t p = 0; p < results.size() && !stopped_.load(); ++p) {
                if (results[p] == ReadResult::NoDescriptors) {
                    results[p] = ReadIntoRound(members, p, offset, round);
                    again = again || results[p] == ReadResult::NoDescriptors;
                }
            }
            if (!again)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Takes in the classes a round found: read to their end, they are sets of the outcome,
    // else they go on and are returned. A member in none of them is done with.
    std::vector<PendingClass> Split(const PendingClass& pending, const MemberSets& classes)
    {
        const bool done = pending.covered >= size_;
        std::vector<bool> goesOn(pending.members.size(), false);
        std::vector<PendingClass> goOn;
        for (std::size_t c = 0; c < classes.Count(); ++c) {
            const std::span<const std::uint32_t> positions = classes[c];
            if (done) {
                const std::lock_guard lock(setsMutex_);
                for (const std::uint32_t p : positions)
                    outcome_.sets.Push(pending.members[p]);
                outcome_.sets.EndSet();
                continue;
            }
            PendingClass& next = goOn.emplace_back(PendingClass{{}, pending.covered});
            next.members.reserve(positions.size());
            for (const std::uint32_t p : positions) {
                next.members.push_back(pending.members[p]);
                goesOn[p] = true;
            }
        }
        for (std::size_t p = 0; p < pending.members.size(); ++p) {
            if (!goesOn[p])
                Release(pending.members[p]);
        }
        return goOn;
    }

    ReadResult ReadMember(std::uint32_t member, std::int64_t offset, std::span<std::byte> buffer)
    {
        if (!services_.control.Proceed())
            return ReadResult::Stopped;
        FileState& state = states_[member];
        platform::FileHandle& file = files_[member];
        if (state == FileState::Unopened && firstRead_)
            firstRead_(member);
        if (state != FileState::Held) {
            const platform::OpenStatus status = Open(member);
            if (status == platform::OpenStatus::NoDescriptors)
                return ReadResult::NoDescriptors;
            if (status != platform::OpenStatus::Opened)
                return ReadResult::Failed;
            // A file read in one piece needs its descriptor no longer.
            const bool more = offset + static_cast<std::int64_t>(buffer.size()) < size_;
            if (state == FileState::Unopened && more && size_ > head_ && !noHolding_.load() &&
                services_.descriptors.Take())
                state = FileState::Held;
            else
                state = FileState::Deferred;
        }
        const bool read = Read(member, offset, buffer) == static_cast<std::int64_t>(buffer.size());
        if (state == FileState::Deferred)
            file.Close();
        return read ? ReadResult::Ok : ReadResult::Failed;
    }

    std::int64_t Read(std::uint32_t member, std::int64_t offset, std::span<std::byte> buffer)
    {
        DiskPace* pace = paces_.empty() ? groupPaces_.front() : paces_[member];
        const DiskPace::Read read = pace->ReadAt(files_[member], offset, buffer);
        if (!onDisk_.load()) {
            // Pages the cache lost here and there do not make the group a disk reader; a
            // group that mostly misses the cache is one, judged once every member was read
            // or after a few reads.
            const int reads = reads_.fetch_add(1) + 1;
            const int misses = (read.fromDisk ? misses_.fetch_add(1) + 1 : misses_.load());
            const int judging = std::min<int>(kReadsBeforeJudging, static_cast<int>(records_.size()));
            if (reads >= judging && misses * 2 > reads)
                onDisk_.store(true);
        }
        return read.count;
    }

    platform::OpenStatus Open(std::uint32_t member)
    {
        platform::OpenResult opened =
            OpenWalkedFile(services_.platform, services_.store, records_[member], size_);
        outcome_.times[member] = opened.times;
        // A file that vanished or changed since the walk is neither unopenable nor anyone's
        // duplicate: it stays a candidate without partner and out of the result.
        if (opened.status == platform::OpenStatus::Opened)
            files_[member] = std::move(opened.handle);
        else if (opened.status == platform::OpenStatus::Denied)
            outcome_.members[member] = MemberOutcome::Denied;
        else if (opened.status != platform::OpenStatus::NoDescriptors)
            outcome_.members[member] = MemberOutcome::Unread;
        return opened.status;
    }

    // Only the thread that works on a member's class touches the member's descriptor.
    void Release(std::uint32_t member)
    {
        if (states_[member] == FileState::Held) {
            files_[member].Close();
            states_[member] = FileState::Deferred;
            services_.descriptors.Give();
        }
    }

    GroupComparer::Services& services_;
    std::span<const std::uint32_t> records_;
    const std::int64_t size_;
    const GroupComparer::FirstRead& firstRead_;
    std::int64_t head_ = 0;
    std::int64_t tailStart_ = 0;
    std::int64_t maxRead_ = kMaxRead;
    std::vector<FileState> states_;
    std::vector<platform::FileHandle> files_;
    std::vector<DiskPace*> paces_;       // by member, where the members lie on several devices
    std::vector<DiskPace*> groupPaces_;  // of the devices the members lie on
    GroupOutcome outcome_;
    std::mutex setsMutex_;
    std::atomic<bool> noHolding_{false};
    std::atomic<int> reads_{0};
    std::atomic<int> misses_{0};
    std::atomic<bool> onDisk_{false};  // the group's reads keep missing the cache
    std::atomic<bool> stopped_{false};
};

}  // namespace

std::int64_t FirstPieceLength(std::int64_t size)
{
    // Small files are read whole at once: a second read would cost more than it saves.
    return size <= 2 * kEdgeBlock ? size : kEdgeBlock;
}

platform::OpenResult OpenWalkedFile(platform::Platform& platform, const WalkStore& store, std::uint32_t file,
                                    std::int64_t expectedSize)
{
    thread_local std::string below;
    if (const platform::FileHandle* folder = store.OpenFolderAbove(file, below))
        return platform.OpenForCompareBelow(*folder, below, expectedSize);
    return platform.OpenForCompare(store.Path(file), expectedSize);
}

GroupComparer::GroupComparer(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                             const WalkStore& store, SharedBudget& descriptors, PieceBudget& pieceBytes,
                             const Paces& paces)
    : services_{platform, pool, control, store, descriptors, pieceBytes, paces}
{
}

GroupComparer::Paces GroupComparer::PacesFor(platform::Platform& platform, const WalkStore& store,
                                             std::span<const std::uint32_t> files)
{
    Paces paces;
    for (const std::uint32_t file : files) {
        const std::uint64_t device = store.Device(file);
        if (!paces.contains(device))
            paces.emplace(device, std::make_unique<DiskPace>(platform, platform.IsRotational(device)));
    }
    return paces;
}

GroupOutcome GroupComparer::Compare(std::span<const std::uint32_t> members, std::int64_t size,
                                    const FirstRead& firstRead)
{
    GroupRun run(services_, members, size, firstRead);
    return run.Run();
}

}  // namespace zwirnel
