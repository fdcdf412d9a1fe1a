#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zwirnel {

class ResultTree;
class TScanObject;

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
    // In list order. The value of a row belongs to the item's position (0 to 6), not to its
    // caption: occupied space, duration, duplicates, compared files, date, found files, version.
    std::vector<SummaryItem> summary;
    bool exportProtected = true;  // the access-denied header and its entries
    bool exportW3C = true;        // the validator logo
};

// The summary items in list order. The order binds each to its value in the report and to
// its mark in the stored settings.
inline constexpr std::array<const char*, 7> kSummaryCaptions{
    "Belegter Speicherplatz", "Dauer",  "Duplikate", "Durchsuchte Dateien", "Erstellt am",
    "Gefundene Dateien",      "Version"};

// What the options dialog holds at start.
ReportOptions DefaultReportOptions();

// Read once for the date and once more for the time of the summary's "Erstellt am".
struct ReportClock {
    std::function<std::string()> longDate;  // "Mittwoch, 03. März 2010"
    std::function<std::string()> longTime;  // "09:05:07"
};

// The whole report in ISO-8859-1, every line followed by "\r\n". The rows come from `tree`
// in pre-order; counts and sizes from `scan`, whose tree must be `tree`.
std::string BuildHtmlReport(const ResultTree& tree, const TScanObject& scan, const ReportOptions& options,
                            const ReportClock& clock);

// Creates or truncates the file at `path` (raw bytes) and writes `content` in one piece;
// false when the file cannot be opened, written or closed.
bool WriteReportFile(const std::string& path, const std::string& content);

}  // namespace zwirnel
