#pragma once

#include "platform/platform.h"

#include <optional>

namespace zwirnel::platform {

// What a system does to replace a copy by a second name of its kept file, each step inside the
// copy's open folder. LinkInPlace runs them in the one order every system follows.
class LinkSteps {
public:
    // True while the copy and the kept file are still the regular files the walk recorded.
    virtual bool BothRecorded() = 0;
    // True when the copy's name may take the kept file's owner and rights.
    virtual bool SameOwnerAndRights() = 0;
    // A second name of the kept file under a private name beside the copy, checked to lead to
    // the kept file. Done, or why not, with nothing left of it that could be another file.
    virtual ChangeOutcome MakeLink() = 0;
    // The link takes the copy's name and the copy waits under a private name, in steps that never
    // replace a file saved under the copy's name meanwhile. Done, or the outcome once what moved
    // is back.
    virtual ChangeResult SwapIn() = 0;
    // True while the copy's name leads to the kept file and the copy waits aside as recorded.
    virtual bool Swapped() = 0;
    // The copy's last name goes, asked after the question: false, as where the system refuses,
    // when what goes could no longer be the copy that was checked.
    virtual bool Finish() = 0;
    // Puts the copy back in its name and removes the link, as far as no other file has taken
    // the name since; `outcome`, with the copy's identity where it is back.
    virtual ChangeResult Undo(ChangeOutcome outcome) = 0;
    // The identity of the linked file at the copy's name once the copy is gone.
    virtual std::optional<FileIdentity> Linked() = 0;

protected:
    ~LinkSteps() = default;
};

// Replaces `copy` by a second name of `kept` through `steps`, as Platform::ReplaceByHardLink
// describes.
ChangeResult LinkInPlace(const RecordedFile& copy, const RecordedFile& kept, LinkSteps& steps,
                         const ConfirmChange& confirm);

}  // namespace zwirnel::platform
