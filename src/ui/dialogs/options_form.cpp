#include "ui/dialogs/options_form.h"

#include "output/html_report.h"
#include "output/report_header.h"
#include "ui/dialogs/dialog_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace zwirnel {

namespace {

constexpr int kTitleLimit = 255;
constexpr int kSummaryItemHeight = 20;

QCheckBox* MakeCheckBox(QWidget* parent, const char* text, const QRect& place, bool checked)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setGeometry(place);
    box->setChecked(checked);
    return box;
}

}  // namespace

// QDialog centres the window over its owner at the first showing; later showings keep the
// place the user gave it.
TOptionsForm::TOptionsForm(QWidget* parent) : TTntSubForm(parent)
{
    setWindowTitle(QStringLiteral("Optionen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PageControl = new QTabWidget(this);
    PageControl->addTab(MakeViewSheet(), QStringLiteral("Ansicht"));
    PageControl->addTab(MakeExportSheet(), QStringLiteral("Export"));
    FilterPage = new FilterSheet;
    PageControl->addTab(FilterPage, QStringLiteral("Filter"));

    closeButton_ = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &TOptionsForm::CloseClick);

    // Never shown: it only keeps the report's header lines where the report writer reads them.
    HTMLHeader = new QComboBox(this);
    HTMLHeader->hide();
    for (std::string_view line : kReportHeaderLines)
        HTMLHeader->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));

    ColorDialog = new QColorDialog(this);
    // Qt's own dialog always shows the custom colours; a desktop's native one may not.
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);

    SetSummaryMarks(true);
    FitToText();
}

QWidget* TOptionsForm::MakeViewSheet()
{
    auto* sheet = new QWidget;
    colorGroup_ = new QGroupBox(QStringLiteral("Farben:"), sheet);

    auto addSwatch = [this](QColor color, int top, const char* text) {
        auto* swatch = new ColorSwatch(color, colorGroup_);
        swatch->setGeometry(16, top, 30, 20);
        connect(swatch, &ColorSwatch::pressed, this, [this, swatch] { SetListViewColor(swatch); });
        colorLabels_.push_back(MakeLabel(colorGroup_, text, 60, top + 4));
        return swatch;
    };
    SProtected = addSwatch(kDefaultProtectedColor, 24, "Dateien, bei denen der Zugriff verweigert wurde");
    SDuplicate = addSwatch(kDefaultDuplicateColor, 56, "Dateien, die mehrfach vorhanden sind");
    SGroup = addSwatch(kDefaultGroupColor, 88, "Gruppen, in denen Duplikate aufgelistet werden");
    SProtectedFolder = addSwatch(kDefaultProtectedFolderColor, 120, "Dateien in geschützten Ordnern");

    Settings = MakeCheckBox(sheet, "Einstellungen dauerhaft speichern", {16, 187, 353, 20}, false);
    UseTrash = MakeCheckBox(sheet, "Dateien in den Papierkorb verschieben", {16, 212, 353, 20}, false);
    SameFolders = MakeCheckBox(sheet, "Gleiche Ordner zusammenfassen", {16, 237, 353, 20}, true);
    connect(SameFolders, &QCheckBox::toggled, this, &TOptionsForm::SameFoldersChanged);
    return sheet;
}

QWidget* TOptionsForm::MakeExportSheet()
{
    auto* sheet = new QWidget;
    MakeLabel(sheet, "Titel:", 16, 28);
    ExportTitle = new QLineEdit(QStringLiteral("Suchergebnisse"), sheet);
    ExportTitle->setGeometry(56, 24, 313, 21);
    ExportTitle->setMaxLength(kTitleLimit);
    // A longer title from the settings is kept whole, but typing never goes past the limit
    // or the length the title already has.
    connect(ExportTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        ExportTitle->setMaxLength(std::max(kTitleLimit, static_cast<int>(text.size())));
    });

    MakeLabel(sheet, "Zusammenfassung:", 16, 68);
    ExportSummary = new QListWidget(sheet);
    ExportSummary->setGeometry(16, 96, 353, 93);
    // Two columns filled top to bottom, as a check list box with two columns shows them.
    ExportSummary->setFlow(QListView::TopToBottom);
    ExportSummary->setWrapping(true);
    ExportSummary->setResizeMode(QListView::Adjust);
    ExportSummary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int columnWidth = (ExportSummary->width() - 2 * ExportSummary->frameWidth()) / 2;
    ExportSummary->setGridSize(QSize(columnWidth, kSummaryItemHeight));
    for (const char* caption : kSummaryCaptions) {
        auto* item = new QListWidgetItem(QString::fromUtf8(caption), ExportSummary);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setSizeHint(ExportSummary->gridSize());
    }

    PMarkAll = new QAction(QStringLiteral("Alle auswählen"), ExportSummary);
    PMarkNon = new QAction(QStringLiteral("Alle abwählen"), ExportSummary);
    connect(PMarkAll, &QAction::triggered, this, &TOptionsForm::PMarkAllClick);
    connect(PMarkNon, &QAction::triggered, this, &TOptionsForm::PMarkNonClick);
    ExportSummary->addAction(PMarkAll);
    ExportSummary->addAction(PMarkNon);
    ExportSummary->setContextMenuPolicy(Qt::ActionsContextMenu);

    ExportProtected = MakeCheckBox(sheet, "Dateien auflisten, bei denen der Zugriff verweigert wurde",
                                   {16, 208, 353, 20}, true);
    ExportW3C = MakeCheckBox(sheet, "W3C-Logo anzeigen", {16, 232, 353, 20}, true);
    return sheet;
}

// The texts are wider in the desktop's fonts than in the design's 8-point one: where one does
// not fit, the window grows wider by what is missing and the wide controls grow with it.
void TOptionsForm::FitToText()
{
    constexpr int kGroupWidth = 355;
    constexpr int kBoxWidth = 353;
    constexpr int kGroupPadding = 8;
    int missing = 0;
    for (QLabel* label : colorLabels_) {
        label->adjustSize();
        missing = std::max(missing, label->x() + label->width() + kGroupPadding - kGroupWidth);
    }
    for (QCheckBox* box : {Settings, UseTrash, SameFolders, ExportProtected, ExportW3C})
        missing = std::max(missing, box->sizeHint().width() - kBoxWidth);

    // Taller than the design by the room the page "Filter" needs for its two lists.
    constexpr int kListsRoom = 80;
    setFixedSize(412 + missing, 350 + kListsRoom);
    PageControl->setGeometry(8, 8, 395 + missing, 300 + kListsRoom);
    colorGroup_->setGeometry(16, 16, kGroupWidth + missing, 156);
    for (QCheckBox* box : {Settings, UseTrash, SameFolders, ExportProtected, ExportW3C})
        box->resize(kBoxWidth + missing, box->height());
    ExportTitle->resize(313 + missing, ExportTitle->height());
    closeButton_->setGeometry(318 + missing, 315 + kListsRoom, 85, 25);
}

void TOptionsForm::changeEvent(QEvent* event)
{
    TTntSubForm::changeEvent(event);
    if (event->type() == QEvent::FontChange && closeButton_ != nullptr)
        FitToText();
}

void TOptionsForm::SetSummaryMarks(bool checked)
{
    for (int row = 0; row < ExportSummary->count(); ++row)
        ExportSummary->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TOptionsForm::PMarkAllClick()
{
    SetSummaryMarks(true);
    FitToText();
}

void TOptionsForm::PMarkNonClick()
{
    SetSummaryMarks(false);
}

void TOptionsForm::SetListViewColor(ColorSwatch* shape)
{
    ColorDialog->setCurrentColor(lastChosenColor_);
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    lastChosenColor_ = ColorDialog->selectedColor();
    shape->setColor(lastChosenColor_);
    emit ListViewColorChanged();
}

void TOptionsForm::CloseClick()
{
    close();
}

}  // namespace zwirnel
