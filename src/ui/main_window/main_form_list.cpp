#include "ui/main_window/main_form.h"

#include "common/shell/display_name.h"
#include "common/text_forms.h"
#include "platform/file_presence.h"
#include "scan/folder_sets.h"
#include "scan/wasted_space.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/palette_colors.h"
#include "ui/main_window/result_delegate.h"
#include "ui/main_window/result_header_view.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"
#include "ui/main_window/ticked_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QShortcut>
#include <QStatusBar>

namespace zwirnel {

namespace {

constexpr int kRowHeight = 22;
constexpr std::array<int, kColumnCount> kColumnWidths{310, 85, 120, 450};

}  // namespace

void TMainForm::CreateListView()
{
    ListModel = new ResultModel(Tree, this);
    ListModel->SetRowColor([this](const TreeNode& node) { return RowColor(node); });
    // Asked for every entry the list lays out, twice: with no folder protected, the entry's
    // folder is not read, which after a sort lies anywhere in memory.
    ListModel->SetCheckLock(
        [this](const TreeNode& node) { return !ProtectedDirs.Folders().empty() && IsProtected(node); });
    // The triangle points up for ascending, as sort arrows do elsewhere: the strip's image 1.
    if (HeaderImageList.images.size() == 2)
        ListModel->SetHeaderImages({HeaderImageList.images.at(1), HeaderImageList.images.at(0)});

    ListView = new ResultListView(this);
    ListView->setObjectName("ListView");
    auto* header = new ResultHeaderView(ListView);
    ListView->setHeader(header);
    ListView->setModel(ListModel);
    ListView->setItemDelegate(new ResultDelegate(kRowHeight, ListView));
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSortingEnabled(false);
    ListView->setExpandsOnDoubleClick(true);
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);

    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(10);  // the style's own minimum is wider than a list column may be
    header->setMaximumSectionSize(10000);
    for (int column = 0; column < kColumnCount; ++column)
        header->resizeSection(column, kColumnWidths.at(static_cast<std::size_t>(column)));

    connect(header, &QHeaderView::sectionClicked, this, &TMainForm::ListViewHeaderClick);
    connect(ListView, &QWidget::customContextMenuRequested, this, &TMainForm::ShowListContextMenu);
    CreateFilterField();
}

void TMainForm::CreateFilterField()
{
    auto* list = new QWidget(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 0);
    auto* caption = new QLabel(QStringLiteral("Filter:"), list);
    FilterEdit = new QLineEdit(list);
    FilterEdit->setObjectName("FilterEdit");
    FilterEdit->setClearButtonEnabled(true);
    caption->setBuddy(FilterEdit);
    row->addWidget(caption);
    row->addWidget(FilterEdit, 1);
    column->addLayout(row);
    column->addWidget(ListView, 1);
    setCentralWidget(list);
    setTabOrder(FilterEdit, ListView);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, FilterEdit, [this] {
        FilterEdit->setFocus(Qt::ShortcutFocusReason);
        FilterEdit->selectAll();
    });
    FilterEdit->installEventFilter(this);  // Escape clears it
    connect(FilterEdit, &QLineEdit::textChanged, this, &TMainForm::FilterChanged);
    FilterCount = new QLabel(statusBar());
    FilterCount->setObjectName("FilterCount");
    FilterCount->hide();
    statusBar()->addPermanentWidget(FilterCount);
}

void TMainForm::FilterChanged(const QString& text)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ListModel->SetFilter(text);
    ShowFilterCount();
    idle_->Schedule();
}

void TMainForm::ShowFilterCount()
{
    FilterCount->setVisible(ListModel->Filtered());
    FilterCount->setText(QString::fromUtf8("%1 von %2 Gruppen gezeigt")
                             .arg(QString::fromUtf8(FormatCount(ListModel->SetCount())),
                                  QString::fromUtf8(FormatCount(ListModel->AllSetCount()))));
}

QString TMainForm::FilterLine() const
{
    if (!ListModel->Filtered())
        return {};
    // Sets chosen in the folder overview are named by it, unless a text filters them as well.
    const QString why = ListModel->Filter().Empty()
                            ? QString::fromUtf8("Ordnerübersicht")
                            : QString::fromUtf8("Filter „%1“").arg(ListModel->Filter().Text());
    return QString::fromUtf8("\r\nNur die %1 gezeigten von %2 Gruppen (%3).")
        .arg(QString::fromUtf8(FormatCount(ListModel->SetCount())),
             QString::fromUtf8(FormatCount(ListModel->AllSetCount())), why);
}

std::vector<TreeNode*> TMainForm::ShownTickedEntries()
{
    std::vector<TreeNode*> ticked = TickedEntries(ScanObject);
    std::erase_if(ticked, [this](const TreeNode* entry) { return !ListModel->ShowsSetOf(*entry); });
    return ticked;
}

std::vector<TreeNode*> TMainForm::ShownTickedFolders() const
{
    std::vector<TreeNode*> ticked;
    for (TreeNode* set = Tree.GetFirst(); set; set = set->NextSibling()) {
        if (set->Dummy != nkFolderGroup || !ListModel->ShowsSetOf(*set))
            continue;
        for (TreeNode* folder = set->FirstChild(); folder; folder = folder->NextSibling()) {
            if (folder->CheckState == csCheckedNormal)
                ticked.push_back(folder);
        }
    }
    return ticked;
}

QString TMainForm::TickedFoldersLine() const
{
    const auto ticked = static_cast<std::int64_t>(ShownTickedFolders().size());
    if (ticked == 0)
        return {};
    // Whole folders are not moved or cloned: their entries are passed over.
    return QStringLiteral("\r\n") + QString::fromStdString(FormatCount(ticked)) +
           QString::fromUtf8(ticked == 1 ? " markierter Ordner bleibt unberührt: dieser Befehl wirkt nur auf Dateien."
                                         : " markierte Ordner bleiben unberührt: dieser Befehl wirkt nur auf Dateien.");
}

void TMainForm::SameFoldersToggled(bool combined)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ListModel->SetFoldersCombined(combined);
    ShowFilterCount();
    // The stored settings may set the option before the idle rules run for the first time.
    if (idle_)
        idle_->Schedule();
}

void TMainForm::ShowListContextMenu(const QPoint& viewportPosition)
{
    // The click that opens the menu has just selected the row; the items follow it now,
    // not at the next idle moment.
    OnIdle();
    PopupMenu->popup(ListView->viewport()->mapToGlobal(viewportPosition));
}

QString ProtectCaption(const std::string& dir)
{
    std::string_view folder = dir;
    if (folder.size() > 1 && folder.back() == platform::kPathSeparator)
        folder.remove_suffix(1);
    // The root has no last name of its own: it is shown whole.
    if (const std::size_t last = folder.rfind(platform::kPathSeparator);
        last != std::string_view::npos && last + 1 < folder.size())
        folder.remove_prefix(last + 1);
    QString name = DisplayName(folder);
    name.replace(QStringLiteral("&"), QStringLiteral("&&"));  // a letter of the name, not a mnemonic
    return QString::fromUtf8("Ordner „") + name + QString::fromUtf8("“ &schützen");
}

QColor TMainForm::RowColor(const TreeNode& node) const
{
    if (!optionsForm_)
        return {};
    const auto shown = [this](const ColorSwatch* swatch, QRgb defaultColor) {
        // A colour the user chose stays as chosen; one still at its default follows the
        // palette, which may be dark.
        const QColor color = swatch->color();
        if (color.rgb() != defaultColor)
            return color;
        return ReadableDefault(color, ListView->palette().color(QPalette::Active, QPalette::Base));
    };
    if ((node.Dummy == nkDuplicate || node.Dummy == nkDenied || node.Dummy == nkUnique ||
         node.Dummy == nkFolder) &&
        IsProtected(node))
        return shown(optionsForm_->SProtectedFolder, kDefaultProtectedFolderColor);
    switch (node.Dummy) {
    case nkDenied:
        return shown(optionsForm_->SProtected, kDefaultProtectedColor);
    case nkDuplicate:
    case nkUnique:
    case nkFolder:
        return shown(optionsForm_->SDuplicate, kDefaultDuplicateColor);
    case nkDupGroup:
    case nkDeniedGroup:
    case nkUniqueFolder:
    case nkFolderGroup:
        return shown(optionsForm_->SGroup, kDefaultGroupColor);
    default:
        return {};
    }
}

void TMainForm::ListViewHeaderClick(int column)
{
    if (MWasteOrder->isChecked()) {
        const QSignalBlocker quiet(MWasteOrder);
        MWasteOrder->setChecked(false);
    }
    const TSortDirection direction = Tree.Header.SortDirection == sdAscending ? sdDescending : sdAscending;
    // A result of millions of entries takes a moment; the pointer says so meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    std::vector<TreeNode*> topLevel = ListModel->TopLevelNodes();
    ScanObject.SortBy(column, direction, topLevel);
    ListModel->Reordered(topLevel);
    ListView->header()->viewport()->update();
}

void TMainForm::WasteOrderToggled(bool on)
{
    // A list being rebuilt gets its order when it is attached again.
    if (ListModel->Detached())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    std::vector<TreeNode*> topLevel = ListModel->TopLevelNodes();
    if (on) {
        // No column's arrow: the list is ordered by none of them. The header keeps its column
        // and direction for when the toggle goes off.
        Tree.Header.ImageIndex.fill(-1);
        OrderByWaste(Tree, topLevel);
    } else {
        ScanObject.SortBy(Tree.Header.SortColumn, Tree.Header.SortDirection, topLevel);
    }
    ListModel->Reordered(topLevel);
    ListView->header()->viewport()->update();
}

void TMainForm::FullExpandClick()
{
    Tree.FullExpand();
    ListModel->Reopen();
}

void TMainForm::FullCollapseClick()
{
    for (TreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node))
        node->Expanded = false;
    ListModel->Reopen();
}

TreeNode* TMainForm::SelectedNode() const
{
    if (ListModel->Detached())
        return nullptr;
    const QModelIndexList selected = ListView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : ResultModel::NodeOf(selected.first());
}

TreeNode* TMainForm::FocusedNode() const
{
    return ListModel->Detached() ? nullptr : ResultModel::NodeOf(ListView->currentIndex());
}

void TMainForm::SetApplicationIdleProc()
{
    idle_ = new IdleScheduler([this] { OnIdle(); }, this);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, idle_,
            &IdleScheduler::Schedule);
    connect(ListModel, &QAbstractItemModel::modelReset, idle_, &IdleScheduler::Schedule);
    OnIdle();
}

void TMainForm::OnIdle()
{
    // While a scan rebuilds the tree there is nothing to look at; the window is hidden anyway.
    if (ListModel->Detached())
        return;
    const bool list = Tree.GetFirst() != nullptr;
    bool setHeader = false;
    bool file = false;
    bool shownFolder = false;  // an entry of a folder set whose folder is there
    bool folder = false;  // an entry of a set or of the access-denied list
    bool isProtected = false;
    const TreeNode* node = list ? SelectedNode() : nullptr;
    if (node) {
        setHeader = node->Dummy == nkDupGroup || node->Dummy == nkUniqueFolder || node->Dummy == nkFolderGroup;
        platform::FileIdentity identity;
        if (node->Dummy == nkFolder)
            shownFolder = platform_.DirectoryIdentity(FolderEntryPath(*node), identity);
        else
            file = platform::FilePresent(node->data.Dir + node->data.Name);
        folder = !node->data.Dir.empty();
        isProtected = IsProtected(*node);
    }
    // A protected file or folder is not deleted: the commands say so by being disabled.
    const bool removable = (file || shownFolder) && !isProtected;
    const bool openable = file || shownFolder;
    MDelete->setEnabled(removable);
    MExport->setEnabled(list);
    MSaveResult->setEnabled(list);
    MFullCollapse->setEnabled(list);
    MFullExpand->setEnabled(list);
    MOpen->setEnabled(openable);
    MProperty->setEnabled(openable);
    MSummary->setEnabled(list);
    MFolderOverview->setEnabled(list);
    PSelectGroup->setEnabled(setHeader);
    PUnSelectGroup->setEnabled(setHeader);
    PSelectFolder->setEnabled(folder);
    PProtectFolder->setEnabled(folder);
    PProtectFolder->setText(isProtected ? QString::fromUtf8(kUnprotectCaption)
                            : folder    ? ProtectCaption(node->data.Dir)
                                        : QString::fromUtf8(kProtectCaption));
    PDelete->setEnabled(removable);
    POpen->setEnabled(openable);
    POpenFolder->setEnabled(openable);
    PProperty->setEnabled(openable);
    TDeleteButton->setEnabled(list);
    MDeleteSelected->setEnabled(list);
    // Beside the items of the design: they act on the ticked entries as the toolbar's
    // delete button does.
    // A file without a copy has none to link to or share blocks with.
    const bool sets = list && ScanObject.FListing == ScanListing::duplicates;
    MHardLink->setEnabled(sets);
    PHardLink->setEnabled(sets);
    // A move, like a deletion, takes files without a copy too, after the last-copy question.
    MMove->setEnabled(list);
    PMove->setEnabled(list);
#ifndef _WIN32
    MClone->setEnabled(sets);
    PClone->setEnabled(sets);
#endif
    TOpenButton->setEnabled(openable);
    TPropertyButton->setEnabled(openable);
}

}  // namespace zwirnel
