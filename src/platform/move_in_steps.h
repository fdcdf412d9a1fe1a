#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zwirnel::platform {

// What a system does to move a recorded file to a target inside its open folder. MoveInSteps
// runs them in the one order every system follows.
class MoveSteps {
public:
    // True while the file is still the regular file the walk recorded.
    virtual bool Recorded() = 0;
    // The target's folder, open, its missing folders made, none of them a link.
    virtual bool OpenTarget() = 0;
    // The file takes the target's name without replacing anything: Done, TargetTaken, OtherDevice
    // (the target lies on another volume), or Failed, with nothing moved.
    virtual ChangeOutcome Rename() = 0;
    // True while the target's name holds the recorded file, once renamed.
    virtual bool Arrived() = 0;
    // The renamed file returns to its name, as far as no other file has taken the name since.
    virtual bool RenameBack() = 0;
    // The identity at the file's name while that is still the recorded file, put back there.
    virtual std::optional<FileIdentity> PutBack() = 0;
    // A new, empty file under the target's name, never one that was there: Done, TargetTaken or
    // Failed.
    virtual ChangeOutcome CreateCopy() = 0;
    // Up to buffer.size() bytes at `offset` of the file or of its copy; the count, or -1.
    virtual std::int64_t ReadFile(std::int64_t offset, std::span<std::byte> buffer) = 0;
    virtual std::int64_t ReadCopy(std::int64_t offset, std::span<std::byte> buffer) = 0;
    // Appends `bytes` to the copy.
    virtual bool WriteCopy(std::span<const std::byte> bytes) = 0;
    // The copy takes the file's times and rights as far as the system lets it, and reaches the
    // disk with its name; what is read of it afterwards comes from the disk where the system can.
    virtual bool MakeCopyDurable() = 0;
    // The checked deletion of the file, with `confirm` asked last.
    virtual ChangeResult RemoveFile(const ConfirmChange& confirm) = 0;
    // Removes the copy, only while the target's name still holds it.
    virtual void RemoveCopy() = 0;

protected:
    ~MoveSteps() = default;
};

// Moves `file` through `steps`, as Platform::MoveUnchangedFile describes; `size` its recorded
// size.
ChangeResult MoveInSteps(std::int64_t size, MoveSteps& steps, const ConfirmChange& confirm);

}  // namespace zwirnel::platform
