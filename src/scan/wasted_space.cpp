#include "scan/wasted_space.h"

#include "scan/fi.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zwirnel {

namespace {

constexpr std::int64_t kMaxBytes = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::int64_t WastedBytes(const TreeNode& topLevel)
{
    if ((topLevel.Dummy != nkDupGroup && topLevel.Dummy != nkFolderGroup) || topLevel.ChildCount < 2 || topLevel.data.Size <= 0)
        return 0;
    const std::int64_t extra = static_cast<std::int64_t>(topLevel.ChildCount) - 1;
    return topLevel.data.Size > kMaxBytes / extra ? kMaxBytes : topLevel.data.Size * extra;
}

std::int64_t WastedSpace(const ResultTree& tree)
{
    std::int64_t total = 0;
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling()) {
        // A folder set's files are counted by the file sets, which stay in the tree.
        const std::int64_t bytes = node->Dummy == nkFolderGroup ? 0 : WastedBytes(*node);
        total = total > kMaxBytes - bytes ? kMaxBytes : total + bytes;
    }
    return total;
}

void OrderByWaste(ResultTree& tree, std::vector<TreeNode*>& topLevel)
{
    // The waste is taken once per set: the sort would reach into every node again and again.
    std::vector<std::pair<std::int64_t, TreeNode*>> keyed;
    keyed.reserve(topLevel.size());
    for (TreeNode* node : topLevel)
        keyed.emplace_back(WastedBytes(*node), node);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        topLevel[i] = keyed[i].second;
    tree.Reorder(nullptr, topLevel);
}

}  // namespace zwirnel
