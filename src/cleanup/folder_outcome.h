#pragma once

#include "platform/platform.h"
#include "scan/result_tree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zwirnel::cleanup {

// How removing a folder entry's folder ended, as far as the user is told.
enum class FolderOutcomeKind : std::uint8_t {
    Removed,          // the folder is gone: deleted, or in the trash
    NotFullyRemoved,  // its listed files went, but what `stayed` names is still there, with its folders
    FilesChanged,     // a file in it is not as the scan recorded it, or one was added as it went; nothing
                      // changed
    NoKeptFolder,     // no other folder of its set is complete and unchanged; nothing changed
    ContentDiffers,   // a result file's entry: a file's bytes are not its counterpart's; nothing changed
    Protected,        // it lies in a protected folder or holds one; nothing changed
    Failed,           // refused by the system, for `reason`; nothing changed
};

struct FolderOutcome {
    FolderOutcomeKind kind = FolderOutcomeKind::Failed;
    // Failed: what the platform said (NoTrash where the volume has no trash).
    platform::ChangeOutcome reason = platform::ChangeOutcome::Failed;
    // NotFullyRemoved: the full paths of what stayed, for the list of failures: what the scan
    // did not see, and the listed files that could not go.
    std::vector<std::string> stayed;
};

}  // namespace zwirnel::cleanup
