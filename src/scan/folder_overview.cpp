#include "scan/folder_overview.h"

#include "scan/fi.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace zwirnel {

namespace {

using Folder = const std::string*;
using FolderPair = std::pair<Folder, Folder>;

struct PairHash {
    std::size_t operator()(const FolderPair& pair) const
    {
        const std::size_t first = std::hash<Folder>{}(pair.first);
        return first ^ (std::hash<Folder>{}(pair.second) + 0x9e3779b97f4a7c15u + (first << 6) + (first >> 2));
    }
};

// The folders of one set with how many of its entries lie in each, by the folder's address.
void CountFolders(const TreeNode& set, std::vector<std::pair<Folder, std::int64_t>>& counts)
{
    counts.clear();
    for (const TreeNode* entry = set.FirstChild(); entry; entry = entry->NextSibling())
        counts.emplace_back(&entry->data.Dir.Text(), 1);
    std::ranges::sort(counts);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (kept > 0 && counts[kept - 1].first == counts[i].first)
            counts[kept - 1].second += 1;
        else
            counts[kept++] = counts[i];
    }
    counts.resize(kept);
}

bool TextBefore(Folder a, Folder b)
{
    return *a < *b;
}

}  // namespace

FolderOverview OverviewOfFolders(const ResultTree& tree)
{
    std::unordered_map<Folder, FolderShareRow> folders;
    std::unordered_map<FolderPair, std::int64_t, PairHash> pairs;
    std::vector<std::pair<Folder, std::int64_t>> counts;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        if (set->Dummy != nkDupGroup)
            continue;
        CountFolders(*set, counts);
        if (counts.size() < 2)
            continue;
        const std::int64_t size = std::max<std::int64_t>(set->data.Size, 0);
        for (const auto& [folder, files] : counts) {
            FolderShareRow& row = folders[folder];
            row.folder = folder;
            row.files += files;
            row.bytes += files * size;
        }
        // Empty files share no bytes; their pairs would only take time.
        if (size == 0)
            continue;
        for (std::size_t i = 0; i < counts.size(); ++i)
            for (std::size_t j = i + 1; j < counts.size(); ++j)
                pairs[{counts[i].first, counts[j].first}] += size;
    }

    FolderOverview overview;
    overview.pairs.reserve(pairs.size());
    for (const auto& [pair, bytes] : pairs) {
        auto [first, second] = pair;
        if (TextBefore(second, first))
            std::swap(first, second);
        overview.pairs.push_back({first, second, bytes});
        for (const auto& [folder, other] : {std::pair{first, second}, std::pair{second, first}}) {
            FolderShareRow& row = folders[folder];
            const bool tieBefore = bytes == row.partnerBytes && row.partner && TextBefore(other, row.partner);
            if (bytes > row.partnerBytes || tieBefore) {
                row.partner = other;
                row.partnerBytes = bytes;
            }
        }
    }
    overview.folders.reserve(folders.size());
    for (const auto& [folder, row] : folders)
        overview.folders.push_back(row);
    std::ranges::sort(overview.folders, [](const FolderShareRow& a, const FolderShareRow& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : TextBefore(a.folder, b.folder);
    });
    std::ranges::sort(overview.pairs, [](const FolderPairRow& a, const FolderPairRow& b) {
        if (a.bytes != b.bytes)
            return a.bytes > b.bytes;
        return *a.first != *b.first ? TextBefore(a.first, b.first) : TextBefore(a.second, b.second);
    });
    return overview;
}

std::vector<const TreeNode*> SetsBetween(const ResultTree& tree, std::string_view first, std::string_view second)
{
    std::vector<const TreeNode*> sets;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        if (set->Dummy != nkDupGroup)
            continue;
        bool inFirst = false;
        bool inOther = false;
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            const std::string_view dir = entry->data.Dir;
            if (dir == first)
                inFirst = true;
            else if (second.empty() || dir == second)
                inOther = true;
        }
        if (inFirst && inOther)
            sets.push_back(set);
    }
    return sets;
}

}  // namespace zwirnel
