#pragma once

#include <cstdint>

namespace zwirnel::cleanup {

// How a command that changes files ended for one entry, as far as the user is told.
enum class EntryOutcome : std::uint8_t {
    Done,            // removed, or replaced by the link or the clone; moved to another volume
    Moved,           // moved within its volume: its space stays taken
    TargetTaken,     // the move: an entry has the target's name already; nothing changed
    AlreadyLinked,   // the link: the entry is its kept copy's file already; nothing changed
    Failed,          // left as it is: changed, protected, without a kept copy, or refused by the system
    OwnerDiffers,    // the link: owner, group or mode differ from the kept copy's; nothing changed
    ContentDiffers,  // a result file's entry, or a clone's file, whose bytes are not its kept copy's
    // The clone, refused by the system for the entry's file; nothing of its content changed.
    ReadOnly,      // a read-only mount
    NoWriteRight,  // neither the owner's nor writable by the user, or immutable
    InUse,         // kept from change while in use: a swap file, a snapshot being sent
    NotShareable,  // the file system shares no blocks of this file (nocow) or with its copy
};

}  // namespace zwirnel::cleanup
