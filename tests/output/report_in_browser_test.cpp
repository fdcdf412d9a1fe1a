#include "cli/run_program.h"
#include "output/html_report.h"
#include "report_fixture.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace zwirnel {
namespace {

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
        ++count;
    return count;
}

// What a real browser makes of a report with hostile names: the DOM it builds after loading.
TEST(ReportInBrowser, HostileNamesStayTextAndTheTableKeepsItsRows)
{
    test::ReportFixture fixture;
    fixture.AddSet(9, {{"<script>alert(1)</script>.txt", "/home/u/"},
                       {"evil\xE2\x80\xAEtxt.exe", "/home/u/<b>/"},
                       {"Gr\xC3\xB6\xC3\x9F"
                        "e\xE2\x82\xAC.txt",
                        "/home/u/"}});
    TreeNode* denied = fixture.Add(nullptr, nkDeniedGroup, "Zugriff verweigert.");
    fixture.Add(denied, nkDenied, "it's \"shut\".txt", "/home/u/", 4);
    test::TempTree folder;
    const std::string report = folder.Path("report.html");
    ASSERT_TRUE(WriteReportFile(report, BuildHtmlReport(fixture.tree, ScanSummary::Of(fixture.scan),
                                                        DefaultReportOptions(), test::FixedClock())));

    std::vector<std::string> command = {"chromium", "--headless", "--disable-gpu",
                                        "--user-data-dir=" + folder.Path("profile")};
    if (::geteuid() == 0)
        command.push_back("--no-sandbox");  // Chromium refuses to start its sandbox as root
    command.insert(command.end(), {"--dump-dom", "file://" + report});
    test::ProgramResult browser;
    try {
        browser = test::RunProgram(command);
    } catch (const std::system_error& error) {
        FAIL() << "chromium cannot be started (scripts/test.sh installs it): " << error.what();
    }
    ASSERT_EQ(browser.status, 0) << browser.err;
    const std::string& dom = browser.out;

    // Column header, set header and three entries, denied header and entry, seven summary rows
    // and the wasted space.
    EXPECT_EQ(Count(dom, "<tr>"), 15) << dom;
    EXPECT_EQ(Count(dom, "<script"), 0);
    EXPECT_EQ(Count(dom, "<b>/"), 0);
    // The override reaches the page closed at once, so it reverses nothing.
    EXPECT_EQ(Count(dom, "\xE2\x80\xAE"), Count(dom, "\xE2\x80\xAE\xE2\x80\xAC")) << dom;
    // The DOM comes out as UTF-8: the ISO-8859-1 bytes and the reference were read right.
    for (const char* text :
         {"&lt;script&gt;alert(1)&lt;/script&gt;.txt", "evil\xE2\x80\xAE\xE2\x80\xACtxt.exe", "/home/u/&lt;b&gt;/",
          "Gr\xC3\xB6\xC3\x9F"
          "e\xE2\x82\xAC.txt",
          "it's \"shut\".txt", "Mittwoch, 03. M\xC3\xA4rz 2010 um 09:05:07"})
        EXPECT_EQ(Count(dom, text), 1) << text << "\n" << dom;
}

}  // namespace
}  // namespace zwirnel
