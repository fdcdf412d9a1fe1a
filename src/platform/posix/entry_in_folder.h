#pragma once

#include "platform/file_handle.h"
#include "platform/platform.h"
#include "platform/posix/entry_facts.h"

#include <optional>
#include <string>

// A file named below its open folder, and the steps the commands that change files make
// through that folder's descriptor: a check and the change after it cannot be sent to another
// file by a folder renamed or swapped in between.
namespace zwirnel::platform::posix {

struct EntryInFolder {
    FileHandle folder;
    std::string name;

    int Fd() const { return static_cast<int>(folder.Get()); }
    std::optional<EntryFacts> Facts() const { return FactsAt(Fd(), name.c_str()); }
    // What carries the name `other` in the entry's folder: a private name of the entry's.
    std::optional<EntryFacts> FactsAs(const std::string& other) const { return FactsAt(Fd(), other.c_str()); }
};

// The recorded file's folder opened, without following any symbolic link on the way where
// the file asks for that; nothing when it cannot be opened.
std::optional<EntryInFolder> OpenEntry(const RecordedFile& file);

// True when the entry is still the regular file the walk recorded (see IsRecordedFile).
bool StillRecorded(const EntryInFolder& entry, const RecordedFile& file,
                   TimesCompared compared = TimesCompared::All);
// The same for the entry's private name `other` in its folder.
bool StillRecordedAs(const EntryInFolder& entry, const std::string& other, const RecordedFile& file,
                     TimesCompared compared);

// Renames the entry to a new private name in its folder, replacing nothing; the name.
std::optional<std::string> MoveAside(const EntryInFolder& entry);
// Renames `aside` back to the entry's name, only while no other file has taken that name.
bool PutBack(const EntryInFolder& entry, const std::string& aside);

// A second name of `file` under a new private name in the folder of `beside`; the name.
std::optional<std::string> LinkBeside(const EntryInFolder& file, const EntryInFolder& beside);

}  // namespace zwirnel::platform::posix
