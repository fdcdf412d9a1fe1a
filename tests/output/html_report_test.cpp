/*
 * The expected report is put together here from typed-out pieces and compared with what
 * BuildHtmlReport makes of a small hand-built result tree. Small functions build the repeated
 * rows, and constants hold the parts that stay the same, so a test can leave out or swap a piece
 * and still compare the whole text. Tests that care about a single row or line search the report
 * for it instead. A fixed clock keeps the creation date constant. Further tests cover writing the
 * file and the listings of files without a copy and of equal folders.
 */
#include "output/html_report.h"
#include "report_fixture.h"
#include "common/text_forms.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace zwirnel {
namespace {

using test::ReportFixture;

// Each line gets its CR LF, the last one too, so pieces can be joined with + and nothing between
// them.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The fixed head, typed out as the report must carry it.
const std::string kHead = Lines({
    R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)",
    "<html>",
    "  <head>",
    R"(  <meta http-equiv="content-type" content="text/html; charset=iso-8859-1">)",
    "  <title>Report</title>",
    R"(  <style type="text/css">)",
    "  <!--",
    "",
    "    body",
    "    {",
    "    background:#FFFFFF;",
    "    color:#000000;",
    R"(    font-family:"Verdana", "Arial";)",
    "    font-size:12px;",
    "    font-style:normal;",
    "    font-weight:normal;",
    "    margin:25px;",
    "    overflow:auto;",
    "    text-decoration:none;",
    "    }",
    "",
    "    td",
    "    {",
    "    border:1px solid #606060;",
    "    color:#000000;",
    R"(    font-family:"Verdana", "Arial";)",
    "    font-size:12px;",
    "    font-style:normal;",
    "    font-weight:normal;",
    "    padding:5px;",
    "    text-decoration:none;",
    "    }",
    "",
    "    td.fgroup{border:0px; font-weight:bold; padding-top:20px;}",
    "    table.tb{border-collapse:collapse;width:100%;}",
    "  -->",
    "  </style>",
    "</head><body>",
});

std::string Heading(const std::string& text)
{
    return Lines({R"(<h2 style="font-size:26px;">)" + text + "</h2>"});
}

// The word is in ISO-8859-1, the charset the head declares. Its literal is split before the "e",
// which would otherwise be read as a further hex digit of \xDF.
const std::string kTableStart = Lines({
    R"(<table border="0" cellpadding="0" cellspacing="0" class="tb">)",
    "<tr>",
    R"(<td class="fhead"><b>Name</b></td>)",
    "<td class=\"fhead\"><b>Gr\xF6\xDF"
    "e</b></td>",
    R"(<td class="fhead"><b>Typ</b></td>)",
    R"(<td class="fhead"><b>Verzeichnis</b></td>)",
    "</tr>",
});

// The caption sits in the first of four cells; the other three are empty but present, to match the
// four columns of the table.
std::string GroupRow(const std::string& text)
{
    const std::string empty = R"(<td nowrap class="fgroup"></td>)";
    return Lines({"<tr>", R"(<td nowrap class="fgroup">)" + text + "</td>", empty, empty, empty, "</tr>"});
}

// The arguments go in as they are, so a caller testing special characters passes them already
// escaped.
std::string FileRow(const std::string& name, const std::string& size, const std::string& ext,
                    const std::string& dir)
{
    auto cell = [](const std::string& text) { return "<td nowrap>" + text + "</td>"; };
    return Lines({"<tr>", cell(name), cell(size), cell(ext), cell(dir), "</tr>"});
}

// The fixture below, row by row.
const std::string kFirstSet =
    GroupRow("Dateien: 3") + FileRow("notes.txt", "300 Byte", ".txt", "/home/u/a/") +
    FileRow("README", "300 Byte", "", "/home/u/a/") + FileRow("notes.txt", "300 Byte", ".txt", "/home/u/b/");
// The extension column holds the part from the last dot on, so locked.tar.gz gives .gz.
const std::string kDenied =
    GroupRow("Zugriff verweigert.") + FileRow("locked.tar.gz", "20 Byte", ".gz", "/home/u/c/");
const std::string kSecondSet = GroupRow("Dateien: 2") +
                               FileRow("photo.2010.jpg", "50 Byte", ".jpg", "/home/u/") +
                               FileRow("photo.2010.jpg", "50 Byte", ".jpg", "/home/u/old/");
const std::string kTableEnd = Lines({"</table>"});

// The colon belongs to the row and is not part of the caption.
std::string SummaryRow(const std::string& caption, const std::string& value)
{
    return Lines(
        {"<tr>", "<td nowrap><b>" + caption + ":</b></td>", "<td nowrap>" + value + "</td>", "</tr>"});
}

// The marked items' rows, then the wasted space of the fixture's sets (300 x 2 + 50 x 1), which
// has no mark of its own.
std::string Summary(const std::string& rows)
{
    return Lines({R"(<p style="font-size:18px;"><br><b>Zusammenfassung</b></p>)",
                  R"(<table border="0" cellpadding="0" cellspacing="0" class="tb" style="width:450px;">)"}) +
           rows + SummaryRow("Verschwendeter Speicherplatz", "650 Byte") + kTableEnd;
}

// Has to stand above kAllSummaryRows: both are filled at start-up in the order they are written,
// and that one copies this text.
const std::string kVersionRow = SummaryRow("Version", "Zwirnel, 1.1.0.0");
// The values follow from the fixture: 3 x 300 + 2 x 50 = 1000 bytes, 3 + 2 = 5 duplicates, and
// 3725 seconds are 1 hour, 2 minutes and 5 seconds. The denied file's 20 bytes and the candidate's
// 7 are not in the sum.
const std::string kAllSummaryRows = SummaryRow("Belegter Speicherplatz", "1000 Byte") +
                                    SummaryRow("Dauer", "01:02:05") + SummaryRow("Duplikate", "5") +
                                    SummaryRow("Durchsuchte Dateien", "7") +
                                    SummaryRow("Erstellt am", "Mittwoch, 03. M\xE4rz 2010 um 09:05:07") +
                                    SummaryRow("Gefundene Dateien", "12.345") + kVersionRow;
const std::string kLogo =
    Lines({R"(<p><img src="http://www.w3.org/Icons/valid-html401" alt="Valid HTML 4.01 Transitional"></p>)"});
const std::string kEnd = Lines({"</body></html>"});

// Two sets, the access-denied list between them, and a leftover candidate that is never written.
class HtmlReport : public testing::Test {
protected:
    HtmlReport()
    {
        // Sets are written in the order they are added here, which is the order of kFirstSet,
        // kDenied and kSecondSet.
        fixture.AddSet(300,
                       {{"notes.txt", "/home/u/a/"}, {"README", "/home/u/a/"}, {"notes.txt", "/home/u/b/"}});
        // A header without a parent, whose child is the file that could not be read. Its size of
        // -1 does not show up in the row.
        TreeNode* denied = fixture.Add(nullptr, nkDeniedGroup, "Zugriff verweigert.", "", -1);
        fixture.Add(denied, nkDenied, "locked.tar.gz", "/home/u/c/", 20);
        fixture.Add(nullptr, nkCandidate, "stray.bin", "/home/u/", 7);
        fixture.AddSet(50, {{"photo.2010.jpg", "/home/u/"}, {"photo.2010.jpg", "/home/u/old/"}});
        fixture.scan.FFound = 12345;
        fixture.scan.FProcessed = 7;
        fixture.scan.FElapsed = 3725;
    }

    // The summary is drawn from the scan on each call, so a test may still change fixture.scan
    // beforehand.
    std::string Build(const ReportOptions& options) const
    {
        return BuildHtmlReport(fixture.tree, ScanSummary::Of(fixture.scan), options, test::FixedClock());
    }

    ReportFixture fixture;
};

TEST_F(HtmlReport, DefaultOptionsGiveTheWholeReport)
{
    const std::string expected = kHead + Heading("Suchergebnisse") + kTableStart + kFirstSet + kDenied +
                                 kSecondSet + kTableEnd + Summary(kAllSummaryRows) + kLogo + kEnd;
    // Comparing the whole text also pins down the order of the parts and every line end.
    EXPECT_EQ(Build(DefaultReportOptions()), expected);
}

TEST_F(HtmlReport, OptionsLeaveOutTheirParts)
{
    // Each change is applied to fresh default options, and the expected text is the full report
    // that results.
    struct Case {
        const char* what;
        std::function<void(ReportOptions&)> change;
        std::string expected;
    };
    const std::string rows = kFirstSet + kDenied + kSecondSet;
    // The summary counts the whole scan, so this end stays the same when sets are left out above
    // it.
    const std::string tail = kTableEnd + Summary(kAllSummaryRows) + kLogo + kEnd;
    const std::string withHeading = kHead + Heading("Suchergebnisse") + kTableStart;
    const Case cases[] = {
        {"access-denied list off", [](ReportOptions& o) { o.exportProtected = false; },
         withHeading + kFirstSet + kSecondSet + tail},
        {"only the sets the list shows",
         [](ReportOptions& o) {
             // Called with the header of a set, and true means written. The two duplicate sets
             // vanish, while the summary still counts them.
             o.writtenSet = [](const TreeNode& header) { return header.Dummy == nkDeniedGroup; };
         },
         withHeading + kDenied + tail},
        {"logo off", [](ReportOptions& o) { o.exportW3C = false; },
         withHeading + rows + kTableEnd + Summary(kAllSummaryRows) + kEnd},
        {"no summary item marked",
         [](ReportOptions& o) {
             // With no mark left the whole summary goes, including the row for wasted space.
             for (SummaryItem& item : o.summary)
                 item.marked = false;
         },
         withHeading + rows + kTableEnd + kLogo + kEnd},
        {"only Version marked",
         [](ReportOptions& o) {
             // One mark is enough to bring back the table, and the wasted space comes along with
             // it.
             for (SummaryItem& item : o.summary)
                 item.marked = item.caption == "Version";
         },
         withHeading + rows + kTableEnd + Summary(kVersionRow) + kLogo + kEnd},
        {"values stay with the position, not the caption",
         [](ReportOptions& o) {
             // Seven items in swapped roles: the first place holds the occupied space whatever it
             // is called, and the last holds the version. The captions in between are unmarked and
             // so never appear.
             o.summary = {{"Version", true},
                          {"x", false},
                          {"x", false},
                          {"x", false},
                          {"x", false},
                          {"x", false},
                          {"Belegter Speicherplatz", true}};
         },
         withHeading + rows + kTableEnd +
             Summary(SummaryRow("Version", "1000 Byte") +
                     SummaryRow("Belegter Speicherplatz", "Zwirnel, 1.1.0.0")) +
             kLogo + kEnd},
        {"empty title", [](ReportOptions& o) { o.title.clear(); }, kHead + kTableStart + rows + tail},
        {"only angle brackets of the title are escaped", [](ReportOptions& o) { o.title = "<&>"; },
         kHead + Heading("&lt;&&gt;") + kTableStart + rows + tail},
        {"title beyond ISO-8859-1",
         [](ReportOptions& o) {
             // The title is UTF-8. C3 B6 and C3 9F exist in ISO-8859-1 and become the single bytes
             // F6 and DF; E2 82 AC is U+20AC, which does not, and becomes the reference 8364.
             o.title = "Gr\xC3\xB6\xC3\x9F"
                       "e 5\xE2\x82\xAC";
         },
         kHead +
             Heading("Gr\xF6\xDF"
                     "e 5&#8364;") +
             kTableStart + rows + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportOptions options = DefaultReportOptions();
        c.change(options);
        EXPECT_EQ(Build(options), c.expected);
    }
}

TEST_F(HtmlReport, ActiveFiltersAreSaidBelowTheResultWhateverTheSummaryMarks)
{
    // Has to be set before Build, which copies the filters into the summary. The pattern with
    // angle brackets shows that user text is escaped here too.
    fixture.scan.FFilters = {.minSize = 1024, .excludePatterns = {"<b>", "*.tmp"}};
    ReportOptions options = DefaultReportOptions();
    for (SummaryItem& item : options.summary)
        item.marked = false;
    // The paragraph stands between the end of the result table and the logo, where the summary
    // would otherwise be.
    const std::string expected =
        kHead + Heading("Suchergebnisse") + kTableStart + kFirstSet + kDenied + kSecondSet + kTableEnd +
        Lines({"<p>Filter aktiv: Dateien kleiner als 1 KB ignoriert; ausgelassen: &lt;b&gt;, *.tmp</p>"}) +
        kLogo + kEnd;
    EXPECT_EQ(Build(options), expected);
}

TEST(HtmlReportCells, NamesAndFoldersCannotAddMarkupOrHideTheirText)
{
    // The name is given in UTF-8, both cells as the report's bytes. The extension is escaped just
    // like the name it is cut from.
    struct Case {
        const char* name;
        const char* nameCell;
        const char* extensionCell;
    };
    // Control characters become references, so 1B gives 27. A direction override (8238) is closed
    // at once by 8236 and an isolate (8294) by 8297, so neither can reorder the text after it.
    // Bytes that are not valid UTF-8 turn into 65533: the cut-off E2 82 at the end gives one, the
    // overlong C0 AF two and the surrogate ED A0 80 three. A valid character outside the charset
    // keeps its number, as F0 9F 98 80 does with 128512.
    const Case cases[] = {
        {"<script>alert(1)</script>.txt", "&lt;script&gt;alert(1)&lt;/script&gt;.txt", ".txt"},
        {"it's \"q\".a&b", "it&#39;s &quot;q&quot;.a&amp;b", ".a&amp;b"},
        {"tab\there\x1b.\x7f", "tab&#9;here&#27;.&#127;", ".&#127;"},
        {"evil\xE2\x80\xAEtxt.exe", "evil&#8238;&#8236;txt.exe", ".exe"},
        {"isolate\xE2\x81\xA6x\xE2\x81\xA9", "isolate&#8294;&#8297;x&#8297;", ""},
        {"Gr\xC3\xB6\xC3\x9F"
         "e.\xC3\xA4",
         "Gr\xF6\xDF"
         "e.\xE4",
         ".\xE4"},
        {"5\xE2\x82\xAC.\xF0\x9F\x98\x80", "5&#8364;.&#128512;", ".&#128512;"},
        {"bad\xFF.t\xC3xt\xE2\x82", "bad&#65533;.t&#65533;xt&#65533;", ".t&#65533;xt&#65533;"},
        {"over\xC0\xAFlong\xED\xA0\x80", "over&#65533;&#65533;long&#65533;&#65533;&#65533;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture single;
        // The folder carries special characters as well, the same ones in each case, and must be
        // escaped as the name is.
        single.AddSet(9, {{c.name, "/d&<\xE2\x80\xAE/"}});
        const std::string report = BuildHtmlReport(single.tree, ScanSummary::Of(single.scan),
                                                   DefaultReportOptions(), test::FixedClock());
        const std::string row = FileRow(c.nameCell, "9 Byte", c.extensionCell, "/d&amp;&lt;&#8238;&#8236;/");
        // Only the row is looked for; the rest of the report is covered by the comparisons above.
        EXPECT_NE(report.find(row), std::string::npos) << report;
    }
}

std::string FileText(const std::string& path)
{
    // Binary mode, so that CR LF is read back as it was written on every system.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WriteReportFile, ReplacesTheWholeFileAndReportsFailures)
{
    // The old text of 100 characters is longer than the new one of five, so anything left over
    // from it would show.
    test::TempTree folder({test::File("old.html", std::string(100, 'x'))});
    const std::string path = folder.Path("old.html");
    EXPECT_TRUE(WriteReportFile(path, "new\r\n"));
    EXPECT_EQ(FileText(path), "new\r\n");

    // A missing folder is not created, and a folder cannot itself be written as a file.
    EXPECT_FALSE(WriteReportFile(folder.Path("missing/report.html"), "x"));
    EXPECT_FALSE(WriteReportFile(folder.Root(), "x"));
    // On Linux this device opens without complaint and fails only when data is written. A single
    // character may wait in a buffer until then, so the result has to include the flush.
    EXPECT_FALSE(WriteReportFile("/dev/full", "x"));
}

}  // namespace
}  // namespace zwirnel

namespace zwirnel {
namespace {

TEST(ScanSummaryUnique, TheWindowAndTheStatusBarNameFilesWithoutACopyInTheirOwnWords)
{
    ScanSummary summary;
    summary.found = 9;
    summary.processed = 4;
    // This switches both texts from duplicates to files without a copy. The summary is filled in
    // by hand, with no scan behind it.
    summary.listing = ScanListing::unique;
    summary.unique = 1234;
    summary.uniqueBytes = 3000;
    summary.filters.minSize = 1024;
    summary.isolate = true;
    const std::string size = FormatSize(3000);
    // Sizes are formatted by the same function the program uses, because the decimal separator
    // depends on the user's settings. The elapsed time was not set and reads as zero.
    EXPECT_EQ(summary.WindowLines(),
              (std::vector<std::string>{"Gefundene Dateien: 9", "Durchsuchte Dateien: 4",
                                        "Dateien ohne Kopie: " + FormatCount(1234) + " (" + size + ")", "",
                                        "Belegter Speicherplatz: " + size, "Dauer: " + FormatDuration(0),
                                        "Filter aktiv: Dateien kleiner als 1 KB ignoriert",
                                        "Nur Kopien zwischen verschiedenen Ordnern"}));
    // The second field stays empty: with no copies listed there is nothing for it to say.
    EXPECT_EQ(summary.StatusbarTexts(),
              (std::array<std::string, 2>{"Dateien ohne Kopie: " + FormatCount(1234) + " (" + size + ")", ""}));
}

TEST(HtmlReportUnique, FilesWithoutACopyStandByFolderAndTheSummarySaysWhatTheyAre)
{
    ResultTree tree;
    // The folder is the header here and its files are the children, where a duplicate set has a
    // header and its copies.
    TreeNode* folder = tree.AddChild(nullptr);
    folder->Dummy = nkUniqueFolder;
    folder->data.Dir = tree.Folder("/data/");
    folder->data.Size = 3000;
    TreeNode* entry = tree.AddChild(folder);
    entry->Dummy = nkUnique;
    tree.SetFile(*entry, "a.txt", "/data/", 3000);
    ScanSummary summary;
    summary.listing = ScanListing::unique;
    summary.isolate = true;
    summary.unique = 1;
    summary.uniqueBytes = 3000;
    const std::string html = BuildHtmlReport(tree, summary, DefaultReportOptions(), test::FixedClock());
    const std::string group = "<td nowrap class=\"fgroup\">";
    // Unlike the header of a duplicate set, this one also fills the size cell and the folder cell;
    // only the cell for the type stays empty.
    EXPECT_NE(html.find(group + "Dateien: 1</td>\r\n" + group + FormatSize(3000) + "</td>\r\n" + group +
                        "</td>\r\n" + group + "/data/</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td nowrap>a.txt</td>"), std::string::npos);
    EXPECT_NE(html.find("<td nowrap><b>Dateien ohne Kopie:</b></td>\r\n<td nowrap>1 (" + FormatSize(3000) + ")</td>"),
              std::string::npos)
        << html;
    // The words for copies must be absent from the entire report, not just from the summary rows.
    EXPECT_EQ(html.find("Duplikate"), std::string::npos);
    EXPECT_EQ(html.find("Verschwendeter"), std::string::npos);
    EXPECT_NE(html.find("<p>Nur Kopien zwischen verschiedenen Ordnern</p>"), std::string::npos);
}

TEST(HtmlReportFolders, FolderSetsAreListedAsFileSetsWithTheirPathsAndCountNoFileTwice)
{
    test::ReportFixture fixture;
    // The separator of the running system, so that the paths have the form the report expects
    // there.
    const std::string sep(1, platform::kPathSeparator);
    const std::string data = sep + "data" + sep;
    const std::string backup = sep + "backup" + sep;
    TreeNode* folders = fixture.Add(nullptr, nkFolderGroup, "", "", 3000);
    fixture.Add(folders, nkFolder, "Fotos", data, 3000);
    fixture.Add(folders, nkFolder, "Kopie", backup, 3000);
    // The same two folders once more as a set of files. This set is filtered out of the list below
    // but still feeds the summary.
    fixture.AddSet(3000, {{"a.jpg", data + "Fotos" + sep}, {"a.jpg", backup + "Kopie" + sep}});
    ReportOptions options = DefaultReportOptions();
    // As the list with "Gleiche Ordner zusammenfassen": the file set inside the folders is left out.
    options.writtenSet = [](const TreeNode& header) { return header.Dummy != nkDupGroup; };
    const ScanSummary summary = ScanSummary::Of(fixture.scan);
    const std::string html = BuildHtmlReport(fixture.tree, summary, options, test::FixedClock());
    const std::string group = "<td nowrap class=\"fgroup\">";
    // A folder's name ends with the separator, which tells it from a file, and its type cell is
    // empty. The group header gives the count alone.
    EXPECT_NE(html.find("<tr>\r\n" + group + "Ordner: 2</td>\r\n" + group + "</td>\r\n" + group + "</td>\r\n" +
                        group + "</td>\r\n</tr>\r\n<tr>\r\n<td nowrap>Fotos" + sep + "</td>\r\n<td nowrap>" +
                        FormatSize(3000) + "</td>\r\n<td nowrap></td>\r\n<td nowrap>" + data + "</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td nowrap>Kopie" + sep + "</td>"), std::string::npos);
    EXPECT_EQ(html.find("a.jpg"), std::string::npos);
    // The folders' files are counted once, by their file set, shown or not.
    EXPECT_EQ(summary.duplicates, 2);
    // Two files of 3000 bytes make 6000, and one of them is a spare copy, hence 3000 wasted.
    // Counting the folder rows as well would double the total to 12000.
    EXPECT_EQ(summary.duplicateBytes, 6000);
    EXPECT_EQ(summary.wastedBytes, 3000);
}

}  // namespace
}  // namespace zwirnel
