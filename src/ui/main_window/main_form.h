#pragma once

#include "cleanup/entry_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "common/shell/image_list.h"
#include "output/result_file/result_file_context.h"
#include "platform/platform.h"
#include "scan/result_tree.h"
#include "scan/scan_object.h"
#include "output/scan_summary.h"
#include "ui/main_window/window_scan_host.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolBar;

namespace zwirnel {

namespace cleanup {
class EmptiedFolders;
class FolderRemoval;
class Removal;
}

// How the delete commands name what they do: "gelöscht" and "löschen", or the trash's words;
// what becomes of the files, said in the mass question ("endgültig gelöscht": no trash to
// take them back from); and the question of the mass deletion.
struct RemovalWords {
    const char* participle;
    const char* infinitive;
    const char* outcome;
    const char* massQuestion;
    const char* activity;  // in the progress window: "Lösche Dateien..."
    bool freesSpace;       // the trash keeps what it takes
    const char* caption = "Löschen";
};

// How a command that replaces the ticked entries' files (by links, by clones) names what it does.
struct ReplacementWords {
    const char* participle;  // "durch harte Verknüpfungen ersetzt"
    const char* activity;    // in the progress window
    bool spaceUpTo;          // what comes free is at most the files' size: "bis zu"
};

class CommandProgress;
struct EntriesRun;
class IdleScheduler;
class PreviewPane;
class TCommandProgressForm;
class ResultListView;
class ResultModel;
struct SettingsWindows;
class TOptionsForm;
class TSearchForm;
class TStatusForm;
class TFolderOverviewForm;
class TSumForm;
class TVersionForm;

// The address that "Zwirnel-Homepage" opens in the web browser.
inline constexpr const char* kHomepageAddress = "https://zwirnel.example.org/";

// The context menu's protection command, by whether the entry's folder is protected; while
// no entry is selected it names no folder.
inline constexpr const char* kProtectCaption = "Ordner &schützen";
inline constexpr const char* kUnprotectCaption = "&Schutz aufheben";
// "Ordner „Bilder“ schützen" for an entry in the folder ".../Bilder/", with its mnemonic.
QString ProtectCaption(const std::string& dir);

// The main window: menu bar, toolbar, the result list and the status bar. It owns the scan
// engine and the result tree for the program's whole life.
class TMainForm : public QMainWindow {
public:
    explicit TMainForm(platform::Platform& platform, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The other start windows exist only after this one; everything that needs them waits
    // for this call.
    void SetStartWindows(TStatusForm* statusForm, TOptionsForm* optionsForm, TSearchForm* searchForm);

    void Center();
    // 0 normal, 1 maximised, 2 the application minimised.
    int GetWindowState() const;
    void SetWindowState(int code);
    void SetApplicationIdleProc();
    void OnIdle();
    void StatusbarClear();
    void StatusbarFill();
    // Panels 0 and 1 the totals, 2 what the last command that changed files did.
    QString StatusbarText(int panel) const;
    // Says in the status bar what a command did to files; the line stays until the next one or
    // until the list is replaced.
    void ShowCommandOutcome(const QString& line);

    void ScanClick();
    void ExitClick();
    void HomepageClick();
    void FullExpandClick();
    void FullCollapseClick();
    // The filter field's text changed: the list shows the sets that hold it.
    void FilterChanged(const QString& text);
    // The line that a mass command's question gets while the filter hides sets; empty else.
    QString FilterLine() const;
    // TickedEntries of the sets the list shows.
    std::vector<TreeNode*> ShownTickedEntries();
    // The ticked entries of the folder sets the list shows, in list order.
    std::vector<TreeNode*> ShownTickedFolders() const;
    // "\r\n2 markierte Ordner bleiben unberührt: ..." while folder entries the list shows are
    // ticked, for the commands that take files only (moving, cloning); empty else.
    QString TickedFoldersLine() const;
    // "Gleiche Ordner zusammenfassen" changed: the list shows the folder sets or the file sets
    // inside them; the next scans look for folder sets or not.
    void SameFoldersToggled(bool combined);
    void ShowOptions();
    // "Vorschau": the pane beside the list, shown or hidden; it follows the focused entry.
    void PreviewClick(bool shown);
    // The pane's width; while hidden, the one it had when last shown.
    int PreviewWidth() const;
    void SetPreviewWidth(int width);
    void SummaryClick();
    void VersionClick();
    void ExportClick();
    // Writes the report to `fileName` (the path's bytes), then offers to open it.
    void ExportHtml(const std::string& fileName);
    // A header click sorts by its column; while the list is ordered by wasted space, that
    // order gives way to it and its toggle goes off.
    void ListViewHeaderClick(int column);
    // "Nach verschwendetem Platz ordnen": on, the sets whose extra copies take the most bytes
    // come first; off, the list sorts again by the header's column and direction.
    void WasteOrderToggled(bool on);
    // "Ordnerübersicht...": where the copies of the result lie. The window opens at once and
    // computes them off the user's thread from a copy of what it needs of the result.
    void FolderOverviewClick();
    // After entries left the list: an open overview is computed anew, and what it was
    // computing is dropped.
    void FolderOverviewOutdated();
    // A row of the overview: the list shows only its sets, the first selected and in sight.
    void ShowFolderSets(const std::string& first, const std::string& second);

    // "Ergebnis speichern..." and "Ergebnis öffnen...": the result as a file of its own, to
    // be looked at and acted on in a later run.
    void SaveResultClick();
    void OpenResultClick();
    // Writes the shown result to `fileName` (the path's bytes); says so when that fails.
    void SaveResult(const std::string& fileName);
    // Shows the result of the file at `fileName` as if a scan had just found it; a file that
    // is no result is refused with a message and the list stays as it was.
    void OpenResult(const std::string& fileName);

    // The file commands act on the focused node, by the bytes its walk recorded.
    void FileOpenClick();
    void ListViewDblClick();
    // Enter (character 13) acts as a double click; the key goes on to the list unchanged.
    void ListViewKeyPress(QChar key);
    void FilePropertyClick();
    void OpenFolderClick();
    void FileDeleteClick();
    void DeleteSelectedClick();
    // Replaces every checked duplicate by a hard link to a kept copy of its set.
    void HardLinkSelectedClick();
    // Moves every checked duplicate into a folder the user picks, below it under its whole path.
    void MoveSelectedClick();
#ifndef _WIN32
    // Lets every checked duplicate share the blocks of a kept copy of its set (Linux only:
    // Windows' block cloning does not compare the bytes first).
    void CloneSelectedClick();
#endif

    // The check marks of the entries of duplicate sets.
    void SetGroupChecks(TCheckState value);
    void GroupSelectClick();
    void GroupUnSelectClick();
    void UnSelectAllClick();
    void SelectAllButNotFirst();
    // Rules that leave at least one entry of every set unticked.
    void SelectAllButNewest();
    void SelectAllButOldest();
    void SelectAllButShortestPath();
    // Ticks the entries in the focused entry's folder and below it.
    void SelectFolderClick();
    // "Alle in diesem Ordner" for `folder`, on the sets the list shows.
    void TickInFolder(const std::string& folder);
    void InvertSelectionClick();

    // "Ordner schützen" on the focused entry's folder, or "Schutz aufheben" when that folder
    // is protected already: then every protected folder that covers it is freed.
    void ProtectFolderClick();
    // Whether no command may remove, replace or tick the node's file.
    bool IsProtected(const TreeNode& node) const;
    // After the protected folders changed: their entries lose their ticks, the list repaints.
    void ProtectionChanged();

    // The list's selected node (the idle rules look at it) and focused node, or nullptr.
    TreeNode* SelectedNode() const;
    TreeNode* FocusedNode() const;

    // What the scan engine does to the window through its host.
    void SetBusy(bool busy);
    // Menus, toolbar, list and status bar; off while a scan or a command on many files runs,
    // so that no other command starts in between.
    void EnableCommands(bool enabled);
    void SetApplicationTitle(const QString& title);
    void DetachResult();
    void AttachResult();
    // A scan of ScanObject.FRoots starts now: what its result file will say about it.
    void ScanBegins();

    ResultTree Tree;
    // Kept in the settings; they hold for every result the window shows.
    cleanup::ProtectedFolders ProtectedDirs;
    WindowScanHost Host{*this};
    TScanObject ScanObject;

    ResultListView* ListView = nullptr;
    QLineEdit* FilterEdit = nullptr;  // "Filter:" above the list
    QLabel* FilterCount = nullptr;    // in the status bar while the filter hides sets
    PreviewPane* Preview = nullptr;   // beside the list while "Vorschau" is checked
    QSplitter* ListSplitter = nullptr;
    TCommandProgressForm* CommandForm = nullptr;
    ResultModel* ListModel = nullptr;
    QToolBar* Standard = nullptr;
    QMenu* PopupMenu = nullptr;
    QFileDialog* SaveDialog = nullptr;    // made at the first export; keeps the last name chosen
    QFileDialog* ResultDialog = nullptr;  // made at the first save or open of a result; keeps its folder
    ImageList HeaderImageList;
    ImageList ToolbarImageList;
    ImageList ToolbarImageList1;

    QMenu *MFile = nullptr, *MView = nullptr, *MHelp = nullptr, *MResult_Item = nullptr, *PSelect = nullptr;
    QAction *MScan = nullptr, *MSaveResult = nullptr, *MOpenResult = nullptr, *m1 = nullptr, *MOpen = nullptr,
            *MProperty = nullptr, *MDelete = nullptr, *MDeleteSelected = nullptr, *MMove = nullptr,
            *MHardLink = nullptr,
            *m2 = nullptr, *MExit = nullptr;
    QAction *MClone = nullptr, *PClone = nullptr;  // not on Windows
    QAction *MOptions = nullptr, *N4 = nullptr, *MExport = nullptr, *MFullCollapse = nullptr,
            *MFullExpand = nullptr, *N5 = nullptr, *MSummary = nullptr, *MPreview = nullptr;
    QAction* MWasteOrder = nullptr;  // checkable, kept with the settings
    QAction* MFolderOverview = nullptr;
    QAction *MHomepage = nullptr, *N3 = nullptr, *MVersion = nullptr;
    QAction *TFindButton = nullptr, *Sep1 = nullptr, *TOpenButton = nullptr, *TDeleteButton = nullptr,
            *TPropertyButton = nullptr, *Sep2 = nullptr, *TVersionButton = nullptr, *TExitButton = nullptr;
    QAction *POpenFolder = nullptr, *n2 = nullptr, *POpen = nullptr, *PProperty = nullptr, *PDelete = nullptr,
            *PMove = nullptr, *PHardLink = nullptr, *N6 = nullptr, *PUnSelectGroup = nullptr, *PSelectGroup = nullptr,
            *N1 = nullptr, *PUnSelectAll = nullptr, *PSelectAllButNotFirst = nullptr,
            *PSelectAllButNewest = nullptr, *PSelectAllButOldest = nullptr,
            *PSelectAllButShortestPath = nullptr, *N7 = nullptr, *PSelectFolder = nullptr,
            *PInvertSelection = nullptr, *N8 = nullptr, *PProtectFolder = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateListView();
    void CreateFilterField();
    void CreatePreviewPane();
    // The preview shows the focused entry, or says that none is focused.
    void UpdatePreview();
    void ShowFilterCount();
    void CreateStatusBar();
    void CreateMenuBar();
    void CreateToolbar();
    void CreatePopupMenu();
    void EqualizeToolbarButtons();
    void CopyOptionsFont();
    // The context menu at the focused row, as Shift+F10 and the menu key open it.
    void ShowListContextMenu(const QPoint& viewportPosition);
    // The options dialog's list of protected folders shows the main window's.
    void ShowProtectedFolders();
    QColor RowColor(const TreeNode& node) const;
    // What the kept settings are read from and written to.
    SettingsWindows SettingsTargets();
    // The status bar's two panels: the number of duplicates and their size.
    void ShowStatusbarTotals(const ScanSummary& summary);
    bool UsesTrash() const;
    // The listed entries' files, as the commands that change them look at them.
    cleanup::ListedFiles FilesOnDisk() const { return {platform_, listSource_}; }
    // `folders`, where the command removes folder entries as well, is asked about in the same
    // question as the files.
    bool ConfirmLastCopies(cleanup::Removal& removal, const RemovalWords& words,
                           cleanup::FolderRemoval* folders = nullptr);
    // Runs `act` on each of `entries` in the progress window until all are done or Stop:
    // what each came to, in the tally and the failures, and the entries whose files went.
    EntriesRun RunOnEntries(const std::vector<TreeNode*>& entries, const QString& caption, const char* activity,
                            const std::function<cleanup::EntryOutcome(TreeNode&)>& act);
    // The same in a progress window that goes on with more afterwards; adds to `run`.
    void RunOnEntries(CommandProgress& progress, const std::vector<TreeNode*>& entries,
                      const std::function<cleanup::EntryOutcome(TreeNode&)>& act, EntriesRun& run);
    // Removes each folder entry of `removal` in turn until all are done or Stop, adding to `run`
    // the folders that stayed, each with its reason, and the files that went.
    void RunOnFolders(CommandProgress& progress, cleanup::FolderRemoval& removal, bool toTrash,
                      EntriesRun& run);
    // "Löschen" on a focused folder entry: the whole folder, asked first.
    void FolderDeleteClick(TreeNode& folder, const RemovalWords& words);
    // After a delete or trash: the tree loses what went, and the user learns what was done and
    // what failed, and is offered the folders it left empty.
    void ShowRemovalOutcome(const EntriesRun& run, const RemovalWords& words, const QString& caption);
    // Runs `replace` on every entry of `ticked` (asked already) in the progress window, with
    // the other ticked entries as the ones replaced; an entry done loses its tick. Then the
    // status bar's line and the list of failures. `sharesFile` tells, before an entry is
    // replaced, whether its space stays taken all the same. Each folder entry of `folders`
    // has its files linked to the kept folder of its set, in the same progress window.
    void ReplaceTickedEntries(
        const std::vector<TreeNode*>& ticked, const std::vector<TreeNode*>& folders,
        const ReplacementWords& words, const std::function<bool(const TreeNode&)>& sharesFile,
        const std::function<cleanup::EntryOutcome(const cleanup::ListedFiles&, TreeNode&,
                                                  const std::function<bool(const TreeNode&)>&,
                                                  const cleanup::ProtectedFolders&)>& replace);
    // Takes the node of a deleted file out of tree and list, and its set if that is now empty.
    void RemoveDeletedNode(TreeNode* node);
    // Takes the nodes of files that are gone out of tree and list at once, and the emptied sets;
    // and every folder entry that held one of them, which is no copy any more, with the folder
    // sets that are left with fewer than two.
    void RemoveGoneNodes(const std::vector<TreeNode*>& gone);
    // The folders of the result's roots, which no command removes.
    cleanup::EmptiedFolders FoldersLeftBy(const std::vector<TreeNode*>& gone);
    // Asks once whether the folders the command left empty go, and removes them on Yes; the
    // words for the status line (", 2 leere Ordner entfernt"), or none.
    QString OfferEmptyFolders(const cleanup::EmptiedFolders& folders, const QString& caption);
    // The folder the ticked files are moved into, chosen in the folder dialog; nothing on Cancel.
    std::optional<std::string> ChooseMoveTarget();
    // The result file's dialog, ready for saving or opening with `caption`; the file chosen,
    // or nothing.
    std::optional<QString> ChooseResultFile(QFileDialog::AcceptMode mode, const char* caption);

    platform::Platform& platform_;

    QPointer<TStatusForm> statusForm_;
    QPointer<TOptionsForm> optionsForm_;
    QPointer<TSearchForm> searchForm_;
    QPointer<TSumForm> sumForm_;
    QPointer<TFolderOverviewForm> folderForm_;
    QPointer<TVersionForm> versionForm_;
    IdleScheduler* idle_ = nullptr;
    std::array<QLabel*, 3> statusPanels_{};
    bool closing_ = false;
    bool settingsLoaded_ = false;      // only the first showing loads them
    ResultFileContext resultContext_;  // of the last scan or of the result file opened
    cleanup::EntrySource listSource_ = cleanup::EntrySource::Scan;  // likewise
    QString lastMoveTarget_;  // where the folder dialog of the next move starts
    int previewWidth_ = 300;
};

}  // namespace zwirnel
