#pragma once

#include "outcome/outcome.h"
#include "output/result_file/result_file_context.h"
#include "output/scan_summary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;

// What a result file holds besides its tree.
struct ResultFileContents {
    ScanSummary summary;
    ResultFileContext context;
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t kMaxResultFileBytes = std::uintmax_t{1} << 30;
// The most roots, exclude patterns and protected folders a file may hold, each: far more
// than anyone ticks, types or protects one by one, and few enough that the short texts of a
// longer list cannot cost many times the file's size in memory.
inline constexpr std::size_t kMaxListEntries = 10'000;

// Parses the document `text`, named `fileName` in the message, into `tree`, which is cleared
// first, with every node expanded. The text is taken, as the parse decodes it in place.
// Anything but a complete and sound result is refused with the message for the user,
// "\"<file>\" ist keine gültige Ergebnisdatei: <reason>"; `tree` may then hold part of it and
// is meant to be thrown away.
Outcome<ResultFileContents> ParseResultFile(std::string text, std::string_view fileName, ResultTree& tree);

// Reads the file at `path` (raw bytes) and parses it as ParseResultFile does.
Outcome<ResultFileContents> ReadResultFile(const std::string& path, ResultTree& tree);

}  // namespace zwirnel
