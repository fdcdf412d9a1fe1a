/*
 * Builds a scan result as one HTML page in memory and, as a separate step, writes finished bytes
 * to disk. BuildHtmlReport fixes the order of the parts, and the helpers append to the one
 * LineList it passes along, so the order of calls is the order in the page. Names and folders from
 * disk go through EscapedLatin1Html, while captions and header lines go through Latin1Html, which
 * leaves their markup working.
 */
#include "output/html_report.h"

#include "common/text_forms.h"
#include "output/column_captions.h"
#include "output/filter_texts.h"
#include "output/html_text.h"
#include "output/report_header.h"
#include "scan/fi.h"
#include "scan/folder_sets.h"
#include "scan/result_tree.h"
#include "zwirnel_version.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>

namespace zwirnel {

namespace {

constexpr const char* kValidatorIcon = "http://www.w3.org/Icons/valid-html401";
// The two literals are joined at compile time, so ZWIRNEL_VERSION has to be a macro that expands
// to a string literal.
constexpr const char* kVersionValue = "Zwirnel, " ZWIRNEL_VERSION;

// Collects the page with the same line end on every system; WriteReportFile's binary mode keeps
// these pairs as they are.
class LineList {
public:
    void Add(const std::string& line)
    {
        text_ += line;
        text_ += "\r\n";
    }
    // Moves the text out instead of copying it, so this comes last: the list's content is
    // unspecified afterwards.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Only the angle brackets: a typed "&" stays, so that an entity in the title still works.
std::string TitleHtml(const std::string& title)
{
    std::string escaped;
    // Going byte by byte is sound in UTF-8, where no byte of a multi-byte character equals an
    // angle bracket. "a<b &amp; c" becomes "a&lt;b &amp; c".
    for (char c : title) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return Latin1Html(escaped);
}

// The cells go in as finished HTML, so callers escape them first. An empty string still gives a
// cell, which keeps the four columns aligned.
void AddRow(LineList& lines, const char* cellPrefix, const std::array<std::string, 4>& cells)
{
    lines.Add("<tr>");
    for (const std::string& cell : cells)
        lines.Add(cellPrefix + cell + "</td>");
    lines.Add("</tr>");
}

void AddFileRow(LineList& lines, const Fi& fi)
{
    AddRow(lines, "<td nowrap>",
           {EscapedLatin1Html(fi.Name), FormatSize(fi.Size), EscapedLatin1Html(ExtensionOf(fi.Name)),
            EscapedLatin1Html(fi.Dir)});
}

// A folder by its name with the separator at its end, so that its row reads as the folder's
// path, as a file's row reads as the file's; no type.
void AddFolderRow(LineList& lines, const TreeNode& folder)
{
    const std::string path = FolderEntryPath(folder);
    // Cuts the parent folder off the front, so the path has to begin with Dir: "/a/b/" with Dir
    // "/a/" leaves "b/". A path shorter than Dir would make substr throw.
    const std::string name = path.substr(std::string_view(folder.data.Dir).size());
    AddRow(lines, "<td nowrap>",
           {EscapedLatin1Html(name), FormatSize(folder.data.Size), "", EscapedLatin1Html(folder.data.Dir)});
}

void AddResultRows(LineList& lines, const ResultTree& tree, const ReportOptions& options)
{
    constexpr const char* kGroupPrefix = "<td nowrap class=\"fgroup\">";
    const bool exportProtected = options.exportProtected;
    // Holds the answer for the current set. In pre-order a header comes before its entries, so
    // they follow the decision made at their header; rows ahead of any such header are written.
    bool written = true;
    for (const TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        // The empty function is tested first because calling an empty std::function throws.
        if (node->Dummy == nkDupGroup || node->Dummy == nkDeniedGroup || node->Dummy == nkFolderGroup)
            written = !options.writtenSet || options.writtenSet(*node);
        if (!written)
            continue;
        switch (node->Dummy) {
        case nkDupGroup:
            AddRow(lines, kGroupPrefix, {FormatFileCount(node->ChildCount), "", "", ""});
            break;
        case nkDuplicate:
            AddFileRow(lines, node->data);
            break;
        case nkFolderGroup:
            AddRow(lines, kGroupPrefix, {FormatFolderCount(node->ChildCount), "", "", ""});
            break;
        case nkFolder:
            AddFolderRow(lines, *node);
            break;
        case nkDeniedGroup:
            // Header and entries test the same option, so neither appears without the other.
            if (exportProtected)
                AddRow(lines, kGroupPrefix, {EscapedLatin1Html(node->data.Name), "", "", ""});
            break;
        case nkDenied:
            if (exportProtected)
                AddFileRow(lines, node->data);
            break;
        case nkUniqueFolder:
            AddRow(lines, kGroupPrefix,
                   {FormatFileCount(node->ChildCount), FormatSize(node->data.Size), "",
                    EscapedLatin1Html(node->data.Dir)});
            break;
        case nkUnique:
            AddFileRow(lines, node->data);
            break;
        default:
            break;
        }
    }
}

// Each value sits at its kSummary index, which AddSummary pairs with the item at the same
// position. The values are finished HTML, since AddSummaryRow converts only the caption.
std::array<std::string, kSummaryItemCount> SummaryValues(const ScanSummary& summary, const ReportClock& clock)
{
    std::array<std::string, kSummaryItemCount> values;
    values[kSummaryOccupiedSpace] =
        summary.listing == ScanListing::unique ? FormatSize(summary.uniqueBytes) : summary.DuplicateBytesText();
    values[kSummaryDuration] = summary.ElapsedText();
    values[kSummaryDuplicates] =
        summary.listing == ScanListing::unique ? summary.UniqueText() : summary.DuplicatesText();
    values[kSummaryProcessed] = summary.ProcessedText();
    // Two statements fix the order of the clock calls; inside one concatenation the compiler could
    // make either call first. "03. März 2010" and "09:05:07" give "03. März 2010 um 09:05:07",
    // with the "ä" as the single byte E4.
    const std::string date = clock.longDate();
    const std::string time = clock.longTime();
    values[kSummaryCreatedAt] = Latin1Html(date + " um " + time);
    values[kSummaryFound] = summary.FoundText();
    values[kSummaryVersion] = kVersionValue;
    return values;
}

void AddSummaryRow(LineList& lines, const std::string& caption, const std::string& value)
{
    lines.Add("<tr>");
    lines.Add("<td nowrap><b>" + Latin1Html(caption) + ":</b></td>");
    lines.Add("<td nowrap>" + value + "</td>");
    lines.Add("</tr>");
}

void AddSummary(LineList& lines, const ScanSummary& summary, const std::vector<SummaryItem>& items,
                const ReportClock& clock)
{
    // With no item marked the whole section goes, including the row for wasted space that has no
    // mark.
    if (std::ranges::none_of(items, &SummaryItem::marked))
        return;
    const auto values = SummaryValues(summary, clock);
    lines.Add("<p style=\"font-size:18px;\"><br><b>Zusammenfassung</b></p>");
    lines.Add("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"tb\" style=\"width:450px;\">");
    // Stops at the shorter of the two lists, so an item without a value gives no row.
    for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
        if (!items[i].marked)
            continue;
        // A result of files without a copy names them in its own words.
        const std::string caption = i == kSummaryDuplicates && summary.listing == ScanListing::unique
                                        ? std::string(kUniqueCaption)
                                        : items[i].caption;
        AddSummaryRow(lines, caption, values[i]);
    }
    // Below the items and with no mark of its own, so the items keep their places and marks.
    if (summary.listing == ScanListing::duplicates)
        AddSummaryRow(lines, kWastedCaption, FormatSize(summary.wastedBytes));
    lines.Add("</table>");
}

}  // namespace

ReportOptions DefaultReportOptions()
{
    ReportOptions options;
    // The options get their own strings, so changing them leaves the shared constants as they are.
    options.headerLines.assign(kReportHeaderLines.begin(), kReportHeaderLines.end());
    options.title = "Suchergebnisse";
    options.columnCaptions.assign(kColumnCaptions.begin(), kColumnCaptions.end());
    for (const char* caption : kSummaryCaptions)
        options.summary.push_back({caption, true});
    return options;
}

std::string BuildHtmlReport(const ResultTree& tree, const ScanSummary& summary, const ReportOptions& options,
                            const ReportClock& clock)
{
    LineList lines;
    for (const std::string& line : options.headerLines)
        lines.Add(Latin1Html(line));
    if (!options.title.empty())
        lines.Add("<h2 style=\"font-size:26px;\">" + TitleHtml(options.title) + "</h2>");
    lines.Add("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"tb\">");
    lines.Add("<tr>");
    // Result rows have four cells each, so four captions are needed for the head to match.
    for (const std::string& caption : options.columnCaptions)
        lines.Add("<td class=\"fhead\"><b>" + Latin1Html(caption) + "</b></td>");
    lines.Add("</tr>");
    AddResultRows(lines, tree, options);
    lines.Add("</table>");
    // A result with filters is not the whole truth about the folders; the reader learns so
    // whatever the summary's marks are.
    if (summary.filters.Active())
        lines.Add("<p>" + EscapedLatin1Html(ActiveFiltersText(summary.filters)) + "</p>");
    if (summary.isolate)
        lines.Add("<p>" + EscapedLatin1Html(kIsolateLine) + "</p>");
    AddSummary(lines, summary, options.summary, clock);
    if (options.exportW3C)
        lines.Add(std::string("<p><img src=\"") + kValidatorIcon +
                  "\" alt=\"Valid HTML 4.01 Transitional\"></p>");
    lines.Add("</body></html>");
    return lines.Take();
}

bool WriteReportFile(const std::string& path, const std::string& content)
{
    // Taken as UTF-8 where the system names files otherwise (Windows); the bytes on Linux.
    std::filesystem::path name;
    try {
        // The u8string marks the bytes as UTF-8; Windows would read a plain std::string in its
        // code page.
        name = std::filesystem::path(std::u8string(path.begin(), path.end()));
    } catch (const std::exception&) {
        return false;  // no name Windows could have given
    }
    // Text mode on Windows would turn each "\r\n" into "\r\r\n".
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    // After a failed open this writes nothing, and the error stays set for the check at the end.
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes what is still buffered, so a full disk may show only here; the result is
    // therefore read afterwards.
    file.close();
    return !file.fail();
}

}  // namespace zwirnel
