/*
 * Builds the filter page and converts between its controls and ScanFilters. Each edit of the
 * pattern field is checked at once, which sets the message and the "Hinzufügen" button; accepted
 * patterns are kept only as the texts of ExcludeList, from which Patterns and Filters read them
 * back. The protected folders work differently: the page only shows them and reports a wish to
 * remove one through ProtectedFolderRemoved, and the list changes when SetProtectedFolders is
 * called.
 */
#include "ui/dialogs/filter_sheet.h"

#include "common/shell/display_name.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace zwirnel {

namespace {

// `list` in a row of `page` with an "Entfernen" button beside it, off until something is chosen.
QPushButton* AddListWithRemoveButton(QVBoxLayout& page, QListWidget& list)
{
    // The button takes the list's parent as its own, so the list must already have one.
    auto* row = new QHBoxLayout;
    row->addWidget(&list);
    auto* remove = new QPushButton(QStringLiteral("Entfernen"), list.parentWidget());
    // Otherwise Enter in a surrounding dialog could press this button.
    remove->setAutoDefault(false);
    remove->setEnabled(false);
    auto* column = new QVBoxLayout;
    column->addWidget(remove);
    column->addStretch();
    row->addLayout(column);
    // Both lists are added with stretch 1 and so share the spare height equally.
    page.addLayout(row, 1);
    return remove;
}

}  // namespace

FilterSheet::FilterSheet(QWidget* parent) : QWidget(parent)
{
    // Laid out rather than placed: the texts differ in width from font to font.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Dateien kleiner als"), this));
    MinSizeValue = new QSpinBox(this);
    MinSizeValue->setRange(0, INT_MAX);
    MinSizeValue->setMinimumWidth(100);
    sizeRow->addWidget(MinSizeValue);
    MinSizeUnit = new QComboBox(this);
    // The order matters: Filters computes the factor from the index, 1024 for each step.
    MinSizeUnit->addItems({QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB")});
    sizeRow->addWidget(MinSizeUnit);
    sizeRow->addWidget(new QLabel(QStringLiteral("ignorieren"), this));
    sizeRow->addStretch();
    page->addLayout(sizeRow);
    page->addSpacing(8);

    auto* excludeLabel = new QLabel(
        QStringLiteral(
            "Ordner und Dateien mit diesen Namen auslassen (Shell-Muster, etwa .git, node_modules, *.tmp):"),
        this);
    excludeLabel->setWordWrap(true);
    page->addWidget(excludeLabel);

    auto* addRow = new QHBoxLayout;
    PatternEdit = new QLineEdit(this);
    addRow->addWidget(PatternEdit);
    AddButton = new QPushButton(QStringLiteral("Hinzufügen"), this);
    AddButton->setAutoDefault(false);
    AddButton->setEnabled(false);
    addRow->addWidget(AddButton);
    page->addLayout(addRow);

    PatternMessage = new QLabel(this);
    PatternMessage->setWordWrap(true);
    QPalette warning = PatternMessage->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    PatternMessage->setPalette(warning);
    // Takes no room in the layout until PatternEdited has a complaint to show.
    PatternMessage->hide();
    page->addWidget(PatternMessage);

    ExcludeList = new QListWidget(this);
    // Several patterns can be removed in one go; the protected list keeps Qt's single selection.
    ExcludeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RemoveButton = AddListWithRemoveButton(*page, *ExcludeList);
    page->addSpacing(8);

    page->addWidget(new QLabel(QStringLiteral("Geschützte Ordner:"), this));
    ProtectedList = new QListWidget(this);
    RemoveProtectedButton = AddListWithRemoveButton(*page, *ProtectedList);

    connect(PatternEdit, &QLineEdit::textChanged, this, &FilterSheet::PatternEdited);
    connect(PatternEdit, &QLineEdit::returnPressed, this, &FilterSheet::AddPatternClick);
    connect(AddButton, &QPushButton::clicked, this, &FilterSheet::AddPatternClick);
    connect(RemoveButton, &QPushButton::clicked, this, &FilterSheet::RemovePatternClick);
    connect(ExcludeList, &QListWidget::itemSelectionChanged, this,
            [this] { RemoveButton->setEnabled(!ExcludeList->selectedItems().isEmpty()); });
    connect(RemoveProtectedButton, &QPushButton::clicked, this, &FilterSheet::RemoveProtectedClick);
    connect(ProtectedList, &QListWidget::itemSelectionChanged, this,
            [this] { RemoveProtectedButton->setEnabled(!ProtectedList->selectedItems().isEmpty()); });
}

void FilterSheet::RemoveProtectedClick()
{
    const QList<QListWidgetItem*> selected = ProtectedList->selectedItems();
    // Without a receiver for the request the click does nothing.
    if (selected.isEmpty() || !ProtectedFolderRemoved)
        return;
    // Copied out of the item before the call, since the receiver may refill the list through
    // SetProtectedFolders, which deletes the items.
    const QByteArray folder = selected.front()->data(Qt::UserRole).toByteArray();
    ProtectedFolderRemoved(folder.toStdString());
}

void FilterSheet::SetProtectedFolders(const std::vector<std::string>& folders)
{
    ProtectedList->clear();
    for (const std::string& folder : folders) {
        auto* item = new QListWidgetItem(DisplayName(folder), ProtectedList);
        // The shown name is for reading only; the exact path bytes travel with the item, so that
        // RemoveProtectedClick reports the same folder it was given.
        item->setData(Qt::UserRole, QByteArray::fromStdString(folder));
    }
}

void FilterSheet::PatternEdited()
{
    const QString text = PatternEdit->text();
    // An empty field is no error and shows no message, yet the button stays off because the text
    // is tested again below.
    const Outcome<> checked = text.isEmpty() ? Outcome<>() : CheckPattern(text.toStdString());
    PatternMessage->setText(checked ? QString() : QString::fromStdString(checked.Why()));
    PatternMessage->setVisible(!checked);
    AddButton->setEnabled(!text.isEmpty() && checked);
}

void FilterSheet::AddPatternClick()
{
    const QString text = PatternEdit->text();
    // Enter in the field arrives here even while the button is off, so the conditions are checked
    // once more; a refused text stays for correction.
    if (text.isEmpty() || !CheckPattern(text.toStdString()))
        return;
    // A pattern twice would say the same twice in the summary.
    if (ExcludeList->findItems(text, Qt::MatchExactly).isEmpty())
        ExcludeList->addItem(text);
    // Also after a duplicate. Clearing fires textChanged, through which PatternEdited turns the
    // button off again.
    PatternEdit->clear();
}

void FilterSheet::RemovePatternClick()
{
    // Deleting an item also takes it out of its list widget; selectedItems returns a separate
    // list, so the loop is not disturbed.
    qDeleteAll(ExcludeList->selectedItems());
}

std::vector<std::string> FilterSheet::Patterns() const
{
    std::vector<std::string> patterns;
    for (int row = 0; row < ExcludeList->count(); ++row)
        patterns.push_back(ExcludeList->item(row)->text().toStdString());
    return patterns;
}

void FilterSheet::SetPatterns(const std::vector<std::string>& patterns)
{
    // Replaces what is there; the given patterns are neither checked nor compared with each other,
    // unlike those typed in.
    ExcludeList->clear();
    for (const std::string& pattern : patterns)
        ExcludeList->addItem(QString::fromStdString(pattern));
}

ScanFilters FilterSheet::Filters() const
{
    // Bytes, KB and MB shift by 0, 10 and 20 bits: 5 MB becomes 5 << 20 = 5242880. The value is
    // widened to 64 bits first, because even 2048 MB would overflow an int.
    const int shift = 10 * MinSizeUnit->currentIndex();
    return {.minSize = std::int64_t{MinSizeValue->value()} << shift, .excludePatterns = Patterns()};
}

}  // namespace zwirnel
