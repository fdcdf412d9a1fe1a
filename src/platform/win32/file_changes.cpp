// The commands that change files. Each opens the file's folder once and the file below that
// handle, checks the file through its own handle and changes it through the handles it
// checked, so that nothing that takes a name or a folder's place in between is touched.
#include "platform/link_in_place.h"
#include "platform/win32/entry_place.h"
#include "platform/win32/file_facts.h"
#include "platform/win32/file_rights.h"
#include "platform/win32/name_below.h"
#include "platform/win32/open_below.h"
#include "platform/win32/private_names.h"
#include "platform/win32/recorded_entry.h"
#include "platform/win32/recycle_bin.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/win32_platform.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zwirnel::platform::win32 {

namespace {

// Where the open file is on its volume, as Windows names it ("\dir\file").
std::optional<std::wstring> NameOnVolume(const FileHandle& file)
{
    constexpr DWORD kRoom = sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t);
    const auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(kRoom / sizeof(std::uint64_t) + 1);
    auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.get());
    if (!::GetFileInformationByHandleEx(reinterpret_cast<HANDLE>(file.Get()), FileNameInfo, info, kRoom))
        return std::nullopt;
    return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
}

// The link on Windows, through the handles that were checked: the link under a private name,
// the copy aside through its own handle, the link into the freed name, and at the end the copy
// goes through its handle.
class LinkByHandles final : public LinkSteps {
public:
    LinkByHandles(const Opened& copy, const RecordedFile& recordedCopy, const Opened& kept,
                  const RecordedFile& recordedKept)
        : copy_(copy), recordedCopy_(recordedCopy), kept_(kept), recordedKept_(recordedKept),
          folder_(copy.place.folder), name_(copy.place.name)
    {
    }

    // A read-only copy is never replaced: it counts as changed.
    bool BothRecorded() override { return copy_.facts && !IsReadOnly(*copy_.facts) && kept_.facts; }

    // The path takes the kept file's owner, rights and read-only attribute.
    bool SameOwnerAndRights() override
    {
        return IsReadOnly(*kept_.facts) == IsReadOnly(*copy_.facts) &&
               win32::SameOwnerAndRights(copy_.entry, kept_.entry);
    }

    ChangeOutcome MakeLink() override
    {
        SweepLeftoverNames(folder_);
        const std::optional<std::wstring> linkName =
            GivePrivateName(kept_.entry, folder_, kLinkPrefix, LinkBelow);
        if (!linkName)
            return ChangeOutcome::Failed;
        link_ = OpenFileBelow(folder_, *linkName, DELETE | kLookAt);
        // Another entry under the new name at once: it stays, and so does the link, a second
        // name of the kept file that a later run sweeps away.
        return LeadsToKept(link_) ? ChangeOutcome::Done : ChangeOutcome::Failed;
    }

    ChangeResult SwapIn() override
    {
        if (!GivePrivateName(copy_.entry, folder_, kAsidePrefix, RenameBelow)) {
            DeleteName(link_);
            return ChangeOutcome::Failed;
        }
        if (RenameBelow(link_, folder_, name_) == Naming::Named)
            return ChangeOutcome::Done;
        // Someone took the freed name meanwhile: the link does not go there.
        const bool back = RenameBelow(copy_.entry, folder_, name_) == Naming::Named;
        DeleteName(link_);
        return PutBackResult(ChangeOutcome::Failed, back);
    }

    bool Swapped() override
    {
        const std::optional<HandleFacts> aside = Facts(copy_.entry);
        return aside && Shows(*aside, recordedCopy_, kTimesBesideNames) &&
               LeadsToKept(OpenFileBelow(folder_, name_, kLookAt));
    }

    // Through the checked handle: what goes is the copy, whatever took a name meanwhile.
    bool Finish() override { return DeleteName(copy_.entry); }

    // The link leaves the name for a private one, the copy takes its name again, the link goes.
    ChangeResult Undo(ChangeOutcome outcome) override
    {
        if (!GivePrivateName(link_, folder_, kLinkPrefix, RenameBelow))
            return outcome;  // the name leads to the kept file, the copy waits aside
        const bool back = RenameBelow(copy_.entry, folder_, name_) == Naming::Named;
        DeleteName(link_);
        return PutBackResult(outcome, back);
    }

    std::optional<FileIdentity> Linked() override
    {
        const std::optional<HandleFacts> linked = Facts(link_);
        return linked ? std::optional(linked->identity) : std::nullopt;
    }

private:
    bool LeadsToKept(const FileHandle& entry) const
    {
        const std::optional<HandleFacts> facts = Facts(entry);
        return facts && facts->identity.SameFile(recordedKept_.identity);
    }

    // The copy's renames changed its change time: what is at the name now.
    ChangeResult PutBackResult(ChangeOutcome outcome, bool back) const
    {
        const std::optional<HandleFacts> facts = back ? Facts(copy_.entry) : std::nullopt;
        return {outcome, facts ? std::optional(facts->identity) : std::nullopt};
    }

    const Opened& copy_;
    const RecordedFile& recordedCopy_;
    const Opened& kept_;
    const RecordedFile& recordedKept_;
    const FileHandle& folder_;
    const std::wstring& name_;
    FileHandle link_;
};

}  // namespace

bool Win32Platform::IsUnchangedFile(const RecordedFile& file)
{
    return OpenRecorded(file, kLookAt).facts.has_value();
}

// The disposition is set through the handle that was checked: no other file can take the
// name in between. The name goes when the handle closes.
ChangeResult Win32Platform::DeleteUnchangedFile(const RecordedFile& file, const ConfirmChange& confirm)
{
    const Opened opened = OpenRecorded(file, DELETE | kLookAt);
    if (!opened.facts || IsReadOnly(*opened.facts))
        return ChangeOutcome::NotRecorded;
    SweepLeftoverNames(opened.place.folder);
    if (confirm && !confirm())
        return ChangeOutcome::Refused;
    return DeleteName(opened.entry) ? ChangeOutcome::Done : ChangeOutcome::Failed;
}

// The shell takes a path and decides by itself whether a file goes into the bin or for good:
// the volume is asked first, and the shell is stopped where it would delete for good.
ChangeResult Win32Platform::MoveUnchangedFileToTrash(const RecordedFile& file, const ConfirmChange& confirm)
{
    // A path the shell would read as another entry is not handed to it.
    const std::optional<std::wstring> plain = PlainPath(file.path);
    const std::optional<std::wstring> root = plain ? VolumeRootOf(*plain) : std::nullopt;
    if (!root || !hasRecycleBin_(*root))
        return ChangeOutcome::NoTrash;
    // Attributes only: such a handle takes part in no sharing, so the shell can move the file.
    const Opened opened = OpenRecorded(file, kLookAt);
    if (!opened.facts || IsReadOnly(*opened.facts))
        return ChangeOutcome::NotRecorded;
    SweepLeftoverNames(opened.place.folder);
    const std::optional<std::wstring> name = NameOnVolume(opened.entry);
    if (confirm && !confirm())
        return ChangeOutcome::Refused;
    if (!MoveToRecycleBin(*plain))
        return ChangeOutcome::NoTrash;
    const std::optional<HandleFacts> now = Facts(opened.entry);
    const bool stayed = now && !now->deletePending && NameOnVolume(opened.entry) == name;
    return stayed ? ChangeOutcome::Failed : ChangeOutcome::Done;
}

// As a file: the shell moves the folder by its path, so the content is looked at in its place
// right before, through the folder's handle checked here.
ChangeResult Win32Platform::MoveFolderToTrash(const RecordedFolder& folder, const ConfirmFolderChange& confirm)
{
    std::string path = folder.path;
    while (!path.empty() && path.back() == kPathSeparator)
        path.pop_back();
    const std::optional<std::wstring> plain = PlainPath(path);
    const std::optional<std::wstring> root = plain ? VolumeRootOf(*plain) : std::nullopt;
    if (!root || !hasRecycleBin_(*root))
        return ChangeOutcome::NoTrash;
    const EntryPlace place = OpenPlaceOf(path, false);
    const FileHandle opened = OpenFolderBelow(place.folder, place.name);
    const std::optional<HandleFacts> facts = Facts(opened);
    if (!facts || (facts->attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (facts->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !facts->identity.SameFile(folder.identity))
        return ChangeOutcome::NotRecorded;
    const std::optional<std::wstring> name = NameOnVolume(opened);
    if (confirm && !confirm(folder.path))
        return ChangeOutcome::Refused;
    if (!MoveToRecycleBin(*plain))
        return ChangeOutcome::NoTrash;
    const std::optional<HandleFacts> now = Facts(opened);
    const bool stayed = now && !now->deletePending && NameOnVolume(opened) == name;
    return stayed ? ChangeOutcome::Failed : ChangeOutcome::Done;
}

ChangeResult Win32Platform::ReplaceByHardLink(const RecordedFile& file, const RecordedFile& kept,
                                              const ConfirmChange& confirm)
{
    const Opened copy = OpenRecorded(file, DELETE | kLookAt | READ_CONTROL);
    // A new name of the kept file changes its attributes (the count of its names).
    const Opened original = OpenRecorded(kept, kLookAt | FILE_WRITE_ATTRIBUTES | READ_CONTROL);
    LinkByHandles steps(copy, file, original, kept);
    return LinkInPlace(file, kept, steps, confirm);
}

}  // namespace zwirnel::platform::win32
