// Protected folders: which entries they cover, and that no command in the cleanup layer removes,
// replaces or counts on removing such an entry.
#include "cleanup/hard_links.h"
#include "cleanup/protected_folders.h"
#include "cleanup/removal.h"

#include "cleanup_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

using cleanup::ProtectedFolders;

// NTFS takes "B" and "b" for one name; Linux file systems do not.
#ifdef _WIN32
constexpr bool kCaseIgnored = true;
#else
constexpr bool kCaseIgnored = false;
#endif

TEST(ProtectedFolders, CoverTheirFolderAndEverythingBelowByPathBytes)
{
    ProtectedFolders folders;
    folders.Add(Native("/a/b"));  // the separator is added
    folders.Add(Native("/x/y/"));
    struct Case {
        std::string dir;
        bool covered;
    };
    const Case cases[] = {
        {Native("/a/b/"), true},   {Native("/a/b/c/"), true}, {Native("/a/b/c/d/"), true},
        {Native("/a/bc/"), false}, {Native("/a/"), false},    {Native("/a/B/"), kCaseIgnored},
        {Native("/x/y/"), true},   {Native("/x/"), false},    {"", false},
        {Native("/"), false},      {Native("/a/b"), false},  // a folder path ends in the separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(folders.Covers(c.dir), c.covered) << c.dir;
    EXPECT_EQ(folders.Folders(), (std::vector<std::string>{Native("/a/b/"), Native("/x/y/")}));
}

TEST(ProtectedFolders, AddingRemovingAndFreeingAFolder)
{
    ProtectedFolders folders;
    folders.Add(Native("/a/"));
    folders.Add(Native("/a"));  // the same folder
    folders.Add("");
    folders.Add(Native("/a/b/"));
    folders.Add(Native("/c/"));
    EXPECT_EQ(folders.Folders(), (std::vector<std::string>{Native("/a/"), Native("/a/b/"), Native("/c/")}));

    folders.Remove(Native("/a"));
    EXPECT_EQ(folders.Folders(), (std::vector<std::string>{Native("/a/b/"), Native("/c/")}));
    EXPECT_TRUE(folders.Covers(Native("/a/b/x/")));

    folders.Add(Native("/a/"));
    folders.RemoveCovering(Native("/a/b/x/"));  // both folders above it go; the others stay
    EXPECT_EQ(folders.Folders(), (std::vector<std::string>{Native("/c/")}));
    EXPECT_FALSE(folders.Covers(Native("/a/b/x/")));
}

TEST(ProtectedFolders, FreeingAFolderTakesOutOnlyTheFoldersAboveItAndKeepsTheOrder)
{
    ProtectedFolders folders;
    for (const char* folder : {"/x/", "/a/b/c/", "/a/", "/a/bc/", "/a/b/", "/y/"})
        folders.Add(Native(folder));
    folders.RemoveCovering(Native("/a/b/"));
    EXPECT_EQ(folders.Folders(),
              (std::vector<std::string>{Native("/x/"), Native("/a/b/c/"), Native("/a/bc/"), Native("/y/")}));
    EXPECT_TRUE(folders.Covers(Native("/a/b/c/d/")));
    EXPECT_FALSE(folders.Covers(Native("/a/b/")));
    EXPECT_TRUE(folders.Covers(Native("/a/bc/")));

    folders.Add(Native("/a/"));  // back, now last
    folders.Remove(Native("/a/bc"));
    EXPECT_EQ(folders.Folders(),
              (std::vector<std::string>{Native("/x/"), Native("/a/b/c/"), Native("/y/"), Native("/a/")}));
    folders.Clear();
    EXPECT_FALSE(folders.Covers(Native("/x/")));
    folders.Add(Native("/x"));
    EXPECT_EQ(folders.Folders(), std::vector<std::string>{Native("/x/")});
}

#ifdef _WIN32
TEST(ProtectedFolders, CompareAsNtfsDoesButShowTheFolderAsAdded)
{
    ProtectedFolders folders;
    folders.Add("C:\\Daten\\\xc3\x84rger");
    folders.Add("\\\\?\\UNC\\Server\\Share\\");
    struct Case {
        const char* dir;
        bool covered;
    };
    const Case cases[] = {
        {"C:\\Daten\\\xc3\x84rger\\", true},
        {"c:\\daten\\\xc3\xa4rger\\x\\", true},  // small letters, umlaut included
        {"\\\\?\\C:\\DATEN\\\xc3\x84RGER\\x\\", true},
        {"\\\\?\\c:\\daten\\\xc3\xa4rger\\", true},
        {"C:\\Daten\\\xc3\x84rger2\\", false},
        {"C:\\Daten\\", false},
        {"\\\\server\\share\\d\\", true},
        {"\\\\?\\unc\\SERVER\\SHARE\\", true},
        {"\\\\server\\shared\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folders.Covers(c.dir), c.covered) << c.dir;

    // The same folders again in other forms add nothing.
    folders.Add("\\\\?\\c:\\DATEN\\\xc3\xa4RGER\\");
    folders.Add("\\\\SERVER\\share");
    EXPECT_EQ(folders.Folders(), (std::vector<std::string>{"C:\\Daten\\\xc3\x84rger\\",
                                                           "\\\\?\\UNC\\Server\\Share\\"}));
    folders.RemoveCovering("c:\\daten\\\xc3\xa4rger\\x\\");
    folders.Remove("\\\\server\\SHARE\\");
    EXPECT_TRUE(folders.Folders().empty());
}
#endif

using ProtectionTest = CleanupTest;

// Every command that takes files away refuses a protected entry: deleting or trashing one
// entry or every ticked one (both through Removal), even with the user's leave to lose the last
// copy, and replacing one by a hard link.
TEST_F(ProtectionTest, NoCommandRemovesOrReplacesAProtectedEntry)
{
    TempTree files(
        {test::File("keep/a", "hello"), test::File("other/b", "hello"), test::File("other/c", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"keep/a", "other/b", "other/c"});
    protectedFolders.Add(files.Path("keep"));
    struct Case {
        const char* what;
        std::vector<TreeNode*> entries;
        bool allowLastCopies;
    };
    const Case cases[] = {
        {"one entry", {set[0]}, false},
        {"every entry ticked", {set[0], set[1], set[2]}, false},
        {"every entry, last copies allowed", {set[0], set[1], set[2]}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleanup::Removal removal(scanned, c.entries, protectedFolders);
        // The protected entry is the set's kept copy: nothing asks about a last one.
        EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
        if (c.allowLastCopies)
            removal.AllowLastCopies({set[0]->Parent()});
        EXPECT_FALSE(removal.MayRemove(*set[0]));
        for (std::size_t i = 1; i < c.entries.size(); ++i)
            EXPECT_TRUE(removal.MayRemove(*c.entries[i]));
    }

    const auto everyOne = [](const TreeNode&) { return true; };
    EXPECT_EQ(cleanup::ReplaceWithHardLink(scanned, *set[0], everyOne, protectedFolders),
              cleanup::EntryOutcome::Failed);
    const platform::FileIdentity kept = Look(files.Path("keep/a")).identity;
    // The others become names of the protected file, which stays as it is.
    for (TreeNode* entry : {set[1], set[2]})
        EXPECT_EQ(cleanup::ReplaceWithHardLink(scanned, *entry, everyOne, protectedFolders),
                  cleanup::EntryOutcome::Done);
    EXPECT_TRUE(Look(files.Path("keep/a")).identity.SameFile(kept));
    EXPECT_TRUE(Look(files.Path("other/b")).identity.SameFile(kept));
}

TEST_F(ProtectionTest, AChangedProtectedEntryIsNoKeptCopy)
{
    TempTree files({test::File("keep/a", "hello"), test::File("other/b", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"keep/a", "other/b"});
    protectedFolders.Add(files.Path("keep"));
    std::filesystem::remove(files.Path("keep/a"));
    cleanup::Removal removal(scanned, {set[0], set[1]}, protectedFolders);
    EXPECT_EQ(removal.SetsWithoutKeptCopy(), std::vector<const TreeNode*>{set[0]->Parent()});
    // Keeping one copy keeps the unprotected one, the only one the command could take.
    EXPECT_EQ(removal.KeepOneCopy(removal.SetsWithoutKeptCopy()), std::vector<TreeNode*>{set[1]});
    EXPECT_FALSE(removal.MayRemove(*set[0]));
}

}  // namespace
}  // namespace zwirnel::test
