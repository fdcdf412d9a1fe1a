/*
 * Moves the ticked files below a folder the user picks, records each move in a list kept there,
 * and offers to remove the folders left empty. MoveSelectedClick drives it: it collects the
 * entries, lets the user choose and confirm, makes sure the list can be written, settles the last
 * copies, and only then moves. Afterwards FoldersLeftBy notes the directories of the moved files,
 * the nodes leave the tree, and OfferEmptyFolders asks about those directories. The chosen folder
 * is remembered in lastMoveTarget_ for the next dialog.
 */
#include "ui/main_window/main_form.h"

#include "cleanup/emptied_folders.h"
#include "cleanup/kept_copy.h"
#include "cleanup/move_target.h"
#include "cleanup/removal.h"
#include "common/path_text.h"
#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "common/text_forms.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/ticked_commands.h"

#include <QTreeView>

#include <algorithm>

// Moving every ticked entry into a folder of the user's choice, below it under its whole path,
// with the checks and the kept copies of a deletion; and the question after every command that
// removes files whether the folders it left empty go too.
namespace zwirnel {

namespace {

const QString kMoveCaption = QStringLiteral("Verschieben");
constexpr const char* kMoveParticiple = "verschoben";
// The question names at most this many folders; a longer list would not fit on the screen.
constexpr std::size_t kFoldersNamed = 10;

const RemovalWords kMoveWords{kMoveParticiple,         "verschieben", kMoveParticiple, "",
                              "Verschiebe Dateien...", true,          "Verschieben"};

QString Count(std::size_t count)
{
    return QString::fromStdString(FormatCount(static_cast<std::int64_t>(count)));
}

// Expects at least one folder; OfferEmptyFolders returns before calling it with none. With 12
// folders it names ten and adds "... und 2 weitere"; with exactly ten there is no such line.
QString EmptyFoldersQuestion(const std::vector<std::string>& folders)
{
    const bool one = folders.size() == 1;
    QString text = Count(folders.size()) + QString::fromUtf8(one ? " Ordner ist jetzt leer:\r\n\r\n"
                                                                 : " Ordner sind jetzt leer:\r\n\r\n");
    for (std::size_t i = 0; i < std::min(folders.size(), kFoldersNamed); ++i)
        text += DisplayName(folders[i]) + QStringLiteral("\r\n");
    if (folders.size() > kFoldersNamed)
        text += QString::fromUtf8("... und ") + Count(folders.size() - kFoldersNamed) +
                QString::fromUtf8(" weitere\r\n");
    return text + QString::fromUtf8(one ? "\r\nSoll der leere Ordner entfernt werden?"
                                        : "\r\nSollen die leeren Ordner entfernt werden?");
}

}  // namespace

// Takes the directory from each node, so the nodes must still exist when it is called. Several
// files of one directory report it several times.
cleanup::EmptiedFolders TMainForm::FoldersLeftBy(const std::vector<TreeNode*>& gone)
{
    cleanup::EmptiedFolders folders(platform_, resultContext_.roots, ProtectedDirs);
    for (const TreeNode* node : gone)
        folders.Left(node->data.Dir);
    return folders;
}

// Returns words to append to a status line, beginning with a comma, or an empty string when no
// folder is empty or the user declines.
QString TMainForm::OfferEmptyFolders(const cleanup::EmptiedFolders& folders, const QString& caption)
{
    const std::vector<std::string> empty = folders.Empty();
    if (empty.empty() || ShowMessageBox(EmptyFoldersQuestion(empty), caption,
                                        kMbIconQuestion | kMbYesNo | kMbDefButton2) != kIdYes)
        return {};
    // Folders may fill again while the question is open, so fewer can go than were listed. With
    // five listed and three removed the text reads ", 3 leere Ordner entfernt (2 nicht mehr
    // leer)".
    const std::size_t removed = cleanup::EmptiedFolders::Remove(platform_, empty);
    QString words = QStringLiteral(", ") + Count(removed) +
                    QString::fromUtf8(removed == 1 ? " leerer Ordner entfernt" : " leere Ordner entfernt");
    if (removed < empty.size())
        words +=
            QStringLiteral(" (") + Count(empty.size() - removed) + QString::fromUtf8(" nicht mehr leer)");
    return words;
}

// A dialog of its own each time: a hidden one would go on watching the folder it showed, and
// re-read it for every file moved into it.
std::optional<std::string> TMainForm::ChooseMoveTarget()
{
    QFileDialog dialog(this, QString::fromUtf8("In Ordner verschieben..."), lastMoveTarget_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Remembered as soon as the dialog is accepted, so the next one opens there even if the move
    // itself is then declined.
    lastMoveTarget_ = dialog.selectedFiles().first();
    return QStringToPath(lastMoveTarget_);
}

void TMainForm::MoveSelectedClick()
{
    std::vector<TreeNode*> ticked = ShownTickedEntries();
    const std::optional<std::string> target = ChooseMoveTarget();
    if (!target)
        return;
    // The path of each moved file is appended directly to this string, so it has to end in a
    // separator: "/ziel" becomes "/ziel/".
    const std::string folder = platform::WithTrailingSeparator(*target);
    if (ShowMessageBox(
            QString::fromUtf8("Diese Funktion verschiebt alle mit einem Häkchen versehenen Dateien "
                              "nach \"") +
                DisplayName(folder) +
                QString::fromUtf8("\", jede unter ihrem ganzen bisherigen Pfad.\r\n"
                                  "Sollen alle markierten Dateien verschoben werden?\r\n") +
                TickedSummary(ticked, kMoveParticiple) + FilterLine() + TickedFoldersLine(),
            kMoveCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    // Without its list, a moved file could be found again only by its new path.
    if (!platform_.AppendToFile(folder, cleanup::kMoveListName, {})) {
        // Appending an empty text was the test. It comes before the first move, so a folder that
        // cannot take the list costs no file its place.
        ShowMessageBox(QString::fromUtf8("Die Liste \"") + QString::fromUtf8(cleanup::kMoveListName.data()) +
                           QString::fromUtf8("\" kann in \"") + DisplayName(folder) +
                           QString::fromUtf8("\" nicht angelegt werden; nichts wurde verschoben."),
                       kMoveCaption, kMbIconError | kMbOk);
        return;
    }
    // `ticked` is given away here; from now on the entries are read from `removal`, which
    // ConfirmLastCopies also works on before the run.
    cleanup::Removal removal(FilesOnDisk(), std::move(ticked), ProtectedDirs);
    if (!ConfirmLastCopies(removal, kMoveWords))
        return;
    // Turns false at the first line that cannot be written and stays false. The moves go on, and
    // because &= evaluates its right side every time, later lines are still tried.
    bool listed = true;
    const EntriesRun run = RunOnEntries(removal.Entries(), kMoveCaption, kMoveWords.activity, [&](TreeNode& node) {
        // Taken before the move, since it serves twice afterwards: as the old path in the list and
        // as the source of the new path below `folder`.
        const std::string from = cleanup::PathOf(node);
        const cleanup::EntryOutcome outcome = removal.MoveTo(node, folder);
        // Both outcomes get a line in the list; any other outcome leaves no trace there.
        if (outcome == cleanup::EntryOutcome::Done || outcome == cleanup::EntryOutcome::Moved)
            listed &= platform_.AppendToFile(folder, cleanup::kMoveListName,
                                             cleanup::MoveListLine(from, folder + cleanup::MovedPath(from)));
        return outcome;
    });
    // Has to come before RemoveGoneNodes, because it reads the directories from the very nodes
    // that call takes out of the tree. The question itself waits until the end, when the result is
    // already on show.
    const cleanup::EmptiedFolders emptied = FoldersLeftBy(run.gone);
    RemoveGoneNodes(run.gone);
    StatusbarFill();
    // Kept in a variable because it may be shown twice: now, and once more with the words about
    // removed folders behind it.
    const QString line = MoveTallyLine(run.tally);
    ShowCommandOutcome(line);
    idle_->Schedule();
    if (!listed)
        ShowMessageBox(QString::fromUtf8("Die Liste \"") + QString::fromUtf8(cleanup::kMoveListName.data()) +
                           QString::fromUtf8("\" konnte nicht vollständig geschrieben werden; die Dateien "
                                             "liegen unter ihrem bisherigen Pfad in \"") +
                           DisplayName(folder) + QStringLiteral("\"."),
                       kMoveCaption, kMbIconError | kMbOk);
    if (!run.failures.isEmpty())
        ShowMessageBox(FailureList(kMoveParticiple, run.failures), kMoveCaption, kMbIconError | kMbOk);
    // An empty answer leaves the status line as it was. Otherwise the whole line is set again, as
    // the tally followed by the folder words.
    if (const QString folders = OfferEmptyFolders(emptied, kMoveCaption); !folders.isEmpty())
        ShowCommandOutcome(line + folders);
}

}  // namespace zwirnel
