/*
 * Runs the built zwirnel-cli as a separate process on small temporary trees and checks its exit
 * status, standard output and standard error. Text output is compared as whole strings, so the
 * order of sets and of the files in them is part of what is tested. JSON output is parsed and
 * compared with expected texts that small helpers assemble. Some runs go through a wrapper program
 * that changes the user, the current folder or the descriptor limit first. Fields that differ from
 * run to run or machine to machine are erased before a comparison or checked against the file
 * system.
 */
#include "run_program.h"
#include "support/json_values.h"
#include "support/temp_tree.h"
#include "zwirnel_version.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace zwirnel {
namespace {

using test::File;
using test::JsonString;
using test::JsonValue;
using test::ProgramResult;
using test::SameJson;
using test::TempTree;

// Just the opening is fixed here. The rest of the usage is checked by comparing it with what
// --help prints, so new options need no change in these tests.
const std::string kUsageStart = "Aufruf: zwirnel-cli ";
// The same words head the denied files on standard error and name their group in the JSON tree.
const std::string kDeniedHeader = "Zugriff verweigert.";

// Runs zwirnel-cli with `arguments`, behind `wrapper` (a program that starts the rest).
ProgramResult RunCli(const std::vector<std::string>& arguments, std::vector<std::string> wrapper = {})
{
    // The command line is built as wrapper, program, arguments. With an empty wrapper the program
    // comes first and is started directly. The vector is taken by value, so the caller's wrapper
    // can be used for another run.
    wrapper.push_back(ZWIRNEL_CLI);
    wrapper.insert(wrapper.end(), arguments.begin(), arguments.end());
    return test::RunProgram(wrapper);
}

// Returns the parsed output of a run that is expected to succeed. The status is checked with
// EXPECT because the ASSERT macros of GoogleTest need a function returning void, so parsing goes
// ahead even after a failure.
rapidjson::Document RunJson(std::vector<std::string> roots, std::vector<std::string> wrapper = {})
{
    // The fixed options go in front, so `roots` may itself begin with further options such as
    // --protect or --unique.
    roots.insert(roots.begin(), {"--json", "--quiet"});
    const ProgramResult result = RunCli(roots, std::move(wrapper));
    EXPECT_EQ(result.status, 0) << result.err;
    return test::ParsedJson(result.out);
}

// Splits at newlines. A final newline adds no empty line: "a\nb\n" gives two elements, and an
// empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The JSON texts of what the tests expect.
std::string List(const std::vector<std::string>& values)
{
    std::string list = "[";
    // The size is 1 as long as the list holds nothing but its bracket, so the first value gets no
    // comma. No values give "[]". The values must already be JSON texts; plain strings have to go
    // through JsonString first.
    for (const std::string& value : values)
        list += (list.size() == 1 ? "" : ",") + value;
    return list + "]";
}

// `more` is put in unchanged before the closing brace, so it has to start with a comma, as in
// ,"protected":true. Names and folders are quoted here and must be passed unquoted.
std::string Entry(int kind, const std::string& name, const std::string& dir, const std::string& ext,
                  std::int64_t size, const std::string& more = {})
{
    return "{\"kind\":" + std::to_string(kind) + ",\"name\":" + JsonString(name) +
           ",\"dir\":" + JsonString(dir) + ",\"ext\":" + JsonString(ext) +
           ",\"size\":" + std::to_string(size) + more + "}";
}

// The extension is fixed as empty, so this suits names without a dot. It is for comparisons in
// which "protected" is still part of the entry.
std::string FileEntry(const std::string& name, const std::string& dir, std::int64_t size, bool isProtected)
{
    return Entry(3, name, dir, "", size, std::string(",\"protected\":") + (isProtected ? "true" : "false"));
}

// `size` is the size of one file of the set and not their sum: two files of eight bytes make a set
// of size 8.
std::string DuplicateSet(std::int64_t size, const std::vector<std::string>& entries)
{
    return "{\"kind\":4,\"name\":\"\",\"size\":" + std::to_string(size) + ",\"entries\":" + List(entries) +
           "}";
}

// The tree with only the fields that entries had before the result file grew: scripts that
// read those must go on working.
rapidjson::Document Without(const JsonValue& tree, std::initializer_list<const char*> fields)
{
    rapidjson::Document rest;
    // The copy gets its own allocator and the original stays whole, so a test can still look at
    // the erased fields afterwards.
    rest.CopyFrom(tree, rest.GetAllocator());
    for (JsonValue& set : rest.GetArray()) {
        for (JsonValue& entry : set["entries"].GetArray()) {
            // Erasing a member that an entry does not have does nothing, so fields that just some
            // entries carry, such as "nameBytes", can be named too.
            for (const char* field : fields)
                entry.EraseMember(field);
        }
    }
    return rest;
}

// A field added to the entries later has to be listed here as well, or the comparisons with the
// earlier form will fail on it.
rapidjson::Document EarlierFields(const JsonValue& tree)
{
    return Without(
        tree, {"device", "inode", "mtimeNs", "ctimeNs", "btimeNs", "protected", "nameBytes", "dirBytes"});
}

// Root bypasses file modes, so a mode-000 file only stays shut for somebody else. The
// fixture must then be reachable by that user: mkdtemp makes its root 0700.
std::vector<std::string> AsUnprivilegedUser(const TempTree& fixture)
{
    // Any other user is already shut out by the file mode, so no wrapper is needed and the
    // folder's mode can stay as it is.
    if (::geteuid() != 0)
        return {};
    // Reported with ADD_FAILURE because the function has to return a value. The wrapper is still
    // returned, and the run then probably fails visibly as well.
    if (::chmod(fixture.Root().c_str(), 0755) != 0)
        ADD_FAILURE() << "chmod " << fixture.Root();
    // The supplementary groups are dropped too, so that none of root's groups gives access. The
    // "--" ends setpriv's own options; what follows is the program to start.
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

TEST(Cli, ArgumentsItDoesNotUnderstandGetTheUsageAndStatusTwo)
{
    const ProgramResult help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(kUsageStart)) << help.out;
    EXPECT_EQ(help.err, "");

    TempTree fixture;
    // The list covers no arguments at all, unknown options with and without a folder, options
    // without a folder, --html without its value, and --title without the --html it belongs to.
    const std::vector<std::vector<std::string>> refused = {{},
                                                           {"--bogus"},
                                                           {"--bogus", fixture.Root()},
                                                           {"--json", "--quiet"},
                                                           {"-x", fixture.Root()},
                                                           {fixture.Root(), "--html"},
                                                           {"--title", "T", fixture.Root()}};
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProgramResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // A refusal prints the same text as --help, but on standard error, so that a script
        // reading standard output gets nothing.
        EXPECT_EQ(result.err, help.out);
    }
}

TEST(Cli, ABadFilterValueIsNamedBeforeTheUsageWithStatusTwo)
{
    TempTree fixture;
    const std::string usage = RunCli({"--help"}).out;
    // The first pair spells out its type so that the loop can deduce it; the second is a bare
    // braced list, from which no type could be deduced.
    for (const auto& [arguments, reason] :
         {std::pair<std::vector<std::string>, std::string>{{"--min-size", "zehn", fixture.Root()},
                                                           "Ungültige Größe für --min-size: \"zehn\""},
          {{"--exclude", "[abc", fixture.Root()}, "Das Muster \"[abc\" ist ungültig"}}) {
        const ProgramResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("zwirnel-cli: " + reason)) << result.err;
        // The reason ends with a full stop and a newline, and the whole usage follows. Its wording
        // in between is left open here.
        EXPECT_TRUE(result.err.ends_with(".\n" + usage)) << result.err;
    }
}

TEST(Cli, MinSizeAndExcludeLeaveFilesOutOfTheSearch)
{
    // The first four files share one content of five bytes, s1 and s2 another of three. A minimum
    // of 4 drops the second set, ".git" drops the folder with what is below it, and "*.tmp" drops
    // c.tmp, which leaves a.txt and b.txt.
    TempTree fixture({File("a.txt", "12345"), File("b.txt", "12345"), File("c.tmp", "12345"),
                      File(".git/d", "12345"), File("s1", "123"), File("s2", "123")});
    const std::string& root = fixture.Root();
    const ProgramResult all = RunCli({"--quiet", root});
    // ".git/d" comes first because a dot sorts before the letters in byte order.
    EXPECT_EQ(all.out, root + ".git/d\n" + root + "a.txt\n" + root + "b.txt\n" + root + "c.tmp\n\n" + root +
                           "s1\n" + root + "s2\n");
    const ProgramResult filtered =
        RunCli({"--quiet", "--min-size", "4", "--exclude", ".git", "--exclude", "*.tmp", root});
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(filtered.out, root + "a.txt\n" + root + "b.txt\n");
}

TEST(Cli, VersionNamesTheProgramAndItsVersion)
{
    const ProgramResult result = RunCli({"--version"});
    EXPECT_EQ(result.status, 0);
    // The version is joined to its neighbours as adjacent literals, so the macro has to expand to
    // a string literal.
    EXPECT_EQ(result.out, "zwirnel-cli " ZWIRNEL_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

TEST(Cli, PrintsTheSetsLargestFirstInWalkOrderAndSkipsRootsThatAreNoFolders)
{
    // "B" sorts before "a" in byte order; "other" has the big size but other bytes.
    TempTree fixture({File("a/big1", "BIGBIG"), File("B/big2", "BIGBIG"), File("other", "BIGbig"),
                      File("small", "xy"), File("sub/small", "xy"), File("unique", "abc")});
    const std::string& root = fixture.Root();
    const std::string expected =
        root + "B/big2\n" + root + "a/big1\n" + "\n" + root + "small\n" + root + "sub/small\n";

    const ProgramResult alone = RunCli({"--quiet", root});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.out, expected);
    EXPECT_EQ(alone.err, "");

    const std::string missing = fixture.Path("missing");
    // A file and a missing path stand around the good folder. Both are skipped with a warning, and
    // neither changes the output or the status.
    const ProgramResult withBadRoots = RunCli({"--quiet", fixture.Path("unique"), root, missing});
    EXPECT_EQ(withBadRoots.status, 0);
    EXPECT_EQ(withBadRoots.out, expected);
    const std::vector<std::string> warnings = Lines(withBadRoots.err);
    // Has to be an ASSERT, since the lines below index into the warnings.
    ASSERT_EQ(warnings.size(), 2U) << withBadRoots.err;
    // Warnings come in the order in which the roots were given. Just the path at the end is
    // compared, and the reason before it is left open.
    EXPECT_TRUE(warnings[0].ends_with(": " + fixture.Path("unique"))) << warnings[0];
    EXPECT_TRUE(warnings[1].ends_with(": " + missing)) << warnings[1];
}

// Reads in binary mode so that the report's "\r\n" line ends arrive unchanged. A file that cannot
// be opened gives an empty string, which the checks that look for a text then report.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Cli, HtmlWritesAReportBesideTheUsualOutput)
{
    TempTree fixture({File("a", "same"), File("b", "same")});
    // The report goes into a tree of its own, so that it never becomes one of the files being
    // searched.
    TempTree out;
    const std::string report = out.Path("report.html");
    const std::string paths = fixture.Path("a") + "\n" + fixture.Path("b") + "\n";
    const std::string doctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
    const std::string heading = "<h2 style=\"font-size:26px;\">";

    const ProgramResult plain = RunCli({"--quiet", "--html", report, fixture.Root()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, paths);
    std::string html = FileText(report);
    EXPECT_TRUE(html.starts_with(doctype)) << html;
    EXPECT_NE(html.find(heading + "Suchergebnisse</h2>\r\n"), std::string::npos) << html;
    EXPECT_TRUE(html.ends_with("</body></html>\r\n"));

    // Writes to the same path again, so an existing report has to be replaced. The angle brackets
    // of the title must arrive escaped, and the default heading must be gone.
    EXPECT_EQ(RunCli({"--quiet", "--html", report, "--title", "<Mein> Bericht", fixture.Root()}).status, 0);
    html = FileText(report);
    EXPECT_NE(html.find(heading + "&lt;Mein&gt; Bericht</h2>\r\n"), std::string::npos) << html;
    EXPECT_EQ(html.find("Suchergebnisse"), std::string::npos);

    // An empty title is not the same as no title: it leaves the heading out, where a missing
    // option gives the default one.
    EXPECT_EQ(RunCli({"--quiet", "--html", report, "--title", "", fixture.Root()}).status, 0);
    EXPECT_EQ(FileText(report).find(heading), std::string::npos);

    // The folder "missing" does not exist, so the report cannot be written. The search result is
    // still printed, the status turns to 1, and the message appears in spite of --quiet with the
    // file name alone.
    const ProgramResult failed =
        RunCli({"--quiet", "--html", out.Path("missing/bericht.html"), fixture.Root()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, paths);
    EXPECT_EQ(failed.err, "zwirnel-cli: \"bericht.html\" konnte nicht exportiert werden.\n");
}

TEST(Cli, JsonHoldsTheCountersAndTheTreeWithNamesMadeValidUtf8AndWhatADeletionNeeds)
{
    // Two sets of size 4, the later found listed first; "z" has the size but not the bytes.
    TempTree fixture({File("bad\xff.txt", "payload!"), File("sub/good.txt", "payload!"),
                      File("lone", "lonely"), File("x1.dat", "same"), File("x2.dat", "same"),
                      File("y1", "SAME"), File("y2.tar.gz", "SAME"), File("z", "SAMf")});
    const std::string& root = fixture.Root();

    const rapidjson::Document result = RunJson({root});
    // Eight files are found. "lone" is the single file of six bytes and can have no copy, which
    // leaves seven candidates: two of eight bytes and five of four. "z" then drops out by its
    // content, so six are duplicates.
    EXPECT_TRUE(SameJson(result["found"], "8"));
    EXPECT_TRUE(SameJson(result["candidates"], "7"));
    EXPECT_TRUE(SameJson(result["processed"], "7"));
    EXPECT_TRUE(result["elapsed"].IsInt64() || result["elapsed"].IsUint64());
    EXPECT_TRUE(SameJson(result["duplicates"], "6"));
    // All members of a set count, including the one that would stay: two files of 8 bytes and four
    // of 4 make 32.
    EXPECT_TRUE(SameJson(result["duplicateBytes"], std::to_string(2 * 8 + 4 * 4)));
    // The byte \xff is not valid UTF-8 and appears in the name as U+FFFD, the three bytes EF BF
    // BD. The extension is the part from the last dot, so "y2.tar.gz" has ".gz".
    EXPECT_TRUE(SameJson(
        EarlierFields(result["tree"]),
        List({
            DuplicateSet(8, {Entry(3, "bad\xEF\xBF\xBD.txt", root, ".txt", 8),
                             Entry(3, "good.txt", root + "sub/", ".txt", 8)}),
            DuplicateSet(4, {Entry(3, "y1", root, "", 4), Entry(3, "y2.tar.gz", root, ".gz", 4)}),
            DuplicateSet(4, {Entry(3, "x1.dat", root, ".dat", 4), Entry(3, "x2.dat", root, ".dat", 4)}),
        })));

    EXPECT_TRUE(SameJson(result["format"], "\"zwirnel-result\""));
    EXPECT_TRUE(SameJson(result["version"], "1"));
    EXPECT_TRUE(SameJson(result["roots"], List({JsonString(root)})));
    EXPECT_TRUE(result["time"].IsString());
    EXPECT_TRUE(SameJson(result["filters"], R"({"minSize":0,"exclude":[]})"));
    EXPECT_TRUE(SameJson(result["protectedFolders"], "[]"));
    const JsonValue& bad = result["tree"][0]["entries"][0];
    // The replacement character cannot be turned back into the original byte, so the name is also
    // given in hexadecimal; the "ff" in the middle is the byte that was replaced.
    EXPECT_TRUE(SameJson(bad["nameBytes"], "\"626164ff2e747874\""));  // the name as it is on disk
    // The folder's path is valid UTF-8, so the exact bytes are left out for it.
    EXPECT_FALSE(bad.HasMember("dirBytes"));
    struct stat info {};
    // Device, inode and times can't be known in advance, so they are compared with what the system
    // says about the same file.
    ASSERT_EQ(::lstat(fixture.Path("bad\xff.txt").c_str(), &info), 0);
    EXPECT_TRUE(SameJson(bad["device"], std::to_string(info.st_dev)));
    EXPECT_TRUE(SameJson(bad["inode"], std::to_string(info.st_ino)));
    // The seconds are widened to 64 bits before the multiplication, because their count in
    // nanoseconds does not fit into 32 bits.
    EXPECT_TRUE(SameJson(bad["mtimeNs"], std::to_string(std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 +
                                                        info.st_mtim.tv_nsec)));
    EXPECT_TRUE(SameJson(bad["ctimeNs"], std::to_string(std::int64_t{info.st_ctim.tv_sec} * 1'000'000'000 +
                                                        info.st_ctim.tv_nsec)));
    EXPECT_TRUE(SameJson(bad["protected"], "false"));
}

TEST(Cli, AFileThatCannotBeOpenedIsListedAsDeniedAndNotAsADuplicate)
{
    // "partner" has the size and bytes of "locked", so the program has a reason to open "locked".
    // As that fails, "partner" is left without a proven copy and is not listed either.
    TempTree fixture(
        {File("copy1", "ok"), File("copy2", "ok"), File("locked", "data", 0000), File("partner", "data")});
    const std::string& root = fixture.Root();
    const std::vector<std::string> wrapper = AsUnprivilegedUser(fixture);

    const ProgramResult plain = RunCli({"--quiet", root}, wrapper);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, root + "copy1\n" + root + "copy2\n");
    // --quiet does not silence the denied files. They go to standard error, so standard output
    // holds nothing but the sets, and the status remains 0.
    EXPECT_EQ(plain.err, kDeniedHeader + "\n" + fixture.Path("locked") + "\n");

    const rapidjson::Document result = RunJson({root}, wrapper);
    EXPECT_TRUE(SameJson(result["duplicates"], "2"));
    // The denied group stands before the sets and has the size -1, as its files need not share
    // one. The entry in it keeps its own size, 4.
    EXPECT_TRUE(
        SameJson(EarlierFields(result["tree"]),
                 List({
                     "{\"kind\":5,\"name\":" + JsonString(kDeniedHeader) +
                         ",\"size\":-1,\"entries\":" + List({Entry(1, "locked", root, "", 4)}) + "}",
                     DuplicateSet(2, {Entry(3, "copy1", root, "", 2), Entry(3, "copy2", root, "", 2)}),
                 })));
}

TEST(Cli, AFolderInsideAnotherGivenIsWalkedOnce)
{
    TempTree fixture({File("a/x", "same"), File("a/b/y", "same"), File("c/z", "other")});
    const std::string& root = fixture.Root();
    // The inner folder is given before the outer one, and the outer one twice, with and without
    // its slash. Dropping "a/b" therefore cannot depend on having seen "a" first.
    const rapidjson::Document result = RunJson({root + "a/b", root + "a", root + "a/", root + "c"});
    // The roots are recorded as they were walked: without the folder inside another, without the
    // repetition, and with a closing slash.
    EXPECT_TRUE(SameJson(result["roots"], List({JsonString(root + "a/"), JsonString(root + "c/")})));
    // Walking "a/b" a second time would count "y" twice and give 4.
    EXPECT_TRUE(SameJson(result["found"], "3"));
    ASSERT_EQ(result["tree"].Size(), 1u);
    EXPECT_EQ(result["tree"][0]["entries"].Size(), 2u);
}

TEST(Cli, ProtectMarksTheEntriesInAndBelowEachFolderGivenRelativeOrFull)
{
    // "keepers" begins with "keep" but is another folder. Its file must stay unprotected, which a
    // plain comparison of path beginnings would get wrong.
    TempTree fixture({File("keep/a", "same"), File("keep/sub/b", "same"), File("keepers/c", "same"),
                      File("mine/d", "other"), File("e", "other")});
    const std::string& root = fixture.Root();
    // Run inside the fixture, so that "keep" is below the current folder.
    const rapidjson::Document result =
        RunJson({"--protect", "keep", "--protect", root + "mine", root}, {"env", "-C", root});
    // "protected" is left in the entries here, unlike in EarlierFields, because it is what the
    // test is about.
    EXPECT_TRUE(SameJson(
        Without(result["tree"], {"device", "inode", "mtimeNs", "ctimeNs", "btimeNs"}),
        List({
            DuplicateSet(5, {FileEntry("e", root, 5, false), FileEntry("d", root + "mine/", 5, true)}),
            DuplicateSet(4, {FileEntry("a", root + "keep/", 4, true),
                             FileEntry("b", root + "keep/sub/", 4, true),
                             FileEntry("c", root + "keepers/", 4, false)}),
        })));
    EXPECT_EQ(RunCli({"--protect"}).status, 2);
}

TEST(Cli, ASizeGroupLargerThanTheDescriptorLimitGivesTheSameResult)
{
    // The contents are eight digits each, so all 400 files have one size and have to be compared
    // within a single group, far more than the 64 descriptors allowed later.
    constexpr int kFiles = 400;
    // Sets whose members lie before, across and after the first 64 files.
    const std::vector<std::vector<int>> sets = {{5, 150, 350}, {10, 390}, {70, 71}, {200, 300}, {398, 399}};
    std::vector<int> contentOf(kFiles);
    std::iota(contentOf.begin(), contentOf.end(), 0);  // all different, except that
    for (const std::vector<int>& set : sets) {
        // Files get their own number as content unless they are in a set: 150 and 350 both become
        // 5, so three files hold "00000005". The sets must not overlap, or a later one would
        // overwrite an earlier one.
        for (int member : set)
            contentOf[member] = set.front();  // the members of a set share the first one's
    }
    auto numbered = [](const char* format, int number) {
        // Sixteen characters hold the longest text used, eight digits and the closing zero.
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), format, number);
        return std::string(text.data());
    };
    std::vector<test::TreeEntry> entries;
    for (int i = 0; i < kFiles; ++i)
        entries.push_back(File(numbered("f%03d", i), numbered("%08d", contentOf[i])));
    TempTree fixture(entries);

    rapidjson::Document unlimited = RunJson({fixture.Root()});
    std::vector<std::vector<std::string>> found;
    for (const JsonValue& set : unlimited["tree"].GetArray()) {
        std::vector<std::string> names;
        for (const JsonValue& entry : set["entries"].GetArray())
            names.push_back(test::Text(entry["name"]));
        found.push_back(names);
    }
    // Each set is made when its first member is compared, and goes in front of the others.
    EXPECT_EQ(found, (std::vector<std::vector<std::string>>{{"f398", "f399"},
                                                            {"f200", "f300"},
                                                            {"f070", "f071"},
                                                            {"f010", "f390"},
                                                            {"f005", "f150", "f350"}}));

    // Sets the soft and the hard limit to 64 for a second run over the same untouched files, so
    // that device, inode and times agree with the first run.
    rapidjson::Document limited = RunJson({fixture.Root()}, {"prlimit", "--nofile=64:64", "--"});
    // These two depend on when and how fast a run went, so they are erased on both sides before
    // the whole documents are compared.
    for (const char* moment : {"elapsed", "time"}) {
        unlimited.EraseMember(moment);
        limited.EraseMember(moment);
    }
    EXPECT_TRUE(SameJson(limited, test::JsonText(unlimited)));
}

TEST(Cli, TwoPathsOfOneFileAreNeverDuplicatesOfEachOther)
{
    // The cases reach one file by two paths, either through a hard link or because the folders
    // given overlap. Beside a real copy, the linked file is listed once, by its name "a", together
    // with "c".
    struct Case {
        const char* what;
        std::vector<test::TreeEntry> entries;
        // An empty string gives the fixture's root itself, and "." gives the same folder in
        // another spelling.
        std::vector<std::string> roots;     // below the fixture's root
        std::vector<std::string> expected;  // output lines, paths below the fixture's root
    };
    const std::vector<Case> cases = {
        {"a hard link alone", {File("a", "same"), test::HardLink("b", "a")}, {""}, {}},
        {"a hard link beside a real copy",
         {File("a", "same"), test::HardLink("b", "a"), File("c", "same")},
         {""},
         {"a", "c"}},
        {"the same root twice, spelt two ways",
         {File("p", "dup"), File("q", "dup"), File("u", "uniq")},
         {"", "."},
         {"p", "q"}},
        {"a root and a folder inside it", {File("d/p", "dup"), File("d/q", "other")}, {"", "d"}, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        TempTree fixture(testCase.entries);
        std::vector<std::string> arguments{"--quiet"};
        for (const std::string& root : testCase.roots)
            arguments.push_back(fixture.Path(root));
        // Stays empty for the cases without a set, so the program then has to print nothing at
        // all.
        std::string expected;
        for (const std::string& path : testCase.expected)
            expected += fixture.Path(path) + "\n";

        const ProgramResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
}  // namespace zwirnel

namespace zwirnel {
namespace {

TEST(Cli, IsolateListsOnlySetsBetweenTheGivenFoldersAndUniqueTheFilesWithoutACopy)
{
    TempTree fixture({File("a/x", "between"), File("b/x", "between"), File("a/y1", "inside"),
                      File("a/y2", "inside"), File("a/lone", "lone"), File("b/big", "biggest!"),
                      File("b/small", "s")});
    // The folders end in a slash, so they serve both as arguments and as the beginning of the
    // expected paths.
    const std::string a = fixture.Path("a") + "/", b = fixture.Path("b") + "/";

    // y1 and y2 are copies of each other, but both lie in "a", so with --isolate they form no set.
    // "x" has its copy in the other folder.
    EXPECT_EQ(RunCli({"--quiet", "--isolate", a, b}).out, a + "x\n" + b + "x\n");
    // Folder by folder, the folder with the most bytes first.
    EXPECT_EQ(RunCli({"--quiet", "--unique", a, b}).out, b + "big\n" + b + "small\n" + a + "lone\n");
    // With --isolate a copy in the same folder no longer counts, so y1 and y2 become unique too.
    // That gives a 6 + 6 + 4 = 16 bytes against b's 9 and turns the order round. Inside a folder
    // the larger files come first.
    EXPECT_EQ(RunCli({"--quiet", "--unique", "--isolate", a, b}).out,
              a + "y1\n" + a + "y2\n" + a + "lone\n" + b + "big\n" + b + "small\n");

    const rapidjson::Document result = RunJson({"--unique", "--isolate", a, b});
    EXPECT_TRUE(SameJson(result["unique"], "true"));
    EXPECT_TRUE(SameJson(result["isolate"], "true"));
    // Three files in a and two in b make 5, with 16 + 9 = 25 bytes. "x" is in neither number, as
    // it has a copy across the folders.
    EXPECT_TRUE(SameJson(result["uniqueFiles"], "5"));
    EXPECT_TRUE(SameJson(result["uniqueBytes"], "25"));
    EXPECT_TRUE(SameJson(result["duplicates"], "0"));
    ASSERT_EQ(result["tree"].Size(), 2u);
    EXPECT_TRUE(SameJson(result["tree"][0]["kind"], "9"));
    EXPECT_TRUE(SameJson(result["tree"][0]["size"], "16"));
    EXPECT_TRUE(SameJson(result["tree"][0]["entries"][0]["kind"], "8"));
    // Without the options both fields are still written, as false, so a reader need not handle
    // their absence.
    const rapidjson::Document sets = RunJson({a, b});
    EXPECT_TRUE(SameJson(sets["unique"], "false"));
    EXPECT_TRUE(SameJson(sets["isolate"], "false"));
}

}  // namespace
}  // namespace zwirnel
