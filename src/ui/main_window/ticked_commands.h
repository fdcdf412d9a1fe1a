#pragma once

#include "cleanup/entry_outcome.h"
#include "scan/result_tree.h"
#include "scan/scan_object.h"

#include <QString>

#include <cstdint>
#include <unordered_set>
#include <vector>

// What the commands on every ticked entry share: the entries, the line under their question
// and the list of failures after them.
namespace zwirnel {

// Every ticked entry of a duplicate set, in list order.
std::vector<TreeNode*> TickedEntries(TScanObject& scan);

// "3 Dateien (1,50 KB) werden endgültig gelöscht." with `participle` "endgültig gelöscht";
// "(bis zu 1,50 KB)" `upTo`, where some of the space may be shared already.
QString TickedSummary(const std::vector<TreeNode*>& entries, const char* participle, bool upTo = false);

// The entry's path as a line of the failure list, with the reason behind it where the user
// can do something about it: "<path> (Inhalt weicht von der Kopie ab)".
QString FailureLine(const TreeNode& entry, cleanup::EntryOutcome outcome);

// "Folgende Dateien konnten nicht gelöscht werden:" with the failed paths, one a line;
// "Folgende Dateien und Ordner ..." with `folders` among them.
QString FailureList(const char* participle, const QString& failedPaths, bool folders = false);

// What a command that changes files did, for its line in the status bar.
struct CommandTally {
    std::int64_t done = 0;
    std::int64_t failed = 0;
    std::int64_t bytes = 0;   // of the files done, each file once
    std::int64_t stayed = 0;  // of the files moved within their volume, each file once
    bool bytesUpTo = false;   // what came free is at most `bytes`: "bis zu"
    bool stopped = false;

    // Counts the outcome for `entry`; `sharesFile` when another entry that stays is its file.
    void Count(const TreeNode& entry, cleanup::EntryOutcome outcome, bool sharesFile);
};

// What a command on many entries came to: the tally, the failure lines, and the entries
// whose files went (deleted, trashed or moved), in the order they went.
struct EntriesRun {
    CommandTally tally;
    QString failures;
    std::vector<TreeNode*> gone;
    bool foldersFailed = false;  // a folder entry's lines are among the failures
};

// Whether another entry of `entry`'s set, none of `gone`, is the same file: its space stays
// taken when the entry's name goes.
bool SharesFile(const TreeNode& entry, const std::unordered_set<const TreeNode*>& gone);

// "240 Dateien gelöscht, 478 MB frei, 3 nicht möglich" with `participle` "gelöscht" ("bis zu
// 478 MB frei" where the tally says so); without
// "frei" when the space does not come free: "240 Dateien in den Papierkorb verschoben (478 MB)".
// A stopped command ends in ", abgebrochen".
QString TallyLine(const CommandTally& tally, const char* participle, bool freesSpace);

// The move's line: "240 Dateien verschoben, 478 MB frei" where files left their volume,
// "240 Dateien verschoben (478 MB)" where every one stayed on its volume and freed nothing.
QString MoveTallyLine(const CommandTally& tally);

}  // namespace zwirnel
