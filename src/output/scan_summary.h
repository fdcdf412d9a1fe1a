#pragma once

#include "scan/scan_filters.h"
#include "scan/scan_listing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zwirnel {

class TScanObject;

// The summary items in list order, as the report's summary table and the options window
// hold them. The position binds each to its value in the report and to its mark in the
// stored settings.
enum SummaryItemIndex : std::size_t {
    kSummaryOccupiedSpace,
    kSummaryDuration,
    kSummaryDuplicates,
    kSummaryProcessed,
    kSummaryCreatedAt,
    kSummaryFound,
    kSummaryVersion,
    kSummaryItemCount,
};

inline constexpr std::array<const char*, kSummaryItemCount> kSummaryCaptions{
    "Belegter Speicherplatz", "Dauer",  "Duplikate", "Durchsuchte Dateien", "Erstellt am",
    "Gefundene Dateien",      "Version"};

// The figures of a scan as the summary window, the status bar, the report and the command
// line tell them, taken at one moment from the scan's counters and its tree.
struct ScanSummary {
    std::int32_t found = 0;
    std::int32_t candidates = 0;
    std::int32_t processed = 0;
    std::int32_t elapsed = 0;         // seconds
    std::int32_t duplicates = 0;      // every entry of every duplicate set, first copies included
    std::int64_t duplicateBytes = 0;  // the sizes of those entries added
    ScanFilters filters;              // what the scan left out
    ScanListing listing = ScanListing::duplicates;
    bool isolate = false;             // only copies between different folders counted
    std::int32_t unique = 0;          // files without a copy listed
    std::int64_t uniqueBytes = 0;     // the sizes of those files added
    std::int64_t wastedBytes = 0;     // what the extra copies of every set take

    static ScanSummary Of(const TScanObject& scan);

    // The figures as text, the same wherever they are shown or written.
    std::string FoundText() const;
    std::string ProcessedText() const;
    std::string DuplicatesText() const;
    std::string DuplicateBytesText() const;
    std::string ElapsedText() const;
    // "1.234 (5,6 GB)": the files without a copy and their size.
    std::string UniqueText() const;
    // "Verschwendeter Speicherplatz: 1,2 GB" for a result of sets; nothing for files without a
    // copy, which waste none. No item of the report's summary list: it has no mark of its own.
    std::optional<std::string> WastedLine() const;
    // What the result lists, with its caption: "Duplikate: 12" or "Dateien ohne Kopie: 1.234 (5,6 GB)".
    std::string ListedLine() const;

    // The summary window's six lines, the fourth empty, then the WastedLine(), a line about the
    // filters when some were active and one when only copies between different folders counted.
    std::vector<std::string> WindowLines() const;
    // The status bar's two panels: the duplicates followed by "  Duplikate", and their size;
    // for files without a copy the ListedLine() and nothing.
    std::array<std::string, 2> StatusbarTexts() const;
};

inline constexpr const char* kUniqueCaption = "Dateien ohne Kopie";
inline constexpr const char* kWastedCaption = "Verschwendeter Speicherplatz";
inline constexpr const char* kIsolateLine = "Nur Kopien zwischen verschiedenen Ordnern";

}  // namespace zwirnel
