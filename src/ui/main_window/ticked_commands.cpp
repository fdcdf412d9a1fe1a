/*
 * Builds the German texts around a command on ticked entries and keeps the count they report. A
 * command gathers its entries, shows their number and total size in the question, then feeds each
 * entry's outcome into a tally and, where it failed, into a list of lines. Whether an entry's size
 * counts depends on the entries of its set that are still there, so the set of gone nodes has to
 * grow along with the tally. The closing line is formed from the tally alone.
 */
#include "ui/main_window/ticked_commands.h"

#include "cleanup/kept_copy.h"
#include "common/shell/display_name.h"
#include "common/text_forms.h"

#include <algorithm>
#include <cstdint>

namespace zwirnel {

// Collects one kind of node, chosen by the scan's current listing, and keeps those whose box is
// fully ticked. The result holds pointers to the tree's own nodes, so it must not outlive them.
std::vector<TreeNode*> TickedEntries(TScanObject& scan)
{
    PNodeArray entries;
    scan.CollectNodes(entries, scan.FListing == ScanListing::unique ? nkUnique : nkDuplicate);
    std::vector<TreeNode*> ticked;
    std::ranges::copy_if(entries, std::back_inserter(ticked),
                         [](const TreeNode* entry) { return entry->CheckState == csCheckedNormal; });
    return ticked;
}

// Adds up the size of every entry, two names of one file included, so the sum can exceed what
// comes free; `upTo` words it as a limit. Only a count of exactly 1 takes the singular, so an
// empty list reads as "Dateien" and "werden".
QString TickedSummary(const std::vector<TreeNode*>& entries, const char* participle, bool upTo)
{
    std::int64_t bytes = 0;
    for (const TreeNode* entry : entries)
        bytes += entry->data.Size;
    const bool one = entries.size() == 1;
    return QString::fromStdString(FormatCount(static_cast<std::int64_t>(entries.size()))) +
           QString::fromUtf8(one ? " Datei (" : " Dateien (") + QString::fromUtf8(upTo ? "bis zu " : "") +
           QString::fromStdString(FormatSize(bytes)) +
           QString::fromUtf8(one ? ") wird " : ") werden ") + QString::fromUtf8(participle) +
           QStringLiteral(".");
}

// An outcome not named in the chain leaves the bare path. Each line ends in its own line break, so
// callers can append them one after another and pass the result on as `failedPaths`.
QString FailureLine(const TreeNode& entry, cleanup::EntryOutcome outcome)
{
    QString line = DisplayName(cleanup::PathOf(entry));
    if (outcome == cleanup::EntryOutcome::OwnerDiffers)
        line += QStringLiteral(" (Besitzer oder Rechte weichen von der Kopie ab)");
    else if (outcome == cleanup::EntryOutcome::ContentDiffers)
        line += QStringLiteral(" (Inhalt weicht von der Kopie ab)");
    else if (outcome == cleanup::EntryOutcome::TargetTaken)
        line += QStringLiteral(" (Ziel gibt es schon)");
    else if (outcome == cleanup::EntryOutcome::ReadOnly)
        line += QString::fromUtf8(" (schreibgeschützt)");
    else if (outcome == cleanup::EntryOutcome::NoWriteRight)
        line += QStringLiteral(" (keine Schreibrechte)");
    else if (outcome == cleanup::EntryOutcome::InUse)
        line += QStringLiteral(" (in Gebrauch)");
    else if (outcome == cleanup::EntryOutcome::NotShareable)
        line += QString::fromUtf8(" (Dateisystem teilt ihre Blöcke nicht, etwa bei nocow)");
    return line + QStringLiteral("\r\n");
}

QString FailureList(const char* participle, const QString& failedPaths, bool folders)
{
    return QString::fromUtf8(folders ? "Folgende Dateien und Ordner konnten nicht "
                                     : "Folgende Dateien konnten nicht ") +
           QString::fromUtf8(participle) + QStringLiteral(" werden:     \r\n\r\n") + failedPaths;
}

// Two ticked names of one 100-byte file, both deleted: the first still has the other beside it and
// adds 0 bytes, the second has none left and adds 100. That gives 2 done and 100 bytes.
void CommandTally::Count(const TreeNode& entry, cleanup::EntryOutcome outcome, bool sharesFile)
{
    switch (outcome) {
    case cleanup::EntryOutcome::Done:
        ++done;
        if (!sharesFile)
            bytes += entry.data.Size;
        break;
    case cleanup::EntryOutcome::Moved:
        ++done;
        if (!sharesFile)
            stayed += entry.data.Size;
        break;
    case cleanup::EntryOutcome::AlreadyLinked:
        ++done;  // one file with its copy already: what the command was for
        break;
    // Every outcome not listed above counts as a failure, a newly added one too.
    default:
        ++failed;
        break;
    }
}

// Walks the siblings while `entry` is still linked in the tree, as it needs the parent. Entries
// outside a duplicate set are turned away first, before the parent is used.
bool SharesFile(const TreeNode& entry, const std::unordered_set<const TreeNode*>& gone)
{
    if (!cleanup::InDuplicateSet(entry))
        return false;
    for (const TreeNode* other = entry.Parent()->FirstChild(); other; other = other->NextSibling()) {
        if (other != &entry && !gone.contains(other) && other->identity.SameFile(entry.identity))
            return true;
    }
    return false;
}

// With 1 done, 2 failed and a stop, the line runs "1 Datei gelöscht, ... frei, 2 nicht möglich,
// abgebrochen". Without `freesSpace` the size stands in brackets and `bytesUpTo` has no effect.
QString TallyLine(const CommandTally& tally, const char* participle, bool freesSpace)
{
    const QString size = QString::fromStdString(FormatSize(tally.bytes));
    QString line = QString::fromStdString(FormatCount(tally.done)) +
                   QString::fromUtf8(tally.done == 1 ? " Datei " : " Dateien ") + QString::fromUtf8(participle) +
                   (freesSpace ? QString::fromUtf8(tally.bytesUpTo ? ", bis zu " : ", ") + size +
                                     QStringLiteral(" frei")
                               : QStringLiteral(" (") + size + QStringLiteral(")"));
    if (tally.failed > 0)
        line += QStringLiteral(", ") + QString::fromStdString(FormatCount(tally.failed)) +
                QString::fromUtf8(" nicht möglich");
    if (tally.stopped)
        line += QStringLiteral(", abgebrochen");
    return line;
}

}  // namespace zwirnel

namespace zwirnel {

QString MoveTallyLine(const CommandTally& tally)
{
    // One file that freed space decides the wording: the size shown is then that of `bytes` alone,
    // while the count still includes the files that stayed.
    if (tally.bytes > 0)
        return TallyLine(tally, "verschoben", true);
    // A copy, so that the caller's tally keeps its own `bytes`.
    CommandTally moved = tally;
    moved.bytes = tally.stayed;
    return TallyLine(moved, "verschoben", false);
}

}  // namespace zwirnel
