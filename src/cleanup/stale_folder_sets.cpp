#include "cleanup/stale_folder_sets.h"

#include "cleanup/folder_content.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace zwirnel::cleanup {

std::vector<TreeNode*> FolderNodesLeftBy(const ResultTree& tree, const std::vector<TreeNode*>& goneFiles)
{
    std::vector<const TreeNode*> folders;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        for (const TreeNode* folder = set->FirstChild(); set->Dummy == nkFolderGroup && folder;
             folder = folder->NextSibling())
            folders.push_back(folder);
    }
    // Most results hold no folder set, and most commands remove no file: nothing to look at.
    if (folders.empty() || goneFiles.empty())
        return {};
    const std::unordered_set<const TreeNode*> gone(goneFiles.begin(), goneFiles.end());
    // A folder that lost a listed file is no longer what its set says: the folder removed, one
    // inside it, one above it, and one that kept only what the scan did not see.
    std::unordered_set<const TreeNode*> left;
    for (const auto& [folder, files] : FilesInFolders(tree, folders)) {
        if (std::ranges::any_of(files, [&](const auto& file) { return gone.contains(file.second); }))
            left.insert(folder);
    }
    std::vector<TreeNode*> nodes;
    std::vector<TreeNode*> sets;
    for (TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        if (set->Dummy != nkFolderGroup)
            continue;
        std::uint32_t staying = 0;
        for (TreeNode* folder = set->FirstChild(); folder; folder = folder->NextSibling()) {
            if (left.contains(folder))
                nodes.push_back(folder);
            else
                ++staying;
        }
        if (staying < 2)
            sets.push_back(set);
    }
    nodes.insert(nodes.end(), sets.begin(), sets.end());
    return nodes;
}

}  // namespace zwirnel::cleanup
