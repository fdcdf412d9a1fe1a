// Folder sets in the result file: written and read back unchanged, and refused when they
// cannot be what a scan found.

#include "result_file_fixture.h"
#include "scan_harness.h"
#include "support/json_values.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <functional>

namespace zwirnel::test {
namespace {

using Document = rapidjson::Document;

// A scan of two copied folders and a third copy of their subfolder: two folder sets beside
// the file sets.
std::string ScannedText(const TempTree& fixture, ResultTree& tree)
{
    ScanRun run;
    run.scan.FIdenticalFolders = true;
    run.Run({fixture.Root()}, fixture.Root());
    // Taken while run.tree still holds the results; the swap below leaves it with whatever the
    // caller's tree held.
    const ScanSummary summary = ScanSummary::Of(run.scan);
    tree.Swap(run.tree);
    ResultFileContext context;
    context.roots = {fixture.Root()};
    context.time = "2024-05-01T12:34:56Z";
    // Only the folder B itself counts as protected. The comparison is exact and includes the
    // closing separator, so B/x/ does not match.
    return ResultFileText(tree, summary, context,
                          [&](std::string_view dir) { return dir == fixture.Path("B/"); });
}

TempTree Copies()
{
    // "deep" is 4 bytes and "top!!" is 5, so A and B are equal folders of 9 bytes, and C matches
    // only their subfolder x.
    return TempTree({File("A/x/f", "deep"), File("A/g", "top!!"), File("B/x/f", "deep"), File("B/g", "top!!"),
                     File("C/x/f", "deep")});
}

TEST(ResultFileFolders, FolderSetsComeBackAsTheyWereWrittenBesideTheFileSets)
{
    TempTree fixture = Copies();
    ResultTree scanned;
    const std::string text = ScannedText(fixture, scanned);
    ResultTree read;
    const Outcome<ResultFileContents> parsed = ParseResultFile(text, "r.json", read);
    ASSERT_TRUE(parsed) << parsed.Why();
    EXPECT_EQ(Nodes(read), Nodes(scanned));
    // The header of the folder set: kind 6, no name, folder or extension, 9 bytes, and no identity
    // or time. Exactly one such line means A and B form a single set.
    EXPECT_EQ(std::ranges::count(Nodes(read), std::string("6  |  |  | 9 0:0 @0 check 00 open")), 1);
    // Only files count: two copies of g and three of f. Entries of folder sets add nothing.
    EXPECT_EQ(parsed->summary.duplicates, 5);
    // A folder is protected as what it is, a folder, not by its parent.
    const Document document = ParsedJson(text);
    // Entry 0 is A and entry 1 is B. Judged by their common parent, which the predicate does not
    // match, both would be false.
    EXPECT_TRUE(SameJson(document["tree"][0]["entries"][0]["protected"], "false"));
    EXPECT_TRUE(SameJson(document["tree"][0]["entries"][1]["protected"], "true"));
}

TEST(ResultFileFolders, RefusesFolderSetsThatNoScanFinds)
{
    TempTree fixture = Copies();
    ResultTree scanned;
    const std::string text = ScannedText(fixture, scanned);
    using Change = std::function<void(Document&)>;
    // Folders of 9 bytes, files of 5, folders of 4, files of 4.
    const auto folderSet = [](Document& d) -> JsonValue& { return d["tree"][0]; };
    const std::vector<std::tuple<const char*, Change, std::string>> changes = {
        {"a set of one folder", [&](Document& d) { folderSet(d)["entries"].PopBack(); },
         "Gruppe 1: die Gruppe hat nur einen Ordner"},
        {"a file in a folder set",
         [&](Document& d) { folderSet(d)["entries"][1]["kind"].SetInt(nkDuplicate); },
         "Gruppe 1, Eintrag 2: \"kind\" passt nicht zur Gruppe"},
        {"a folder in a file set",
         [&](Document& d) {
             // Stops at the first file set, which is the second group in the tree; the messages
             // count groups and entries from 1.
             for (JsonValue& set : d["tree"].GetArray()) {
                 if (set["kind"].GetInt() == nkDupGroup) {
                     set["entries"][0]["kind"].SetInt(nkFolder);
                     return;
                 }
             }
         },
         "Gruppe 2, Eintrag 1: \"kind\" passt nicht zur Gruppe"},
        {"a folder of another size", [&](Document& d) { folderSet(d)["entries"][0]["size"].SetInt(8); },
         "Gruppe 1, Eintrag 1: \"size\" passt nicht zur Gruppe"},
        {"a folder twice in its set",
         [&](Document& d) {
             // A deep copy, with memory from the same document, because plain assignment in
             // RapidJSON would move the first entry away and leave it null.
             folderSet(d)["entries"][1].CopyFrom(folderSet(d)["entries"][0], d.GetAllocator());
         },
         "Gruppe 1, Eintrag 2: der Ordner steht schon in einer Gruppe"},
        {"a folder in two sets",
         [&](Document& d) {
             // Puts the 9-byte folder from the first set into the set of 4-byte folders. Its size
             // is then set to 4, or the reader would have a size mismatch to refuse as well as the
             // repeated folder.
             JsonValue& other = d["tree"][2]["entries"][0];
             other.CopyFrom(d["tree"][0]["entries"][0], d.GetAllocator());
             other["size"].SetInt(4);
         },
         "Gruppe 3, Eintrag 1: der Ordner steht schon in einer Gruppe"},
        {"a folder whose name holds a separator",
         [&](Document& d) { folderSet(d)["entries"][0]["name"].SetString("A/x"); },
         "Gruppe 1, Eintrag 1: \"name\" ist kein Dateiname"},
    };
    for (const auto& [name, change, reason] : changes) {
        SCOPED_TRACE(name);
        // Parsed anew for each case, so one change never carries over into the next.
        Document document = ParsedJson(text);
        // The changes address sets by position. If a folder set did not come first, they would
        // damage something else, so the test stops here.
        ASSERT_TRUE(SameJson(document["tree"][0]["kind"], "6"));
        change(document);
        // The reason is compared as a whole, including the group and entry numbers, so a refusal
        // for some other cause fails the case.
        ExpectRefused(JsonText(document), reason);
    }
}

}  // namespace
}  // namespace zwirnel::test
