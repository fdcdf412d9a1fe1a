// The commands that change files: each checks the file through its open folder, changes it
// only in steps that can be undone, looks again at what the step moved, and asks once more
// before the last step.
#include "platform/posix/entry_in_folder.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/trash_can.h"

#include <stdio.h>
#include <unistd.h>

namespace zwirnel::platform::posix {

namespace {

// The identity at the entry's name, while that is still the recorded file put back there.
std::optional<FileIdentity> PutBackIdentity(const EntryInFolder& entry, const RecordedFile& file)
{
    const std::optional<EntryFacts> facts = entry.Facts();
    if (!facts || !IsRecordedFile(*facts, file.identity, file.size, TimesCompared::AllButChange))
        return std::nullopt;
    return facts->identity;
}

// Ends a deletion that does not go ahead: the file moved aside returns to its name, or stays
// under the private name when another file has taken its name meanwhile.
ChangeResult ReturnFromAside(const EntryInFolder& entry, const std::string& aside, const RecordedFile& file,
                             ChangeOutcome outcome)
{
    if (!PutBack(entry, aside))
        return ChangeOutcome::Failed;
    if (outcome == ChangeOutcome::NotRecorded)
        return outcome;  // another file, which was only put back
    return {outcome, PutBackIdentity(entry, file)};
}

// Ends a link that does not go ahead, while the entry's name still holds the kept file: the
// exchange is made again, and the link that comes back under the private name goes. Where
// another program saved a file under the name since, both stay as they are.
ChangeResult ExchangeBack(const EntryInFolder& entry, const std::string& temporary, const RecordedFile& file,
                          const RecordedFile& kept, ChangeOutcome outcome)
{
    const int folder = entry.Fd();
    if (!StillRecorded(entry, kept, TimesCompared::AllButChange) ||
        ::renameat2(folder, temporary.c_str(), folder, entry.name.c_str(), RENAME_EXCHANGE) != 0)
        return ChangeOutcome::Failed;
    if (StillRecordedAs(entry, temporary, kept, TimesCompared::AllButChange))
        ::unlinkat(folder, temporary.c_str(), 0);
    if (outcome == ChangeOutcome::NotRecorded)
        return outcome;
    return {outcome, PutBackIdentity(entry, file)};
}

}  // namespace

bool PosixPlatform::IsUnchangedFile(const RecordedFile& file)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    return entry && StillRecorded(*entry, file);
}

ChangeResult PosixPlatform::DeleteUnchangedFile(const RecordedFile& file, const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry)
        return ChangeOutcome::NotRecorded;
    leftovers_.Once(entry->Fd());
    if (!StillRecorded(*entry, file))
        return ChangeOutcome::NotRecorded;
    // Moved aside, the name can no longer be swapped under the deletion: what goes is what
    // carries the private name, checked once more there.
    const std::optional<std::string> aside = MoveAside(*entry);
    if (!aside)
        return ChangeOutcome::Failed;
    // The rename moved the change time.
    if (!StillRecordedAs(*entry, *aside, file, TimesCompared::AllButChange))
        return ReturnFromAside(*entry, *aside, file, ChangeOutcome::NotRecorded);
    if (confirm && !confirm())
        return ReturnFromAside(*entry, *aside, file, ChangeOutcome::Refused);
    if (::unlinkat(entry->Fd(), aside->c_str(), 0) != 0)
        return ReturnFromAside(*entry, *aside, file, ChangeOutcome::Failed);
    return ChangeOutcome::Done;
}

ChangeResult PosixPlatform::MoveUnchangedFileToTrash(const RecordedFile& file, const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry || !StillRecorded(*entry, file))
        return ChangeOutcome::NotRecorded;
    // What reached the trash is checked there, as a deletion checks what it moved aside.
    bool another = false;
    const TrashOutcome outcome =
        MoveToTrash(entry->Fd(), entry->name, file.path, [&](int filesFolder, const std::string& trashedName) {
            const std::optional<EntryFacts> facts = FactsAt(filesFolder, trashedName.c_str());
            another = !facts || !IsRecordedFile(*facts, file.identity, file.size, TimesCompared::AllButChange);
            return !another && (!confirm || confirm());
        });
    switch (outcome) {
    case TrashOutcome::Moved:
        return ChangeOutcome::Done;
    case TrashOutcome::NoTrash:
        return ChangeOutcome::NoTrash;
    case TrashOutcome::Refused:
        if (another)
            return ChangeOutcome::NotRecorded;
        return {ChangeOutcome::Refused, PutBackIdentity(*entry, file)};
    case TrashOutcome::Failed:
        break;
    }
    return ChangeOutcome::Failed;
}

ChangeResult PosixPlatform::ReplaceByHardLink(const RecordedFile& file, const RecordedFile& kept,
                                              const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    const std::optional<EntryInFolder> target = OpenEntry(kept);
    if (!entry || !target)
        return ChangeOutcome::NotRecorded;
    leftovers_.Once(entry->Fd());
    const std::optional<EntryFacts> fileFacts = entry->Facts();
    const std::optional<EntryFacts> keptFacts = target->Facts();
    if (!fileFacts || !keptFacts ||
        !IsRecordedFile(*fileFacts, file.identity, file.size, TimesCompared::All) ||
        !IsRecordedFile(*keptFacts, kept.identity, kept.size, TimesCompared::All))
        return ChangeOutcome::NotRecorded;
    if (fileFacts->identity.SameFile(keptFacts->identity))
        return ChangeOutcome::AlreadyLinked;
    // A link cannot cross devices; copying instead would not save the space.
    if (fileFacts->identity.device != keptFacts->identity.device)
        return ChangeOutcome::OtherDevice;
    // The link would hand the file's name to the kept copy's owner and rights.
    if (!fileFacts->SameOwnerAndMode(*keptFacts))
        return ChangeOutcome::OwnerDiffers;

    const int folder = entry->Fd();
    const std::optional<std::string> temporary = LinkBeside(*target, *entry);
    if (!temporary)
        return ChangeOutcome::Failed;
    // The kept copy's name may have been swapped before the link; the link moved its change time.
    if (!StillRecordedAs(*entry, *temporary, kept, TimesCompared::AllButChange)) {
        ::unlinkat(folder, temporary->c_str(), 0);
        return ChangeOutcome::NotRecorded;
    }
    // One step puts the link in the file's place and the file under the private name, so the
    // name never stands empty and a file saved under it before the step comes out, not lost.
    if (::renameat2(folder, temporary->c_str(), folder, entry->name.c_str(), RENAME_EXCHANGE) != 0) {
        ::unlinkat(folder, temporary->c_str(), 0);
        return ChangeOutcome::Failed;
    }
    const auto exchanged = [&] {
        return StillRecordedAs(*entry, *temporary, file, TimesCompared::AllButChange) &&
               StillRecorded(*entry, kept, TimesCompared::AllButChange);
    };
    if (!exchanged())
        return ExchangeBack(*entry, *temporary, file, kept, ChangeOutcome::NotRecorded);
    if (confirm && !confirm())
        return ExchangeBack(*entry, *temporary, file, kept, ChangeOutcome::Refused);
    // Asking may have taken a while: a file saved under the name meanwhile is kept.
    if (!exchanged() || ::unlinkat(folder, temporary->c_str(), 0) != 0)
        return ExchangeBack(*entry, *temporary, file, kept, ChangeOutcome::Failed);
    const std::optional<EntryFacts> linked = entry->Facts();
    return {ChangeOutcome::Done, linked ? std::optional(linked->identity) : std::nullopt};
}

}  // namespace zwirnel::platform::posix
