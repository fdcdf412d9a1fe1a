/*
 * Checks the rules that tick and untick entries of the result list, mostly through tables of small
 * sets and the marks expected after a rule has run. `Build` turns a row's sets into a tree,
 * `Apply` calls the rule under test, and the test itself writes the returned changes into the
 * nodes before it reads the marks back as a string. The rules thus hand over a list of changes,
 * and a check on marks means nothing until that list is applied. `Build` puts a list of denied
 * files before the sets, so the first real set is the second node at the top level. Files without
 * a copy and sets of folders go through the same `Apply`, but have their marks read by other
 * loops, because `Marks` skips their headers.
 */
#include "cleanup/marking_rules.h"
#include "support/native_path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace zwirnel {
namespace {

using test::Native;

// Paths are written with slashes and converted by `Build`. An entry given by its path alone is
// unticked and has time 0, so entries without times tie under the rules that go by age.
struct Entry {
    std::string path;
    std::int64_t modifiedNs = 0;
    bool ticked = false;
};
using Set = std::vector<Entry>;

// One value for each call the tables can ask for. The three keep rules and the aims of `MarkSet`
// are spread out into values of their own, so that a row needs no further arguments.
enum class Rule {
    Newest,
    Oldest,
    ShortestPath,
    Folder,
    Invert,
    TickFirstSet,
    UntickFirstSet,
    TickDeniedList,
    UntickAll,
    AllButFirst
};

// `Marks` leaves the denied list out, so `expected` has a group of marks for the sets of the row
// alone.
struct Case {
    const char* what;
    Rule rule;
    std::vector<Set> sets;
    const char* expected;  // marks of each set in list order, "x" ticked, "-" not, sets parted by a blank
};

// The sets in list order, behind an access-denied list whose one entry lies in "/d/", the
// folder the folder rule is given.
void Build(ResultTree& tree, const std::vector<Set>& sets)
{
    for (const Set& set : sets) {
        TreeNode* header = tree.AddChild(nullptr);
        header->Dummy = nkDupGroup;
        for (const Entry& entry : set) {
            TreeNode* node = tree.AddChild(header);
            const std::string path = Native(entry.path);
            const platform::PathParts parts = platform::SplitPath(path);
            tree.SetFile(*node, parts.name, parts.folder, 0);
            node->identity.times.modifiedNs = entry.modifiedNs;
            node->Dummy = nkDuplicate;
            node->CheckType = ctCheckBox;
            node->CheckState = entry.ticked ? csCheckedNormal : csUncheckedNormal;
        }
    }
    // Added once the sets stand, yet placed at the top. `Apply` relies on this place: it takes the
    // first node as the denied list and the node after it as the first set.
    TreeNode* denied = tree.InsertFirst();
    denied->Dummy = nkDeniedGroup;
    denied->data.Name = tree.KeepName("Zugriff verweigert.");
    // Lies in "/d/" on purpose: a folder rule that went by the folder alone and not by the kind of
    // node would reach this entry.
    TreeNode* locked = tree.AddChild(denied);
    locked->Dummy = nkDenied;
    tree.SetFile(*locked, "locked", Native("/d/"), 0);
}

// Leaves the marks as they are and returns what the rule wants changed. Without a third argument
// no folder is protected.
MarkChanges Apply(const ResultTree& tree, Rule rule, const cleanup::ProtectedFolders& protectedFolders = {})
{
    switch (rule) {
    case Rule::Newest:
        return MarkAllButKept(tree, KeepRule::Newest, protectedFolders);
    case Rule::Oldest:
        return MarkAllButKept(tree, KeepRule::Oldest, protectedFolders);
    case Rule::ShortestPath:
        return MarkAllButKept(tree, KeepRule::ShortestPath, protectedFolders);
    case Rule::Folder:
        return MarkInFolder(tree, Native("/d/"), protectedFolders);
    case Rule::Invert:
        return InvertMarks(tree, protectedFolders);
    case Rule::TickFirstSet:
        // One step past the denied list. The tree needs at least one set here, or there is no
        // sibling to dereference.
        return MarkSet(*tree.GetFirst()->NextSibling(), csCheckedNormal, protectedFolders);
    case Rule::UntickFirstSet:
        return MarkSet(*tree.GetFirst()->NextSibling(), csUncheckedNormal, protectedFolders);
    case Rule::TickDeniedList:
        return MarkSet(*tree.GetFirst(), csCheckedNormal, protectedFolders);
    case Rule::UntickAll:
        // Takes no protected folders: it only takes ticks away, and protection is about not
        // setting them.
        return UntickAll(tree);
    case Rule::AllButFirst:
        return MarkAllButFirst(tree, protectedFolders);
    }
    // Reached only by a value outside the enum, since every case above returns.
    return {};
}

// Marks of two sets, the first with its outer entries ticked and the second with its last, read
// "x-x -x".
std::string Marks(const ResultTree& tree)
{
    std::string marks;
    for (const TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        // Passes over the denied list, and also over folder sets and groups of files without a
        // copy, whose marks the tests further down read by themselves.
        if (set->Dummy != nkDupGroup)
            continue;
        if (!marks.empty())
            marks += ' ';
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling())
            marks += entry->CheckState == csCheckedNormal ? 'x' : '-';
    }
    return marks;
}

// The marks after the rule of `test` has run on its sets, its changes checked on the way.
std::string MarksAfter(const Case& test, const cleanup::ProtectedFolders& protectedFolders = {})
{
    ResultTree tree;
    Build(tree, test.sets);
    // The rule has finished before the first change is written, so it decides on the marks the row
    // gave and not on half-changed ones.
    for (const MarkChange& change : Apply(tree, test.rule, protectedFolders)) {
        // A change aimed at the denied list fails here; the string of marks would not show it.
        EXPECT_EQ(change.entry->Dummy, nkDuplicate);
        EXPECT_NE(change.entry->CheckState, change.state);  // only real changes
        // Written straight after its check, so a second change of the same entry to the same state
        // would fail the check above.
        change.entry->CheckState = change.state;
    }
    return Marks(tree);
}

// Shorthand for a row's entry that starts with a tick; the time may be left out where the rule
// does not look at it.
Entry Ticked(std::string path, std::int64_t modifiedNs = 0)
{
    return {std::move(path), modifiedNs, true};
}

// Some rows traced: "/ab/x" has five characters and the umlaut path four, though both take five
// bytes, so counting bytes would give a tie and keep the first instead of the second. With "/e/1"
// ticked and "/d/1" and "/d/2" in the folder, ticking both would leave no copy, so "/d/1" is
// spared: "x-x". "/dd/1" merely begins like "/d/" and lies outside, so its fully ticked set stays
// "xx". Inverting three unticked entries would tick all of them; the first is spared: "-xx".
const Case kCases[] = {
    {"newest kept, the rest ticked", Rule::Newest, {{{"/a/1", 1}, {"/a/2", 3}, {"/a/3", 2}}}, "x-x"},
    {"newest tie keeps the first", Rule::Newest, {{{"/a/1", 3}, {"/a/2", 1}, {"/a/3", 3}}}, "-xx"},
    {"a ticked keeper is unticked",
     Rule::Newest,
     {{Ticked("/a/1", 1), Ticked("/a/2", 2), Ticked("/a/3", 3)}},
     "xx-"},
    {"oldest tie keeps the first", Rule::Oldest, {{{"/a/1", 2}, {"/a/2", 1}, {"/a/3", 1}}}, "x-x"},
    {"each set by itself", Rule::Oldest, {{{"/a/1", 5}, {"/a/2", 4}}, {{"/b/1", 4}, {"/b/2", 5}}}, "x- -x"},
    {"shortest path", Rule::ShortestPath, {{{"/a/bb/x"}, {"/a/y"}, {"/a/zz"}}}, "x-x"},
    {"shortest path tie keeps the first", Rule::ShortestPath, {{{"/b/2"}, {"/a/1"}}}, "-x"},
    {"an umlaut is one character", Rule::ShortestPath, {{{"/ab/x"}, {"/\xC3\xA4/x"}}}, "x-"},
    {"a set of one stays unticked", Rule::Newest, {{Ticked("/a/1")}}, "-"},
    {"a set of one by path", Rule::ShortestPath, {{Ticked("/a/1")}}, "-"},
    {"folder and below ticked, other marks kept",
     Rule::Folder,
     {{{"/d/1"}, {"/e/1"}, Ticked("/e/2")}, {{"/e/3"}, {"/d/sub/1"}}},
     "x-x -x"},
    {"a set inside the folder keeps its first entry",
     Rule::Folder,
     {{{"/d/1"}, {"/d/sub/1"}, {"/d/2"}}},
     "-xx"},
    {"a set filled up keeps its first entry inside",
     Rule::Folder,
     {{Ticked("/e/1"), {"/d/1"}, {"/d/2"}}},
     "x-x"},
    {"a fully ticked set touched by the folder", Rule::Folder, {{Ticked("/d/1"), Ticked("/e/1")}}, "-x"},
    {"sets outside stay as they are",
     Rule::Folder,
     {{Ticked("/dd/1"), Ticked("/e/1")}, {{"/e/2"}, {"/e/3"}}},
     "xx --"},
    {"a set of one in the folder", Rule::Folder, {{{"/d/1"}}}, "-"},
    {"invert within each set",
     Rule::Invert,
     {{Ticked("/a/1"), {"/a/2"}, Ticked("/a/3")}, {Ticked("/b/1"), Ticked("/b/2")}},
     "-x- --"},
    {"invert of an unticked set keeps the first", Rule::Invert, {{{"/a/1"}, {"/a/2"}, {"/a/3"}}}, "-xx"},
    {"invert of a set of one", Rule::Invert, {{{"/a/1"}}, {Ticked("/b/1")}}, "- -"},
};

// These rows run with no folder protected. That the denied list stays alone is checked inside
// `MarksAfter`, by the kind of each changed entry.
TEST(MarkingRules, TickAllButOneOfEachSetAndLeaveTheDeniedListAlone)
{
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(MarksAfter(test), test.expected);
    }
}

TEST(MarkingRules, EmptyFolderOrEmptyTreeChangesNothing)
{
    ResultTree tree;
    const cleanup::ProtectedFolders none;
    EXPECT_TRUE(MarkAllButKept(tree, KeepRule::Newest, none).empty());
    EXPECT_TRUE(InvertMarks(tree, none).empty());
    // Filled only now, because the two checks above need the tree without any node.
    Build(tree, {{{"/a/1"}, {"/a/2"}}});
    EXPECT_TRUE(MarkInFolder(tree, "", none).empty());
}

// Entries below "/p/" and "/d/keep/" are protected: no rule ticks them, a ticked one loses its tick, and one
// of them is the copy its set keeps, so the rule need not spare another.
const Case kProtectedCases[] = {
    {"the newest protected: all others ticked",
     Rule::Newest,
     {{{"/a/1", 1}, {"/p/1", 3}, {"/a/2", 2}}},
     "x-x"},
    {"the newest unprotected is kept beside it",
     Rule::Newest,
     {{{"/p/1", 1}, {"/a/1", 3}, {"/a/2", 2}}},
     "--x"},
    {"oldest", Rule::Oldest, {{{"/p/sub/1", 2}, {"/a/1", 1}, {"/a/2", 3}}}, "--x"},
    {"shortest path", Rule::ShortestPath, {{{"/p/x"}, {"/a/long/x"}, {"/a/yy"}}}, "-xx"},
    {"a stale tick goes", Rule::Newest, {{Ticked("/p/1", 1), {"/a/1", 2}}}, "--"},
    {"the folder rule fills the set up to the protected entry",
     Rule::Folder,
     {{{"/d/1"}, {"/p/1"}, {"/d/2"}}},
     "x-x"},
    {"the folder rule ticks nothing inside a protected folder",
     Rule::Folder,
     {{{"/d/keep/1"}, {"/e/1"}}},
     "--"},
    {"invert leaves protected entries unticked and ticks all others",
     Rule::Invert,
     {{{"/a/1"}, {"/p/1"}, {"/a/2"}}},
     "x-x"},
    {"invert of a set all protected", Rule::Invert, {{{"/p/1"}, {"/p/2"}}}, "--"},
    {"a prefix without its separator is no protection", Rule::Invert, {{{"/pp/1"}, {"/pp/2"}}}, "-x"},
};

// A keep rule may leave one or two entries unticked. With the protected "/p/1" the newest, it is
// itself the kept copy and the others are ticked: "x-x". With "/a/1" the newest, that one is kept
// by the rule and "/p/1" by its protection: "--x".
TEST(MarkingRules, NeverTickAProtectedEntryAndCountItAsTheKeptCopy)
{
    cleanup::ProtectedFolders protectedFolders;
    protectedFolders.Add(Native("/p/"));
    // Lies inside "/d/", the folder of the folder rule, so that the rule and the protection meet
    // on the same entry; the protection has to win.
    protectedFolders.Add(Native("/d/keep/"));
    for (const Case& test : kProtectedCases) {
        SCOPED_TRACE(test.what);
        ResultTree tree;
        Build(tree, test.sets);
        for (const MarkChange& change : Apply(tree, test.rule, protectedFolders))
            change.entry->CheckState = change.state;
        EXPECT_EQ(Marks(tree), test.expected);
    }
}

// Two changes are due, for "/p/1" and "/p/3". "/p/sub/2" is covered as well but has no tick to
// lose, and the ticks of "/a/1" and "/a/2" stay, though the second set then has its kept copy in
// "/p/3".
TEST(MarkingRules, ProtectingAFolderTakesTheTicksOfItsEntries)
{
    ResultTree tree;
    Build(tree, {{Ticked("/p/1"), Ticked("/a/1"), {"/p/sub/2"}}, {Ticked("/a/2"), Ticked("/p/3")}});
    cleanup::ProtectedFolders protectedFolders;
    protectedFolders.Add(Native("/p/"));
    const MarkChanges changes = UntickProtected(tree, protectedFolders);
    EXPECT_EQ(changes.size(), 2u);
    for (const MarkChange& change : changes)
        change.entry->CheckState = change.state;
    EXPECT_EQ(Marks(tree), "-x- x-");
}

// The commands the user aims at one set or at all sets, where the window's tests do not reach:
// entries below "/p/" are protected, and a tick on one of them is stale.
const Case kCommandCases[] = {
    {"a set all protected stays unticked", Rule::TickFirstSet, {{{"/p/1"}, {"/p/2"}}}, "--"},
    {"unticking a set takes a stale tick, the other sets keep theirs",
     Rule::UntickFirstSet,
     {{Ticked("/p/1"), Ticked("/a/1")}, {Ticked("/b/1")}},
     "-- x"},
    {"the denied list is no set", Rule::TickDeniedList, {{{"/d/1"}, {"/d/2"}}}, "--"},
    {"unticking all takes a stale tick",
     Rule::UntickAll,
     {{Ticked("/a/1"), Ticked("/p/1")}, {{"/b/1"}, Ticked("/b/2")}},
     "-- --"},
    {"a protected first entry is spared as any first, the later ones are not ticked",
     Rule::AllButFirst,
     {{{"/p/1"}, {"/a/1"}, {"/p/2"}, {"/a/2"}}, {{"/a/3"}}},
     "-x-x -"},
};

// In the row for all but the first, "/p/1" is spared as the first entry, "/a/1" and "/a/2" are
// ticked, and "/p/2" is passed over as protected: "-x-x". The set of one behind it has only a
// first entry and stays unticked.
TEST(MarkingRules, TheSetCommandsTickWhatTheySayButNoProtectedEntry)
{
    cleanup::ProtectedFolders protectedFolders;
    protectedFolders.Add(Native("/p/"));
    for (const Case& test : kCommandCases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(MarksAfter(test, protectedFolders), test.expected);
    }
}

}  // namespace
}  // namespace zwirnel

namespace zwirnel {
namespace {

// A folder's files without a copy: each is the only copy of its content, so no rule that
// keeps a copy of each content ticks one; the commands on one group and on all marks, and
// protection, reach them as they reach the sets' entries.
TEST(MarkingRules, AFileWithoutACopyIsTickedOnlyByTheGroupCommand)
{
    // A rule that decides every mark of a set decides the one of such a file: unticked.
    const std::vector<std::pair<Rule, const char*>> cases{
        {Rule::Newest, "---"},         {Rule::AllButFirst, "x--"}, {Rule::Folder, "---"},
        {Rule::Invert, "---"},         {Rule::UntickAll, "---"},   {Rule::TickFirstSet, "xx-"},
        {Rule::UntickFirstSet, "---"},
    };
    cleanup::ProtectedFolders protectedFolders;
    protectedFolders.Add(Native("/p/"));
    // Each rule starts from the same three files: "/d/1" ticked, "/d/2" unticked and "/p/3"
    // protected. Newest takes the tick of "/d/1", all but the first leaves it alone, and ticking
    // the group adds "/d/2" but not "/p/3".
    for (const auto& [rule, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(rule));
        ResultTree tree;
        Build(tree, {{Ticked("/d/1"), {"/d/2"}, {"/p/3"}}});
        TreeNode* folder = tree.GetFirst()->NextSibling();
        // `Build` only makes sets of duplicates, so the header and its entries are given their new
        // kinds afterwards; paths, times and ticks stay as built. Both levels have to be changed
        // to match.
        folder->Dummy = nkUniqueFolder;
        for (TreeNode* entry = folder->FirstChild(); entry; entry = entry->NextSibling())
            entry->Dummy = nkUnique;
        for (const MarkChange& change : Apply(tree, rule, protectedFolders))
            change.entry->CheckState = change.state;
        std::string marks;
        for (const TreeNode* entry = folder->FirstChild(); entry; entry = entry->NextSibling())
            marks += entry->CheckState == csCheckedNormal ? 'x' : '-';
        EXPECT_EQ(marks, expected);
    }
    // A tick in a folder protected afterwards goes.
    ResultTree tree;
    // The list of changes is counted and not applied: one tick below "/p/" must give one change,
    // in a group of this kind as in a set.
    Build(tree, {{Ticked("/p/1")}});
    tree.GetFirst()->NextSibling()->Dummy = nkUniqueFolder;
    tree.GetFirst()->NextSibling()->FirstChild()->Dummy = nkUnique;
    EXPECT_EQ(UntickProtected(tree, protectedFolders).size(), 1u);
}

// A set of the folders `folders` (paths ending in the separator) at the end of the list, each
// entry named and placed as the engine places it: its name, and its parent as its folder.
TreeNode* AddFolderSet(ResultTree& tree, const std::vector<std::string>& folders)
{
    TreeNode* header = tree.AddChild(nullptr);
    header->Dummy = nkFolderGroup;
    for (const std::string& folder : folders) {
        std::string path = Native(folder);
        // Takes off the separator at the end, so that "/f/A/" splits into the name A and the
        // folder "/f/". The path must not be empty, as there would be no last character to remove.
        path.pop_back();
        const platform::PathParts parts = platform::SplitPath(path);
        TreeNode* node = tree.AddChild(header);
        node->Dummy = nkFolder;
        node->CheckType = ctCheckBox;
        node->data.Name = tree.KeepName(parts.name);
        node->data.Dir = tree.Folder(parts.folder);
    }
    return header;
}

// Reads one group whatever its kind, without the filter in `Marks`, which would leave a folder set
// out.
std::string EntryMarks(const TreeNode& set)
{
    std::string marks;
    for (const TreeNode* entry = set.FirstChild(); entry; entry = entry->NextSibling())
        marks += entry->CheckState == csCheckedNormal ? 'x' : '-';
    return marks;
}

TEST(MarkingRules, FolderSetsAreMarkedAsFileSetsByTheirFoldersAndTheFilesInside)
{
    struct FolderCase {
        const char* what;
        Rule rule;
        std::vector<std::string> folders;
        std::vector<Set> files;  // the file sets of what the folders hold
        const char* expected;    // the folder set's marks
    };
    // The times are chosen so that only the newest file inside gives the expected marks. A holds
    // times 1 and 5, B holds 2 and 3; by their newest files A is newer (5 against 3), so Newest
    // keeps A and Oldest keeps B. Going by the oldest files (1 against 2) would turn both results
    // round.
    const std::vector<Set> twoCopies{{{"/f/A/x", 1}, {"/g/B/x", 2}}, {{"/f/A/sub/y", 5}, {"/g/B/sub/y", 3}}};
    const FolderCase cases[] = {
        {"newest by the newest file inside", Rule::Newest, {"/f/A/", "/g/B/"}, twoCopies, "-x"},
        {"oldest by the newest file inside", Rule::Oldest, {"/f/A/", "/g/B/"}, twoCopies, "x-"},
        {"shortest by the folder's path", Rule::ShortestPath, {"/ff/A/", "/g/B/"}, {}, "x-"},
        {"in the folder by the folder's place", Rule::Folder, {"/d/A/", "/e/A/"}, {}, "x-"},
        {"all in the folder keep the first", Rule::Folder, {"/d/A/", "/d/B/"}, {}, "-x"},
        {"all but the first", Rule::AllButFirst, {"/a/A/", "/b/B/", "/c/C/"}, {}, "-xx"},
        {"invert keeps one", Rule::Invert, {"/a/A/", "/b/B/"}, {}, "-x"},
    };
    for (const FolderCase& test : cases) {
        SCOPED_TRACE(test.what);
        ResultTree tree;
        // The file sets come first, since they are where the times are: the nodes of the folder
        // set are given none of their own.
        Build(tree, test.files);
        const TreeNode* set = AddFolderSet(tree, test.folders);
        // The changes may reach the file sets in the same tree too; they are applied all the same,
        // and only the folder set is compared.
        for (const MarkChange& change : Apply(tree, test.rule))
            change.entry->CheckState = change.state;
        EXPECT_EQ(EntryMarks(*set), test.expected);
    }
}

// The protected folder lies below A, not above it: removing A would take "/f/A/keep/" along, so A
// counts as locked. B has a folder of the same name, which is not protected, and stays free.
TEST(MarkingRules, AFolderHoldingAProtectedFolderIsNeverTicked)
{
    cleanup::ProtectedFolders protectedFolders;
    protectedFolders.Add(Native("/f/A/keep/"));
    ResultTree tree;
    Build(tree, {{{"/f/A/keep/x", 1}, {"/g/B/keep/x", 3}, {"/h/C/keep/x", 2}}});
    const TreeNode* set = AddFolderSet(tree, {"/f/A/", "/g/B/", "/h/C/"});
    EXPECT_TRUE(Locked(*set->FirstChild(), protectedFolders));
    EXPECT_FALSE(Locked(*set->FirstChild()->NextSibling(), protectedFolders));
    // By the files inside, B is newest with 3 and is kept, A is locked, and only C can be ticked:
    // "--x".
    for (const MarkChange& change : MarkAllButKept(tree, KeepRule::Newest, protectedFolders))
        change.entry->CheckState = change.state;
    EXPECT_EQ(EntryMarks(*set), "--x");
    // Runs on the marks left by the rule before. C has its tick already, B gains one, and A stays
    // unticked as the locked entry, which leaves the set its copy: "-xx".
    for (const MarkChange& change : MarkSet(*set, csCheckedNormal, protectedFolders))
        change.entry->CheckState = change.state;
    EXPECT_EQ(EntryMarks(*set), "-xx");
}

}  // namespace
}  // namespace zwirnel
