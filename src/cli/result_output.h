#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zwirnel {
class TScanObject;
}

namespace zwirnel::cli {

// Duplicate sets as full paths, one per line, sets separated by an empty line.
std::string PlainDuplicates(const TScanObject& scan);
// The files that could not be opened, after the line "Zugriff verweigert."; empty if none.
std::string PlainDenied(const TScanObject& scan);
// Counters and the whole finished tree, top-level nodes and entries in tree order.
nlohmann::ordered_json JsonResult(const TScanObject& scan);

}  // namespace zwirnel::cli
