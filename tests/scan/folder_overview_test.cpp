/*
 * Checks the summary of how many bytes folders have in common, worked out from the sets of
 * duplicates in a result. The tests build a ResultTree by hand with AddSet, take a FolderSnapshot
 * of it and have the overview computed from that snapshot. FolderLines and PairLines copy the rows
 * into tuples, so that contents and order are compared together. SetsBetween goes the other way,
 * from a pair of folders back to the sets in the tree, and is asked on the tree itself.
 */
#include "scan/folder_overview.h"
#include "scan/result_tree.h"

#include <gtest/gtest.h>

#include <stop_token>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zwirnel {
namespace {

// A set of files of `size`, one entry per folder given (a folder may come twice).
void AddSet(ResultTree& tree, std::int64_t size, const std::vector<std::string>& folders,
            std::uint8_t kind = nkDupGroup)
{
    TreeNode* set = tree.AddChild(nullptr);
    set->Dummy = kind;
    set->data.Size = size;
    int name = 0;
    for (const std::string& folder : folders) {
        TreeNode* entry = tree.AddChild(set);
        tree.SetFile(*entry, "f" + std::to_string(name++), folder, size);
        // The entries follow the kind of their set: duplicates below a duplicate group, denied
        // files below another kind.
        entry->Dummy = kind == nkDupGroup ? nkDuplicate : nkDenied;
    }
}

using FolderLine = std::tuple<std::string, std::int64_t, std::int64_t, std::string, std::int64_t>;
using PairLine = std::tuple<std::string, std::string, std::int64_t>;

// The rows refer to their texts by pointer, so the texts are compared and not the addresses. The
// partner may be null and then becomes an empty text.
std::vector<FolderLine> FolderLines(const FolderOverview& overview)
{
    std::vector<FolderLine> lines;
    for (const FolderShareRow& row : overview.folders)
        lines.emplace_back(*row.folder, row.files, row.bytes, row.partner ? *row.partner : "", row.partnerBytes);
    return lines;
}

std::vector<PairLine> PairLines(const FolderOverview& overview)
{
    std::vector<PairLine> lines;
    for (const FolderPairRow& row : overview.pairs)
        lines.emplace_back(*row.first, *row.second, row.bytes);
    return lines;
}

TEST(FolderOverview, CountsTheCopiesBetweenFoldersAndThePairsThatShareThem)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::int64_t, std::vector<std::string>>> sets;
        std::vector<FolderLine> folders;
        std::vector<PairLine> pairs;
    };
    // A folder's files and bytes count its own copies, while a pair counts a set's size once: two
    // copies of 100 bytes in /b/ and one in /a/ give /b/ 200 bytes but the pair 100. In the fourth
    // case /a/ has 100 + 30 + 0 = 130 bytes in three files. There /c/ shares 30 bytes with /a/ as
    // well as with /e/, and the tie goes to /a/, the lesser text.
    const Case cases[] = {
        {"an empty result", {}, {}, {}},
        {"copies within one folder share nothing between folders", {{50, {"/d/", "/d/"}}}, {}, {}},
        {"two copies in one folder and one in another",
         {{100, {"/b/", "/a/", "/b/"}}},
         {{"/b/", 2, 200, "/a/", 100}, {"/a/", 1, 100, "/b/", 100}},
         {{"/a/", "/b/", 100}}},
        {"the partner is the folder sharing the most bytes; empty files count as files only",
         {{100, {"/a/", "/b/"}}, {10, {"/b/", "/c/"}}, {30, {"/c/", "/a/", "/e/"}}, {0, {"/a/", "/c/"}}},
         {{"/a/", 3, 130, "/b/", 100},
          {"/b/", 2, 110, "/a/", 100},
          {"/c/", 3, 40, "/a/", 30},
          {"/e/", 1, 30, "/a/", 30}},
         {{"/a/", "/b/", 100}, {"/a/", "/c/", 30}, {"/a/", "/e/", 30}, {"/c/", "/e/", 30}, {"/b/", "/c/", 10}}},
        {"ties go by the folders' texts",
         {{7, {"/z/", "/y/"}}, {7, {"/x/", "/y/"}}},
         {{"/y/", 2, 14, "/x/", 7}, {"/x/", 1, 7, "/y/", 7}, {"/z/", 1, 7, "/y/", 7}},
         {{"/x/", "/y/", 7}, {"/y/", "/z/", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultTree tree;
        for (const auto& [size, folders] : c.sets)
            AddSet(tree, size, folders);
        const FolderSnapshot snapshot = SnapshotOfFolders(tree);
        const FolderOverview overview = OverviewOfFolders(snapshot);
        EXPECT_EQ(FolderLines(overview), c.folders);
        EXPECT_EQ(PairLines(overview), c.pairs);
    }
}

TEST(FolderOverview, ARowsSetsAreThoseReachingItsOtherFolder)
{
    // The sizes 1 to 4 serve as names for the sets. Set 2 turns up in no answer, because both its
    // copies lie in /a/.
    ResultTree tree;
    AddSet(tree, 1, {"/a/", "/b/"});
    AddSet(tree, 2, {"/a/", "/a/"});
    AddSet(tree, 3, {"/c/", "/a/"});
    AddSet(tree, 4, {"/b/", "/c/"});
    const auto sizes = [&tree](std::string_view first, std::string_view second) {
        std::vector<std::int64_t> found;
        for (const TreeNode* set : SetsBetween(tree, first, second))
            found.push_back(set->data.Size);
        return found;
    };
    EXPECT_EQ(sizes("/a/", ""), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(sizes("/a/", "/c/"), (std::vector<std::int64_t>{3}));
    // Set 4 was added with /b/ before /c/: the order in which the two folders are asked for does
    // not matter.
    EXPECT_EQ(sizes("/c/", "/b/"), (std::vector<std::int64_t>{4}));
    EXPECT_TRUE(sizes("/x/", "").empty());
}

TEST(FolderOverview, TheAccessDeniedListIsNoSet)
{
    ResultTree tree;
    // As a duplicate group these two entries would make a pair sharing 5 bytes. The group is
    // dropped when the snapshot is taken, so the overview has nothing to count.
    AddSet(tree, 5, {"/a/", "/b/"}, nkDeniedGroup);
    const FolderSnapshot snapshot = SnapshotOfFolders(tree);
    EXPECT_TRUE(snapshot.sets.empty());
    const FolderOverview overview = OverviewOfFolders(snapshot);
    EXPECT_TRUE(overview.folders.empty());
    EXPECT_TRUE(overview.pairs.empty());
}

// The overview is computed on another thread while the tree may change: it reads the
// snapshot alone, which holds its own copies of the folders' texts.
TEST(FolderOverview, TheSnapshotOutlivesTheTreeItWasTakenFrom)
{
    FolderSnapshot snapshot;
    {
        ResultTree tree;
        AddSet(tree, 100, {"/a/", "/b/", "/a/"});
        AddSet(tree, 7, {"/b/", "/c/"});
        snapshot = SnapshotOfFolders(tree);
        // The tree is emptied, filled with other folders and then destroyed, so a text merely
        // borrowed from it would be gone or replaced by the time the overview is computed.
        tree.Clear();
        AddSet(tree, 1, {"/x/", "/y/"});
    }
    const FolderOverview overview = OverviewOfFolders(snapshot);
    // /b/ has one copy in each set, 100 + 7 = 107 bytes. /a/ has two copies of the first set, 200
    // bytes, of which 100 count as shared with /b/.
    EXPECT_EQ(FolderLines(overview), (std::vector<FolderLine>{
                                         {"/a/", 2, 200, "/b/", 100}, {"/b/", 2, 107, "/a/", 100}, {"/c/", 1, 7, "/b/", 7}}));
    EXPECT_EQ(PairLines(overview), (std::vector<PairLine>{{"/a/", "/b/", 100}, {"/b/", "/c/", 7}}));

    // Asked to stop, it gives up before it has read a set.
    std::stop_source stop;
    // The stop is requested before the call, so the outcome does not depend on timing. The same
    // snapshot has just given three folders and two pairs, so empty lists can come from the stop
    // alone.
    stop.request_stop();
    const FolderOverview stopped = OverviewOfFolders(snapshot, stop.get_token());
    EXPECT_TRUE(stopped.folders.empty());
    EXPECT_TRUE(stopped.pairs.empty());
}

}  // namespace
}  // namespace zwirnel
