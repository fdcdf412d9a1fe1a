#include "ui/dialogs/folder_overview_form.h"

#include "common/path_text.h"
#include "common/text_forms.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace zwirnel {

namespace {

// What a table sorts by: the number itself, not its text.
constexpr int kSortRole = Qt::UserRole;
// The folder's bytes, for a row chosen.
constexpr int kFolderRole = Qt::UserRole + 1;

QStandardItem* FolderItem(const std::string& folder)
{
    auto* item = new QStandardItem(PathToQString(folder));
    item->setData(item->text(), kSortRole);
    item->setData(QByteArray::fromStdString(folder), kFolderRole);
    return item;
}

QStandardItem* NumberItem(const std::string& text, std::int64_t value)
{
    auto* item = new QStandardItem(QString::fromUtf8(text));
    item->setData(static_cast<qlonglong>(value), kSortRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableView* MakeTable(QWidget* parent, const char* name, QStandardItemModel* model)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

}  // namespace

TFolderOverviewForm::TFolderOverviewForm(QWidget* parent) : TTntSubForm(parent)
{
    setObjectName("FolderOverviewForm");
    setWindowTitle(QString::fromUtf8("Ordnerübersicht"));
    resize(760, 560);

    folders_ = new QStandardItemModel(0, 4, this);
    folders_->setHorizontalHeaderLabels({QStringLiteral("Ordner"), QStringLiteral("Dateien"),
                                         QString::fromUtf8("Größe"), QStringLiteral("Teilt am meisten mit")});
    folders_->setSortRole(kSortRole);
    pairs_ = new QStandardItemModel(0, 3, this);
    pairs_->setHorizontalHeaderLabels(
        {QStringLiteral("Ordner"), QStringLiteral("Ordner"), QString::fromUtf8("Gemeinsame Größe")});
    pairs_->setSortRole(kSortRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Ordner mit Dateien, die anderswo eine Kopie haben:"), this));
    FolderTable = MakeTable(this, "FolderTable", folders_);
    layout->addWidget(FolderTable, 3);
    layout->addWidget(new QLabel(QStringLiteral("Ordnerpaare mit gemeinsamen Dateien:"), this));
    PairTable = MakeTable(this, "PairTable", pairs_);
    layout->addWidget(PairTable, 2);
    auto* buttons = new QHBoxLayout;
    TickButton = new QPushButton(QStringLiteral("Alle in diesem Ordner"), this);
    TickButton->setObjectName("TickButton");
    CloseButton = new QPushButton(QString::fromUtf8("Schließen"), this);
    CloseButton->setObjectName("CloseButton");
    buttons->addWidget(TickButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    for (QTableView* table : {FolderTable, PairTable})
        connect(table, &QTableView::doubleClicked, this,
                [this, table](const QModelIndex& index) { ChooseRow(*table, index.row()); });
    connect(TickButton, &QPushButton::clicked, this, [this] {
        if (TickFolder && !chosenFolder_.empty())
            TickFolder(chosenFolder_);
    });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    TickButton->setEnabled(false);
}

void TFolderOverviewForm::Fill(const FolderOverview& overview)
{
    folders_->removeRows(0, folders_->rowCount());
    pairs_->removeRows(0, pairs_->rowCount());
    for (const FolderShareRow& row : overview.folders)
        folders_->appendRow({FolderItem(*row.folder), NumberItem(FormatCount(row.files), row.files),
                             NumberItem(FormatSize(row.bytes), row.bytes),
                             FolderItem(row.partner ? *row.partner : std::string())});
    for (const FolderPairRow& row : overview.pairs)
        pairs_->appendRow({FolderItem(*row.first), FolderItem(*row.second), NumberItem(FormatSize(row.bytes), row.bytes)});
    FolderTable->sortByColumn(2, Qt::DescendingOrder);
    PairTable->sortByColumn(2, Qt::DescendingOrder);
    FolderTable->resizeColumnsToContents();
    PairTable->resizeColumnsToContents();
    chosenFolder_.clear();
    TickButton->setEnabled(false);
}

void TFolderOverviewForm::ChooseRow(const QTableView& table, int row)
{
    const QAbstractItemModel& model = *table.model();
    chosenFolder_ = model.index(row, 0).data(kFolderRole).toByteArray().toStdString();
    // The other folder of a pair; a folder's row names the folder it shares most with, but its
    // sets are all those with a copy anywhere else.
    const std::string second =
        &table == PairTable ? model.index(row, 1).data(kFolderRole).toByteArray().toStdString() : std::string();
    TickButton->setEnabled(!chosenFolder_.empty());
    if (RowChosen)
        RowChosen(chosenFolder_, second);
}

}  // namespace zwirnel
