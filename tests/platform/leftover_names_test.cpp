// Names a run of the program left behind when it ended in the middle of a change.
#include "listing_helpers.h"
#include "platform/posix/posix_platform.h"
#include "recorded_files.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace zwirnel::platform {
namespace {

using test::Exists;
using test::File;
using test::HardLink;
using test::RecordedNow;
using test::TempTree;

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(LeftoverNamesTest, TheNextChangeInTheFolderRemovesLeftoverSecondNamesOnly)
{
    struct Command {
        const char* what;
        std::function<ChangeOutcome(Platform&, const TempTree&)> run;
    };
    const Command commands[] = {
        {"delete",
         [](Platform& platform, const TempTree& tree) {
             return platform.DeleteUnchangedFile(RecordedNow(tree.Path("d/x")), {}).outcome;
         }},
        {"link",
         [](Platform& platform, const TempTree& tree) {
             return platform.ReplaceByHardLink(RecordedNow(tree.Path("d/x")), RecordedNow(tree.Path("y")), {})
                 .outcome;
         }},
    };
    const std::string ended = std::to_string(EndedProcess());
    const std::string secondLink = ".zwirnel-link-" + ended + "-0";
    const std::string secondAside = ".zwirnel-aside-" + ended + "-3";
    const std::string onlyName = ".zwirnel-link-" + ended + "-1";
    const std::string running = ".zwirnel-link-1-0";  // init runs as long as the system
    const std::string notOurs = ".zwirnel-link-" + ended + "-0x";
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        TempTree tree({File("d/kept", "12345"), File("d/x", "abc"), File("y", "abc"),
                       HardLink("d/" + secondLink, "d/kept"), HardLink("d/" + secondAside, "d/kept"),
                       File("d/" + onlyName, "only copy"), HardLink("d/" + running, "d/kept"),
                       HardLink("d/" + notOurs, "d/kept")});
        posix::PosixPlatform platform;
        EXPECT_EQ(command.run(platform, tree), ChangeOutcome::Done);

        EXPECT_FALSE(Exists(tree.Path("d/" + secondLink)));
        EXPECT_FALSE(Exists(tree.Path("d/" + secondAside)));
        EXPECT_TRUE(Exists(tree.Path("d/" + running)));
        EXPECT_TRUE(Exists(tree.Path("d/" + notOurs)));
        // The only name of its data is a file like any other, and the walk lists it as one.
        DirListing listing;
        ASSERT_TRUE(platform.ListDirectory(tree.Path("d/"), listing));
        const DirListing::Entry* left = test::FindEntry(listing, onlyName);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->type, EntryType::RegularFile);
        EXPECT_EQ(left->size, 9);
        EXPECT_EQ(test::Content(tree.Path("d/" + onlyName)), "only copy");
    }
}

}  // namespace
}  // namespace zwirnel::platform
