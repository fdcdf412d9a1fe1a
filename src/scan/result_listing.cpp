/*
 * Turns the outcome of each size group into tree entries. For duplicates, Take adds every set that
 * counts at once. For files without a copy it only collects them in unique_; Finish, called after
 * the last group, adds the files no group held and builds one header per folder.
 */
#include "scan/result_listing.h"

#include <algorithm>
#include <string_view>

namespace zwirnel {

ResultListing::ResultListing(ResultFilling& filling, ResultTree& tree, const WalkStore& store,
                             ScanListing listing, std::optional<CopyFolders> copyFolders)
    : filling_(filling), tree_(tree), store_(store), listing_(listing), copyFolders_(std::move(copyFolders))
{
}

// `set` holds positions in `files`, and outcome.members runs parallel to `files`; only through
// files[...] do they become the store's file numbers. With copy folders A and B, a set of A/x and
// A/y counts if x also has the path B/x: that OtherPath member joins `walked`, which then reaches
// both folders.
bool ResultListing::Counts(std::span<const std::uint32_t> files, const GroupOutcome& outcome,
                           std::span<const std::uint32_t> set)
{
    if (!copyFolders_)
        return true;
    std::vector<std::uint32_t> walked(set.size());
    std::ranges::transform(set, walked.begin(), [&](std::uint32_t member) { return files[member]; });
    // A member's other paths are where its bytes lie too: a copy of it elsewhere is a copy there.
    const auto samePlace = [&](std::uint32_t a, std::uint32_t b) {
        // Both are compared because an inode number identifies a file only within its device.
        return store_.Device(a) == store_.Device(b) && store_.File(a).inode == store_.File(b).inode;
    };
    for (std::uint32_t i = 0; i < outcome.members.size(); ++i) {
        if (outcome.members[i] == MemberOutcome::OtherPath &&
            std::ranges::any_of(set, [&](std::uint32_t member) { return samePlace(files[member], files[i]); }))
            walked.push_back(files[i]);
    }
    return copyFolders_->Spread(store_, walked);
}

void ResultListing::Take(const SizeGroup& group, std::span<const std::uint32_t> files, const GroupOutcome& outcome)
{
    if (listing_ == ScanListing::duplicates) {
        for (std::size_t set = 0; set < outcome.sets.Count(); ++set) {
            if (Counts(files, outcome, outcome.sets[set]))
                AddSet(group, files, outcome, outcome.sets[set]);
        }
        return;
    }
    // Only Unmatched members are collected here; members with other outcomes, such as OtherPath,
    // are passed over.
    for (std::uint32_t i = 0; i < outcome.members.size(); ++i) {
        if (outcome.members[i] == MemberOutcome::Unmatched)
            unique_.push_back({files[i], outcome.times[i]});
    }
    // Identical files all below one copy folder have no copy in another one.
    for (std::size_t set = 0; set < outcome.sets.Count(); ++set) {
        if (Counts(files, outcome, outcome.sets[set]))
            continue;
        for (const std::uint32_t member : outcome.sets[set])
            unique_.push_back({files[member], outcome.times[member]});
    }
}

void ResultListing::AddSet(const SizeGroup& group, std::span<const std::uint32_t> files,
                           const GroupOutcome& outcome, std::span<const std::uint32_t> set)
{
    // Each set goes in front of the earlier ones: with groups taken from 100 to 200 bytes, the 200
    // byte sets end on top.
    TreeNode* header = tree_.InsertFirst();
    header->Dummy = nkDupGroup;
    // The size of one file, not the sum of the set; the folder headers in Finish do hold a sum.
    header->data.Size = group.size;
    for (const std::uint32_t member : set) {
        TreeNode* entry = tree_.AddChild(header);
        entry->Dummy = nkDuplicate;
        entry->CheckState = csUncheckedNormal;
        entry->CheckType = ctCheckBox;
        filling_.Fill(*entry, files[member], outcome.times[member]);
    }
}

void ResultListing::Finish(std::span<const std::uint32_t> members)
{
    if (listing_ != ScanListing::unique)
        return;
    // Files in `members` went through Take, whatever their outcome, and must not be listed a
    // second time. The others have no outcome to take times from, so theirs stay empty.
    std::vector<bool> grouped(store_.FileCount(), false);
    for (const std::uint32_t file : members)
        grouped[file] = true;
    for (std::uint32_t file = 0; file < grouped.size(); ++file) {
        if (!grouped[file])
            unique_.push_back({file, {}});
    }
    // A folder's files stand one after the other in the store, in the order of its entries.
    std::ranges::sort(unique_, {}, &UniqueFile::file);
    struct Folder {
        std::string_view dir;
        std::int64_t bytes = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Folder> folders;
    // One pass finds the folders because unique_ is sorted by file. Files 4 and 5 in folder 2 with
    // 10 and 30 bytes, then file 6 in folder 3 with 5, give the ranges 0 to 2 with 40 bytes and 2
    // to 3 with 5; `end` is exclusive.
    for (std::size_t i = 0; i < unique_.size(); ++i) {
        const std::uint32_t walkFolder = store_.FolderOf(unique_[i].file);
        if (i == 0 || walkFolder != store_.FolderOf(unique_[i - 1].file))
            folders.push_back({store_.Folder(walkFolder).dir, 0, i, i});
        folders.back().bytes += store_.File(unique_[i].file).size;
        folders.back().end = i + 1;
    }
    // Folder numbers depend on how the threads met the folders; their paths do not.
    std::ranges::sort(folders, [](const Folder& a, const Folder& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.dir < b.dir;
    });
    for (const Folder& folder : folders) {
        const auto files = std::span(unique_).subspan(folder.begin, folder.end - folder.begin);
        // The header's sort state says the largest first, the entries' too.
        std::vector<UniqueFile> bySize(files.begin(), files.end());
        // Stable, so files of equal size keep the order of their numbers.
        std::ranges::stable_sort(bySize, std::ranges::greater{},
                                 [&](const UniqueFile& unique) { return store_.File(unique.file).size; });
        // Appends, unlike AddSet, so the headers stand in the order just sorted.
        TreeNode* header = tree_.AddChild(nullptr);
        header->Dummy = nkUniqueFolder;
        header->data.Dir = tree_.Folder(folder.dir);
        header->data.Size = folder.bytes;
        for (const auto& [file, times] : bySize) {
            TreeNode* entry = tree_.AddChild(header);
            entry->Dummy = nkUnique;
            entry->CheckState = csUncheckedNormal;
            entry->CheckType = ctCheckBox;
            filling_.Fill(*entry, file, times);
        }
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<UniqueFile>().swap(unique_);
}

}  // namespace zwirnel
