#pragma once

#include <string>

namespace zwirnel {
class TScanObject;
}  // namespace zwirnel

namespace zwirnel::cli {

// Duplicate sets as full paths, one per line, sets separated by an empty line.
std::string PlainDuplicates(const TScanObject& scan);
// The files that could not be opened, after the line "Zugriff verweigert."; empty if none.
std::string PlainDenied(const TScanObject& scan);

}  // namespace zwirnel::cli
