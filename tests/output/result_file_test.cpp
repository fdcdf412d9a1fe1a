// The result file: a scanned tree written and read back unchanged, and every kind of file that
// is not such a result refused with one message.
#include "result_file_fixture.h"

#include "output/result_file/byte_text.h"
#include "output/result_file/result_fields.h"
#include "output/result_file/result_json_reader.h"
#include "output/result_file/result_json_writer.h"
#include "scan_harness.h"
#include "support/json_values.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

using Document = rapidjson::Document;

TEST(ResultFile, AScannedTreeComesBackWithItsIdentitiesCountersAndContext)
{
    // The bytes \xff and \xfe are not valid UTF-8, so one file name and one folder name cannot
    // stand in JSON as plain text. The two "same" files and the two "BIG!!" files make two sets.
    // The files locked and other are as long as "same" but differ in content, so they add nothing
    // to a set.
    TempTree fixture({File("a/one\xff.txt", "same"), File("b\xfe/one.txt", "same"), File("c/big", "BIG!!"),
                      File("d/big", "BIG!!"), File("locked", "lock"), File("other", "locK")});
    ScanRun run;
    run.platform.openFailures[fixture.Path("locked")] = platform::OpenStatus::Denied;
    run.Run({fixture.Root()}, fixture.Root());
    ASSERT_EQ(run.tree.GetFirst()->Dummy, nkDeniedGroup);
    const ScanSummary summary = ScanSummary::Of(run.scan);
    // Built after the run, so nothing here acts on the scan: a smallest size of 2048 is recorded
    // although the files have 4 or 5 bytes. No field is left empty or 0, so one that is lost in
    // the file shows.
    const ResultFileContext context{.roots = {fixture.Root()},
                                    .time = "2024-05-01T12:34:56Z",
                                    .minSize = 2048,
                                    .exclude = {".git", "*.tmp"},
                                    .protectedFolders = {fixture.Path("c/")}};
    // The writer uses this function to decide an entry's protected mark. Of the two "BIG!!" files
    // the one in c/ gets it and the one in d/ does not, so one set holds both values.
    const std::string text = ResultFileText(run.tree, summary, context,
                                            [&](std::string_view dir) { return dir == fixture.Path("c/"); });

    ResultTree read;
    const Outcome<ResultFileContents> parsed = ParseResultFile(text, "r.json", read);
    ASSERT_TRUE(parsed) << parsed.Why();
    const ResultFileContents& contents = *parsed;
    EXPECT_EQ(Nodes(read), Nodes(run.tree));
    EXPECT_EQ(contents.summary.found, summary.found);
    EXPECT_EQ(contents.summary.candidates, summary.candidates);
    EXPECT_EQ(contents.summary.processed, summary.processed);
    EXPECT_EQ(contents.summary.elapsed, summary.elapsed);
    // Two "same" and two "BIG!!" files: every member of a set counts, not just the surplus copies,
    // and the denied file does not.
    EXPECT_EQ(contents.summary.duplicates, 4);
    EXPECT_EQ(contents.summary.duplicateBytes, summary.duplicateBytes);
    EXPECT_EQ(contents.context.roots, context.roots);
    EXPECT_EQ(contents.context.time, context.time);
    EXPECT_EQ(contents.context.minSize, 2048);
    EXPECT_EQ(contents.context.exclude, context.exclude);
    EXPECT_EQ(contents.context.protectedFolders, context.protectedFolders);

    // Written again, the file is the same to the byte.
    EXPECT_EQ(ResultFileText(read, contents.summary, contents.context,
                             [&](std::string_view dir) { return dir == fixture.Path("c/"); }),
              text);
    const Document document = ParsedJson(text);
    for (const JsonValue& set : document["tree"].GetArray()) {
        for (const JsonValue& entry : set["entries"].GetArray())
            EXPECT_TRUE(
                SameJson(entry["protected"], Text(entry["dir"]) == fixture.Path("c/") ? "true" : "false"));
    }
}

TEST(ResultFile, AResultOfFilesWithoutACopyComesBackAsOneAndAnOlderFileListsSets)
{
    // With the folders a and b kept apart, "same" stands once in each and still is no file without
    // a copy. That leaves "lone!" with 5 bytes, "BIGGER" with 6 and "s" with 1: three files and 12
    // bytes, the numbers expected below.
    TempTree fixture({File("a/x", "same"), File("b/x", "same"), File("a/lone", "lone!"),
                      File("b/big", "BIGGER"), File("b/small", "s")});
    ScanRun run;
    // Both switches must be set before the run. The summary takes them from the scan and the
    // writer puts them in the file, from where they come back as listing and isolate.
    run.scan.FListing = ScanListing::unique;
    run.scan.FIsolate = true;
    run.Run({fixture.Path("a"), fixture.Path("b")}, fixture.Root());
    const ScanSummary summary = ScanSummary::Of(run.scan);
    ASSERT_EQ(summary.unique, 3);
    ResultFileContext context;
    context.roots = {fixture.Root()};
    context.time = "2024-05-01T12:34:56Z";
    const std::string text = ResultFileText(run.tree, summary, context);

    ResultTree read;
    const Outcome<ResultFileContents> parsed = ParseResultFile(text, "r.json", read);
    ASSERT_TRUE(parsed) << parsed.Why();
    EXPECT_EQ(Nodes(read), Nodes(run.tree));
    EXPECT_EQ(parsed->summary.listing, ScanListing::unique);
    EXPECT_TRUE(parsed->summary.isolate);
    EXPECT_EQ(parsed->summary.unique, 3);
    EXPECT_EQ(parsed->summary.uniqueBytes, 12);
    EXPECT_EQ(ResultFileText(read, parsed->summary, parsed->context), text);

    // Written before these fields came: sets of identical files, copies counted anywhere.
    Document older = ParsedJson(SmallResultText());
    // Erasing the four fields makes a file of the earlier form. The reader must then assume a
    // listing of duplicates without isolation instead of reporting a missing field.
    for (const char* field : {"isolate", "unique", "uniqueFiles", "uniqueBytes"})
        older.EraseMember(field);
    ResultTree fromOlder;
    const Outcome<ResultFileContents> olderParsed = ParseResultFile(JsonText(older), "r.json", fromOlder);
    ASSERT_TRUE(olderParsed) << olderParsed.Why();
    EXPECT_EQ(olderParsed->summary.listing, ScanListing::duplicates);
    EXPECT_FALSE(olderParsed->summary.isolate);
    EXPECT_EQ(Nodes(fromOlder), SmallTreeNodes());

    // Each kind of result holds only its own kind of group, and its counters match them.
    Document wrong = ParsedJson(text);
    Set(wrong, wrong, "unique", "false");
    ExpectRefused(JsonText(wrong), "\"unique\" passt nicht zu den Gruppen");
    wrong = ParsedJson(SmallResultText());
    Set(wrong, wrong, "unique", "true");
    ExpectRefused(JsonText(wrong), "\"unique\" passt nicht zu den Gruppen");
    wrong = ParsedJson(text);
    Set(wrong, wrong, "uniqueBytes", "13");
    ExpectRefused(JsonText(wrong), "\"uniqueBytes\" passt nicht zu den Gruppen");
    wrong = ParsedJson(text);
    // Files without a copy need not share a size, so their group carries none: 1 is refused as a
    // value, not as a mismatch. Messages count groups from 1, so index 0 is "Gruppe 1".
    Set(wrong, wrong["tree"][0], "size", "1");
    ExpectRefused(JsonText(wrong), "Gruppe 1: \"size\" hat einen unzulässigen Wert");
}

// Gives the member names in the order in which they stand in the parsed text, which rapidjson
// keeps; a name that came twice would be listed twice. The value must be an object.
std::vector<std::string> Keys(const JsonValue& object)
{
    std::vector<std::string> keys;
    for (const auto& member : object.GetObject())
        keys.push_back(Text(member.name));
    return keys;
}

template <std::size_t N>
std::vector<std::string> Names(const std::array<result_fields::Field, N>& fields)
{
    std::vector<std::string> names;
    for (const result_fields::Field& field : fields)
        names.emplace_back(field.name);
    return names;
}

// The reader takes each key of a large result at its first look only where the writer keeps
// to the order of the tables.
TEST(ResultFile, TheWriterPutsTheFieldsInTheOrderOfTheirTables)
{
    ResultTree tree;
    BuildSmallTree(tree);
    // The first group is the access-denied list and its next sibling the set, so this second child
    // is the entry found as [1][1] in the document below.
    TreeNode* entry =
        tree.GetFirst()->NextSibling()->FirstChild()->NextSibling();  // its name and folder no UTF-8
    // Apart from mtimeNs, a time field is written only where its time is known. Without the bits
    // for the change and birth times, ctimeNs and btimeNs would be absent and the keys would not
    // match the whole table.
    entry->identity.times.known =
        platform::FileTimes::kModified | platform::FileTimes::kChanged | platform::FileTimes::kBorn;
    ResultFileContext context;
    context.time = "2024-05-01T12:34:56Z";
    // The counters stay at their defaults and do not match the tree. That does no harm here,
    // because the text is parsed as plain JSON and not checked as a result.
    const Document document = ParsedJson(ResultFileText(tree, ScanSummary{}, context));

    EXPECT_EQ(Keys(document), Names(result_fields::kTopFields));
    EXPECT_EQ(Keys(document["filters"]), Names(result_fields::kFilterFields));
    EXPECT_EQ(Keys(document["tree"][1]), Names(result_fields::kSetFields));
    EXPECT_EQ(Keys(document["tree"][1]["entries"][1]), Names(result_fields::kEntryFields));
}

TEST(ResultFile, ReadsTheFileFromDiskAndNamesItInTheMessage)
{
    TempTree folder;
    const std::string path = folder.Path("kept.json");
    ASSERT_TRUE(WriteFile(path, SmallResultText()));
    ResultTree read;
    ASSERT_TRUE(ReadResultFile(path, read));
    EXPECT_EQ(Nodes(read), SmallTreeNodes());

    // Starts with the quote that closes the file name. The cases put the opening quote and the
    // last part of the path before it: gone.json, zero for the device, and an empty name for the
    // folder.
    const std::string prefix = "\" ist keine gültige Ergebnisdatei: ";
    struct Case {
        const char* what;
        std::string path;
        std::string message;
    };
    // The file must exist first, since truncate does not create one. Lengthening it then gives a
    // file one byte past the limit without a gigabyte being written.
    ASSERT_TRUE(WriteFile(folder.Path("huge.json"), ""));
    ASSERT_EQ(::truncate(folder.Path("huge.json").c_str(), kMaxResultFileBytes + 1), 0);  // sparse
    const Case cases[] = {
        {"missing", folder.Path("gone.json"), "\"gone.json" + prefix + "sie lässt sich nicht lesen"},
        {"a folder", folder.Root(), "\"" + prefix + "sie lässt sich nicht lesen"},
        {"a device that never ends", "/dev/zero", "\"zero" + prefix + "sie lässt sich nicht lesen"},
        {"too large", folder.Path("huge.json"), "\"huge.json" + prefix + "sie ist größer als 1 GB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome<ResultFileContents> refused = ReadResultFile(c.path, read);
        ASSERT_FALSE(refused) << "accepted";
        EXPECT_EQ(refused.Why(), c.message);
    }
}

// One change to the valid small document and the reason it is refused for.
struct Mutation {
    const char* what;
    std::function<void(Document&)> change;
    std::string reason;
};

// Each mutation of a small sound result is refused with its reason.
void ExpectEachRefused(const std::vector<Mutation>& mutations)
{
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.what);
        // Parsed anew for each mutation, so that a change cannot carry over into the next case. It
        // is written out as text again, so the refusal comes from the whole reader.
        Document document = ParsedJson(SmallResultText());
        mutation.change(document);
        ExpectRefused(JsonText(document), mutation.reason);
    }
}

// Index 0 of the tree is the access-denied list and index 1 the set of identical files, so this is
// the entry that messages call "Gruppe 2, Eintrag 1". The reference points into the document and
// does not outlive it.
JsonValue& FirstEntry(Document& document)
{
    return document["tree"][1]["entries"][0];
}

// Changes that put the JSON `json` in the document's field or in its first entry's.
auto SetField(const char* field, std::string json)
{
    // The JSON is captured by value because the function runs after this call has returned. Of the
    // field name just the pointer is kept, so it must be a string that lives on, such as a
    // literal.
    return [field, json](Document& document) { Set(document, document, field, json); };
}

auto SetEntryField(const char* field, std::string json)
{
    return [field, json](Document& document) { Set(document, FirstEntry(document), field, json); };
}

TEST(ResultFile, RefusesAnAbsurdDocumentWithTheReason)
{
    const auto set = SetField;
    const auto setEntry = SetEntryField;
    const std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    // The messages tell apart a field that is missing, one of the wrong JSON type, one with an
    // impossible value and one that contradicts its group or the counters. For "found", the text
    // "3" and the number 1.5 are type errors, while -1 and 1 << 31 = 2147483648, one more than a
    // signed 32-bit number holds, are value errors.
    const std::vector<Mutation> mutations = {
        {"another format", set("format", R"("other")"), "\"format\" ist nicht \"zwirnel-result\""},
        {"no format", [](Document& d) { d.EraseMember("format"); }, "\"format\" fehlt"},
        {"a later version", set("version", "2"), "Version 2 wird nicht unterstützt"},
        {"a negative count", set("found", "-1"), "\"found\" hat einen unzulässigen Wert"},
        {"a count past 32 bits", set("found", std::to_string(1LL << 31)),
         "\"found\" hat einen unzulässigen Wert"},
        {"a count as text", set("found", R"("3")"), "\"found\" hat den falschen Typ"},
        {"a count with a fraction", set("found", "1.5"), "\"found\" hat den falschen Typ"},
        {"a time of another form", set("time", R"("2024-05-01 12:34:56")"),
         "\"time\" hat einen unzulässigen Wert"},
        {"a month 13", set("time", R"("2024-13-01T12:34:56Z")"), "\"time\" hat einen unzulässigen Wert"},
        {"a root that is no text", set("roots", "[1]"), "\"roots\" hat den falschen Typ"},
        {"a root with NUL", set("roots", R"(["/a\u0000b/"])"), "ein Text enthält ein NUL-Zeichen"},
        {"a negative smallest size", [](Document& d) { Set(d, d["filters"], "minSize", "-1"); },
         "\"minSize\" hat einen unzulässigen Wert"},
        {"filters without patterns", [](Document& d) { d["filters"].EraseMember("exclude"); },
         "\"exclude\" fehlt"},
        {"the tree as an object", set("tree", "{}"), "\"tree\" hat den falschen Typ"},
        {"a set that is a number", [](Document& d) { d["tree"][0].SetInt(5); },
         "\"tree\" hat den falschen Typ"},
        {"an entry outside a set",
         [](Document& d) {
             // rapidjson moves values on insertion, so a deep copy is pushed and the set keeps its
             // entry. The tree had two elements and the copy becomes the third; its kind is that
             // of an entry, which is not accepted for a group.
             d["tree"].PushBack(JsonValue(FirstEntry(d), d.GetAllocator()), d.GetAllocator());
         },
         "Gruppe 3: \"kind\" hat einen unzulässigen Wert"},
        {"a set of an unknown kind", [](Document& d) { d["tree"][1]["kind"].SetInt(7); },
         "Gruppe 2: \"kind\" hat einen unzulässigen Wert"},
        {"a set without entries", [](Document& d) { d["tree"][1]["entries"].SetArray(); },
         "Gruppe 2: die Gruppe hat keine Einträge"},
        {"a set without its size", [](Document& d) { d["tree"][1].EraseMember("size"); },
         "Gruppe 2: \"size\" fehlt"},
        {"a set with a name", [](Document& d) { Set(d, d["tree"][1], "name", R"("x")"); },
         "Gruppe 2: \"name\" hat einen unzulässigen Wert"},
        {"a second access-denied list",
         [](Document& d) { d["tree"].PushBack(JsonValue(d["tree"][0], d.GetAllocator()), d.GetAllocator()); },
         "mehr als eine Liste \"Zugriff verweigert.\""},
        {"an access-denied list with a size", [](Document& d) { d["tree"][0]["size"].SetInt(0); },
         "Gruppe 1: \"size\" hat einen unzulässigen Wert"},
        {"an entry of an unknown kind", setEntry("kind", "255"),
         "Gruppe 2, Eintrag 1: \"kind\" hat einen unzulässigen Wert"},
        {"an access-denied entry in a set", setEntry("kind", "1"),
         "Gruppe 2, Eintrag 1: \"kind\" passt nicht zur Gruppe"},
        {"an entry of another size", setEntry("size", "7"),
         "Gruppe 2, Eintrag 1: \"size\" passt nicht zur Gruppe"},
        {"a negative size", setEntry("size", "-4"),
         "Gruppe 2, Eintrag 1: \"size\" hat einen unzulässigen Wert"},
        {"a negative device", setEntry("device", "-1"),
         "Gruppe 2, Eintrag 1: \"device\" hat einen unzulässigen Wert"},
        {"a time as text", setEntry("mtimeNs", R"("now")"),
         "Gruppe 2, Eintrag 1: \"mtimeNs\" hat den falschen Typ"},
        {"a change time as text", setEntry("ctimeNs", R"("now")"),
         "Gruppe 2, Eintrag 1: \"ctimeNs\" hat den falschen Typ"},
        {"a birth time with a fraction", setEntry("btimeNs", "1.5"),
         "Gruppe 2, Eintrag 1: \"btimeNs\" hat den falschen Typ"},
        {"no inode", [](Document& d) { FirstEntry(d).EraseMember("inode"); },
         "Gruppe 2, Eintrag 1: \"inode\" fehlt"},
        {"protection as text", setEntry("protected", R"("yes")"),
         "Gruppe 2, Eintrag 1: \"protected\" hat den falschen Typ"},
        {"a name with NUL", setEntry("name", R"("a\u0000b")"),
         "Gruppe 2, Eintrag 1: ein Text enthält ein NUL-Zeichen"},
        {"a name with a separator", setEntry("name", R"("a/b")"),
         "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"a name that climbs", setEntry("name", R"("..")"),
         "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"name bytes that are no hex", setEntry("nameBytes", R"("zz")"),
         "Gruppe 2, Eintrag 1: \"nameBytes\" hat einen unzulässigen Wert"},
        {"name bytes holding NUL", setEntry("nameBytes", R"("6100")"),
         "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"a relative folder", setEntry("dir", R"("data/")"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder without the separator", setEntry("dir", R"("/data")"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder that climbs", setEntry("dir", R"("/data/../etc/")"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder with an empty name", setEntry("dir", R"("/data//x/")"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a wrong count of duplicates", set("duplicates", "3"), "\"duplicates\" passt nicht zu den Gruppen"},
        {"a wrong sum of sizes", set("duplicateBytes", "3"), "\"duplicateBytes\" passt nicht zu den Gruppen"},
        {"sizes whose sum does not fit",
         [&](Document& d) {
             // The set and its entries get the same size, or the entry would be refused for not
             // fitting its group. Two entries of 9223372036854775807 bytes then overflow a signed
             // 64-bit sum, and that is the reason given, not a mismatch of "duplicateBytes".
             d["tree"][1]["size"].SetInt64(int64Max);
             for (JsonValue& entry : d["tree"][1]["entries"].GetArray())
                 entry["size"].SetInt64(int64Max);
         },
         "die Größen zusammen sind zu groß"},
    };
    ExpectEachRefused(mutations);
}

// `root` and names of 250 letters or fewer, each followed by a slash, to `length` bytes in all.
std::string FolderOfLength(std::string folder, std::size_t length)
{
    // Each round adds 251 bytes, a name of 250 and its slash, until 251 or fewer are left. From
    // "/" to 65,536 bytes, 65,535 are to be added: 261 rounds give 65,511 and leave 24.
    while (length - folder.size() > 251)
        folder += std::string(250, 'a') + '/';
    // Fills the rest exactly: 24 bytes left become 23 letters and a slash. The length must exceed
    // the start by at least 2, because 1 gives an empty name and 0 makes the unsigned subtraction
    // wrap to a huge count.
    folder += std::string(length - folder.size() - 1, 'a') + '/';
    return folder;
}

// A JSON list of `count` times `text`, its last `last` where given.
std::string Many(std::size_t count, const std::string& text, const std::string& last = {})
{
    std::string list = "[";
    // Many(3, "a", "b") gives ["a","a","b"] and a count of 0 gives []. An empty `last` means that
    // the list ends with `text` like the rest.
    for (std::size_t i = 0; i < count; ++i)
        list += (i == 0 ? "" : ",") + JsonString(i + 1 == count && !last.empty() ? last : text);
    return list + "]";
}

TEST(ResultFile, TakesNamesFoldersAndListsUpToTheirLimits)
{
    // One document holds the largest accepted values together; the next test goes one step past
    // each. The counters stay right, because no size and no number of entries changes.
    Document document = ParsedJson(SmallResultText());
    Set(document, FirstEntry(document), "name", JsonString(std::string(255, 'n')));
    Set(document, FirstEntry(document), "dir", JsonString(FolderOfLength("/", 65'536)));
    // Roots are taken more loosely than an entry's folder: they may contain ".." and need no slash
    // at the end. The last one has a name of 255 bytes, so the name limit is reached in the list
    // too.
    Set(document, document, "roots",
        Many(kMaxListEntries, "/data/../r", "/" + std::string(255, 'r')));  // as typed
    Set(document, document["filters"], "exclude", Many(kMaxListEntries, "*.tmp"));
    // Just the last folder is at the length limit; 10,000 folders of 65,536 bytes would make a
    // text of some 655 MB.
    Set(document, document, "protectedFolders", Many(kMaxListEntries, "/p/", FolderOfLength("/", 65'536)));

    ResultTree read;
    const Outcome<ResultFileContents> parsed = ParseResultFile(JsonText(document), "r.json", read);
    ASSERT_TRUE(parsed) << parsed.Why();
    const ResultFileContents& contents = *parsed;
    EXPECT_EQ(contents.context.roots.size(), kMaxListEntries);
    EXPECT_EQ(contents.context.exclude.size(), kMaxListEntries);
    EXPECT_EQ(contents.context.protectedFolders.size(), kMaxListEntries);
    const TreeNode* entry = read.GetFirst()->NextSibling()->FirstChild();
    EXPECT_EQ(entry->data.Name, std::string(255, 'n'));
    EXPECT_EQ(entry->data.Dir.size(), 65'536u);
}

TEST(ResultFile, RefusesNamesFoldersAndListsPastTheirLimits)
{
    const auto setEntry = SetEntryField;
    const auto set = SetField;
    // Used as a file name, as hex bytes and inside folders. In hex it is 512 digits long, so the
    // limit counts the bytes meant, not the characters written.
    const std::string longName(256, 'x');
    const std::vector<Mutation> mutations = {
        {"a name of 256 bytes", setEntry("name", JsonString(longName)),
         "Gruppe 2, Eintrag 1: \"name\" hat mehr als 255 Bytes"},
        {"name bytes for 256 bytes", setEntry("nameBytes", JsonString(HexBytes(longName))),
         "Gruppe 2, Eintrag 1: \"name\" hat mehr als 255 Bytes"},
        {"a folder with a name of 256 bytes", setEntry("dir", JsonString("/data/" + longName + "/")),
         "Gruppe 2, Eintrag 1: \"dir\" enthält einen Namen mit mehr als 255 Bytes"},
        {"a folder of 65,537 bytes", setEntry("dir", JsonString(FolderOfLength("/", 65'537))),
         "Gruppe 2, Eintrag 1: \"dir\" hat mehr als 65536 Bytes"},
        {"a root with a name of 256 bytes", set("roots", Many(1, "/data/" + longName)),
         "\"roots\" enthält einen Namen mit mehr als 255 Bytes"},
        {"a protected folder of 65,537 bytes", set("protectedFolders", Many(1, FolderOfLength("/", 65'537))),
         "\"protectedFolders\" hat mehr als 65536 Bytes"},
        {"too many roots", set("roots", Many(kMaxListEntries + 1, "")),
         "\"roots\" hat mehr als 10000 Einträge"},
        {"too many patterns",
         [](Document& d) { Set(d, d["filters"], "exclude", Many(kMaxListEntries + 1, "*")); },
         "\"exclude\" hat mehr als 10000 Einträge"},
        {"too many protected folders", set("protectedFolders", Many(kMaxListEntries + 1, "/p/")),
         "\"protectedFolders\" hat mehr als 10000 Einträge"},
    };
    ExpectEachRefused(mutations);
}

TEST(ResultFile, RefusesTextThatIsNoSoundJson)
{
    const std::string valid = SmallResultText();
    // A million arrays opened and none closed. The reason has to be the depth and not the missing
    // end, so the reader must stop at a limit of its own; recursion without one could exhaust the
    // stack.
    const std::string deep = "{\"x\":" + std::string(1'000'000, '[');
    std::string twice = valid;
    // Goes right behind the opening brace, so "found" comes first with 1 and again at its usual
    // place.
    twice.insert(1, "\"found\":1,");
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Byte positions count from 1. The start {"format":" takes 11 bytes, so a bad byte right after
    // it is byte 12, after one letter byte 13 and after 40 letters byte 52. Texts holding a NUL
    // are built with an explicit length, 16 or 2, because a plain literal would end at it.
    const Case cases[] = {
        {"empty", "", "sie ist leer"},
        {"not JSON", "Ergebnis", "kein gültiges JSON an Byte 1"},
        {"cut short", valid.substr(0, valid.size() - 1), "sie endet mitten im Dokument"},
        {"cut inside a text", valid.substr(0, valid.find("a.txt") + 2), "sie endet mitten im Dokument"},
        {"something after the document", valid + "x",
         "kein gültiges JSON an Byte " + std::to_string(valid.size() + 1)},
        {"an array", "[]", "sie enthält kein JSON-Objekt"},
        {"a number", "42", "sie enthält kein JSON-Objekt"},
        {"a million nested levels", deep, "sie ist zu tief verschachtelt"},
        {"a field twice", twice, "\"found\" kommt doppelt vor"},
        {"text that is not UTF-8", "{\"format\":\"\xff\"}", "kein gültiges JSON an Byte 12"},
        // The three bytes it announces are looked for past the end, outside a short string's
        // own room.
        {"a text cut after a lead byte", "{\"format\":\"" + std::string(40, 'a') + "\xf0",
         "kein gültiges JSON an Byte 52"},
        {"an escaped lone surrogate", "{\"format\":\"\\udc00\"}", "ein Text enthält ein ungültiges Zeichen"},
        // A NUL byte is where the parser sees the text end.
        {"a NUL byte in a text", std::string("{\"format\":\"a\0b\"}", 16), "kein gültiges JSON an Byte 13"},
        {"a NUL byte after the document", valid + std::string("\0x", 2),
         "kein gültiges JSON an Byte " + std::to_string(valid.size() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.text, c.reason);
    }
}

TEST(ResultFile, AcceptsFieldsItDoesNotKnowAnyOrderAndEntriesWithoutProtection)
{
    Document document = ParsedJson(SmallResultText());
    // Unknown fields are put at three levels, in the document, a set and an entry, two of them
    // with nested values that have to be skipped as a whole.
    Set(document, document, "comment", R"({"by":[1,{}]})");
    Set(document, document["tree"][1], "note", "[[]]");
    Set(document, FirstEntry(document), "hash", R"("abc")");
    FirstEntry(document).EraseMember("protected");
    Document reordered(rapidjson::kObjectType);
    // The new document owns this memory. Names and values are copied into it, because adding a
    // member moves the value and would empty the document it is taken from.
    auto& room = reordered.GetAllocator();
    // The tree before the counters it is checked against.
    reordered.AddMember("tree", JsonValue(document["tree"], room), room);
    for (const auto& member : document.GetObject()) {
        // The tree was already put in front; a second one would be refused as a field that comes
        // twice.
        if (Text(member.name) != "tree")
            reordered.AddMember(JsonValue(member.name, room), JsonValue(member.value, room), room);
    }

    ResultTree read;
    ASSERT_TRUE(ParseResultFile(JsonText(reordered), "r.json", read));
    EXPECT_EQ(Nodes(read), SmallTreeNodes());
}

// Each time stands in the file only where it was recorded, and comes back with what is known
// of it; a time of 0 is a time like any other then. A file written before the change time was
// recorded wrote 0 where it had no modification time, and still means that.
TEST(ResultFile, TheTimesComeBackWithWhatIsKnownOfThem)
{
    using platform::FileTimes;
    struct Case {
        const char* what;
        FileTimes times;
        std::vector<std::string> fields;  // the time fields written
    };
    // The times stand as modified, changed, born, then the bits for what is known. With nothing
    // known, mtimeNs is still written, as 0. What tells that 0 from a real time of 0 is the
    // ctimeNs beside it: the second case comes back as known, the last as unknown.
    const Case cases[] = {
        {"all three",
         {5, 6, 7, FileTimes::kModified | FileTimes::kChanged | FileTimes::kBorn},
         {"mtimeNs", "ctimeNs", "btimeNs"}},
        {"modified and changed, at 0",
         {0, 0, 0, FileTimes::kModified | FileTimes::kChanged},
         {"mtimeNs", "ctimeNs"}},
        {"modified only, before 1970", {-5, 0, 0, FileTimes::kModified}, {"mtimeNs"}},
        {"none", {0, 0, 0, 0}, {"mtimeNs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultTree tree;
        BuildSmallTree(tree);
        TreeNode* entry = tree.GetFirst()->NextSibling()->FirstChild();
        entry->identity.times = c.times;
        // This text is read back, and the reader compares the counters with the groups: the set
        // has two entries of 4 bytes, which makes 2 and 8. With zeros it would be refused.
        ScanSummary summary;
        summary.duplicates = 2;
        summary.duplicateBytes = 8;
        ResultFileContext context;
        context.time = "2024-05-01T12:34:56Z";
        const std::string text = ResultFileText(tree, summary, context);
        const Document document = ParsedJson(text);
        std::vector<std::string> written;
        for (const auto& member : document["tree"][1]["entries"][0].GetObject()) {
            if (const std::string key = Text(member.name); key.ends_with("timeNs"))
                written.push_back(key);
        }
        EXPECT_EQ(written, c.fields);

        ResultTree read;
        ASSERT_TRUE(ParseResultFile(text, "r.json", read));
        const FileTimes& times = read.GetFirst()->NextSibling()->FirstChild()->identity.times;
        EXPECT_EQ(times.known, c.times.known);
        EXPECT_EQ(times.modifiedNs, c.times.modifiedNs);
        EXPECT_EQ(times.changedNs, c.times.changedNs);
        EXPECT_EQ(times.bornNs, c.times.bornNs);
    }

    // A file of before: no change times; the set's entries have their modification times, the
    // access-denied entry wrote 0 for none.
    ResultTree read;
    ASSERT_TRUE(ParseResultFile(SmallResultText(), "r.json", read));
    EXPECT_EQ(read.GetFirst()->FirstChild()->identity.times.known, 0);
    for (const TreeNode* entry = read.GetFirst()->NextSibling()->FirstChild(); entry; entry = entry->NextSibling())
        EXPECT_EQ(entry->identity.times.known, FileTimes::kModified) << entry->data.Name.View();
}

}  // namespace
}  // namespace zwirnel::test
