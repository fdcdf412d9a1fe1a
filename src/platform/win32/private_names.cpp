#include "platform/win32/private_names.h"

#include "platform/win32/file_facts.h"
#include "platform/win32/folder_listing.h"
#include "platform/win32/open_below.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <tuple>

namespace zwirnel::platform::win32 {

namespace {

// True the first time a run asks for the folder `folder`. Its birth time tells a new folder
// from a gone one whose number it got (Wine's file numbers are Linux's inode numbers).
bool FirstVisit(const FileIdentity& folder)
{
    static std::mutex guard;
    static std::set<std::tuple<std::uint64_t, std::uint64_t, std::int64_t>> visited;
    const std::lock_guard lock(guard);
    return visited.emplace(folder.device, folder.inode, folder.times.bornNs).second;
}

bool IsPrivateName(std::string_view name)
{
    return name.starts_with(kLinkPrefix) || name.starts_with(kAsidePrefix);
}

}  // namespace

std::optional<std::wstring> GivePrivateName(const FileHandle& file, const FileHandle& folder,
                                            std::string_view prefix, GiveName give)
{
    constexpr int kAttempts = 100;
    // Counted on across calls, so that one command does not try the names of the last one.
    static std::atomic<unsigned> count{0};
    const std::string stem = std::string(prefix) + std::to_string(::GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring name = WideFromNarrow(stem + std::to_string(count++));
        const Naming named = give(file, folder, name);
        if (named == Naming::Named)
            return name;
        if (named == Naming::Refused)
            return std::nullopt;
    }
    return std::nullopt;
}

void SweepLeftoverNames(const FileHandle& folder)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(folder.Get());
    const std::optional<HandleFacts> facts = folder.IsOpen() ? FactsOf(handle) : std::nullopt;
    DirListing listing;
    if (!facts || !FirstVisit(facts->identity) || !ListFolder(handle, facts->identity.device, listing))
        return;
    for (const DirListing::Entry& entry : listing.Entries()) {
        const std::string_view name = listing.Name(entry);
        if (entry.type != EntryType::RegularFile || !IsPrivateName(name))
            continue;
        const FileHandle leftover =
            OpenFileBelow(folder, WideFromNarrow(name), DELETE | FILE_READ_ATTRIBUTES);
        const std::optional<HandleFacts> seen =
            leftover.IsOpen() ? FactsOf(reinterpret_cast<HANDLE>(leftover.Get())) : std::nullopt;
        if (seen && IsPlainFile(seen->attributes) && seen->links > 1 && !seen->deletePending)
            DeleteName(leftover);
    }
}

}  // namespace zwirnel::platform::win32
