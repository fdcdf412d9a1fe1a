#include "cleanup/marking_rules.h"

#include "unicode/utf8.h"

#include <algorithm>
#include <cstddef>

namespace zwirnel {

namespace {

// The marks one set is to have, by the place of its entries in list order.
using SetMarks = std::vector<bool>;
// Which entries of a set are protected: a rule never ticks them.
using Locks = std::vector<bool>;

// Runs rule(entries, marks, locks) on the entries of every duplicate set, the marks starting
// as they are but with every protected entry unticked, and gives back the marks it changed.
// A rule that leaves protected entries unticked sees them as unticked in AllTicked, so that
// a protected entry counts as the set's kept copy.
template <typename SetRule>
MarkChanges ApplyToEverySet(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders,
                            SetRule rule)
{
    MarkChanges changes;
    std::vector<TreeNode*> entries;
    SetMarks marks;
    Locks locks;
    for (TreeNode* set = tree.GetFirst(); set; set = set->nextSibling) {
        if (set->Dummy != nkDupGroup)
            continue;
        entries.clear();
        marks.clear();
        locks.clear();
        for (TreeNode* entry = set->firstChild; entry; entry = entry->nextSibling) {
            if (entry->Dummy != nkDuplicate)
                continue;
            const bool locked = protectedFolders.Protects(*entry);
            entries.push_back(entry);
            locks.push_back(locked);
            marks.push_back(!locked && entry->CheckState == csCheckedNormal);
        }
        rule(entries, marks, locks);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TCheckState state = marks[i] && !locks[i] ? csCheckedNormal : csUncheckedNormal;
            if (entries[i]->CheckState != state)
                changes.push_back({entries[i], state});
        }
    }
    return changes;
}

bool AllTicked(const SetMarks& marks)
{
    return std::ranges::all_of(marks, [](bool ticked) { return ticked; });
}

// Characters as the user sees them: the bytes that do not continue a UTF-8 sequence.
std::size_t PathCharacters(const Fi& file)
{
    const auto starts = [](char byte) { return !utf8::IsContinuationByte(byte); };
    return static_cast<std::size_t>(std::ranges::count_if(file.Dir, starts) +
                                    std::ranges::count_if(file.Name, starts));
}

// True when `candidate` is to be kept rather than `kept`; a tie keeps `kept`, the earlier one.
bool KeepsRather(KeepRule rule, const TreeNode& candidate, const TreeNode& kept)
{
    switch (rule) {
    case KeepRule::Newest:
        return candidate.identity.times.modifiedNs > kept.identity.times.modifiedNs;
    case KeepRule::Oldest:
        return candidate.identity.times.modifiedNs < kept.identity.times.modifiedNs;
    case KeepRule::ShortestPath:
        return PathCharacters(candidate.data) < PathCharacters(kept.data);
    }
    return false;
}

}  // namespace

MarkChanges MarkAllButKept(const ResultTree& tree, KeepRule rule,
                           const cleanup::ProtectedFolders& protectedFolders)
{
    return ApplyToEverySet(
        tree, protectedFolders,
        [rule](const std::vector<TreeNode*>& entries, SetMarks& marks, const Locks& locks) {
            std::size_t kept = 0;
            for (std::size_t i = 1; i < entries.size(); ++i) {
                if (KeepsRather(rule, *entries[i], *entries[kept]))
                    kept = i;
            }
            for (std::size_t i = 0; i < marks.size(); ++i)
                marks[i] = i != kept && !locks[i];
        });
}

MarkChanges MarkInFolder(const ResultTree& tree, std::string_view folder,
                         const cleanup::ProtectedFolders& protectedFolders)
{
    if (folder.empty())
        return {};
    return ApplyToEverySet(
        tree, protectedFolders,
        [folder](const std::vector<TreeNode*>& entries, SetMarks& marks, const Locks& locks) {
            std::size_t firstInside = entries.size();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (locks[i] || !entries[i]->data.Dir.starts_with(folder))
                    continue;
                marks[i] = true;
                firstInside = std::min(firstInside, i);
            }
            if (firstInside < entries.size() && AllTicked(marks))
                marks[firstInside] = false;
        });
}

MarkChanges InvertMarks(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders)
{
    return ApplyToEverySet(tree, protectedFolders,
                           [](const std::vector<TreeNode*>&, SetMarks& marks, const Locks& locks) {
                               for (std::size_t i = 0; i < marks.size(); ++i)
                                   marks[i] = !marks[i] && !locks[i];
                               if (!marks.empty() && AllTicked(marks))
                                   marks.front() = false;
                           });
}

MarkChanges UntickProtected(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders)
{
    // Every opened result comes through here; without protected folders nothing can change.
    if (protectedFolders.Folders().empty())
        return {};
    return ApplyToEverySet(tree, protectedFolders,
                           [](const std::vector<TreeNode*>&, SetMarks&, const Locks&) {});
}

}  // namespace zwirnel
