#include "platform/win32/folder_listing.h"

#include "platform/win32/file_facts.h"
#include "platform/win32/wide_text.h"

#include <memory>
#include <string_view>

namespace zwirnel::platform::win32 {

namespace {

// Room for a few hundred entries per call.
constexpr DWORD kListingBuffer = 64 << 10;

std::uint64_t InodeOf(const FILE_ID_EXTD_DIR_INFO& info)
{
    return InodeOfFileId(info.FileId);
}

std::uint64_t InodeOf(const FILE_ID_BOTH_DIR_INFO& info)
{
    return static_cast<std::uint64_t>(info.FileId.QuadPart);
}

template <typename Info>
void AddEntries(const std::byte* buffer, std::uint64_t device, DirListing& listing)
{
    for (const std::byte* at = buffer;;) {
        const auto& info = *reinterpret_cast<const Info*>(at);
        const std::wstring_view name(info.FileName, info.FileNameLength / sizeof(wchar_t));
        DirListing::Entry& entry = listing.Add(NarrowFromWide(name));
        // Data held elsewhere (a cloud file not on this disk) stays Other: not read, but not
        // forgotten either, so its folder is known to hold more than was compared.
        if (!IsRemoteData(info.FileAttributes) && (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            const bool folder = (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entry.type = folder ? EntryType::Directory : EntryType::RegularFile;
            entry.size = folder ? 0 : info.EndOfFile.QuadPart;
            entry.identity = {.device = device,
                              .inode = InodeOf(info),
                              .times = {.modifiedNs = NsSince1970(info.LastWriteTime.QuadPart),
                                        .changedNs = NsSince1970(info.ChangeTime.QuadPart),
                                        .bornNs = NsSince1970(info.CreationTime.QuadPart),
                                        .known = FileTimes::kModified | FileTimes::kChanged |
                                                 FileTimes::kBorn}};
        }
        if (info.NextEntryOffset == 0)
            return;
        at += info.NextEntryOffset;
    }
}

// Reads the folder from its start with the listing class `restart` and on with `next`; false
// when the first call fails.
template <typename Info>
bool ReadListing(HANDLE folder, FILE_INFO_BY_HANDLE_CLASS restart, FILE_INFO_BY_HANDLE_CLASS next,
                 std::uint64_t device, std::byte* buffer, DirListing& listing)
{
    if (!::GetFileInformationByHandleEx(folder, restart, buffer, kListingBuffer))
        return false;
    // A read error ends the listing like its end does: what was read so far stands.
    do {
        AddEntries<Info>(buffer, device, listing);
    } while (::GetFileInformationByHandleEx(folder, next, buffer, kListingBuffer));
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        listing.MarkCutShort();
    return true;
}

}  // namespace

bool ListFolder(HANDLE folder, std::uint64_t device, DirListing& listing)
{
    listing.Clear();
    // The entries need 8-byte alignment; on the heap, as the comparison needs the memory later.
    const auto buffer =
        std::make_unique_for_overwrite<std::uint64_t[]>(kListingBuffer / sizeof(std::uint64_t));
    auto* bytes = reinterpret_cast<std::byte*>(buffer.get());
    // The listing with 128-bit file IDs, which ReFS needs; the older one with 64-bit IDs where
    // the system or the file system lacks it (before Windows 8, FAT, Wine). An empty folder
    // (no dot entries at a drive's root) ends the first call with ERROR_NO_MORE_FILES.
    bool read = ReadListing<FILE_ID_EXTD_DIR_INFO>(folder, FileIdExtdDirectoryRestartInfo,
                                                   FileIdExtdDirectoryInfo, device, bytes, listing);
    if (!read && ::GetLastError() != ERROR_NO_MORE_FILES)
        read = ReadListing<FILE_ID_BOTH_DIR_INFO>(folder, FileIdBothDirectoryRestartInfo,
                                                  FileIdBothDirectoryInfo, device, bytes, listing);
    if (!read && ::GetLastError() != ERROR_NO_MORE_FILES)
        return false;
    listing.SortByName();
    return true;
}

}  // namespace zwirnel::platform::win32
