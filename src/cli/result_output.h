#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zwirnel {
namespace cleanup {
class ProtectedFolders;
}
class ResultTree;
class TScanObject;
struct ScanSummary;
}  // namespace zwirnel

namespace zwirnel::cli {

// Duplicate sets as full paths, one per line, sets separated by an empty line.
std::string PlainDuplicates(const TScanObject& scan);
// The files that could not be opened, after the line "Zugriff verweigert."; empty if none.
std::string PlainDenied(const TScanObject& scan);
// The summary's figures and the whole finished tree, top-level nodes and entries in tree order;
// each entry says whether it lies in one of the protected folders.
nlohmann::ordered_json JsonResult(const ResultTree& tree, const ScanSummary& summary,
                                  const cleanup::ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cli
