// The commands that change files: each checks the file through its open folder, changes it
// only in steps that can be undone, looks again at what the step moved, and asks once more
// before the last step.
#include "platform/link_in_place.h"
#include "platform/posix/checked_deletion.h"
#include "platform/posix/entry_in_folder.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/trash_can.h"

#include <stdio.h>
#include <unistd.h>

#include <string>

namespace zwirnel::platform::posix {

namespace {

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

// The link on Linux: made under a private name beside the copy, it changes places with the copy
// in one exchange, so that a file saved under the copy's name before that step comes out, not
// lost.
class LinkByExchange final : public LinkSteps {
public:
    LinkByExchange(const EntryInFolder& copy, const RecordedFile& recordedCopy, const EntryInFolder& kept,
                   const RecordedFile& recordedKept)
        : copy_(copy), recordedCopy_(recordedCopy), kept_(kept), recordedKept_(recordedKept)
    {
    }

    bool BothRecorded() override
    {
        copyFacts_ = copy_.Facts();
        keptFacts_ = kept_.Facts();
        return copyFacts_ && keptFacts_ &&
               IsRecordedFile(*copyFacts_, recordedCopy_.identity, recordedCopy_.size, TimesCompared::All) &&
               IsRecordedFile(*keptFacts_, recordedKept_.identity, recordedKept_.size, TimesCompared::All);
    }

    bool SameOwnerAndRights() override { return copyFacts_->SameOwnerAndMode(*keptFacts_); }

    ChangeOutcome MakeLink() override
    {
        temporary_ = LinkBeside(kept_, copy_);
        if (!temporary_)
            return ChangeOutcome::Failed;
        // The kept copy's name may have been swapped before the link; the link moved its change time.
        if (!StillRecordedAs(copy_, *temporary_, recordedKept_, TimesCompared::AllButChange)) {
            RemoveTemporary();
            return ChangeOutcome::NotRecorded;
        }
        return ChangeOutcome::Done;
    }

    ChangeResult SwapIn() override
    {
        if (Exchange())
            return ChangeOutcome::Done;
        RemoveTemporary();
        return ChangeOutcome::Failed;
    }

    bool Swapped() override
    {
        return StillRecordedAs(copy_, *temporary_, recordedCopy_, TimesCompared::AllButChange) &&
               StillRecorded(copy_, recordedKept_, TimesCompared::AllButChange);
    }

    // The private name goes by name, and asking may have taken a while: a file saved under the
    // copy's name meanwhile, or a kept file changed, keeps the copy.
    bool Finish() override { return Swapped() && RemoveTemporary(); }

    // Only while the copy's name still holds the kept file: the exchange is made again, and the
    // link that comes back under the private name goes. Where another program saved a file under
    // the name since, both stay as they are.
    ChangeResult Undo(ChangeOutcome outcome) override
    {
        if (!StillRecorded(copy_, recordedKept_, TimesCompared::AllButChange) || !Exchange())
            return ChangeOutcome::Failed;
        if (StillRecordedAs(copy_, *temporary_, recordedKept_, TimesCompared::AllButChange))
            RemoveTemporary();
        if (outcome == ChangeOutcome::NotRecorded)
            return outcome;
        return {outcome, PutBackIdentity(copy_, recordedCopy_)};
    }

    std::optional<FileIdentity> Linked() override
    {
        const std::optional<EntryFacts> linked = copy_.Facts();
        return linked ? std::optional(linked->identity) : std::nullopt;
    }

private:
    bool Exchange() const
    {
        const int folder = copy_.Fd();
        return ::renameat2(folder, temporary_->c_str(), folder, copy_.name.c_str(), RENAME_EXCHANGE) == 0;
    }

    bool RemoveTemporary() const { return ::unlinkat(copy_.Fd(), temporary_->c_str(), 0) == 0; }

    const EntryInFolder& copy_;
    const RecordedFile& recordedCopy_;
    const EntryInFolder& kept_;
    const RecordedFile& recordedKept_;
    std::optional<EntryFacts> copyFacts_;
    std::optional<EntryFacts> keptFacts_;
    std::optional<std::string> temporary_;
};

// A move to the trash as a change: refused because what reached the trash was `another` file
// than the recorded one, it is a change of a file not recorded.
ChangeOutcome ChangeOf(TrashOutcome outcome, bool another)
{
    switch (outcome) {
    case TrashOutcome::Moved:
        return ChangeOutcome::Done;
    case TrashOutcome::NoTrash:
        return ChangeOutcome::NoTrash;
    case TrashOutcome::Refused:
        return another ? ChangeOutcome::NotRecorded : ChangeOutcome::Refused;
    case TrashOutcome::Failed:
        break;
    }
    return ChangeOutcome::Failed;
}

}  // namespace

std::optional<FileIdentity> PutBackIdentity(const EntryInFolder& entry, const RecordedFile& file)
{
    const std::optional<EntryFacts> facts = entry.Facts();
    if (!facts || !IsRecordedFile(*facts, file.identity, file.size, TimesCompared::AllButChange))
        return std::nullopt;
    return facts->identity;
}

bool PosixPlatform::IsUnchangedFile(const RecordedFile& file)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    return entry && StillRecorded(*entry, file);
}

ChangeResult DeleteFromFolder(const EntryInFolder& entry, const RecordedFile& file, const ConfirmChange& confirm)
{
    if (!StillRecorded(entry, file))
        return ChangeOutcome::NotRecorded;
    // Moved aside, the name can no longer be swapped under the deletion: what goes is what
    // carries the private name, checked once more there.
    const std::optional<std::string> aside = MoveAside(entry);
    if (!aside)
        return ChangeOutcome::Failed;
    // The rename moved the change time.
    if (!StillRecordedAs(entry, *aside, file, TimesCompared::AllButChange))
        return ReturnFromAside(entry, *aside, file, ChangeOutcome::NotRecorded);
    if (confirm && !confirm())
        return ReturnFromAside(entry, *aside, file, ChangeOutcome::Refused);
    if (::unlinkat(entry.Fd(), aside->c_str(), 0) != 0)
        return ReturnFromAside(entry, *aside, file, ChangeOutcome::Failed);
    return ChangeOutcome::Done;
}

ChangeResult PosixPlatform::DeleteUnchangedFile(const RecordedFile& file, const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    if (!entry)
        return ChangeOutcome::NotRecorded;
    leftovers_.Once(entry->Fd());
    return DeleteFromFolder(*entry, file, confirm);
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
    if (outcome == TrashOutcome::Refused && !another)
        return {ChangeOutcome::Refused, PutBackIdentity(*entry, file)};
    return ChangeOf(outcome, another);
}

ChangeResult PosixPlatform::MoveFolderToTrash(const RecordedFolder& folder, const ConfirmFolderChange& confirm)
{
    std::string path = folder.path;
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    const auto isRecorded = [&folder](const std::optional<EntryFacts>& facts) {
        return facts && facts->IsDirectory() && facts->identity.SameFile(folder.identity);
    };
    const std::optional<EntryInFolder> entry = OpenEntry({.path = path, .identity = folder.identity, .size = 0, .withoutLinks = false});
    if (!entry || !isRecorded(entry->Facts()))
        return ChangeOutcome::NotRecorded;
    bool another = false;
    const TrashOutcome outcome =
        MoveToTrash(entry->Fd(), entry->name, path, [&](int filesFolder, const std::string& trashedName) {
            another = !isRecorded(FactsAt(filesFolder, trashedName.c_str()));
            // Through the trash folder's own descriptor: no name on the way can be swapped.
            return !another && (!confirm || confirm("/proc/self/fd/" + std::to_string(filesFolder) + "/" +
                                                    trashedName + "/"));
        });
    return ChangeOf(outcome, another);
}

ChangeResult PosixPlatform::ReplaceByHardLink(const RecordedFile& file, const RecordedFile& kept,
                                              const ConfirmChange& confirm)
{
    const std::optional<EntryInFolder> entry = OpenEntry(file);
    const std::optional<EntryInFolder> target = OpenEntry(kept);
    if (!entry || !target)
        return ChangeOutcome::NotRecorded;
    leftovers_.Once(entry->Fd());
    LinkByExchange steps(*entry, file, *target, kept);
    return LinkInPlace(file, kept, steps, confirm);
}

}  // namespace zwirnel::platform::posix
