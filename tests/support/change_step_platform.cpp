/*
 * Lets a test step into the commands that change files, and otherwise passes them to the platform
 * underneath. The file changes first note the files they were handed, then return the test's fixed
 * answer if there is one, and only then act. Confirmations are wrapped by WithStep, so the test's
 * step runs just before the caller is asked. Now supplies the current identity of a file, to check
 * its change time or report it after a change.
 */
#include "support/change_step_platform.h"

#include <filesystem>
#include <system_error>

namespace zwirnel::test {

using platform::ChangeOutcome;
using platform::ChangeResult;
using platform::ConfirmChange;
using platform::FileIdentity;
using platform::RecordedFile;
using platform::SharingOutcome;

bool ChangeStepPlatform::IsUnchangedFile(const RecordedFile& file)
{
    if (onLook)
        onLook();
    if (!ForwardingPlatform::IsUnchangedFile(file))
        return false;
    // A record without a change time has nothing more to compare, so the first check decides.
    if ((file.identity.times.known & platform::FileTimes::kChanged) == 0)
        return true;
    // A file that has disappeared since the first check gives no identity and counts as changed.
    const std::optional<FileIdentity> now = Now(file.path);
    return now && now->times.changedNs == file.identity.times.changedNs;
}

ChangeResult ChangeStepPlatform::DeleteUnchangedFile(const RecordedFile& file, const ConfirmChange& confirm)
{
    // Noted before the answer is looked at, so a test sees the file even when nothing is done to
    // it.
    handed.push_back(file);
    if (answer)
        return *answer;
    return ForwardingPlatform::DeleteUnchangedFile(file, WithStep(confirm));
}

ChangeResult ChangeStepPlatform::MoveUnchangedFileToTrash(const RecordedFile& file,
                                                          const ConfirmChange& confirm)
{
    handed.push_back(file);
    if (answer)
        return *answer;
    if (!trashFolder)
        return ChangeOutcome::NoTrash;
    // This goes through the override above, so `onLook` runs here as well and a known change time
    // is compared.
    if (!IsUnchangedFile(file))
        return ChangeOutcome::NotRecorded;
    // The file is still at its old path while the caller is asked, so a refusal has nothing to
    // undo.
    if (!WithStep(confirm)())
        return ChangeOutcome::Refused;
    std::error_code error;
    std::filesystem::rename(file.path, *trashFolder + std::string(platform::SplitPath(file.path).name),
                            error);
    return error ? ChangeOutcome::Failed : ChangeOutcome::Done;
}

ChangeResult ChangeStepPlatform::MoveFolderToTrash(const platform::RecordedFolder& folder,
                                                   const platform::ConfirmFolderChange& confirm)
{
    if (answer)
        return *answer;
    if (!trashFolder)
        return ChangeOutcome::NoTrash;
    platform::FileIdentity now;
    // Compares which folder is at the path now with the recorded one, so a different folder put
    // there under the same name is not moved.
    if (!DirectoryIdentity(folder.path, now) || !now.SameFile(folder.identity))
        return ChangeOutcome::NotRecorded;
    std::string path = folder.path;
    // With the separator left on, "/r/sub/" would have no last name to split off; without it the
    // name is "sub".
    path.pop_back();  // the separator
    const std::string trashed = *trashFolder + std::string(platform::SplitPath(path).name);
    std::error_code error;
    std::filesystem::rename(path, trashed, error);
    if (error)
        return ChangeOutcome::Failed;
    // The folder has already moved when the caller is asked, because `confirm` is given its new
    // path. The lambda binds that path, as WithStep wraps a function without arguments.
    if (!WithStep([&] { return confirm(trashed + platform::kPathSeparator); })()) {
        std::filesystem::rename(trashed, path, error);
        return ChangeOutcome::Refused;
    }
    return ChangeOutcome::Done;
}

ChangeResult ChangeStepPlatform::ReplaceByHardLink(const RecordedFile& file, const RecordedFile& kept,
                                                   const ConfirmChange& confirm)
{
    handed.push_back(file);
    handed.push_back(kept);
    if (answer)
        return *answer;
    ChangeResult result = ForwardingPlatform::ReplaceByHardLink(file, kept, WithStep(confirm));
    // Looked up only after a completed change, so `now` describes the file that took the old one's
    // place.
    if (result.outcome == ChangeOutcome::Done)
        result.now = Now(file.path);
    return result;
}

bool ChangeStepPlatform::CanShareBlocks(const RecordedFile& file)
{
    // Tests whether a value is set, not whether it is true: `sharesBlocks` set to false answers
    // false without asking the platform.
    return sharesBlocks ? *sharesBlocks : ForwardingPlatform::CanShareBlocks(file);
}

SharingOutcome ChangeStepPlatform::ShareBlocks(const RecordedFile& file, const RecordedFile& kept)
{
    handed.push_back(file);
    handed.push_back(kept);
    return sharingAnswer ? *sharingAnswer : ForwardingPlatform::ShareBlocks(file, kept);
}

// The wrapper copies `confirm` but keeps a pointer to this object, which must outlive it.
// `beforeConfirm` is looked up when the wrapper runs, so it may be set after wrapping. An empty
// `confirm` counts as consent.
ConfirmChange ChangeStepPlatform::WithStep(const ConfirmChange& confirm)
{
    return [this, confirm] {
        if (beforeConfirm)
            beforeConfirm();
        return !confirm || confirm();
    };
}

// Gives nothing if the folder can't be listed, the name is missing, or the entry is not a regular
// file, such as a link.
std::optional<FileIdentity> ChangeStepPlatform::Now(const std::string& path)
{
    const platform::PathParts parts = platform::SplitPath(path);
    platform::DirListing listing;
    if (!ListDirectory(std::string(parts.folder), listing))
        return std::nullopt;
    for (const platform::DirListing::Entry& entry : listing.Entries()) {
        if (listing.Name(entry) == parts.name && entry.type == platform::EntryType::RegularFile)
            return entry.identity;
    }
    return std::nullopt;
}

}  // namespace zwirnel::test
