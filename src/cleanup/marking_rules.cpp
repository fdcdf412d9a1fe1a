#include "cleanup/marking_rules.h"

#include <algorithm>
#include <cstddef>

namespace zwirnel {

namespace {

// The marks one set is to have, by the place of its entries in list order.
using SetMarks = std::vector<bool>;

// Runs rule(entries, marks) on the entries of every duplicate set, the marks starting as
// they are, and gives back the marks it changed.
template <typename SetRule>
MarkChanges ApplyToEverySet(const ResultTree& tree, SetRule rule)
{
    MarkChanges changes;
    std::vector<TreeNode*> entries;
    SetMarks marks;
    for (TreeNode* set = tree.GetFirst(); set; set = set->nextSibling) {
        if (set->Dummy != nkDupGroup)
            continue;
        entries.clear();
        marks.clear();
        for (TreeNode* entry = set->firstChild; entry; entry = entry->nextSibling) {
            if (entry->Dummy != nkDuplicate)
                continue;
            entries.push_back(entry);
            marks.push_back(entry->CheckState == csCheckedNormal);
        }
        rule(entries, marks);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TCheckState state = marks[i] ? csCheckedNormal : csUncheckedNormal;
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
    const auto starts = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    return static_cast<std::size_t>(std::ranges::count_if(file.Dir, starts) +
                                    std::ranges::count_if(file.Name, starts));
}

// True when `candidate` is to be kept rather than `kept`; a tie keeps `kept`, the earlier one.
bool KeepsRather(KeepRule rule, const TreeNode& candidate, const TreeNode& kept)
{
    switch (rule) {
    case KeepRule::Newest:
        return candidate.identity.modifiedNs > kept.identity.modifiedNs;
    case KeepRule::Oldest:
        return candidate.identity.modifiedNs < kept.identity.modifiedNs;
    case KeepRule::ShortestPath:
        return PathCharacters(candidate.data) < PathCharacters(kept.data);
    }
    return false;
}

}  // namespace

MarkChanges MarkAllButKept(const ResultTree& tree, KeepRule rule)
{
    return ApplyToEverySet(tree, [rule](const std::vector<TreeNode*>& entries, SetMarks& marks) {
        std::size_t kept = 0;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (KeepsRather(rule, *entries[i], *entries[kept]))
                kept = i;
        }
        marks.assign(marks.size(), true);
        if (!marks.empty())
            marks[kept] = false;
    });
}

MarkChanges MarkInFolder(const ResultTree& tree, std::string_view folder)
{
    if (folder.empty())
        return {};
    return ApplyToEverySet(tree, [folder](const std::vector<TreeNode*>& entries, SetMarks& marks) {
        std::size_t firstInside = entries.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]->data.Dir.starts_with(folder))
                continue;
            marks[i] = true;
            firstInside = std::min(firstInside, i);
        }
        if (firstInside < entries.size() && AllTicked(marks))
            marks[firstInside] = false;
    });
}

MarkChanges InvertMarks(const ResultTree& tree)
{
    return ApplyToEverySet(tree, [](const std::vector<TreeNode*>&, SetMarks& marks) {
        marks.flip();
        if (!marks.empty() && AllTicked(marks))
            marks.front() = false;
    });
}

}  // namespace zwirnel
