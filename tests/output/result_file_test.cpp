// The result file: a scanned tree written and read back unchanged, and every kind of file that
// is not such a result refused with one message.
#include "result_file_fixture.h"

#include "output/result_file/byte_text.h"
#include "output/result_file/result_json_reader.h"
#include "output/result_file/result_json_writer.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(ResultFile, AScannedTreeComesBackWithItsIdentitiesCountersAndContext)
{
    TempTree fixture({File("a/one\xff.txt", "same"), File("b\xfe/one.txt", "same"), File("c/big", "BIG!!"),
                      File("d/big", "BIG!!"), File("locked", "lock"), File("other", "locK")});
    ScanRun run;
    run.platform.openFailures[fixture.Path("locked")] = platform::OpenStatus::Denied;
    run.Run({fixture.Root()}, fixture.Root());
    ASSERT_EQ(run.tree.GetFirst()->Dummy, nkDeniedGroup);
    const ScanSummary summary = ScanSummary::Of(run.scan);
    const ResultFileContext context{.roots = {fixture.Root()},
                                    .time = "2024-05-01T12:34:56Z",
                                    .minSize = 2048,
                                    .exclude = {".git", "*.tmp"},
                                    .protectedFolders = {fixture.Path("c/")}};
    const std::string text = ResultFileText(run.tree, summary, context,
                                            [&](std::string_view dir) { return dir == fixture.Path("c/"); });

    ResultTree read;
    const ResultFileContents contents = ParseResultFile(text, "r.json", read);
    EXPECT_EQ(Nodes(read), Nodes(run.tree));
    EXPECT_EQ(contents.summary.found, summary.found);
    EXPECT_EQ(contents.summary.candidates, summary.candidates);
    EXPECT_EQ(contents.summary.processed, summary.processed);
    EXPECT_EQ(contents.summary.elapsed, summary.elapsed);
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
    const Json document = Json::parse(text);
    for (const Json& set : document["tree"]) {
        for (const Json& entry : set["entries"])
            EXPECT_EQ(entry["protected"], entry["dir"] == fixture.Path("c/")) << entry["dir"];
    }
}

TEST(ResultFile, ReadsTheFileFromDiskAndNamesItInTheMessage)
{
    TempTree folder;
    const std::string path = folder.Path("kept.json");
    ASSERT_TRUE(WriteFile(path, SmallResultText()));
    ResultTree read;
    ReadResultFile(path, read);
    EXPECT_EQ(Nodes(read), SmallTreeNodes());

    const std::string prefix = "\" ist keine gültige Ergebnisdatei: ";
    struct Case {
        const char* what;
        std::string path;
        std::string message;
    };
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
        try {
            ReadResultFile(c.path, read);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidResultFile& refusal) {
            EXPECT_EQ(refusal.what(), c.message);
        }
    }
}

// One change to the valid small document and the reason it is refused for.
struct Mutation {
    const char* what;
    std::function<void(Json&)> change;
    std::string reason;
};

Json& FirstEntry(Json& document)
{
    return document["tree"][1]["entries"][0];
}

TEST(ResultFile, RefusesAnAbsurdDocumentWithTheReason)
{
    const auto set = [](const char* field, Json value) {
        return [field, value](Json& document) { document[field] = value; };
    };
    const auto setEntry = [](const char* field, Json value) {
        return [field, value](Json& document) { FirstEntry(document)[field] = value; };
    };
    const std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    const std::vector<Mutation> mutations = {
        {"another format", set("format", "other"), "\"format\" ist nicht \"zwirnel-result\""},
        {"no format", [](Json& d) { d.erase("format"); }, "\"format\" fehlt"},
        {"a later version", set("version", 2), "Version 2 wird nicht unterstützt"},
        {"a negative count", set("found", -1), "\"found\" hat einen unzulässigen Wert"},
        {"a count past 32 bits", set("found", 1LL << 31), "\"found\" hat einen unzulässigen Wert"},
        {"a count as text", set("found", "3"), "\"found\" hat den falschen Typ"},
        {"a count with a fraction", set("found", 1.5), "\"found\" hat den falschen Typ"},
        {"a time of another form", set("time", "2024-05-01 12:34:56"),
         "\"time\" hat einen unzulässigen Wert"},
        {"a month 13", set("time", "2024-13-01T12:34:56Z"), "\"time\" hat einen unzulässigen Wert"},
        {"a root that is no text", set("roots", Json::array({1})), "\"roots\" hat den falschen Typ"},
        {"a root with NUL", set("roots", Json::array({std::string("/a\0b/", 5)})),
         "ein Text enthält ein NUL-Zeichen"},
        {"a negative smallest size", [](Json& d) { d["filters"]["minSize"] = -1; },
         "\"minSize\" hat einen unzulässigen Wert"},
        {"filters without patterns", [](Json& d) { d["filters"].erase("exclude"); }, "\"exclude\" fehlt"},
        {"the tree as an object", set("tree", Json::object()), "\"tree\" hat den falschen Typ"},
        {"a set that is a number", [](Json& d) { d["tree"][0] = 5; }, "\"tree\" hat den falschen Typ"},
        {"an entry outside a set", [](Json& d) { d["tree"].push_back(FirstEntry(d)); },
         "Gruppe 3: \"kind\" hat einen unzulässigen Wert"},
        {"a set of an unknown kind", [](Json& d) { d["tree"][1]["kind"] = 7; },
         "Gruppe 2: \"kind\" hat einen unzulässigen Wert"},
        {"a set without entries", [](Json& d) { d["tree"][1]["entries"] = Json::array(); },
         "Gruppe 2: die Gruppe hat keine Einträge"},
        {"a set without its size", [](Json& d) { d["tree"][1].erase("size"); }, "Gruppe 2: \"size\" fehlt"},
        {"a set with a name", [](Json& d) { d["tree"][1]["name"] = "x"; },
         "Gruppe 2: \"name\" hat einen unzulässigen Wert"},
        {"a second access-denied list", [](Json& d) { d["tree"].push_back(d["tree"][0]); },
         "mehr als eine Liste \"Zugriff verweigert.\""},
        {"an access-denied list with a size", [](Json& d) { d["tree"][0]["size"] = 0; },
         "Gruppe 1: \"size\" hat einen unzulässigen Wert"},
        {"an entry of an unknown kind", setEntry("kind", 255),
         "Gruppe 2, Eintrag 1: \"kind\" hat einen unzulässigen Wert"},
        {"an access-denied entry in a set", setEntry("kind", 1),
         "Gruppe 2, Eintrag 1: \"kind\" passt nicht zur Gruppe"},
        {"an entry of another size", setEntry("size", 7),
         "Gruppe 2, Eintrag 1: \"size\" passt nicht zur Gruppe"},
        {"a negative size", setEntry("size", -4),
         "Gruppe 2, Eintrag 1: \"size\" hat einen unzulässigen Wert"},
        {"a negative device", setEntry("device", -1),
         "Gruppe 2, Eintrag 1: \"device\" hat einen unzulässigen Wert"},
        {"a time as text", setEntry("mtimeNs", "now"),
         "Gruppe 2, Eintrag 1: \"mtimeNs\" hat den falschen Typ"},
        {"a change time as text", setEntry("ctimeNs", "now"),
         "Gruppe 2, Eintrag 1: \"ctimeNs\" hat den falschen Typ"},
        {"a birth time with a fraction", setEntry("btimeNs", 1.5),
         "Gruppe 2, Eintrag 1: \"btimeNs\" hat den falschen Typ"},
        {"no inode", [](Json& d) { FirstEntry(d).erase("inode"); }, "Gruppe 2, Eintrag 1: \"inode\" fehlt"},
        {"protection as text", setEntry("protected", "yes"),
         "Gruppe 2, Eintrag 1: \"protected\" hat den falschen Typ"},
        {"a name with NUL", setEntry("name", std::string("a\0b", 3)),
         "Gruppe 2, Eintrag 1: ein Text enthält ein NUL-Zeichen"},
        {"a name with a separator", setEntry("name", "a/b"),
         "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"a name that climbs", setEntry("name", ".."), "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"name bytes that are no hex", setEntry("nameBytes", "zz"),
         "Gruppe 2, Eintrag 1: \"nameBytes\" hat einen unzulässigen Wert"},
        {"name bytes holding NUL", setEntry("nameBytes", "6100"),
         "Gruppe 2, Eintrag 1: \"name\" ist kein Dateiname"},
        {"a relative folder", setEntry("dir", "data/"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder without the separator", setEntry("dir", "/data"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder that climbs", setEntry("dir", "/data/../etc/"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a folder with an empty name", setEntry("dir", "/data//x/"),
         "Gruppe 2, Eintrag 1: \"dir\" ist kein absoluter Ordner mit \"/\" am Ende"},
        {"a wrong count of duplicates", set("duplicates", 3), "\"duplicates\" passt nicht zu den Gruppen"},
        {"a wrong sum of sizes", set("duplicateBytes", 3), "\"duplicateBytes\" passt nicht zu den Gruppen"},
        {"sizes whose sum does not fit",
         [&](Json& d) {
             d["tree"][1]["size"] = int64Max;
             for (Json& entry : d["tree"][1]["entries"])
                 entry["size"] = int64Max;
         },
         "die Größen zusammen sind zu groß"},
    };
    const Json valid = Json::parse(SmallResultText());
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.what);
        Json document = valid;
        mutation.change(document);
        ExpectRefused(document.dump(), mutation.reason);
    }
}

// `root` and names of 250 letters or fewer, each followed by a slash, to `length` bytes in all.
std::string FolderOfLength(std::string folder, std::size_t length)
{
    while (length - folder.size() > 251)
        folder += std::string(250, 'a') + '/';
    folder += std::string(length - folder.size() - 1, 'a') + '/';
    return folder;
}

Json Many(std::size_t count, const std::string& text)
{
    return Json(std::vector<std::string>(count, text));
}

TEST(ResultFile, TakesNamesFoldersAndListsUpToTheirLimits)
{
    Json document = Json::parse(SmallResultText());
    FirstEntry(document)["name"] = std::string(255, 'n');
    FirstEntry(document)["dir"] = FolderOfLength("/", 65'536);
    document["roots"] = Many(kMaxListEntries, "/data/../r");  // as typed
    document["roots"].back() = "/" + std::string(255, 'r');
    document["filters"]["exclude"] = Many(kMaxListEntries, "*.tmp");
    document["protectedFolders"] = Many(kMaxListEntries, "/p/");
    document["protectedFolders"].back() = FolderOfLength("/", 65'536);

    ResultTree read;
    const ResultFileContents contents = ParseResultFile(document.dump(), "r.json", read);
    EXPECT_EQ(contents.context.roots.size(), kMaxListEntries);
    EXPECT_EQ(contents.context.exclude.size(), kMaxListEntries);
    EXPECT_EQ(contents.context.protectedFolders.size(), kMaxListEntries);
    const TreeNode* entry = read.GetFirst()->nextSibling->firstChild;
    EXPECT_EQ(entry->data.Name, std::string(255, 'n'));
    EXPECT_EQ(entry->data.Dir.size(), 65'536u);
}

TEST(ResultFile, RefusesNamesFoldersAndListsPastTheirLimits)
{
    const auto setEntry = [](const char* field, Json value) {
        return [field, value](Json& document) { FirstEntry(document)[field] = value; };
    };
    const auto set = [](const char* field, Json value) {
        return [field, value](Json& document) { document[field] = value; };
    };
    const std::string longName(256, 'x');
    const std::vector<Mutation> mutations = {
        {"a name of 256 bytes", setEntry("name", longName), "Gruppe 2, Eintrag 1: \"name\" hat mehr als 255 Bytes"},
        {"name bytes for 256 bytes", setEntry("nameBytes", HexBytes(longName)),
         "Gruppe 2, Eintrag 1: \"name\" hat mehr als 255 Bytes"},
        {"a folder with a name of 256 bytes", setEntry("dir", "/data/" + longName + "/"),
         "Gruppe 2, Eintrag 1: \"dir\" enthält einen Namen mit mehr als 255 Bytes"},
        {"a folder of 65,537 bytes", setEntry("dir", FolderOfLength("/", 65'537)),
         "Gruppe 2, Eintrag 1: \"dir\" hat mehr als 65536 Bytes"},
        {"a root with a name of 256 bytes", set("roots", Json::array({"/data/" + longName})),
         "\"roots\" enthält einen Namen mit mehr als 255 Bytes"},
        {"a protected folder of 65,537 bytes", set("protectedFolders", Json::array({FolderOfLength("/", 65'537)})),
         "\"protectedFolders\" hat mehr als 65536 Bytes"},
        {"too many roots", set("roots", Many(kMaxListEntries + 1, "")), "\"roots\" hat mehr als 10000 Einträge"},
        {"too many patterns", [](Json& d) { d["filters"]["exclude"] = Many(kMaxListEntries + 1, "*"); },
         "\"exclude\" hat mehr als 10000 Einträge"},
        {"too many protected folders", set("protectedFolders", Many(kMaxListEntries + 1, "/p/")),
         "\"protectedFolders\" hat mehr als 10000 Einträge"},
    };
    const Json valid = Json::parse(SmallResultText());
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.what);
        Json document = valid;
        mutation.change(document);
        ExpectRefused(document.dump(), mutation.reason);
    }
}

TEST(ResultFile, RefusesTextThatIsNoSoundJson)
{
    const std::string valid = SmallResultText();
    const std::string deep = "{\"x\":" + std::string(1'000'000, '[');
    std::string twice = valid;
    twice.insert(1, "\"found\":1,");
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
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
    Json document = Json::parse(SmallResultText());
    document["comment"] = Json{{"by", Json::array({1, Json::object()})}};
    document["tree"][1]["note"] = Json::array({Json::array()});
    FirstEntry(document)["hash"] = "abc";
    FirstEntry(document).erase("protected");
    Json reordered;
    reordered["tree"] = document["tree"];  // the tree before the counters it is checked against
    for (const auto& [key, value] : document.items())
        reordered[key] = value;

    ResultTree read;
    ParseResultFile(reordered.dump(), "r.json", read);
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
        TreeNode* entry = tree.GetFirst()->nextSibling->firstChild;
        entry->identity.times = c.times;
        ScanSummary summary;
        summary.duplicates = 2;
        summary.duplicateBytes = 8;
        ResultFileContext context;
        context.time = "2024-05-01T12:34:56Z";
        const std::string text = ResultFileText(tree, summary, context);
        const Json document = Json::parse(text);
        std::vector<std::string> written;
        for (const auto& [key, value] : document["tree"][1]["entries"][0].items()) {
            if (key.ends_with("timeNs"))
                written.push_back(key);
        }
        EXPECT_EQ(written, c.fields);

        ResultTree read;
        ParseResultFile(text, "r.json", read);
        const FileTimes& times = read.GetFirst()->nextSibling->firstChild->identity.times;
        EXPECT_EQ(times.known, c.times.known);
        EXPECT_EQ(times.modifiedNs, c.times.modifiedNs);
        EXPECT_EQ(times.changedNs, c.times.changedNs);
        EXPECT_EQ(times.bornNs, c.times.bornNs);
    }

    // A file of before: no change times; the set's entries have their modification times, the
    // access-denied entry wrote 0 for none.
    ResultTree read;
    ParseResultFile(SmallResultText(), "r.json", read);
    EXPECT_EQ(read.GetFirst()->firstChild->identity.times.known, 0);
    for (const TreeNode* entry = read.GetFirst()->nextSibling->firstChild; entry; entry = entry->nextSibling)
        EXPECT_EQ(entry->identity.times.known, FileTimes::kModified) << entry->data.Name;
}

}  // namespace
}  // namespace zwirnel::test
