/*
 * Passes each call on to `target_` with its arguments and result unchanged, so that a derived test
 * platform overrides only what it wants to alter. Calls that `target_` makes to its own methods
 * stay inside it and don't come back to an override in the derived class. To change a behaviour
 * that several methods share, a derived class therefore has to override each of them.
 */
#include "support/forwarding_platform.h"

namespace zwirnel::test {

using platform::DirListing;
using platform::FileHandle;
using platform::FileIdentity;

// ChangeStepPlatform checks a folder's identity through this call before it moves the folder.
bool ForwardingPlatform::DirectoryIdentity(const std::string& path, FileIdentity& identity)
{
    return target_.DirectoryIdentity(path, identity);
}

// ChangeStepPlatform also finds the present identity of a file through this listing, so an
// override here affects its change time check.
bool ForwardingPlatform::ListDirectory(const std::string& dir, DirListing& listing)
{
    return target_.ListDirectory(dir, listing);
}

// The handle comes from `target_` and goes back to it in ListOpenDirectory and
// OpenForCompareBelow, so a class that replaces one of these must hand out handles the others can
// use.
FileHandle ForwardingPlatform::OpenDirectory(const FileHandle& parent, std::string_view name,
                                             const std::string& dir)
{
    return target_.OpenDirectory(parent, name, dir);
}

bool ForwardingPlatform::ListOpenDirectory(const FileHandle& folder, const std::string& dir,
                                           DirListing& listing)
{
    return target_.ListOpenDirectory(folder, dir, listing);
}

std::unordered_set<std::uint64_t> ForwardingPlatform::PseudoFileSystemDevices()
{
    return target_.PseudoFileSystemDevices();
}

platform::OpenResult ForwardingPlatform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    return target_.OpenForCompare(path, expectedSize);
}

// Belongs with OpenForCompareBelow: both go to the same platform, so the answer fits the one that
// would do the opening. Override them together.
bool ForwardingPlatform::OpensBelowFolders()
{
    return target_.OpensBelowFolders();
}

platform::OpenResult ForwardingPlatform::OpenForCompareBelow(const platform::FileHandle& folder,
                                                             std::string_view below,
                                                             std::int64_t expectedSize)
{
    return target_.OpenForCompareBelow(folder, below, expectedSize);
}

// ChangeStepPlatform calls this version by its qualified name and adds its own comparison after
// it. An unqualified call there would call itself without end.
bool ForwardingPlatform::IsUnchangedFile(const platform::RecordedFile& file)
{
    return target_.IsUnchangedFile(file);
}

// When the confirmation is asked for is up to `target_`. A derived class that wants to act at that
// moment wraps `confirm` before passing it here.
platform::ChangeResult ForwardingPlatform::DeleteUnchangedFile(const platform::RecordedFile& file,
                                                               const platform::ConfirmChange& confirm)
{
    return target_.DeleteUnchangedFile(file, confirm);
}

// ChangeStepPlatform replaces this and MoveFolderToTrash without calling them, so its moves end in
// the test's folder and not in the trash of `target_`.
platform::ChangeResult ForwardingPlatform::MoveUnchangedFileToTrash(const platform::RecordedFile& file,
                                                                    const platform::ConfirmChange& confirm)
{
    return target_.MoveUnchangedFileToTrash(file, confirm);
}

platform::ChangeResult ForwardingPlatform::MoveFolderToTrash(const platform::RecordedFolder& folder,
                                                             const platform::ConfirmFolderChange& confirm)
{
    return target_.MoveFolderToTrash(folder, confirm);
}

// `file` is the one to be replaced and `kept` the one that stays. Both have the same type, so the
// compiler would not notice them swapped.
platform::ChangeResult ForwardingPlatform::ReplaceByHardLink(const platform::RecordedFile& file,
                                                             const platform::RecordedFile& kept,
                                                             const platform::ConfirmChange& confirm)
{
    return target_.ReplaceByHardLink(file, kept, confirm);
}

// ChangeStepPlatform does not override this one, so its step before confirming, its fixed answer
// and its list of handed files play no part in such a move.
platform::ChangeResult ForwardingPlatform::MoveUnchangedFile(const platform::RecordedFile& file,
                                                            const std::string& target, std::string_view below,
                                                            const platform::ConfirmChange& confirm)
{
    return target_.MoveUnchangedFile(file, target, below, confirm);
}

bool ForwardingPlatform::AppendToFile(const std::string& folder, std::string_view name, std::string_view bytes)
{
    return target_.AppendToFile(folder, name, bytes);
}

bool ForwardingPlatform::RemoveEmptyFolder(const std::string& dir)
{
    return target_.RemoveEmptyFolder(dir);
}

bool ForwardingPlatform::CanShareBlocks(const platform::RecordedFile& file)
{
    return target_.CanShareBlocks(file);
}

// Takes the two files in the same order as ReplaceByHardLink, the one to change first.
platform::SharingOutcome ForwardingPlatform::ShareBlocks(const platform::RecordedFile& file,
                                                         const platform::RecordedFile& kept)
{
    return target_.ShareBlocks(file, kept);
}

// The buffer belongs to the caller and is filled in place. The handle must be one that `target_`
// can read, which holds for those it opened itself.
std::int64_t ForwardingPlatform::ReadAt(const FileHandle& file, std::int64_t offset,
                                        std::span<std::byte> buffer)
{
    return target_.ReadAt(file, offset, buffer);
}

std::int64_t ForwardingPlatform::ReadCachedAt(const FileHandle& file, std::int64_t offset,
                                              std::span<std::byte> buffer)
{
    return target_.ReadCachedAt(file, offset, buffer);
}

// TickCount, Sleep and ClockNs all use the time of `target_`. A class that replaces one of them
// with a time of its own leaves the other two on the old one.
std::uint64_t ForwardingPlatform::TickCount()
{
    return target_.TickCount();
}

void ForwardingPlatform::Sleep(std::uint32_t milliseconds)
{
    target_.Sleep(milliseconds);
}

void ForwardingPlatform::RaiseOpenFileLimit()
{
    target_.RaiseOpenFileLimit();
}

std::int64_t ForwardingPlatform::OpenFileLimit()
{
    return target_.OpenFileLimit();
}

// The span only refers to the caller's list of handles, which has to stay valid during the call.
void ForwardingPlatform::OwnDescriptorTable(std::span<const platform::FileHandle::Native> keep)
{
    target_.OwnDescriptorTable(keep);
}

bool ForwardingPlatform::IsRotational(std::uint64_t device)
{
    return target_.IsRotational(device);
}

void ForwardingPlatform::Prefetch(const FileHandle& file, std::int64_t offset, std::int64_t length)
{
    target_.Prefetch(file, offset, length);
}

// An empty result is passed on as it is, so the caller must be ready for a file without an offset.
std::optional<std::uint64_t> ForwardingPlatform::DiskOffset(const std::string& path)
{
    return target_.DiskOffset(path);
}

std::int64_t ForwardingPlatform::ClockNs()
{
    return target_.ClockNs();
}

void ForwardingPlatform::LowerProcessPriority()
{
    target_.LowerProcessPriority();
}

}  // namespace zwirnel::test
