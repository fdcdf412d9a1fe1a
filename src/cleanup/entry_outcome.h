#pragma once

#include <cstdint>

namespace zwirnel::cleanup {

// How a command that changes files ended for one entry, as far as the user is told.
enum class EntryOutcome : std::uint8_t {
    Done,            // removed, or replaced by the link; moved to another volume
    Moved,           // moved within its volume: its space stays taken
    TargetTaken,     // the move: an entry has the target's name already; nothing changed
    AlreadyLinked,   // the link: the entry is its kept copy's file already; nothing changed
    Failed,          // left as it is: changed, protected, without a kept copy, or refused by the system
    OwnerDiffers,    // the link: owner, group or mode differ from the kept copy's; nothing changed
    ContentDiffers,  // a result file's entry whose bytes are not its kept copy's; nothing changed
};

}  // namespace zwirnel::cleanup
