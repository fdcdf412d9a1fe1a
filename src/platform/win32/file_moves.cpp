// Moving a file into a folder of the user's, the list of what moved, and the removal of the
// folders a command left empty: each through open handles, never through a link or junction.
#include "platform/move_in_steps.h"
#include "platform/win32/entry_place.h"
#include "platform/win32/file_facts.h"
#include "platform/win32/name_below.h"
#include "platform/win32/open_below.h"
#include "platform/win32/private_names.h"
#include "platform/win32/recorded_entry.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace zwirnel::platform::win32 {

namespace {

HANDLE Native(const FileHandle& file)
{
    return reinterpret_cast<HANDLE>(file.Get());
}

bool IsLink(const FileHandle& entry)
{
    const std::optional<HandleFacts> facts = Facts(entry);
    return !facts || (facts->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::int64_t ReadAtOffset(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer)
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1 << 30));
    if (!::ReadFile(Native(file), buffer.data(), wanted, &count, &position))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return count;
}

// The steps on Windows: the file is renamed, read and deleted through the handle that was
// checked; the target's folders are opened one below the other.
class MoveByHandles final : public MoveSteps {
public:
    MoveByHandles(const RecordedFile& file, const std::string& target, std::string_view below)
        : file_(file), target_(target), below_(below)
    {
    }

    // A read-only file is neither moved nor deleted: it counts as changed.
    bool Recorded() override
    {
        opened_ = OpenRecorded(file_, DELETE | kLookAt | FILE_READ_DATA);
        return opened_.facts && !IsReadOnly(*opened_.facts);
    }

    bool OpenTarget() override
    {
        folder_ = OpenFolderAt(target_);
        std::size_t start = 0;
        for (std::size_t separator = below_.find('\\');
             folder_.IsOpen() && separator != std::string_view::npos; separator = below_.find('\\', start)) {
            folder_ = OpenOrMakeFolderBelow(folder_, WideFromNarrow(below_.substr(start, separator - start)));
            if (IsLink(folder_))
                folder_ = {};
            start = separator + 1;
        }
        name_ = WideFromNarrow(below_.substr(start));
        return folder_.IsOpen() && !name_.empty();
    }

    ChangeOutcome Rename() override
    {
        SweepLeftoverNames(opened_.place.folder);
        switch (RenameBelow(opened_.entry, folder_, name_)) {
        case Naming::Named:
            return ChangeOutcome::Done;
        case Naming::Taken:
            return ChangeOutcome::TargetTaken;
        case Naming::OtherVolume:
            return ChangeOutcome::OtherDevice;
        default:
            return ChangeOutcome::Failed;
        }
    }

    // Through the handle that moved: the file itself, its change time moved by the rename.
    bool Arrived() override
    {
        const std::optional<HandleFacts> facts = Facts(opened_.entry);
        return facts && Shows(*facts, file_, kTimesBesideNames);
    }

    bool RenameBack() override
    {
        return RenameBelow(opened_.entry, opened_.place.folder, opened_.place.name) == Naming::Named;
    }

    std::optional<FileIdentity> PutBack() override
    {
        const std::optional<HandleFacts> facts = Facts(opened_.entry);
        return facts ? std::optional(facts->identity) : std::nullopt;
    }

    ChangeOutcome CreateCopy() override
    {
        bool taken = false;
        copy_ = CreateFileBelow(folder_, name_, DELETE | FILE_GENERIC_READ | FILE_GENERIC_WRITE, taken);
        if (copy_.IsOpen())
            return ChangeOutcome::Done;
        return taken ? ChangeOutcome::TargetTaken : ChangeOutcome::Failed;
    }

    std::int64_t ReadFile(std::int64_t offset, std::span<std::byte> buffer) override
    {
        return ReadAtOffset(opened_.entry, offset, buffer);
    }

    std::int64_t ReadCopy(std::int64_t offset, std::span<std::byte> buffer) override
    {
        return ReadAtOffset(copy_, offset, buffer);
    }

    bool WriteCopy(std::span<const std::byte> bytes) override
    {
        while (!bytes.empty()) {
            DWORD written = 0;
            const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
            if (!::WriteFile(Native(copy_), bytes.data(), wanted, &written, nullptr) || written == 0)
                return false;
            bytes = bytes.subspan(written);
        }
        return true;
    }

    // The file's times and attributes; its rights are those the target folder gives, as with
    // Explorer's moves across volumes. NTFS journals the new name with the file's flush.
    bool MakeCopyDurable() override
    {
        FILE_BASIC_INFO basic{};
        return ::GetFileInformationByHandleEx(Native(opened_.entry), FileBasicInfo, &basic, sizeof basic) &&
               ::SetFileInformationByHandle(Native(copy_), FileBasicInfo, &basic, sizeof basic) &&
               ::FlushFileBuffers(Native(copy_));
    }

    // Through the checked handle: what goes is the file, whatever took its name meanwhile.
    ChangeResult RemoveFile(const ConfirmChange& confirm) override
    {
        if (confirm && !confirm())
            return ChangeOutcome::Refused;
        return DeleteName(opened_.entry) ? ChangeOutcome::Done : ChangeOutcome::Failed;
    }

    void RemoveCopy() override { DeleteName(copy_); }

private:
    const RecordedFile& file_;
    const std::string& target_;
    std::string_view below_;
    Opened opened_;
    FileHandle folder_;
    std::wstring name_;
    FileHandle copy_;
};

}  // namespace

ChangeResult Win32Platform::MoveUnchangedFile(const RecordedFile& file, const std::string& target,
                                              std::string_view below, const ConfirmChange& confirm)
{
    MoveByHandles steps(file, target, below);
    return MoveInSteps(file.size, steps, confirm);
}

bool Win32Platform::AppendToFile(const std::string& folder, std::string_view name, std::string_view bytes)
{
    const FileHandle dir = OpenFolderAt(folder);
    const FileHandle file = OpenOrMakeFileBelow(dir, WideFromNarrow(name), FILE_APPEND_DATA | kLookAt);
    if (!file.IsOpen() || IsLink(file))
        return false;
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(Native(file), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The folder's name goes through its own handle once that closes, and only while it is empty;
// whether it went is looked at afterwards.
bool Win32Platform::RemoveEmptyFolder(const std::string& dir)
{
    std::string path = dir;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    const PathParts parts = SplitPath(path);
    if (parts.folder.empty() || parts.name.empty() || parts.name == "." || parts.name == "..")
        return false;
    const FileHandle parent = OpenFolderAt(std::string(parts.folder));
    const std::wstring name = WideFromNarrow(parts.name);
    {
        const FileHandle folder = OpenFolderToRemoveBelow(parent, name);
        if (!folder.IsOpen() || IsLink(folder) || !DeleteName(folder))
            return false;
    }
    return !OpenFolderBelow(parent, name).IsOpen();
}

}  // namespace zwirnel::platform::win32
