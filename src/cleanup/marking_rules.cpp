#include "cleanup/marking_rules.h"

#include "scan/folder_sets.h"
#include "unicode/utf8.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace zwirnel {

namespace {

// The marks one set is to have, by the place of its entries in list order.
using SetMarks = std::vector<bool>;
// Which entries of a set are protected: a rule never ticks them.
using Locks = std::vector<bool>;

// Runs visit(entry, place) on the entries of `set`, place counting from 0 in list order.
template <typename Visit>
void ForEachEntry(const TreeNode& set, Visit&& visit)
{
    std::size_t place = 0;
    for (TreeNode* entry = set.FirstChild(); entry; entry = entry->NextSibling()) {
        if (entry->Dummy == nkDuplicate || entry->Dummy == nkUnique || entry->Dummy == nkFolder)
            visit(*entry, place++);
    }
}

bool IsSet(const TreeNode& node)
{
    return node.Dummy == nkDupGroup || node.Dummy == nkFolderGroup;
}

// Runs visit(set) on every duplicate set's header, of files or of folders, in list order.
template <typename Visit>
void ForEverySet(const ResultTree& tree, Visit&& visit)
{
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        if (IsSet(*set))
            visit(*set);
    }
}

// Runs visit(entry, place) on the entries of every duplicate set, as ForEachEntry does.
template <typename Visit>
void ForEveryEntry(const ResultTree& tree, Visit&& visit)
{
    ForEverySet(tree, [&visit](const TreeNode& set) { ForEachEntry(set, visit); });
}

// Records that `entry` is to get `state`, unless it has it already.
void Change(MarkChanges& changes, TreeNode& entry, TCheckState state)
{
    if (entry.CheckState != state)
        changes.push_back({&entry, state});
}

// Runs rule(entries, marks, locks) on the entries of every duplicate set, the marks starting
// as they are but with every protected entry unticked, and gives back the marks it changed.
// A rule that leaves protected entries unticked sees them as unticked in AllTicked, so that
// a protected entry counts as the set's kept copy. A file without a copy is a set of its own:
// a rule that keeps one entry of each set never ticks it.
template <typename SetRule>
MarkChanges ApplyToEverySet(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders,
                            SetRule rule)
{
    MarkChanges changes;
    std::vector<TreeNode*> entries;
    SetMarks marks;
    Locks locks;
    const auto add = [&](TreeNode& entry, std::size_t) {
        const bool locked = Locked(entry, protectedFolders);
        entries.push_back(&entry);
        locks.push_back(locked);
        marks.push_back(!locked && entry.CheckState == csCheckedNormal);
    };
    const auto apply = [&] {
        rule(entries, marks, locks);
        for (std::size_t i = 0; i < entries.size(); ++i)
            Change(changes, *entries[i], marks[i] && !locks[i] ? csCheckedNormal : csUncheckedNormal);
        entries.clear();
        marks.clear();
        locks.clear();
    };
    for (const TreeNode* group = tree.GetFirst(); group; group = group->NextSibling()) {
        if (IsSet(*group)) {
            ForEachEntry(*group, add);
            apply();
        } else if (group->Dummy == nkUniqueFolder) {
            ForEachEntry(*group, [&](TreeNode& entry, std::size_t place) {
                add(entry, place);
                apply();
            });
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
    return static_cast<std::size_t>(std::ranges::count_if(file.Dir.Text(), starts) +
                                    std::ranges::count_if(file.Name.View(), starts));
}

// What a keep rule compares of each entry of a set: the modification times (of a folder, its
// newest file's) or the path's characters.
std::vector<std::int64_t> KeepKeys(KeepRule rule, const std::vector<TreeNode*>& entries,
                                   std::optional<FolderSets>& folderSets, const ResultTree& tree)
{
    std::vector<std::int64_t> keys;
    if (rule != KeepRule::ShortestPath && !entries.empty() && entries.front()->Dummy == nkFolder) {
        if (!folderSets)
            folderSets.emplace(tree);
        return folderSets->NewestInside(*entries.front()->Parent());
    }
    for (const TreeNode* entry : entries) {
        keys.push_back(rule == KeepRule::ShortestPath ? static_cast<std::int64_t>(PathCharacters(entry->data))
                                                      : entry->identity.times.modifiedNs);
    }
    return keys;
}

// True when the entry of key `candidate` is to be kept rather than that of `kept`; a tie keeps
// `kept`, the earlier one.
bool KeepsRather(KeepRule rule, std::int64_t candidate, std::int64_t kept)
{
    return rule == KeepRule::Newest ? candidate > kept : candidate < kept;
}

}  // namespace

bool Locked(const TreeNode& entry, const cleanup::ProtectedFolders& protectedFolders)
{
    if (protectedFolders.Protects(entry))
        return true;
    if (entry.Dummy != nkFolder || protectedFolders.Folders().empty())
        return false;
    // A protected folder inside the folder, compared as the protected folders compare paths.
    cleanup::ProtectedFolders folder;
    folder.Add(FolderEntryPath(entry));
    return std::ranges::any_of(protectedFolders.Folders(),
                               [&folder](const std::string& dir) { return folder.Covers(dir); });
}

MarkChanges MarkSet(const TreeNode& set, TCheckState state, const cleanup::ProtectedFolders& protectedFolders)
{
    MarkChanges changes;
    if (!IsSet(set) && set.Dummy != nkUniqueFolder)
        return changes;
    ForEachEntry(set, [&](TreeNode& entry, std::size_t) {
        if (state == csUncheckedNormal || !Locked(entry, protectedFolders))
            Change(changes, entry, state);
    });
    return changes;
}

MarkChanges UntickAll(const ResultTree& tree)
{
    MarkChanges changes;
    // The files without a copy as well as the sets' entries.
    for (const TreeNode* group = tree.GetFirst(); group; group = group->NextSibling())
        ForEachEntry(*group, [&changes](TreeNode& entry, std::size_t) { Change(changes, entry, csUncheckedNormal); });
    return changes;
}

MarkChanges MarkAllButFirst(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders)
{
    MarkChanges changes;
    ForEveryEntry(tree, [&](TreeNode& entry, std::size_t place) {
        if (place > 0 && !Locked(entry, protectedFolders))
            Change(changes, entry, csCheckedNormal);
    });
    return changes;
}

MarkChanges MarkAllButKept(const ResultTree& tree, KeepRule rule,
                           const cleanup::ProtectedFolders& protectedFolders)
{
    std::optional<FolderSets> folderSets;  // made at the first set of folders
    return ApplyToEverySet(
        tree, protectedFolders,
        [&](const std::vector<TreeNode*>& entries, SetMarks& marks, const Locks& locks) {
            const std::vector<std::int64_t> keys = KeepKeys(rule, entries, folderSets, tree);
            std::size_t kept = 0;
            for (std::size_t i = 1; i < keys.size(); ++i) {
                if (KeepsRather(rule, keys[i], keys[kept]))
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
