/*
 * Ranks folders by the bytes of duplicated content they share with other folders, and finds the
 * sets behind such a row. SnapshotOfFolders reduces the tree to folder indexes and sizes, and
 * OverviewOfFolders works from that copy alone. It first adds up folders and folder pairs set by
 * set under integer keys, then turns the pairs into rows while picking each folder's partner, and
 * sorts both lists last. SetsBetween goes back to the tree itself and compares folder texts.
 */
#include "scan/folder_overview.h"

#include "scan/fi.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

namespace zwirnel {

namespace {

using FolderIndex = std::uint32_t;

// How often a long loop looks whether it is to stop: rarely enough to cost nothing, often
// enough to end within a fraction of a millisecond.
constexpr std::size_t kStopCheckEvery = 4096;

// The folders of one set's entries with how many of them lie in each, by the folder's index.
void CountFolders(std::span<const FolderIndex> entries, std::vector<std::pair<FolderIndex, std::int64_t>>& counts)
{
    // Sorting brings equal folders together, and the loop merges them in place: entries 5, 2, 5
    // become (2,1), (5,1), (5,1) and then (2,1), (5,2). The result ascends by index, which the
    // caller relies on for PairKey.
    counts.clear();
    for (const FolderIndex folder : entries)
        counts.emplace_back(folder, 1);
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

// Two folders' indexes as one key, the smaller first.
std::uint64_t PairKey(FolderIndex smaller, FolderIndex larger)
{
    return (static_cast<std::uint64_t>(smaller) << 32) | larger;
}

bool TextBefore(const std::string* a, const std::string* b)
{
    return *a < *b;
}

}  // namespace

FolderSnapshot SnapshotOfFolders(const ResultTree& tree)
{
    FolderSnapshot snapshot;
    // The tree keeps every folder's text once, so its address names the folder.
    std::unordered_map<const std::string*, FolderIndex> indexes;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        if (set->Dummy != nkDupGroup)
            continue;
        FolderSnapshot::Set& copied = snapshot.sets.emplace_back();
        copied.size = set->data.Size;
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            const std::string& dir = entry->data.Dir.Text();
            // The next free index is the current folder count, so a new text must be appended
            // right away to keep index and position equal.
            const auto [place, added] = indexes.try_emplace(&dir, static_cast<FolderIndex>(snapshot.folders.size()));
            if (added)
                snapshot.folders.push_back(dir);
            snapshot.entryFolders.push_back(place->second);
            ++copied.entries;
        }
    }
    return snapshot;
}

FolderOverview OverviewOfFolders(const FolderSnapshot& snapshot, std::stop_token stop)
{
    const std::vector<std::string>& texts = snapshot.folders;
    std::vector<FolderShareRow> rows(texts.size());  // by the folder's index
    std::unordered_map<std::uint64_t, std::int64_t> pairs;
    std::vector<std::pair<FolderIndex, std::int64_t>> counts;
    const std::span<const FolderIndex> entryFolders(snapshot.entryFolders);
    std::size_t firstEntry = 0;
    for (std::size_t i = 0; i < snapshot.sets.size(); ++i) {
        // i = 0 counts too, so a stop requested beforehand ends the work before the first set.
        if (i % kStopCheckEvery == 0 && stop.stop_requested())
            return {};
        const FolderSnapshot::Set& set = snapshot.sets[i];
        CountFolders(entryFolders.subspan(firstEntry, set.entries), counts);
        // Moves on before the skip below, since a set lying within one folder still occupies its
        // stretch of entryFolders.
        firstEntry += set.entries;
        if (counts.size() < 2)
            continue;
        const std::int64_t size = std::max<std::int64_t>(set.size, 0);
        for (const auto& [folder, files] : counts) {
            FolderShareRow& row = rows[folder];
            row.folder = &texts[folder];
            row.files += files;
            // Each entry counts here, while a pair counts the set once: two 100-byte copies in A
            // and one in B add 200 to A's bytes, 100 to B's and 100 to the pair.
            row.bytes += files * size;
        }
        // Empty files share no bytes; their pairs would only take time.
        if (size == 0)
            continue;
        // counts ascends by index, so a < b gives PairKey its smaller index first; four folders
        // yield six pairs.
        for (std::size_t a = 0; a < counts.size(); ++a)
            for (std::size_t b = a + 1; b < counts.size(); ++b)
                pairs[PairKey(counts[a].first, counts[b].first)] += size;
    }

    FolderOverview overview;
    overview.pairs.reserve(pairs.size());
    std::size_t done = 0;
    for (const auto& [key, bytes] : pairs) {
        if (++done % kStopCheckEvery == 0 && stop.stop_requested())
            return {};
        auto folder = static_cast<FolderIndex>(key >> 32);
        auto other = static_cast<FolderIndex>(key);
        // Indexes follow first appearance in the tree, not the order of the texts, so the pair is
        // put in text order here.
        if (TextBefore(&texts[other], &texts[folder]))
            std::swap(folder, other);
        overview.pairs.push_back({&texts[folder], &texts[other], bytes});
        for (const auto& [mine, theirs] : {std::pair{folder, other}, std::pair{other, folder}}) {
            FolderShareRow& row = rows[mine];
            const std::string* partner = &texts[theirs];
            // The map yields pairs in no particular order; settling ties by text keeps the chosen
            // partner independent of it.
            const bool tieBefore = bytes == row.partnerBytes && row.partner && TextBefore(partner, row.partner);
            if (bytes > row.partnerBytes || tieBefore) {
                row.partner = partner;
                row.partnerBytes = bytes;
            }
        }
    }
    // A row whose folder is still null belongs to a folder whose sets never reached another one.
    for (const FolderShareRow& row : rows)
        if (row.folder)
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
            // An entry in first never counts as the other side, so passing the same folder twice
            // finds nothing.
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
