#pragma once

#include "cleanup/folder_outcome.h"
#include "scan/result_tree.h"

#include <QString>

#include <vector>

// What the commands that act on ticked folder entries as well as on files say of the folders.
namespace zwirnel {

// The lines of a mass command's question that say what goes: the files' line
// ("3 Dateien (1,50 KB) werden endgültig gelöscht."), and while folder entries are ticked
// "2 Ordner (4,00 KB) werden endgültig gelöscht." (the files' line only where files are
// ticked as well).
QString TickedLines(const std::vector<TreeNode*>& files, const std::vector<TreeNode*>& folders,
                    const char* participle);

// The folder entry's path as lines of the failure list, with the reason why it is still there;
// a folder not fully removed lists below it what stayed, one path a line.
QString FolderFailureLine(const TreeNode& folder, const cleanup::FolderOutcome& outcome);

// The line of a folder entry that no file of could be linked: it is protected, or no other
// folder of its set is there to link to.
QString FolderNotLinkedLine(const TreeNode& folder, bool isProtected);

}  // namespace zwirnel
