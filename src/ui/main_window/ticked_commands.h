#pragma once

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

// "Folgende Dateien konnten nicht gelöscht werden:" with the failed paths, one a line.
QString FailureList(const char* participle, const QString& failedPaths);

}  // namespace zwirnel
