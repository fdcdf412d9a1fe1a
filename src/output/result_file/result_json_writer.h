#pragma once

#include "output/result_file/result_file_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace zwirnel {

class ResultTree;
struct ScanSummary;

// Tells whether the files of the folder `dir` (ending in the separator) are protected.
using ProtectedFolderTest = std::function<bool(std::string_view dir)>;

inline constexpr const char* kResultFormat = "zwirnel-result";
inline constexpr int kResultVersion = 1;

// The result as one compact JSON document: the context, the summary's counters and the whole
// tree, top-level nodes and their entries in tree order. Text that is not UTF-8 is written
// with U+FFFD in its place, and an entry's name or folder then also as its bytes in hex
// ("nameBytes", "dirBytes"), so that the file names the very same files. With no test given,
// no entry is protected.
std::string ResultFileText(const ResultTree& tree, const ScanSummary& summary,
                           const ResultFileContext& context, const ProtectedFolderTest& isProtected = {});

}  // namespace zwirnel
