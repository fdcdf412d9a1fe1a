/*
 * Copies a scan's figures into a plain struct and words them for display. The text methods work
 * from that copy, so later changes to the scan do not show. The listing decides between duplicate
 * and unique figures.
 */
#include "output/scan_summary.h"

#include "common/text_forms.h"
#include "output/filter_texts.h"
#include "scan/fi.h"
#include "scan/scan_object.h"
#include "scan/wasted_space.h"

namespace zwirnel {

namespace {

// `item` indexes the captions, so it must be below kSummaryItemCount, which has no caption itself.
std::string Line(SummaryItemIndex item, const std::string& value)
{
    return std::string(kSummaryCaptions[item]) + ": " + value;
}

}  // namespace

// Designated initialisers must keep the order in which the struct declares its fields. Without a
// tree the wasted space is 0.
ScanSummary ScanSummary::Of(const TScanObject& scan)
{
    return {
        .found = scan.FFound,
        .candidates = scan.FCandidates,
        .processed = scan.FProcessed,
        .elapsed = scan.FElapsed,
        .duplicates = scan.CountNodes(nkDuplicate),
        .duplicateBytes = scan.SumSizes(nkDuplicate),
        .filters = scan.FFilters,
        .listing = scan.FListing,
        .isolate = scan.FIsolate,
        .unique = scan.CountNodes(nkUnique),
        .uniqueBytes = scan.SumSizes(nkUnique),
        .wastedBytes = scan.FTree ? WastedSpace(*scan.FTree) : 0,
    };
}

std::string ScanSummary::FoundText() const
{
    return FormatCount(found);
}

std::string ScanSummary::ProcessedText() const
{
    return FormatCount(processed);
}

std::string ScanSummary::DuplicatesText() const
{
    return FormatCount(duplicates);
}

std::string ScanSummary::DuplicateBytesText() const
{
    return FormatSize(duplicateBytes);
}

std::string ScanSummary::ElapsedText() const
{
    return FormatDuration(elapsed);
}

std::string ScanSummary::UniqueText() const
{
    return FormatCount(unique) + " (" + FormatSize(uniqueBytes) + ")";
}

std::optional<std::string> ScanSummary::WastedLine() const
{
    if (listing == ScanListing::unique)
        return std::nullopt;
    return std::string(kWastedCaption) + ": " + FormatSize(wastedBytes);
}

std::string ScanSummary::ListedLine() const
{
    if (listing == ScanListing::unique)
        return std::string(kUniqueCaption) + ": " + UniqueText();
    return Line(kSummaryDuplicates, DuplicatesText());
}

std::vector<std::string> ScanSummary::WindowLines() const
{
    const bool listsUnique = listing == ScanListing::unique;
    // A result of sets with active filters and isolate on gives nine lines: these six, then wasted
    // space, filters and the isolate line. A unique listing gives at most eight, as it has no
    // wasted line, and its occupied space is the size of the unique files.
    std::vector<std::string> lines{
        Line(kSummaryFound, FoundText()),
        Line(kSummaryProcessed, ProcessedText()),
        ListedLine(),
        "",
        Line(kSummaryOccupiedSpace, listsUnique ? FormatSize(uniqueBytes) : DuplicateBytesText()),
        Line(kSummaryDuration, ElapsedText()),
    };
    if (const auto wasted = WastedLine())
        lines.push_back(*wasted);
    if (filters.Active())
        lines.push_back(ActiveFiltersText(filters));
    if (isolate)
        lines.emplace_back(kIsolateLine);
    return lines;
}

std::array<std::string, 2> ScanSummary::StatusbarTexts() const
{
    // The listed line already includes the size, so the second panel stays empty.
    if (listing == ScanListing::unique)
        return {ListedLine(), ""};
    return {DuplicatesText() + "  Duplikate", DuplicateBytesText()};
}

}  // namespace zwirnel
