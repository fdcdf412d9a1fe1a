#pragma once

#include "scan/result_tree.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace zwirnel::cleanup {

// What a removal command knows of its entries for the rule that keeps a copy of every set,
// whether its entries are files or folders: which entries it removes, which sets the user let
// lose their last copy, and the question's sets. The command says what a set, a kept copy and
// an unchanged entry are for its kind of entry.
class LastCopies {
public:
    struct Rule {
        // The set whose last copy the entry may be; null for an entry of no set.
        std::function<const TreeNode*(const TreeNode&)> setOf;
        std::function<bool(const TreeNode&)> hasKeptCopy;
        std::function<bool(const TreeNode&)> unchanged;
    };

    // `entries` in list order; the ones `stays` holds (protected) are never removed and so can
    // be a set's kept copy.
    LastCopies(std::vector<TreeNode*> entries, const std::function<bool(const TreeNode&)>& stays);

    const std::vector<TreeNode*>& Entries() const { return entries_; }
    // The entries the command removes, or has removed: none of them is a set's kept copy.
    bool Removes(const TreeNode& entry) const { return toRemove_.contains(&entry); }
    bool Allowed(const TreeNode* set) const { return lastCopiesAllowed_.contains(set); }

    // The sets, in list order, that would keep no copy: of an entry that goes, unchanged, with
    // no kept copy. `goOn`, where given, is asked before each entry; once it says no, the look
    // ends with the sets found so far.
    std::vector<const TreeNode*> SetsWithoutKeptCopy(const Rule& rule,
                                                     const std::function<bool(const TreeNode&)>& goOn) const;
    void AllowLastCopies(const std::vector<const TreeNode*>& sets);
    // Takes one entry of each set out of the command, the first that goes and is unchanged (the
    // first that goes where none is); returns those entries.
    std::vector<TreeNode*> KeepOneCopy(const Rule& rule, const std::vector<const TreeNode*>& sets);

private:
    std::vector<TreeNode*> entries_;
    std::unordered_set<const TreeNode*> toRemove_;
    std::unordered_set<const TreeNode*> lastCopiesAllowed_;
};

}  // namespace zwirnel::cleanup
