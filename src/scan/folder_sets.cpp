/*
 * Answers which folders and file sets a result's sets of identical folders account for. The
 * constructor walks the top level of the tree twice: first to list each identical folder by path,
 * then, with that list complete, to mark the file sets lying wholly inside listed folders.
 * FolderHolding and Covers look things up in these tables, while MemberFileSets and NewestInside
 * walk the tree anew on each call.
 */
#include "scan/folder_sets.h"

#include "platform/platform.h"

#include <algorithm>
#include <unordered_map>

namespace zwirnel {

std::string FolderEntryPath(const TreeNode& folder)
{
    std::string path = folder.data.Dir + folder.data.Name;
    // An empty name leaves Dir alone, which already ends in the separator; adding another would
    // break the prefix tests and lookups.
    if (!folder.data.Name.empty())
        path += platform::kPathSeparator;
    return path;
}

FolderSets::FolderSets(const ResultTree& tree) : tree_(tree)
{
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy != nkFolderGroup)
            continue;
        sets_.push_back(node);
        for (const TreeNode* folder = node->FirstChild(); folder; folder = folder->NextSibling())
            folders_.emplace(FolderEntryPath(*folder), folder);
    }
    if (folders_.empty())
        return;
    // Whether a folder lies in a listed one, asked once for each folder the tree keeps.
    std::unordered_map<const std::string*, bool> inListed;
    const auto isInListed = [&](const FolderPath& dir) {
        const auto [known, added] = inListed.emplace(&dir.Text(), false);
        if (added)
            known->second = FolderHolding(dir) != nullptr;
        return known->second;
    };
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        // A set without entries is passed over, since all would stay true and count it as covered.
        if (node->Dummy != nkDupGroup || !node->FirstChild())
            continue;
        bool all = true;
        for (const TreeNode* entry = node->FirstChild(); entry && all; entry = entry->NextSibling())
            all = isInListed(entry->data.Dir);
        if (all)
            covered_.insert(node);
    }
}

const TreeNode* FolderSets::FolderHolding(std::string_view dir) const
{
    if (folders_.empty())
        return nullptr;
    // The folder itself, then each folder above it.
    for (std::string_view folder = dir; !folder.empty();) {
        if (const auto found = folders_.find(folder); found != folders_.end())
            return found->second;
        // The search starts before the trailing separator: with '/' as separator, "/a/b/" has size
        // 5, is searched from index 3 and becomes "/a/", then "/", then empty, which ends the
        // loop.
        const std::size_t above = folder.size() < 2
                                      ? std::string_view::npos
                                      : folder.rfind(platform::kPathSeparator, folder.size() - 2);
        folder = above == std::string_view::npos ? std::string_view() : folder.substr(0, above + 1);
    }
    return nullptr;
}

bool FolderSets::Covers(const TreeNode& fileSet) const
{
    return covered_.contains(&fileSet);
}

std::vector<const TreeNode*> FolderSets::MemberFileSets(const TreeNode& folderSet) const
{
    std::vector<std::string> paths;
    for (const TreeNode* folder = folderSet.FirstChild(); folder; folder = folder->NextSibling())
        paths.push_back(FolderEntryPath(*folder));
    const auto inside = [&](const TreeNode* entry) {
        // Both sides end in the separator, so "/a/b/" matches "/a/b/c/" but not "/a/bc/".
        return std::ranges::any_of(
            paths, [&](const std::string& path) { return entry->data.Dir.starts_with(path); });
    };
    std::vector<const TreeNode*> members;
    for (const TreeNode* node = tree_.GetFirst(); node; node = node->NextSibling()) {
        if (node->Dummy != nkDupGroup)
            continue;
        for (const TreeNode* entry = node->FirstChild(); entry; entry = entry->NextSibling()) {
            if (inside(entry)) {
                members.push_back(node);
                // One entry inside is enough; going on would list the set again for each further
                // one.
                break;
            }
        }
    }
    return members;
}

std::vector<std::int64_t> FolderSets::NewestInside(const TreeNode& folderSet) const
{
    std::vector<std::string> paths;
    for (const TreeNode* folder = folderSet.FirstChild(); folder; folder = folder->NextSibling())
        paths.push_back(FolderEntryPath(*folder));
    // A folder keeps 0 when no entry of a duplicate set lies inside it.
    std::vector<std::int64_t> newest(paths.size(), 0);
    for (const TreeNode* set : MemberFileSets(folderSet)) {
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            // No early exit: where one folder of the set lies inside another, the file counts for
            // both.
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (entry->data.Dir.starts_with(paths[i]))
                    newest[i] = std::max(newest[i], entry->identity.times.modifiedNs);
            }
        }
    }
    return newest;
}

}  // namespace zwirnel
