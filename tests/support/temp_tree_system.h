#pragma once

#include "support/temp_tree.h"

#include <string>

// What a TempTree needs of the system; one body for POSIX, one for Windows.
namespace zwirnel::test::system {

// A new empty folder below the system's temp folder; its absolute path ends with the separator.
std::string MakeTreeRoot();
// Makes one entry below `root` (a path from MakeTreeRoot), its missing parents first.
void Build(const std::string& root, const TreeEntry& entry);
// Removes `root` and everything below it, whatever its modes and depth, without following links.
void RemoveTree(const std::string& root);

}  // namespace zwirnel::test::system
