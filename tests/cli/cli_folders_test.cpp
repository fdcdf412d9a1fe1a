#include "run_program.h"
#include "support/json_values.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zwirnel {
namespace {

using test::File;
using test::JsonValue;
using test::ProgramResult;
using test::TempTree;

// Runs zwirnel-cli with `arguments`, behind `wrapper` (a program that starts the rest).
ProgramResult RunCli(const std::vector<std::string>& arguments, std::vector<std::string> wrapper = {})
{
    wrapper.push_back(ZWIRNEL_CLI);
    wrapper.insert(wrapper.end(), arguments.begin(), arguments.end());
    return test::RunProgram(wrapper);
}

// A and B are copies, C/x a third copy of their x; "lone" and "C/lone" are a set of their
// own, and C's "inside" has its copy in A's x only.
TempTree CopiedFolders()
{
    return TempTree({File("A/x/f", "deep file"), File("A/x/g", "beside it"), File("A/top", "top file!!"),
                     File("B/x/f", "deep file"), File("B/x/g", "beside it"), File("B/top", "top file!!"),
                     File("C/x/f", "deep file"), File("C/x/g", "beside it"), File("C/other", "only in C"),
                     File("lone", "two of them"), File("C/lone", "two of them")});
}

TEST(CliFolders, ListsTheFolderSetsFirstThenTheFileSetsOutsideThem)
{
    TempTree fixture = CopiedFolders();
    const std::string& root = fixture.Root();
    const ProgramResult result = RunCli({"--folders", "--quiet", root});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, root + "A/\n" + root + "B/\n" + "\n" + root + "A/x/\n" + root + "B/x/\n" + root +
                              "C/x/\n" + "\n" + root + "C/lone\n" + root + "lone\n");
    EXPECT_EQ(result.err, "");

    // Without the option, the sets of files alone, as ever.
    const ProgramResult files = RunCli({"--quiet", root});
    EXPECT_EQ(files.out, root + "C/lone\n" + root + "lone\n" + "\n" + root + "A/top\n" + root + "B/top\n" +
                             "\n" + root + "A/x/g\n" + root + "B/x/g\n" + root + "C/x/g\n" + "\n" + root +
                             "A/x/f\n" + root + "B/x/f\n" + root + "C/x/f\n");
}

TEST(CliFolders, JsonHoldsTheFolderSetsBesideEveryFileSetOnlyWhenAsked)
{
    TempTree fixture = CopiedFolders();
    const std::string& root = fixture.Root();
    const ProgramResult plain = RunCli({"--json", "--quiet", root});
    const ProgramResult folders = RunCli({"--json", "--folders", "--quiet", root});
    ASSERT_EQ(folders.status, 0) << folders.err;
    const rapidjson::Document withFolders = test::ParsedJson(folders.out);
    const rapidjson::Document without = test::ParsedJson(plain.out);
    const JsonValue& tree = withFolders["tree"];
    // Largest first, each folder set before the file sets of its size or smaller.
    ASSERT_EQ(tree.Size(), 6u);
    EXPECT_EQ(without["tree"].Size(), 4u);
    EXPECT_TRUE(test::SameJson(tree[0]["kind"], "6"));
    EXPECT_TRUE(test::SameJson(tree[0]["size"], "28"));
    EXPECT_TRUE(test::SameJson(tree[1]["kind"], "6"));
    EXPECT_TRUE(test::SameJson(tree[1]["size"], "18"));
    const JsonValue& folder = tree[0]["entries"][1];
    EXPECT_TRUE(test::SameJson(folder["kind"], "7"));
    EXPECT_TRUE(test::SameJson(folder["name"], "\"B\""));
    EXPECT_TRUE(test::SameJson(folder["dir"], test::JsonString(root)));
    EXPECT_TRUE(test::SameJson(folder["ext"], "\"\""));
    EXPECT_TRUE(test::SameJson(folder["size"], "28"));
    EXPECT_TRUE(test::SameJson(tree[1]["entries"][2]["name"], "\"x\""));
    EXPECT_TRUE(test::SameJson(tree[1]["entries"][2]["dir"], test::JsonString(root + "C/")));
    // The counters count files, as without the folder sets.
    EXPECT_TRUE(test::SameJson(withFolders["duplicates"], "10"));
    EXPECT_TRUE(test::SameJson(withFolders["duplicateBytes"], test::JsonText(without["duplicateBytes"])));
}

TEST(CliFolders, AFolderThatCouldNotBeListedIsIdenticalToNone)
{
    // A's x holds a file nobody else may see; B's x is empty. Both look empty to the scan.
    TempTree fixture({File("A/f", "same file"), File("A/x/secret", "hidden"), test::Folder("A/x", 0),
                      File("B/f", "same file"), test::Folder("B/x")});
    // Root reads every folder, so the scan runs as nobody, who needs the way in.
    std::vector<std::string> asNobody;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(fixture.Root().c_str(), 0755), 0);
        asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    const ProgramResult result = RunCli({"--folders", "--quiet", fixture.Root()}, asNobody);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, fixture.Path("A/f") + "\n" + fixture.Path("B/f") + "\n");
}

}  // namespace
}  // namespace zwirnel
