#pragma once

#include <cstdio>
#include <string>

namespace zwirnel {
class TScanObject;
}  // namespace zwirnel

namespace zwirnel::cli {

// Writes the sets of identical folders (paths ending in the separator), then the duplicate sets
// not wholly inside them, as full paths, one per line, sets separated by an empty line; false
// when some of it could not be written.
bool WritePlainDuplicates(const TScanObject& scan, std::FILE* stream);
// Writes the files without a copy as full paths, one per line, folder after folder, the
// folders as the result lists them; false when some of it could not be written.
bool WritePlainUnique(const TScanObject& scan, std::FILE* stream);
// The files that could not be opened, after the line "Zugriff verweigert."; empty if none.
std::string PlainDenied(const TScanObject& scan);

}  // namespace zwirnel::cli
