#include "scan/node_order.h"
#include "scan/result_tree.h"
#include "scan_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zwirnel {
namespace {

TreeNode* Add(ResultTree& tree, TreeNode* parent, const std::string& name, std::int64_t size = 0,
              std::uint8_t kind = nkPlain)
{
    TreeNode* node = tree.AddChild(parent);
    node->data.Name = tree.KeepName(name);
    node->data.Size = size;
    node->Dummy = kind;
    return node;
}

// The children of `parent` read backwards from its last child are those read forwards.
void ExpectLinksBothWays(const TreeNode& parent)
{
    std::vector<const TreeNode*> forwards;
    for (const TreeNode* child = parent.FirstChild(); child; child = child->NextSibling())
        forwards.push_back(child);
    std::vector<const TreeNode*> backwards;
    if (const TreeNode* last = parent.LastChild()) {
        for (const TreeNode* child = last; backwards.size() <= forwards.size(); child = child->PrevOrLast()) {
            backwards.insert(backwards.begin(), child);
            if (child == parent.FirstChild())
                break;
        }
    }
    EXPECT_EQ(backwards, forwards) << "children of " << parent.data.Name.View();
    EXPECT_EQ(parent.ChildCount, forwards.size());
}

// Pre-order names, children marked with a leading '.' per level; checks the links backwards too.
std::string Outline(const ResultTree& tree)
{
    std::string text;
    ExpectLinksBothWays(tree.Root());
    for (const TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        ExpectLinksBothWays(*node);
        int depth = 0;
        for (const TreeNode* up = node->Parent(); up && up->Parent(); up = up->Parent())
            ++depth;
        text += std::string(static_cast<std::size_t>(depth), '.') + node->data.Name + ' ';
    }
    return text;
}

TEST(ResultTree, BuildsAndDeletesInPreOrder)
{
    ResultTree tree;
    EXPECT_EQ(tree.GetFirst(), nullptr);
    TreeNode* a = Add(tree, nullptr, "a");
    Add(tree, a, "a1");
    TreeNode* a2 = Add(tree, a, "a2");
    Add(tree, a2, "a21");
    Add(tree, nullptr, "b");
    tree.InsertFirst()->data.Name = tree.KeepName("front");
    EXPECT_EQ(Outline(tree), "front a .a1 .a2 ..a21 b ");
    EXPECT_EQ(a->ChildCount, 2u);

    tree.DeleteNode(tree.GetFirst());
    tree.DeleteNode(a2);
    EXPECT_EQ(Outline(tree), "a .a1 b ");
    EXPECT_EQ(a->ChildCount, 1u);
    // A freed slot comes back empty.
    TreeNode* reused = tree.AddChild(nullptr);
    EXPECT_TRUE(reused->data.Name.empty());
    EXPECT_EQ(reused->Dummy, nkPlain);
    EXPECT_EQ(reused->ChildCount, 0u);
    EXPECT_EQ(reused->CheckType, ctNone);

    tree.Clear();
    EXPECT_EQ(tree.GetFirst(), nullptr);
    tree.FullExpand();  // nothing to do on an empty tree
}

TEST(ResultTree, SwapExchangesContentsAndBothStayUsable)
{
    ResultTree tree;
    TreeNode* a = Add(tree, nullptr, "a");
    Add(tree, a, "a1");
    ResultTree other;
    Add(other, nullptr, "b");
    other.Header.SortColumn = 3;

    tree.Swap(other);
    EXPECT_EQ(Outline(tree), "b ");
    EXPECT_EQ(tree.Header.SortColumn, 3);
    EXPECT_EQ(Outline(other), "a .a1 ");
    // The moved top-level nodes answer to their new tree: deleting and appending work there.
    other.DeleteNode(a);
    Add(other, nullptr, "c");
    EXPECT_EQ(Outline(other), "c ");
    tree.DeleteNode(tree.GetFirst());
    EXPECT_EQ(tree.GetFirst(), nullptr);
}

TEST(ResultTree, NamesAndFoldersStayReadableWhileTheTreeGrowsAndAfterASwap)
{
    ResultTree tree;
    TreeNode* first = tree.AddChild(nullptr);
    tree.SetFile(*first, "report.tar.gz", "/data/", 1);
    TreeNode* longName = tree.AddChild(nullptr);
    const std::string huge(100'000, 'x');  // longer than a block of the name pool
    tree.SetFile(*longName, huge + ".bin", "/data/", 2);
    // Enough names and folders to fill several blocks of names and to rehash the folder table.
    for (int i = 0; i < 20'000; ++i)
        tree.SetFile(*tree.AddChild(nullptr), "n" + std::to_string(i), "/f" + std::to_string(i % 500) + "/", 0);

    ResultTree swapped;
    swapped.Swap(tree);
    tree.Clear();  // the old tree's tables went with the swap: clearing it leaves the nodes intact
    EXPECT_EQ(first->data.Dir + first->data.Name, "/data/report.tar.gz");
    EXPECT_EQ(first->data.Ext(), ".gz");
    EXPECT_EQ(longName->data.Name, huge + ".bin");
    EXPECT_EQ(longName->data.Ext(), ".bin");
    // One copy of each folder's path, whichever entry reads it.
    EXPECT_EQ(&first->data.Dir.Text(), &longName->data.Dir.Text());
    EXPECT_EQ(&first->data.Dir.Text(), &swapped.Folder("/data/").Text());
    const TreeNode* last = swapped.Root().LastChild();
    EXPECT_EQ(last->data.Dir + last->data.Name, "/f499/n19999");
    EXPECT_EQ(last->data.Ext(), "");
}

// Enough sets of four to fill several of the node store's blocks, so that links lead from
// block to block; freed slots are taken again, and a swap takes the store along.
TEST(ResultTree, LinksHoldAcrossBlocksThroughDeletesReuseAndSwaps)
{
    ResultTree tree;
    std::vector<TreeNode*> sets;
    for (int i = 0; i < 8000; ++i) {
        sets.push_back(Add(tree, nullptr, "s" + std::to_string(i)));
        for (int member = 0; member < 4; ++member)
            Add(tree, sets.back(), "m" + std::to_string(member));
    }
    for (std::size_t i = 0; i < sets.size(); i += 2)
        tree.DeleteNode(sets[i]);
    for (int i = 0; i < 4000; ++i)
        Add(tree, sets[1], "late" + std::to_string(i));

    ResultTree swapped;
    swapped.Swap(tree);
    tree.Clear();
    Add(tree, nullptr, "fresh");
    EXPECT_EQ(Outline(tree), "fresh ");

    std::size_t setCount = 0;
    for (const TreeNode* set = swapped.GetFirst(); set; set = set->NextSibling()) {
        ExpectLinksBothWays(*set);
        EXPECT_EQ(set->Parent(), &swapped.Root());
        for (const TreeNode* member = set->FirstChild(); member; member = member->NextSibling())
            ASSERT_EQ(member->Parent(), set);
        ++setCount;
    }
    ExpectLinksBothWays(swapped.Root());
    EXPECT_EQ(setCount, 4000u);
    EXPECT_EQ(sets[1]->ChildCount, 4004u);
    EXPECT_EQ(sets[1]->LastChild()->data.Name, "late3999");
    EXPECT_EQ(swapped.GetNext(sets[1]->LastChild()), sets[3]);
}

TEST(ResultTree, SortIsStablePerLevelAndDescendingReversesOnlyUnequalNodes)
{
    ResultTree tree;
    TreeNode* g1 = Add(tree, nullptr, "g1", 5);
    TreeNode* g2 = Add(tree, nullptr, "g2", 3);
    Add(tree, nullptr, "g3", 5);
    Add(tree, g1, "readme.txt", 1);
    Add(tree, g1, "B", 1);
    Add(tree, g1, "README.TXT", 1);
    Add(tree, g1, "a", 1);
    Add(tree, g2, "z", 1);

    SortTree(tree, 1, sdAscending);
    EXPECT_EQ(Outline(tree), "g2 .z g1 .readme.txt .B .README.TXT .a g3 ");
    SortTree(tree, 1, sdDescending);
    EXPECT_EQ(Outline(tree), "g1 .readme.txt .B .README.TXT .a g3 g2 .z ");
    SortTree(tree, 0, sdAscending);
    EXPECT_EQ(Outline(tree), "g1 .a .B .readme.txt .README.TXT g2 .z g3 ");
    SortTree(tree, 0, sdDescending);
    EXPECT_EQ(Outline(tree), "g3 g2 .z g1 .readme.txt .README.TXT .B .a ");
}

TEST(ResultTree, FullExpand)
{
    ResultTree tree;
    TreeNode* a = Add(tree, nullptr, "a");
    TreeNode* a1 = Add(tree, a, "a1");
    tree.FullExpand();
    EXPECT_TRUE(a->Expanded);
    EXPECT_TRUE(a1->Expanded);
}

TEST(ResultTree, DeletesAVeryLongChainWithoutRecursion)
{
    ResultTree tree;
    TreeNode* parent = nullptr;
    for (int i = 0; i < 200000; ++i)
        parent = Add(tree, parent, "n");
    tree.DeleteNode(tree.GetFirst());
    EXPECT_EQ(tree.GetFirst(), nullptr);
}

TEST(NodeOrder, FoldsOnlyAsciiLettersAndComparesBytes)
{
    struct Case {
        std::string first, second;
        int sign;
    };
    const Case cases[] = {
        {"readme.txt", "README.TXT", 0},
        {"a", "B", -1},
        {"Z", "a", 1},
        {"abc", "ab", 1},  // a string sorts after its prefixes
        {"", "a", -1},
        {"\xC3\x84", "\xC3\xA4", -1},  // Ä and ä are different bytes
        {"\xC3\xA4", "z", 1},          // umlauts after every ASCII letter
        {"_", "a", 1},                 // '_' (0x5F) stays above 'A' (0x41)
    };
    for (const Case& c : cases) {
        const int result = CompareFoldedAscii(c.first, c.second);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " vs " << c.second;
    }
}

TEST(NodeOrder, ColumnsCompareTheirField)
{
    ResultTree tree;
    TreeNode a, b;
    tree.SetFile(a, "b.c", "/b/", -1);
    tree.SetFile(b, "A.D", "/a/", 4'294'967'296);
    const auto compare = [&](const TreeNode& first, const TreeNode& second, int column) {
        return CompareSortKeys(SortKeyOf(first, column), SortKeyOf(second, column));
    };
    EXPECT_GT(compare(a, b, 0), 0);
    EXPECT_LT(compare(a, b, 1), 0);  // signed sizes: -1 first
    EXPECT_GT(compare(b, a, 1), 0);
    EXPECT_LT(compare(a, b, 2), 0);
    EXPECT_GT(compare(a, b, 3), 0);
    EXPECT_EQ(compare(a, b, 7), 0);
}

// The keys decide most comparisons by their first eight bytes: around that border, with
// prefixes, folded letters, bytes from 128 up and empty texts, they order every pair as the
// full comparison of the texts does.
TEST(NodeOrder, KeysOrderTextsAsTheirFullComparison)
{
    const std::vector<std::string> texts{
        "", "a", "A", "B", "_", "abcdefg", "abcdefgh", "ABCDEFGH", "abcdefghi", "abcdefghI", "abcdefghJ",
        "abcdefgH\xc4", "abcdefg\xe4", "\xc4rger", "\xe4rger", "/home/user/a/", "/home/user/B/",
        "/home/user/", std::string("a\0", 2), std::string("abcdefgh\0", 9)};
    for (const std::string& first : texts) {
        for (const std::string& second : texts) {
            ResultTree tree;
            TreeNode a, b;
            a.data.Dir = tree.Folder(first);
            b.data.Dir = tree.Folder(second);
            const int byKeys = CompareSortKeys(SortKeyOf(a, 3), SortKeyOf(b, 3));
            const int byTexts = CompareFoldedAscii(first, second);
            EXPECT_EQ((byKeys > 0) - (byKeys < 0), (byTexts > 0) - (byTexts < 0))
                << testing::PrintToString(first) << " vs " << testing::PrintToString(second);
        }
    }
}

TEST(TreeUtilities, CountSumCollectAndSortByHeaderState)
{
    test::ScanRun run;
    ResultTree& tree = run.tree;
    TreeNode* set = Add(tree, nullptr, "", 10, nkDupGroup);
    Add(tree, set, "x", 10, nkDuplicate);
    Add(tree, set, "y", 10, nkDuplicate);
    TreeNode* denied = Add(tree, nullptr, "Zugriff verweigert.", -1, nkDeniedGroup);
    Add(tree, denied, "z", 7, nkDenied);
    Add(tree, nullptr, "odd", 1, nkConsumed);

    EXPECT_EQ(run.scan.CountNodes(nkDuplicate), 2);
    EXPECT_EQ(run.scan.SumSizes(nkDuplicate), 20);
    EXPECT_EQ(run.scan.CountNodes(nkConsumed), 1);  // the whole byte is compared
    PNodeArray nodes;
    run.scan.CollectNodes(nodes, nkCandidate);
    EXPECT_TRUE(nodes.empty());
    run.scan.CollectNodes(nodes, nkDuplicate);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->data.Name, "x");

    run.scan.SortBy(1, sdAscending);
    EXPECT_EQ(tree.GetFirst(), denied);  // size -1 before every set
    EXPECT_EQ(tree.Header.SortColumn, 1);
    EXPECT_EQ(tree.Header.ImageIndex, (std::array<int, 4>{-1, 0, -1, -1}));
    run.scan.SortBy(3, sdDescending);
    EXPECT_EQ(tree.Header.SortDirection, sdDescending);
    EXPECT_EQ(tree.Header.ImageIndex, (std::array<int, 4>{-1, -1, -1, 1}));

    tree.DeleteNode(set->FirstChild());
    run.scan.DeleteEmptyGroups();
    EXPECT_EQ(run.scan.CountNodes(nkDupGroup), 1);  // one entry left: the set stays
    tree.DeleteNode(set->FirstChild());
    tree.DeleteNode(denied->FirstChild());
    run.scan.DeleteEmptyGroups();
    EXPECT_EQ(run.scan.CountNodes(nkDupGroup), 0);
    EXPECT_EQ(run.scan.CountNodes(nkDeniedGroup), 1);  // never removed here
}

}  // namespace
}  // namespace zwirnel
