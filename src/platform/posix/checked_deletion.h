#pragma once

#include "platform/platform.h"
#include "platform/posix/entry_in_folder.h"

#include <optional>

// The deletion's steps through a folder already open, for the commands that end in one.
namespace zwirnel::platform::posix {

// Deletes the entry as PosixPlatform::DeleteUnchangedFile does, through its open folder.
ChangeResult DeleteFromFolder(const EntryInFolder& entry, const RecordedFile& file,
                              const ConfirmChange& confirm);

// The identity at the entry's name, while that is still the recorded file put back there.
std::optional<FileIdentity> PutBackIdentity(const EntryInFolder& entry, const RecordedFile& file);

}  // namespace zwirnel::platform::posix
