#include "ui/main_window/main_form.h"

#include "common/shell/display_name.h"
#include "platform/file_presence.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/palette_colors.h"
#include "ui/main_window/result_delegate.h"
#include "ui/main_window/result_header_view.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTreeView>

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
    connect(ListView, &QTreeView::expanded, this,
            [](const QModelIndex& index) { ResultModel::NodeOf(index)->Expanded = true; });
    connect(ListView, &QTreeView::collapsed, this,
            [](const QModelIndex& index) { ResultModel::NodeOf(index)->Expanded = false; });
    connect(ListView, &QWidget::customContextMenuRequested, this, &TMainForm::ShowListContextMenu);
    setCentralWidget(ListView);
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
    if ((node.Dummy == nkDuplicate || node.Dummy == nkDenied) && IsProtected(node))
        return shown(optionsForm_->SProtectedFolder, kDefaultProtectedFolderColor);
    switch (node.Dummy) {
    case nkDenied:
        return shown(optionsForm_->SProtected, kDefaultProtectedColor);
    case nkDuplicate:
        return shown(optionsForm_->SDuplicate, kDefaultDuplicateColor);
    case nkDupGroup:
    case nkDeniedGroup:
        return shown(optionsForm_->SGroup, kDefaultGroupColor);
    default:
        return {};
    }
}

void TMainForm::ListViewHeaderClick(int column)
{
    const TSortDirection direction = Tree.Header.SortDirection == sdAscending ? sdDescending : sdAscending;
    // A result of millions of entries takes a moment; the pointer says so meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ListModel->BeginRearrange();
    std::vector<TreeNode*> topLevel = ListModel->TopLevelNodes();
    ScanObject.SortBy(column, direction, topLevel);
    ListModel->EndRearrange(topLevel);
    ListView->header()->viewport()->update();
}

void TMainForm::FullExpandClick()
{
    Tree.FullExpand();
    ListView->expandAll();
}

void TMainForm::FullCollapseClick()
{
    for (TreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node))
        node->Expanded = false;
    ListView->collapseAll();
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
    bool folder = false;  // an entry of a set or of the access-denied list
    bool isProtected = false;
    const TreeNode* node = list ? SelectedNode() : nullptr;
    if (node) {
        setHeader = node->Dummy == nkDupGroup;
        file = platform::FilePresent(node->data.Dir + node->data.Name);
        folder = !node->data.Dir.empty();
        isProtected = IsProtected(*node);
    }
    // A protected file is not deleted: the commands say so by being disabled.
    const bool removable = file && !isProtected;
    MDelete->setEnabled(removable);
    MExport->setEnabled(list);
    MSaveResult->setEnabled(list);
    MFullCollapse->setEnabled(list);
    MFullExpand->setEnabled(list);
    MOpen->setEnabled(file);
    MProperty->setEnabled(file);
    MSummary->setEnabled(list);
    PSelectGroup->setEnabled(setHeader);
    PUnSelectGroup->setEnabled(setHeader);
    PSelectFolder->setEnabled(folder);
    PProtectFolder->setEnabled(folder);
    PProtectFolder->setText(isProtected ? QString::fromUtf8(kUnprotectCaption)
                            : folder    ? ProtectCaption(node->data.Dir)
                                        : QString::fromUtf8(kProtectCaption));
    PDelete->setEnabled(removable);
    POpen->setEnabled(file);
    POpenFolder->setEnabled(file);
    PProperty->setEnabled(file);
    TDeleteButton->setEnabled(list);
    MDeleteSelected->setEnabled(list);
    // Beside the items of the design: they act on the ticked entries as the toolbar's
    // delete button does.
    MHardLink->setEnabled(list);
    PHardLink->setEnabled(list);
    MMove->setEnabled(list);
    PMove->setEnabled(list);
#ifndef _WIN32
    MClone->setEnabled(list);
    PClone->setEnabled(list);
#endif
    TOpenButton->setEnabled(file);
    TPropertyButton->setEnabled(file);
}

}  // namespace zwirnel
