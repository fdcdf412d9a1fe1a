/*
 * Holds the state of one removal command: its entries in order, the subset that goes, and the sets
 * allowed to lose their last copy. SetsWithoutKeptCopy finds the sets to ask about;
 * AllowLastCopies or KeepOneCopy then records the answer. All knowledge of files or folders comes
 * in through the caller's Rule.
 */
#include "cleanup/last_copies.h"

#include <algorithm>

namespace zwirnel::cleanup {

LastCopies::LastCopies(std::vector<TreeNode*> entries, const std::function<bool(const TreeNode&)>& stays)
    : entries_(std::move(entries))
{
    for (const TreeNode* entry : entries_) {
        if (!stays(*entry))
            toRemove_.insert(entry);
    }
}

std::vector<const TreeNode*>
LastCopies::SetsWithoutKeptCopy(const Rule& rule, const std::function<bool(const TreeNode&)>& goOn) const
{
    std::vector<const TreeNode*> sets;
    for (const TreeNode* entry : entries_) {
        if (goOn && !goOn(*entry))
            break;
        const TreeNode* set = rule.setOf(*entry);
        // A set already found is skipped here, before its further entries cost another check
        // through the rule.
        if (!toRemove_.contains(entry) || !set || std::ranges::find(sets, set) != sets.end())
            continue;
        if (!rule.hasKeptCopy(*entry) && rule.unchanged(*entry))
            sets.push_back(set);
    }
    return sets;
}

void LastCopies::AllowLastCopies(const std::vector<const TreeNode*>& sets)
{
    lastCopiesAllowed_.insert(sets.begin(), sets.end());
}

std::vector<TreeNode*> LastCopies::KeepOneCopy(const Rule& rule, const std::vector<const TreeNode*>& sets)
{
    std::vector<TreeNode*> kept;
    for (const TreeNode* set : sets) {
        const auto inSet = [&](const TreeNode* entry) {
            return rule.setOf(*entry) == set && toRemove_.contains(entry);
        };
        auto keep = std::ranges::find_if(
            entries_, [&](const TreeNode* entry) { return inSet(entry) && rule.unchanged(*entry); });
        if (keep == entries_.end())
            keep = std::ranges::find_if(entries_, inSet);
        if (keep == entries_.end())
            continue;
        kept.push_back(*keep);
        // Out of toRemove_, the entry can count as its set's kept copy. Erasing from entries_
        // comes last, as it invalidates `keep`.
        toRemove_.erase(*keep);
        entries_.erase(keep);
    }
    return kept;
}

}  // namespace zwirnel::cleanup
