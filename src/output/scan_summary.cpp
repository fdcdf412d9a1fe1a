#include "output/scan_summary.h"

#include "common/text_forms.h"
#include "output/filter_texts.h"
#include "scan/fi.h"
#include "scan/scan_object.h"

namespace zwirnel {

namespace {

std::string Line(SummaryItemIndex item, const std::string& value)
{
    return std::string(kSummaryCaptions[item]) + ": " + value;
}

}  // namespace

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

std::vector<std::string> ScanSummary::WindowLines() const
{
    std::vector<std::string> lines{
        Line(kSummaryFound, FoundText()),
        Line(kSummaryProcessed, ProcessedText()),
        Line(kSummaryDuplicates, DuplicatesText()),
        "",
        Line(kSummaryOccupiedSpace, DuplicateBytesText()),
        Line(kSummaryDuration, ElapsedText()),
    };
    if (filters.Active())
        lines.push_back(ActiveFiltersText(filters));
    return lines;
}

std::array<std::string, 2> ScanSummary::StatusbarTexts() const
{
    return {DuplicatesText() + "  Duplikate", DuplicateBytesText()};
}

}  // namespace zwirnel
