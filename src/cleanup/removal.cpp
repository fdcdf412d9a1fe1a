#include "cleanup/removal.h"

#include "cleanup/kept_copy.h"

#include <algorithm>

namespace zwirnel::cleanup {

Removal::Removal(platform::Platform& platform, std::vector<TreeNode*> entries,
                 const ProtectedFolders& protectedFolders)
    : platform_(platform), protected_(protectedFolders), entries_(std::move(entries))
{
    // A protected entry stays, so it is left out of what goes and can be a set's kept copy.
    for (const TreeNode* entry : entries_) {
        if (!protected_.Protects(*entry))
            removed_.insert(entry);
    }
}

std::vector<const TreeNode*> Removal::SetsWithoutKeptCopy() const
{
    std::vector<const TreeNode*> sets;
    for (const TreeNode* entry : entries_) {
        if (!removed_.contains(entry) || !InDuplicateSet(*entry) ||
            std::ranges::find(sets, entry->parent) != sets.end())
            continue;
        if (!HasKeptCopy(*entry) && IsUnchanged(platform_, *entry))
            sets.push_back(entry->parent);
    }
    return sets;
}

void Removal::AllowLastCopies(const std::vector<const TreeNode*>& sets)
{
    lastCopiesAllowed_.insert(sets.begin(), sets.end());
}

std::vector<TreeNode*> Removal::KeepOneCopy(const std::vector<const TreeNode*>& sets)
{
    std::vector<TreeNode*> kept;
    for (const TreeNode* set : sets) {
        const auto inSet = [this, set](const TreeNode* entry) {
            return entry->parent == set && removed_.contains(entry);
        };
        auto keep = std::ranges::find_if(
            entries_, [&](const TreeNode* entry) { return inSet(entry) && IsUnchanged(platform_, *entry); });
        if (keep == entries_.end())
            keep = std::ranges::find_if(entries_, inSet);
        if (keep == entries_.end())
            continue;
        kept.push_back(*keep);
        removed_.erase(*keep);
        entries_.erase(keep);
    }
    return kept;
}

bool Removal::MayRemove(const TreeNode& entry) const
{
    if (protected_.Protects(entry))
        return false;
    return !InDuplicateSet(entry) || lastCopiesAllowed_.contains(entry.parent) || HasKeptCopy(entry);
}

bool Removal::HasKeptCopy(const TreeNode& entry) const
{
    return FirstUnchangedSibling(platform_, entry, [this, &entry](const TreeNode& other) {
               return !removed_.contains(&other) && !other.identity.SameFile(entry.identity);
           }) != nullptr;
}

}  // namespace zwirnel::cleanup
