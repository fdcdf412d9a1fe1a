#pragma once

#include "support/forwarding_platform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zwirnel::test {

// The machine's platform with the commands that change files as a test needs them: a step of
// the test's own right before a change is confirmed (where a platform has moved the file aside
// already), a trash that is a folder of the test's, the status change time checked and
// reported as a platform does that records it, or an answer of the test's in place of the
// change. Every file the commands are handed is kept.
class ChangeStepPlatform : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;

    bool IsUnchangedFile(const platform::RecordedFile& file) override;
    platform::ChangeResult DeleteUnchangedFile(const platform::RecordedFile& file,
                                               const platform::ConfirmChange& confirm) override;
    // Moves the file into `trashFolder` under its name; NoTrash without one.
    platform::ChangeResult MoveUnchangedFileToTrash(const platform::RecordedFile& file,
                                                    const platform::ConfirmChange& confirm) override;
    // Moves the folder into `trashFolder` under its name, and back where `confirm` says no
    // (the test's step before it); NoTrash without one.
    platform::ChangeResult MoveFolderToTrash(const platform::RecordedFolder& folder,
                                             const platform::ConfirmFolderChange& confirm) override;
    // With the identity of the file at the path after the whole step as `now`.
    platform::ChangeResult ReplaceByHardLink(const platform::RecordedFile& file,
                                             const platform::RecordedFile& kept,
                                             const platform::ConfirmChange& confirm) override;

    // The clone: a file system without the call where `sharesBlocks` says so, `sharingAnswer`
    // in place of the sharing where set.
    bool CanShareBlocks(const platform::RecordedFile& file) override;
    platform::SharingOutcome ShareBlocks(const platform::RecordedFile& file,
                                         const platform::RecordedFile& kept) override;

    std::optional<bool> sharesBlocks;
    std::optional<platform::SharingOutcome> sharingAnswer;
    std::function<void()> beforeConfirm;
    std::function<void()> onLook;  // before every look at whether a file is unchanged
    std::optional<platform::ChangeResult> answer;  // when set, every change answers it and does nothing
    std::optional<std::string> trashFolder;        // ending in the separator
    std::vector<platform::RecordedFile> handed;

private:
    platform::ConfirmChange WithStep(const platform::ConfirmChange& confirm);
    // The identity of the regular file at the path as a listing of its folder gives it now.
    std::optional<platform::FileIdentity> Now(const std::string& path);
};

}  // namespace zwirnel::test
