/*
 * Walks folder trees as jobs on the pool: a job opens one folder, lists it, records its files and
 * posts a job for each subfolder. A listing is gone through twice, as LeaveOut counts what is kept
 * and Record then takes that many file records in one run and fills them. Subfolders enter the
 * store while recording, but their jobs are posted only once the folder is fully recorded and its
 * handle settled. Jobs share the store, the identity map behind its mutex and the full flag, which
 * makes later jobs return early.
 */
#include "scan/parallel_walk.h"

#include <span>

namespace zwirnel {

// The arguments are held by reference and the jobs capture this, so the walk and what it refers to
// must outlive the jobs. A quarter of the open file limit, 256 of 1024, may go to kept folder
// handles.
ParallelWalk::ParallelWalk(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                           WalkStore& store, const std::unordered_set<std::uint64_t>& pseudoDevices,
                           const WalkFilter& filter)
    : platform_(platform), pool_(pool), control_(control), store_(store), pseudoDevices_(pseudoDevices),
      filter_(filter), keptHandles_(platform.OpenFileLimit() / 4)
{
}

platform::FileHandle ParallelWalk::OpenFolder(std::uint32_t index)
{
    const WalkFolder& folder = store_.Folder(index);
    if (folder.parent == kNoFolder)
        return platform_.OpenDirectory(platform::FileHandle(), {}, folder.dir);
    WalkFolder& parent = store_.Folder(folder.parent);
    // Both paths end in the separator: "/srv/data/" below "/srv/" gives substr(5, 10 - 5 - 1),
    // which is "data".
    const std::string_view name =
        std::string_view(folder.dir).substr(parent.dir.size(), folder.dir.size() - parent.dir.size() - 1);
    platform::FileHandle opened = platform_.OpenDirectory(parent.handle, name, folder.dir);
    // Read before this folder counts itself opened, the handle cannot have closed yet.
    if (parent.handle.IsOpen() && parent.unopenedSubfolders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        parent.handle.Close();
        keptHandles_.Give();
    }
    return opened;
}

bool ParallelWalk::AddRoot(std::string dir)
{
    platform::FileIdentity identity;
    if (!platform_.DirectoryIdentity(dir, identity) || pseudoDevices_.contains(identity.device))
        return false;
    const std::optional<std::uint32_t> top = AddFolder(std::move(dir), identity, kNoFolder);
    if (!top)
        return false;
    tops_.push_back(*top);
    pool_.Post([this, top = *top] { ListFolder(top); });
    return true;
}

std::optional<std::uint32_t> ParallelWalk::AddFolder(std::string dir, const platform::FileIdentity& identity,
                                                     std::uint32_t parent)
{
    const std::optional<std::uint32_t> index = store_.AddFolder(std::move(dir), identity, parent);
    if (!index) {
        full_.store(true);
        return std::nullopt;
    }
    const std::lock_guard lock(foldersMutex_);
    // Entered before the folder's job is posted, so a job further down finds all its ancestors
    // here. Several paths may lead to one identity, hence the multimap.
    folders_.emplace(identity, *index);
    return index;
}

bool ParallelWalk::OnPath(std::uint32_t folder, const platform::FileIdentity& identity)
{
    const std::lock_guard lock(foldersMutex_);
    const auto [from, to] = folders_.equal_range(identity);
    // The same identity on another branch is no loop; only a match on the parent chain is. With
    // /a/ mounted again as /a/b/c/, the climb from b reaches a, and c is not entered.
    for (auto same = from; same != to; ++same) {
        for (std::uint32_t at = folder; at != kNoFolder; at = store_.Folder(at).parent) {
            if (at == same->second)
                return true;
        }
    }
    return false;
}

void ParallelWalk::ListFolder(std::uint32_t index)
{
    // Comes before the stop check because opening also counts this folder off its parent;
    // returning first could leave the parent's handle open and its share of the budget taken.
    platform::FileHandle handle = OpenFolder(index);
    if (!control_.Proceed() || full_.load())
        return;
    thread_local platform::DirListing listing;
    WalkFolder& folder = store_.Folder(index);
    if (!platform_.ListOpenDirectory(handle, folder.dir, listing))
        return;
    // Which entries the filter leaves out, decided once for both passes.
    thread_local std::vector<bool> leftOut;
    const KeptFiles kept = LeaveOut(listing, leftOut);
    if (!Record(index, listing, leftOut, kept))
        return;
    found_.fetch_add(static_cast<std::int32_t>(kept.count), std::memory_order_relaxed);
    ListSubfolders(folder, std::move(handle));
}

ParallelWalk::KeptFiles ParallelWalk::LeaveOut(const platform::DirListing& listing,
                                               std::vector<bool>& leftOut) const
{
    const std::span<const platform::DirListing::Entry> entries = listing.Entries();
    leftOut.assign(entries.size(), false);
    KeptFiles kept;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const platform::DirListing::Entry& entry = entries[at];
        if (entry.type == platform::EntryType::RegularFile)
            leftOut[at] = filter_.Active() && filter_.LeavesOutFile(listing.Name(entry), entry.size);
        else if (entry.type == platform::EntryType::Directory)
            leftOut[at] = filter_.Active() && filter_.LeavesOutName(listing.Name(entry));
        if (entry.type == platform::EntryType::RegularFile && !leftOut[at]) {
            ++kept.count;
            kept.nameBytes += entry.nameLength;
        } else if (leftOut[at] || entry.type == platform::EntryType::Other) {
            // The two dot entries do not count, even where the filter matches them. A listing of
            // ".", "..", a kept "a.txt", a filtered file and an Other entry gives count 1,
            // nameBytes 5 and leftOut 2.
            const std::string_view name = listing.Name(entry);
            kept.leftOut += name == "." || name == ".." ? 0 : 1;
        }
    }
    return kept;
}

bool ParallelWalk::Record(std::uint32_t index, const platform::DirListing& listing,
                          const std::vector<bool>& leftOut, KeptFiles kept)
{
    WalkFolder& folder = store_.Folder(index);
    if (kept.count > 0) {
        const std::optional<std::uint32_t> first = store_.AddFiles(kept.count);
        if (!first) {
            full_.store(true);
            return false;
        }
        folder.firstFile = *first;
    }
    folder.fileCount = kept.count;
    // Set before the loop, since AddSubfolder adds one for each subfolder it turns away. A listing
    // cut short counts as one more entry left out.
    folder.leftOut = kept.leftOut + (listing.CutShort() ? 1 : 0);
    folder.names.reserve(kept.nameBytes);
    std::uint32_t next = 0;
    const std::span<const platform::DirListing::Entry> entries = listing.Entries();
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const platform::DirListing::Entry& entry = entries[at];
        const std::string_view name = listing.Name(entry);
        if (leftOut[at] || name == "." || name == "..")
            continue;
        if (entry.type == platform::EntryType::Directory) {
            if (!AddSubfolder(index, name, entry.identity, next))
                return false;  // the walk is over: nothing below this folder will be looked at
        } else if (entry.type == platform::EntryType::RegularFile) {
            const std::uint32_t file = folder.firstFile + next++;
            // The offset is taken before the name is appended, and names stand without separators:
            // "ab" and "cde" get offsets 0 and 2.
            store_.File(file) = FileRecord{
                .size = entry.size,
                .inode = entry.identity.inode,
                .folder = index,
                .nameOffset = static_cast<std::uint32_t>(folder.names.size()),
            };
            if (entry.identity.device != folder.identity.device)
                store_.SetOwnDevice(file, entry.identity.device);
            folder.names += name;
        }
    }
    return true;
}

bool ParallelWalk::AddSubfolder(std::uint32_t index, std::string_view name,
                                const platform::FileIdentity& identity, std::uint32_t filesBefore)
{
    WalkFolder& folder = store_.Folder(index);
    if (pseudoDevices_.contains(identity.device) || OnPath(index, identity)) {
        ++folder.leftOut;
        return true;
    }
    std::string dir;
    dir.reserve(folder.dir.size() + name.size() + 1);
    ((dir += folder.dir) += name) += platform::kPathSeparator;
    const std::optional<std::uint32_t> child = AddFolder(std::move(dir), identity, index);
    if (!child)
        return false;
    // The pair keeps the subfolder's place among the files: one listed between the first and
    // second kept file is stored with 1.
    folder.subfolders.emplace_back(filesBefore, *child);
    return true;
}

void ParallelWalk::ListSubfolders(WalkFolder& folder, platform::FileHandle handle)
{
    // The subfolders open themselves below this folder's handle while it is kept; the last
    // of them closes it. Where the comparison opens files below their folders, the handle
    // counts one more than its subfolders and stays as long as the store. Both are settled
    // before the first of them can run.
    const bool forCompare =
        platform_.OpensBelowFolders() && (folder.fileCount > 0 || !folder.subfolders.empty());
    // Take stands last so that a share is used only for a handle that will be kept. When none is
    // left, the subfolders open without this handle.
    if ((forCompare || !folder.subfolders.empty()) && handle.IsOpen() && keptHandles_.Take()) {
        // Three subfolders give 3, and the third to open closes the handle; with the comparison's
        // extra one it is 4, so their openings leave 1 and the handle stays open.
        folder.unopenedSubfolders.store(static_cast<std::uint32_t>(folder.subfolders.size()) +
                                        (forCompare ? 1 : 0));
        folder.handle = std::move(handle);
    }
    // Captured by a copy of its own: Clang before 16 cannot capture a structured binding.
    for (const auto& [before, child] : folder.subfolders)
        pool_.Post([this, subfolder = child] { ListFolder(subfolder); });
}

}  // namespace zwirnel
