#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The user's trash as file managers on Linux keep it: the home trash below the data home
// for entries on its volume, and a trash at the top folder of any other volume. Every folder
// on the way is opened through the one before it and checked through its own descriptor, so
// no folder or link swapped in by another user can redirect a step.
namespace zwirnel::platform::posix {

enum class TrashOutcome : std::uint8_t {
    Moved,    // the entry sits in the trash, with its info file
    NoTrash,  // the volume has no usable trash; nothing changed
    Refused,  // the confirmation said no; see MoveToTrash
    Failed,   // the system refused a step; the entry is where it was
};

// Asked once the entry sits in the trash's "files" folder (open, `filesFolder`) as
// `trashedName`, so that the caller can check that it moved the entry it meant.
using TrashConfirmation = std::function<bool(int filesFolder, const std::string& trashedName)>;

// Moves the entry `name` of the open folder `folder` into the user's trash; `path` is its
// absolute path, recorded for restoring it. When `confirm` says no, the entry goes back to
// `name` and its info file is removed: Refused. Should another entry have taken `name` in
// the meantime, it stays in the trash with its info file, from where it can be restored.
TrashOutcome MoveToTrash(int folder, const std::string& name, const std::string& path,
                         const TrashConfirmation& confirm);

// The part of MoveToTrash for an entry on a volume other than the home trash's, with the
// volume's top folder given: `top`, `foldersBelowTop` levels above `folder`.
TrashOutcome MoveToVolumeTrash(int folder, const std::string& name, const std::string& path, int top,
                               int foldersBelowTop, const TrashConfirmation& confirm);

}  // namespace zwirnel::platform::posix
