#include "ui/dialogs/search_form.h"

#include "common/application_title.h"
#include "common/path_text.h"
#include "common/shell/file_icons.h"
#include "common/shell/message_box.h"
#include "output/scan_display.h"
#include "scan/scan_roots.h"
#include "ui/dialogs/checkable_folder_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace zwirnel {

namespace {

constexpr int kListInset = 8;
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 25;
constexpr int kColumnSlack = 35;
constexpr int kCheckBoxHeight = 22;

#ifdef _WIN32
// Windows has no one root: the tree starts at the drives, as Explorer's does.
const QString kTreeTop;
// Every change in a watched folder makes the model list that folder again, with an icon and
// a type name for each entry; a busy folder in view (a temp folder) then keeps the user
// thread busy for good, and the scan's message pump never returns. The tree reads each
// folder when it is first opened instead.
constexpr bool kWatchFolders = false;
#else
// The one root, opened.
const QString kTreeTop = QStringLiteral("/");
constexpr bool kWatchFolders = true;
#endif

QPushButton* MakeButton(QWidget* parent, const char* text, int left)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(left, 330, kButtonWidth, kButtonHeight);
    return button;
}

}  // namespace

TSearchForm::TSearchForm(TScanObject& scanObject, QWidget* parent, DriveSource drives)
    : TTntSubForm(parent), scanObject_(scanObject), driveSource_(std::move(drives))
{
    setWindowTitle(QStringLiteral("Suchen..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setMinimumSize(450, 350);
    resize(453, 366);

    DescriptionLabel =
        new QLabel(QStringLiteral("Wählen Sie hier die Laufwerke oder Verzeichnisse aus, die Sie "
                                  "durchsuchen möchten und bestätigen Sie anschließend mit 'OK'."),
                   this);
    DescriptionLabel->setGeometry(16, 12, 400, 40);
    DescriptionLabel->setWordWrap(true);
    DescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ButtonOK = MakeButton(this, "OK", 254);
    ButtonCancel = MakeButton(this, "Abbrechen", 350);
    connect(ButtonOK, &QPushButton::clicked, this, &TSearchForm::FindClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TSearchForm::CloseClick);

    PageControl = new QTabWidget(this);
    PageControl->setGeometry(12, 60, 429, 261);
    MakeDrivePage();
    MakeFolderPage();
    MakeListingChoice();

    setTabOrder(ButtonOK, ButtonCancel);
    setTabOrder(ButtonCancel, PageControl);
}

void TSearchForm::MakeDrivePage()
{
    SheetOne = new QWidget;
    PageControl->addTab(SheetOne, QStringLiteral("Laufwerke"));
    DriveView = new QTreeWidget(SheetOne);
    DriveView->setGeometry(kListInset, kListInset, 401, 209);
    DriveView->setColumnCount(1);
    DriveView->setHeaderLabels({QStringLiteral("Bezeichnung")});
    DriveView->setHeaderHidden(true);
    DriveView->header()->setStretchLastSection(false);
    DriveView->setRootIsDecorated(false);
    DriveView->setItemsExpandable(false);
    DriveView->setUniformRowHeights(true);

    PopupMenu = new QMenu(DriveView);
    PSelectHDD =
        PopupMenu->addAction(QStringLiteral("Festplatten auswählen"), this, &TSearchForm::PSelectHDDClick);
    PSelectAll = PopupMenu->addAction(QStringLiteral("Alles auswählen"), this, &TSearchForm::PSelectAllClick);
    PopupMenu->addSeparator();
    PUnSelectAll =
        PopupMenu->addAction(QStringLiteral("Nichts auswählen"), this, &TSearchForm::PUnSelectAllClick);
    DriveView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DriveView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& place) { PopupMenu->popup(DriveView->viewport()->mapToGlobal(place)); });
}

void TSearchForm::MakeFolderPage()
{
    SheetTwo = new QWidget;
    PageControl->addTab(SheetTwo, QStringLiteral("Verzeichnisse"));
    folderModel_ = new CheckableFolderModel(this);
    folderModel_->setOption(QFileSystemModel::DontWatchForChanges, !kWatchFolders);
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folderModel_->setRootPath(kTreeTop);
    FolderTreeView = new QTreeView(SheetTwo);
    FolderTreeView->setGeometry(kListInset, kListInset, 441, 209);
    FolderTreeView->setModel(folderModel_);
    FolderTreeView->setHeaderHidden(true);
    for (int column = 1; column < folderModel_->columnCount(); ++column)
        FolderTreeView->hideColumn(column);
    FolderTreeView->setExpanded(folderModel_->index(kTreeTop), true);
    // The model reads folders in the background; keep a folder set before that in view.
    connect(folderModel_, &QFileSystemModel::directoryLoaded, this,
            [this] { FolderTreeView->scrollTo(FolderTreeView->currentIndex()); });
    IsolateBox = new QCheckBox(QStringLiteral("Nur Kopien zwischen verschiedenen Ordnern"), SheetTwo);
    IsolateBox->setToolTip(QString::fromUtf8("Die Dateien unter einem angehakten Ordner zählen als eine Kopie."));
}

// Beside the buttons, for drives and folders alike.
void TSearchForm::MakeListingChoice()
{
    ListingLabel = new QLabel(QStringLiteral("&Suchen nach:"), this);
    ListingChoice = new QComboBox(this);
    ListingChoice->addItems({QStringLiteral("Gleiche Dateien"), QStringLiteral("Dateien ohne Kopie")});
    ListingLabel->setBuddy(ListingChoice);
}

void TSearchForm::showEvent(QShowEvent* event)
{
    FormShow();
    TTntSubForm::showEvent(event);
    // Only now are the pages laid out inside the page control.
    FormResize();
    // The tree sorts its folders some time after reading them, which moves the chosen one.
    FolderTreeView->scrollTo(FolderTreeView->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TSearchForm::resizeEvent(QResizeEvent* event)
{
    TTntSubForm::resizeEvent(event);
    FormResize();
}

// The drives present now, all unticked: ticks of an earlier showing do not survive.
void TSearchForm::FormShow()
{
    DriveView->clear();
    drives_ = driveSource_();
    for (const DI& drive : drives_) {
        auto* item = new QTreeWidgetItem(DriveView, {QString::fromUtf8(drive.DisplayName)});
        item->setIcon(0, DriveIcon(drive.Root));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TSearchForm::FormResize()
{
    const int width = this->width();
    const int height = this->height();
    PageControl->resize(width - 2 * PageControl->x(), height - 105);
    // Both pages have the size of the one shown.
    const QSize sheet = PageControl->currentWidget()->size();
    DriveView->resize(sheet.width() - 2 * DriveView->x(), sheet.height() - 2 * DriveView->y());
    DriveView->setColumnWidth(0, DriveView->width() - kColumnSlack);
    FolderTreeView->resize(DriveView->width(), DriveView->height() - kCheckBoxHeight);
    IsolateBox->setGeometry(FolderTreeView->x(), FolderTreeView->y() + FolderTreeView->height() + 2,
                            FolderTreeView->width(), kCheckBoxHeight);
    ButtonCancel->move(width - ButtonCancel->width() - PageControl->x(),
                       PageControl->y() + PageControl->height() + 8);
    ButtonOK->move(ButtonCancel->x() - ButtonOK->width() - 5, ButtonCancel->y());
    ListingLabel->setGeometry(PageControl->x(), ButtonCancel->y(), ListingLabel->sizeHint().width(),
                              kButtonHeight);
    ListingChoice->setGeometry(ListingLabel->x() + ListingLabel->width() + 6, ButtonCancel->y(),
                               ListingChoice->sizeHint().width(), kButtonHeight);
}

void TSearchForm::PSelectHDDClick()
{
    for (int row = 0; row < DriveView->topLevelItemCount(); ++row) {
        const std::int32_t type = drives_[static_cast<std::size_t>(row)].DriveType;
        if (type == kDriveFixed || type == kDriveRemote)
            DriveView->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
}

void TSearchForm::SelectDrives(bool select)
{
    for (int row = 0; row < DriveView->topLevelItemCount(); ++row)
        DriveView->topLevelItem(row)->setCheckState(0, select ? Qt::Checked : Qt::Unchecked);
}

void TSearchForm::PSelectAllClick()
{
    SelectDrives(true);
}

void TSearchForm::PUnSelectAllClick()
{
    SelectDrives(false);
}

void TSearchForm::FindClick()
{
    scanObject_.FIsolate = false;
    scanObject_.FCopyFolders.clear();
    if (PageControl->currentIndex() != 0) {
        const std::vector<std::string> ticked = CheckedFolders();
        if (ticked.empty()) {
            scanObject_.FRoots.push_back(SelectedFolder());
        } else {
            for (std::string& root : OutermostFolders(ticked))
                scanObject_.FRoots.push_back(std::move(root));
        }
        // A ticked folder inside another is walked as part of it and still counts apart.
        scanObject_.FIsolate = IsolateBox->isChecked();
        scanObject_.FCopyFolders = ticked;
    } else {
        for (int row = 0; row < DriveView->topLevelItemCount(); ++row) {
            if (DriveView->topLevelItem(row)->checkState(0) == Qt::Checked)
                scanObject_.FRoots.push_back(drives_[static_cast<std::size_t>(row)].Root);
        }
    }
    scanObject_.FFilters = filterSource_ ? filterSource_() : ScanFilters{};
    scanObject_.FListing =
        ListingChoice->currentIndex() == kListUnique ? ScanListing::unique : ScanListing::duplicates;
    close();
    // Told as every failure of a command is, once the windows are back.
    if (scanObject_.Scan() == ScanEnd::outOfRoom)
        ShowMessageBox(kOutOfRoomMessage, kApplicationTitle, kMbOk | kMbIconError);
}

void TSearchForm::CloseClick()
{
    close();
}

std::string TSearchForm::SelectedFolder() const
{
    const QModelIndex current = FolderTreeView->currentIndex();
    if (!current.isValid())
        return {};
    return folderModel_->PathBytes(current);
}

std::vector<std::string> TSearchForm::CheckedFolders() const
{
    return folderModel_->TickedFolders();
}

void TSearchForm::SetCheckedFolders(const std::vector<std::string>& paths)
{
    std::vector<std::string> present;
    for (const std::string& path : paths) {
        // The tree names a folder without a final separator; a hand-written file may have one.
        const QString folder = QDir::cleanPath(PathToQString(path));
        if (QFileInfo(folder).isDir())
            present.push_back(QStringToPath(folder));
    }
    folderModel_->SetTickedFolders(present);
    // Ticks deep down are in view, not hidden in a closed branch.
    for (const std::string& path : present) {
        const QModelIndex folder = folderModel_->index(PathToQString(path));
        for (QModelIndex above = folder.parent(); above.isValid(); above = above.parent())
            FolderTreeView->expand(above);
    }
    FolderTreeView->viewport()->update();
}

void TSearchForm::SetFilterSource(FilterSource filters)
{
    filterSource_ = std::move(filters);
}

void TSearchForm::SetSelectedFolder(const std::string& path)
{
    if (path.empty())
        return;
    // A folder that is gone gives way to the deepest one of its path that still exists.
    QString existing = PathToQString(path);
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return;
        existing = parent;
    }
    const QModelIndex folder = folderModel_->index(existing);
    if (!folder.isValid())
        return;
    FolderTreeView->setCurrentIndex(folder);
    FolderTreeView->scrollTo(folder);
}

}  // namespace zwirnel
