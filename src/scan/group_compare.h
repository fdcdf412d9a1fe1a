#pragma once

#include "platform/platform.h"
#include "scan/disk_pace.h"
#include "scan/member_sets.h"
#include "scan/piece_budget.h"
#include "scan/scan_control.h"
#include "scan/shared_budget.h"
#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace zwirnel {

// The words of the comparison:
// - class: members that agree in every byte read so far; a size group starts as one class.
// - piece: the stretch of bytes every member of a class reads next, at the same offset.
// - round: the reading of one piece by every member of a class, which may split the class.
// - reference: the piece of the first member that read its piece in a round; the other
//   members' pieces are compared with it as they arrive.
// - held: a member's file stays open from one round to the next.
// - deferred: a member's file is opened for each read and closed after it, where no
//   descriptor is to spare or none is needed.

// What the comparison found of one member of a size group.
enum class MemberOutcome : std::uint8_t {
    Unmatched,  // read to its end or to where it differs, and no identical partner
    Denied,     // could not be opened
    Unread,     // vanished or changed since the walk, or a read failed: nothing known of it
    OtherPath,  // another path of a file already in the group: never its duplicate
    Duplicate,  // in one of the group's sets
};

// What the comparison of one size group found, by member index (walk order).
struct GroupOutcome {
    std::vector<MemberOutcome> members;
    // The sets of identical members, each in member order, the sets by their first member.
    MemberSets sets;
    // Times of the members opened or denied, as the opening found them.
    std::vector<platform::FileTimes> times;
    bool complete = false;  // false: stopped before the end, the outcome means nothing
};

// How much of a file of `size` bytes the comparison reads first.
std::int64_t FirstPieceLength(std::int64_t size);

// Opens a file of the walk for comparison, below the nearest folder whose handle is kept
// where there is one, so that the system need not walk the whole path.
platform::OpenResult OpenWalkedFile(platform::Platform& platform, const WalkStore& store, std::uint32_t file,
                                    std::int64_t expectedSize);

// Splits a size group into classes of identical files. Every member is opened once and
// read once, front to back after its first and last block, all members of a class in
// lockstep, so that a class splits at the first piece in which its members differ. A
// round keeps one piece per class: each member's piece is read into a scratch buffer and
// compared with them.
//
// Reads that miss the cache go through the pace of the member's device. Where a device
// serves one read at a time best, a group that misses the cache is read class after class,
// in large pieces, its members in the order of their places on the disk.
class GroupComparer {
public:
    // A device's pace, by FileIdentity::device.
    using Paces = std::unordered_map<std::uint64_t, std::unique_ptr<DiskPace>>;

    // `pieceBytes`: how much the pieces of classes that split off may hold, and whether
    // keeping them pays; a class past it, or where it does not pay, keeps a hash of its piece
    // and reads the piece again to confirm a match. `paces`
    // holds one for every device of the files compared.
    GroupComparer(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                  const WalkStore& store, SharedBudget& descriptors, PieceBudget& pieceBytes,
                  const Paces& paces);

    // Tells `firstRead` the member's position in `members` before each member's first read.
    using FirstRead = std::function<void(std::uint32_t member)>;
    GroupOutcome Compare(std::span<const std::uint32_t> members, std::int64_t size,
                         const FirstRead& firstRead = {});

    // A pace for every device the files lie on, each starting from what the system says.
    static Paces PacesFor(platform::Platform& platform, const WalkStore& store,
                          std::span<const std::uint32_t> files);

    // What the comparison of every group works with.
    struct Services {
        platform::Platform& platform;
        WorkerPool& pool;
        const ScanControl& control;
        const WalkStore& store;
        SharedBudget& descriptors;
        PieceBudget& pieceBytes;
        const Paces& paces;
    };

private:
    Services services_;
};

}  // namespace zwirnel
