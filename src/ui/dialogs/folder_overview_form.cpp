/*
 * Fills two tables, folders and folder pairs, with an overview computed on a pool thread. Compute
 * hands the snapshot to the worker; the finished result comes back through the event loop to Show,
 * which gives both models the same shared object. Each computation has its own number and stop
 * token, and DropComputation outdates both, so a late result is ignored. A double-click runs
 * ChooseRow, which remembers the folder that the tick button hands on later. The tables and the
 * chosen folder are touched on the window's thread alone.
 */
#include "ui/dialogs/folder_overview_form.h"

#include "ui/dialogs/folder_overview_model.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <memory>
#include <utility>

namespace zwirnel {

namespace {

QTableView* MakeTable(QWidget* parent, const char* name, FolderOverviewModel* model)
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
    // The columns fit the rows in sight: measuring a thousand rows' texts would take the
    // user's thread longer than the rows take to show.
    table->horizontalHeader()->setResizeContentsPrecision(0);
    return table;
}

}  // namespace

TFolderOverviewForm::TFolderOverviewForm(QWidget* parent) : TTntSubForm(parent)
{
    setObjectName("FolderOverviewForm");
    setWindowTitle(QString::fromUtf8("Ordnerübersicht"));
    resize(760, 560);
    // One computation at a time: a newer one waits only for the older to notice its stop.
    computer_.setMaxThreadCount(1);

    folders_ = new FolderOverviewModel(FolderOverviewModel::Table::Folders, this);
    pairs_ = new FolderOverviewModel(FolderOverviewModel::Table::Pairs, this);

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);
    ComputingNotice = new QLabel(QString::fromUtf8("Berechne die Übersicht..."), pages_);
    ComputingNotice->setObjectName("ComputingNotice");
    ComputingNotice->setAlignment(Qt::AlignCenter);
    pages_->addWidget(ComputingNotice);
    tablesPage_ = new QWidget(pages_);
    auto* tables = new QVBoxLayout(tablesPage_);
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(new QLabel(QStringLiteral("Ordner mit Dateien, die anderswo eine Kopie haben:"), tablesPage_));
    FolderTable = MakeTable(tablesPage_, "FolderTable", folders_);
    tables->addWidget(FolderTable, 3);
    tables->addWidget(new QLabel(QStringLiteral("Ordnerpaare mit gemeinsamen Dateien:"), tablesPage_));
    PairTable = MakeTable(tablesPage_, "PairTable", pairs_);
    tables->addWidget(PairTable, 2);
    pages_->addWidget(tablesPage_);
    // Before the first Compute there is nothing to wait for, so the empty tables are shown and not
    // the notice, which as the first page added would otherwise be in front.
    pages_->setCurrentWidget(tablesPage_);

    auto* buttons = new QHBoxLayout;
    TickButton = new QPushButton(QStringLiteral("Alle in diesem Ordner"), this);
    TickButton->setObjectName("TickButton");
    CloseButton = new QPushButton(QString::fromUtf8("Schließen"), this);
    CloseButton->setObjectName("CloseButton");
    buttons->addWidget(TickButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    // Each connection captures its own table, as ChooseRow tells the pairs from the folders by the
    // table's address.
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

TFolderOverviewForm::~TFolderOverviewForm()
{
    // The order matters: first the running task is asked to stop, then a waiting one is taken out
    // of the queue, then the running one is waited for. Without the wait the worker could post to
    // a form that is already gone.
    DropComputation();
    computer_.clear();
    computer_.waitForDone();
}

void TFolderOverviewForm::Compute(FolderSnapshot snapshot)
{
    DropComputation();
    // Read after DropComputation has counted up: the first call gets 1, a second one 2, and a
    // result that arrives with 1 is then dropped.
    const quint64 computation = computation_;
    computing_ = true;
    // Show brings the tables' page to the front, so the notice has to be set after it.
    Show(nullptr);
    pages_->setCurrentWidget(ComputingNotice);
    auto computed = std::make_shared<ComputedOverview>();
    computed->snapshot = std::move(snapshot);
    // A computation still waiting to start is not begun.
    computer_.clear();
    // The worker reads only its snapshot; the result goes back to this thread with it, as its
    // folder texts are the snapshot's.
    computer_.start([this, computation, computed, overviewOf = Overview, stop = stop_.get_token()] {
        computed->overview = overviewOf(computed->snapshot, stop);
        if (stop.stop_requested())
            return;
        // Called from the pool's thread, this queues the function for the form's thread. The
        // number is checked there again, because a newer Compute or a close can come after the
        // worker's last look at its token.
        QMetaObject::invokeMethod(this, [this, computation, done = std::shared_ptr<const ComputedOverview>(computed)] {
            if (computation != computation_)
                return;
            computing_ = false;
            Show(done);
        });
    });
}

bool TFolderOverviewForm::Computing() const
{
    return computing_;
}

void TFolderOverviewForm::DropComputation()
{
    stop_.request_stop();
    // A stop request cannot be taken back, so the next computation needs a new source. The old
    // token keeps its own stop state and still sees the request.
    stop_ = {};
    ++computation_;
    computing_ = false;
}

void TFolderOverviewForm::closeEvent(QCloseEvent* event)
{
    DropComputation();
    TTntSubForm::closeEvent(event);
}

void TFolderOverviewForm::Show(std::shared_ptr<const ComputedOverview> computed)
{
    pages_->setCurrentWidget(tablesPage_);
    folders_->Show(computed);
    pairs_->Show(std::move(computed));
    // Column 2 holds the bytes in both tables. The models have just gone back to the computed
    // order, so the sort must follow their Show.
    FolderTable->sortByColumn(2, Qt::DescendingOrder);
    PairTable->sortByColumn(2, Qt::DescendingOrder);
    FolderTable->resizeColumnsToContents();
    PairTable->resizeColumnsToContents();
    chosenFolder_.clear();
    TickButton->setEnabled(false);
}

void TFolderOverviewForm::ChooseRow(const QTableView& table, int row)
{
    // The cast holds because MakeTable gave both tables a FolderOverviewModel. FolderAt points
    // into the snapshot, which the next Show may release, so the texts are copied.
    const auto& model = static_cast<const FolderOverviewModel&>(*table.model());
    const std::string* folder = model.FolderAt(row, 0);
    chosenFolder_ = folder ? *folder : std::string();
    // The other folder of a pair; a folder's row names the folder it shares most with, but its
    // sets are all those with a copy anywhere else.
    const std::string* other = &table == PairTable ? model.FolderAt(row, 1) : nullptr;
    const std::string second = other ? *other : std::string();
    TickButton->setEnabled(!chosenFolder_.empty());
    if (RowChosen)
        RowChosen(chosenFolder_, second);
}

}  // namespace zwirnel
