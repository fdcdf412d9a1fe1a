/*
 * Checks FilePresent against symbolic links and against a folder whose entries can be listed but
 * not looked up, each in a temporary tree of its own. The second check answers through the exit
 * status of a child process, so that the privileges given up there stay given up in that child
 * alone.
 */
#include "platform/file_presence.h"

#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zwirnel::platform {
namespace {

using test::File;
using test::Folder;
using test::Symlink;
using test::TempTree;

TEST(FilePresentTest, CountsALinkByWhatItPointsToOnlyWhenThatIsAFolder)
{
    TempTree tree({
        File("file", "x"),
        Folder("folder"),
        Symlink("link-to-file", "file"),
        Symlink("link-to-folder", "folder"),
        Symlink("dangling-link", "nowhere"),
    });
    const struct {
        std::string path;
        bool present;
    } cases[] = {
        {"link-to-file", true},
        {"link-to-folder", false},
        {"dangling-link", true},  // the link itself can still be deleted
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FilePresent(tree.Path(entry.path)), entry.present) << entry.path;
}

TEST(FilePresentTest, FindsFilesInAFolderThatCannotBeSearched)
{
    // Mode 0644 on the folder grants reading without searching: its names can be listed, but a
    // stat of an entry fails with EACCES. Root is not held to this, so the child gives up its
    // privileges first.
    TempTree tree({File("locked/file", "x"), Folder("locked/sub"), Folder("locked", 0644)});
    // Each answer is one bit of the child's exit status.
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            std::exit((FilePresent(tree.Path("locked/file")) ? 1 : 0) |
                      (FilePresent(tree.Path("locked/sub")) ? 2 : 0) |
                      (FilePresent(tree.Path("locked/missing")) ? 4 : 0));
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace zwirnel::platform
