#pragma once

#include "output/scan_summary.h"

#include <functional>
#include <string>
#include <vector>

namespace zwirnel {

class ResultTree;
struct TreeNode;

// All texts are UTF-8.
struct SummaryItem {
    std::string caption;
    bool marked = true;
};

// The report options as the options dialog holds them at the moment of writing.
struct ReportOptions {
    std::vector<std::string> headerLines;     // the 38 lines, without line ends
    std::string title;                        // as typed; empty: no heading
    std::vector<std::string> columnCaptions;  // in column index order, not display order
    // In the list order of kSummaryCaptions. The value of a row belongs to the item's
    // position, not to its caption.
    std::vector<SummaryItem> summary;
    bool exportProtected = true;  // the access-denied header and its entries
    bool exportW3C = true;        // the validator logo
    // The sets written, by their headers; empty: all of them.
    std::function<bool(const TreeNode& header)> writtenSet;
};

// What the options dialog holds at start.
ReportOptions DefaultReportOptions();

// Read once for the date and once more for the time of the summary's "Erstellt am".
struct ReportClock {
    std::function<std::string()> longDate;  // "Mittwoch, 03. März 2010"
    std::function<std::string()> longTime;  // "09:05:07"
};

// The whole report in ISO-8859-1, every line followed by "\r\n". The rows come from `tree`
// in pre-order, the summary table's figures from `summary`.
std::string BuildHtmlReport(const ResultTree& tree, const ScanSummary& summary, const ReportOptions& options,
                            const ReportClock& clock);

// Creates or truncates the file at `path` (raw bytes) and writes `content` in one piece;
// false when the file cannot be opened, written or closed.
bool WriteReportFile(const std::string& path, const std::string& content);

}  // namespace zwirnel
