#pragma once

#include "output/result_file/result_file_context.h"
#include "output/scan_summary.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;

// What a result file holds besides its tree.
struct ResultFileContents {
    ScanSummary summary;
    ResultFileContext context;
};

// A file that is not a result as ResultFileText writes it. The text is the message for the
// user: "\"<file>\" ist keine gültige Ergebnisdatei: <reason>".
class InvalidResultFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t kMaxResultFileBytes = std::uintmax_t{1} << 30;
// The most roots, exclude patterns and protected folders a file may hold, each: far more
// than anyone ticks, types or protects one by one, and few enough that the short texts of a
// longer list cannot cost many times the file's size in memory.
inline constexpr std::size_t kMaxListEntries = 10'000;

// Parses the document `text`, named `fileName` in the message, into `tree`, which is cleared
// first, with every node expanded. The text is taken, as the parse decodes it in place. Throws
// InvalidResultFile for anything but a complete and sound result; `tree` may then hold part of it and is
// meant to be thrown away.
ResultFileContents ParseResultFile(std::string text, std::string_view fileName, ResultTree& tree);

// Reads the file at `path` (raw bytes) and parses it as ParseResultFile does.
ResultFileContents ReadResultFile(const std::string& path, ResultTree& tree);

}  // namespace zwirnel
