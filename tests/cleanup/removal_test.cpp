// The rule that keeps a verified copy of every set when files are removed.
#include "cleanup/removal.h"

#include "cleanup_fixture.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace zwirnel::test {
namespace {

using cleanup::Removal;

using RemovalTest = CleanupTest;

TEST_F(RemovalTest, AnEntryGoesOnlyWhileAnotherVerifiedFileOfItsSetStays)
{
    struct Case {
        const char* what;
        std::function<void(TempTree& files)> change;
        bool scannedAfterTheChange;
        bool keptTooInTheCommand;
        bool kept;
    };
    const auto setTime = [](TempTree& files, const char* path) {
        const std::filesystem::path file = files.Path(path);
        std::filesystem::last_write_time(file,
                                         std::filesystem::last_write_time(file) - std::chrono::hours(24));
    };
    const Case cases[] = {
        {"kept copy present", [](TempTree&) {}, false, false, true},
        {"kept copy vanished", [](TempTree& files) { std::filesystem::remove(files.Path("b")); }, false,
         false, false},
        {"kept copy replaced",
         [](TempTree& files) {
             files.Add(test::File("new", "hello"));
             std::filesystem::rename(files.Path("new"), files.Path("b"));
         },
         false, false, false},
        {"kept copy touched", [&](TempTree& files) { setTime(files, "b"); }, false, false, false},
        {"kept copy a second name of the removed file",
         [](TempTree& files) {
             std::filesystem::remove(files.Path("b"));
             files.Add(test::HardLink("b", "a"));
         },
         true, false, false},
        {"every entry in the command", [](TempTree&) {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree files({test::File("a", "hello"), test::File("b", "hello")});
        tree.Clear();
        if (c.scannedAfterTheChange)
            c.change(files);
        const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
        if (!c.scannedAfterTheChange)
            c.change(files);
        Removal removal(platform, c.keptTooInTheCommand ? std::vector{set[0], set[1]} : std::vector{set[0]},
                        protectedFolders);
        EXPECT_EQ(removal.MayRemove(*set[0]), c.kept);
        EXPECT_EQ(removal.SetsWithoutKeptCopy().size(), c.kept ? 0u : 1u);
    }
}

TEST_F(RemovalTest, OnlySetsThatCouldLoseAFileAreCounted)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "other"),
                    test::File("d", "other")});
    const std::vector<TreeNode*> first = AddSet(files, {"a", "b"});
    const std::vector<TreeNode*> second = AddSet(files, {"c", "d"});
    std::filesystem::remove(files.Path("b"));
    std::filesystem::remove(files.Path("c"));  // the one to remove is gone itself: nothing to lose
    Removal removal(platform, {first[0], second[0]}, protectedFolders);
    EXPECT_EQ(removal.SetsWithoutKeptCopy(), std::vector<const TreeNode*>{first[0]->parent});
}

TEST_F(RemovalTest, TheAnswersYesAndNo)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "hello"),
                    test::File("x", "other"), test::File("y", "other")});
    const std::vector<TreeNode*> all = AddSet(files, {"a", "b", "c"});
    const std::vector<TreeNode*> pair = AddSet(files, {"x", "y"});
    std::filesystem::remove(files.Path("a"));  // the first one no longer verifies

    {
        SCOPED_TRACE("No: the first verified entry of each such set stays");
        Removal removal(platform, {all[0], all[1], all[2], pair[0], pair[1]}, protectedFolders);
        const auto sets = removal.SetsWithoutKeptCopy();
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(removal.KeepOneCopy(sets), (std::vector{all[1], pair[0]}));
        EXPECT_EQ(removal.Entries(), (std::vector{all[0], all[2], pair[1]}));
        EXPECT_TRUE(removal.MayRemove(*all[2]));
        EXPECT_TRUE(removal.MayRemove(*pair[1]));
        EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
    }
    {
        SCOPED_TRACE("Yes: they may lose every file");
        Removal removal(platform, {all[1], all[2], pair[0], pair[1]}, protectedFolders);
        removal.AllowLastCopies(removal.SetsWithoutKeptCopy());
        for (const TreeNode* entry : removal.Entries())
            EXPECT_TRUE(removal.MayRemove(*entry));
    }
}

TEST_F(RemovalTest, TheAccessDeniedListIsNotTheRulesConcern)
{
    TempTree files({test::File("locked", "secret")});
    TreeNode* header = tree.AddChild(nullptr);
    header->Dummy = nkDeniedGroup;
    TreeNode* entry = tree.AddChild(header);
    entry->Dummy = nkDenied;
    entry->data = {"locked", files.Root(), {}, 6};
    Removal removal(platform, {entry}, protectedFolders);
    EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
    EXPECT_TRUE(removal.MayRemove(*entry));
}

}  // namespace
}  // namespace zwirnel::test
