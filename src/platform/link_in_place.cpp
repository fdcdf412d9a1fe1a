#include "platform/link_in_place.h"

namespace zwirnel::platform {

ChangeResult LinkInPlace(const RecordedFile& copy, const RecordedFile& kept, LinkSteps& steps,
                         const ConfirmChange& confirm)
{
    if (!steps.BothRecorded())
        return ChangeOutcome::NotRecorded;
    if (copy.identity.SameFile(kept.identity))
        return ChangeOutcome::AlreadyLinked;
    // A link cannot cross devices; copying instead would not save the space.
    if (copy.identity.device != kept.identity.device)
        return ChangeOutcome::OtherDevice;
    // The link would hand the copy's name to the kept file's owner and rights.
    if (!steps.SameOwnerAndRights())
        return ChangeOutcome::OwnerDiffers;
    if (const ChangeOutcome made = steps.MakeLink(); made != ChangeOutcome::Done)
        return made;
    if (ChangeResult swapped = steps.SwapIn(); swapped.outcome != ChangeOutcome::Done)
        return swapped;
    if (!steps.Swapped())
        return steps.Undo(ChangeOutcome::NotRecorded);
    if (confirm && !confirm())
        return steps.Undo(ChangeOutcome::Refused);
    if (!steps.Finish())
        return steps.Undo(ChangeOutcome::Failed);
    return {ChangeOutcome::Done, steps.Linked()};
}

}  // namespace zwirnel::platform
