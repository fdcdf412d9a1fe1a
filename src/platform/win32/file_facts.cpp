#include "platform/win32/file_facts.h"

#include <cstring>

namespace zwirnel::platform::win32 {

namespace {

// 100 ns steps from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116'444'736'000'000'000;

std::int64_t Combined(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

// The identity by FileIdInfo, which knows 128-bit IDs; by the older call where a system or
// file system lacks it. (Wine answers the older call for folders with zeros.)
bool IdentityOf(HANDLE handle, FileIdentity& identity)
{
    FILE_ID_INFO id{};
    if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.device = DeviceOfSerial(id.VolumeSerialNumber);
        identity.inode = InodeOfFileId(id.FileId);
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return false;
    identity.device = DeviceOfSerial(info.dwVolumeSerialNumber);
    identity.inode = static_cast<std::uint64_t>(Combined(info.nFileIndexHigh, info.nFileIndexLow));
    return true;
}

}  // namespace

std::optional<HandleFacts> FactsOf(HANDLE handle)
{
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    HandleFacts facts;
    if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        !IdentityOf(handle, facts.identity))
        return std::nullopt;
    facts.attributes = basic.FileAttributes;
    facts.size = standard.EndOfFile.QuadPart;
    facts.links = standard.NumberOfLinks;
    facts.deletePending = standard.DeletePending != FALSE;
    facts.identity.times = {.modifiedNs = NsSince1970(basic.LastWriteTime.QuadPart),
                            .changedNs = NsSince1970(basic.ChangeTime.QuadPart),
                            .bornNs = NsSince1970(basic.CreationTime.QuadPart),
                            .known = FileTimes::kModified | FileTimes::kChanged | FileTimes::kBorn};
    return facts;
}

std::int64_t NsSince1970(std::int64_t fileTime)
{
    return (fileTime - kUnixEpochInFileTime) * 100;
}

std::uint64_t InodeOfFileId(std::uint64_t high, std::uint64_t low)
{
    if (high == 0)
        return low;
    // The finaliser of splitmix64: a bijection that spreads every bit of the high half, so
    // that neither small low halves nor small high halves collide.
    std::uint64_t mixed = high;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    mixed ^= mixed >> 31;
    return low ^ mixed;
}

std::uint64_t InodeOfFileId(const FILE_ID_128& id)
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, id.Identifier, sizeof low);
    std::memcpy(&high, id.Identifier + sizeof low, sizeof high);
    return InodeOfFileId(high, low);
}

}  // namespace zwirnel::platform::win32
