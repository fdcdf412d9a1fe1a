#include "platform/move_in_steps.h"

#include <algorithm>
#include <vector>

namespace zwirnel::platform {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

// The file's bytes into the copy, then both read again and compared; false at the first
// difference, a short read or a failed write.
bool CopyAndCompare(std::int64_t size, MoveSteps& steps)
{
    std::vector<std::byte> piece(kPiece);
    for (std::int64_t offset = 0; offset < size;) {
        const std::int64_t read = steps.ReadFile(offset, piece);
        if (read <= 0 || !steps.WriteCopy(std::span(piece).first(static_cast<std::size_t>(read))))
            return false;
        offset += read;
    }
    // More bytes than recorded: the file grew meanwhile.
    if (std::byte extra{}; steps.ReadFile(size, std::span(&extra, 1)) != 0 || !steps.MakeCopyDurable())
        return false;
    std::vector<std::byte> copied(kPiece);
    for (std::int64_t offset = 0; offset < size;) {
        const auto length = static_cast<std::size_t>(std::min<std::int64_t>(size - offset, kPiece));
        const std::span original = std::span(piece).first(length);
        const std::span copy = std::span(copied).first(length);
        if (steps.ReadFile(offset, original) != static_cast<std::int64_t>(length) ||
            steps.ReadCopy(offset, copy) != static_cast<std::int64_t>(length) ||
            !std::ranges::equal(original, copy))
            return false;
        offset += static_cast<std::int64_t>(length);
    }
    std::byte extra{};
    return steps.ReadCopy(size, std::span(&extra, 1)) == 0;
}

}  // namespace

ChangeResult MoveInSteps(std::int64_t size, MoveSteps& steps, const ConfirmChange& confirm)
{
    if (!steps.Recorded())
        return ChangeOutcome::NotRecorded;
    if (!steps.OpenTarget())
        return ChangeOutcome::Failed;
    switch (steps.Rename()) {
    case ChangeOutcome::Done: {
        const bool arrived = steps.Arrived();
        if (arrived && (!confirm || confirm()))
            return ChangeOutcome::Done;
        // Where another file took the name meanwhile, the file stays at the target.
        if (!steps.RenameBack())
            return ChangeOutcome::Failed;
        if (!arrived)
            return ChangeOutcome::NotRecorded;  // another file, which was only put back
        return {ChangeOutcome::Refused, steps.PutBack()};
    }
    case ChangeOutcome::OtherDevice:
        break;
    case ChangeOutcome::TargetTaken:
        return ChangeOutcome::TargetTaken;
    default:
        return ChangeOutcome::Failed;
    }
    if (const ChangeOutcome made = steps.CreateCopy(); made != ChangeOutcome::Done)
        return made;
    if (!CopyAndCompare(size, steps)) {
        steps.RemoveCopy();
        return ChangeOutcome::Failed;
    }
    ChangeResult removed = steps.RemoveFile(confirm);
    if (removed.outcome != ChangeOutcome::Done) {
        steps.RemoveCopy();
        return removed;
    }
    return ChangeOutcome::Copied;
}

}  // namespace zwirnel::platform
