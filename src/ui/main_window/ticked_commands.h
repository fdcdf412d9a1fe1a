#pragma once

#include "cleanup/entry_outcome.h"
#include "scan/result_tree.h"
#include "scan/scan_object.h"

#include <QString>

#include <vector>

// What the commands on every ticked entry share: the entries, the line under their question
// and the list of failures after them.
namespace zwirnel {

// Every ticked entry of a duplicate set, in list order.
std::vector<TreeNode*> TickedEntries(TScanObject& scan);

// "3 Dateien (1,50 KB) werden endgültig gelöscht." with `participle` "endgültig gelöscht".
QString TickedSummary(const std::vector<TreeNode*>& entries, const char* participle);

// The entry's path as a line of the failure list, with the reason behind it where the user
// can do something about it: "<path> (Inhalt weicht von der Kopie ab)".
QString FailureLine(const TreeNode& entry, cleanup::EntryOutcome outcome);

// "Folgende Dateien konnten nicht gelöscht werden:" with the failed paths, one a line.
QString FailureList(const char* participle, const QString& failedPaths);

}  // namespace zwirnel
