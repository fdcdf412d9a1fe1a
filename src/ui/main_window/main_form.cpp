#include "ui/main_window/main_form.h"

#include "common/application_title.h"
#include "common/shell/message_box.h"
#include "common/shell/shell_actions.h"
#include "output/settings/settings_store.h"
#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/folder_overview_form.h"
#include "ui/dialogs/command_progress_form.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"
#include "ui/settings_mapping/window_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace zwirnel {

namespace {

// The totals' panels: the duplicates and their size.
constexpr std::array<int, 2> kStatusPanelWidths{130, 100};

// Takes over the family and size of `source`, keeping everything else of the target's font.
void CopyFont(const QFont& source, QWidget* target)
{
    QFont font = target->font();
    if (source.pointSizeF() > 0)
        font.setPointSizeF(source.pointSizeF());
    else
        font.setPixelSize(source.pixelSize());
    font.setFamilies(source.families());
    target->setFont(font);
}

}  // namespace

TMainForm::TMainForm(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent), ScanObject(platform, Host), platform_(platform)
{
    setObjectName("MainForm");
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    resize(829, 522);
    setMinimumSize(500, 400);
    ScanObject.SetTree(&Tree);
    // Everything the program does, the scan included, yields to every other program.
    platform.LowerProcessPriority();
    LoadToolbarBitmap(&ToolbarImageList, "Toolbar");
    LoadToolbarBitmap(&ToolbarImageList1, "Toolbar1");
    LoadToolbarBitmap(&HeaderImageList, "Arrows");
    CreateListView();
    CreateMenuBar();
    CreateToolbar();
    CreatePopupMenu();
    CreatePreviewPane();
    CreateStatusBar();
    CommandForm = new TCommandProgressForm(this);
    SetApplicationIdleProc();
    Center();
}

// The list would still look at the tree while the window base hides it, after the tree
// (a member) is gone; it lets go of it first.
TMainForm::~TMainForm()
{
    ListView->setModel(nullptr);
}

void TMainForm::SetStartWindows(TStatusForm* statusForm, TOptionsForm* optionsForm, TSearchForm* searchForm)
{
    statusForm_ = statusForm;
    optionsForm_ = optionsForm;
    searchForm_ = searchForm;
    Host.SetStatusForm(statusForm);
    optionsForm->installEventFilter(this);
    connect(optionsForm, &TOptionsForm::ListViewColorChanged, ListView->viewport(),
            qOverload<>(&QWidget::update));
    connect(optionsForm, &TOptionsForm::SameFoldersChanged, this, &TMainForm::SameFoldersToggled);
    ListModel->SetFoldersCombined(optionsForm->SameFolders->isChecked());
    optionsForm->FilterPage->ProtectedFolderRemoved = [this](const std::string& folder) {
        ProtectedDirs.Remove(folder);
        ProtectionChanged();
    };
}

void TMainForm::Center()
{
    CenterOnPrimaryScreen(*this);
}

int TMainForm::GetWindowState() const
{
    if (ApplicationMinimized())
        return 2;
    return isMaximized() ? 1 : 0;
}

void TMainForm::SetWindowState(int code)
{
    switch (code) {
    case 0:
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case 1:
        // Posted, so that it takes effect once the window has been shown.
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
        break;
    case 2:
        QTimer::singleShot(0, this, [] { MinimizeApplication(); });
        break;
    default:
        break;
    }
}

void TMainForm::SetBusy(bool busy)
{
    // Disabling the window itself would disable the progress window too, a child of it.
    if (busy)
        hide();
    else if (!closing_)
        showNormal();
    EnableCommands(!busy);
}

void TMainForm::EnableCommands(bool enabled)
{
    for (QWidget* part : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(Standard),
                          static_cast<QWidget*>(ListView), static_cast<QWidget*>(statusBar())})
        part->setEnabled(enabled);
}

void TMainForm::SetApplicationTitle(const QString& title)
{
    setWindowTitle(title);
}

void TMainForm::DetachResult()
{
    // What the last command did refers to the list that is being replaced.
    ShowCommandOutcome({});
    // Its rows name the folders of the result that is being replaced.
    if (folderForm_)
        folderForm_->close();
    ListModel->DetachTree();
}

void TMainForm::AttachResult()
{
    if (!ListModel->Detached())
        return;
    ListModel->AttachTree();
    // A new result comes in the engine's order; the chosen order holds for it too.
    if (MWasteOrder->isChecked())
        WasteOrderToggled(true);
}

void TMainForm::CreateStatusBar()
{
    const std::array<int, 2> widths = kStatusPanelWidths;
    for (std::size_t panel = 0; panel < statusPanels_.size(); ++panel) {
        QLabel* label = new QLabel(statusBar());
        label->setObjectName(QString("StatusPanel%1").arg(panel));
        statusPanels_.at(panel) = label;
        if (panel < widths.size()) {
            label->setAlignment(Qt::AlignCenter);
            label->setFixedWidth(widths.at(panel));
            statusBar()->addWidget(label);
        } else {
            // The totals keep their places beside what a command did, which takes the rest.
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            statusBar()->addWidget(label, 1);
        }
    }
    statusBar()->setObjectName("StatusBar");
}

void TMainForm::StatusbarClear()
{
    for (QLabel* label : statusPanels_)
        label->clear();
}

void TMainForm::StatusbarFill()
{
    ShowStatusbarTotals(ScanSummary::Of(ScanObject));
}

void TMainForm::ShowStatusbarTotals(const ScanSummary& summary)
{
    const auto texts = summary.StatusbarTexts();
    for (std::size_t panel = 0; panel < texts.size(); ++panel) {
        QLabel* label = statusPanels_.at(panel);
        label->setText(QString::fromUtf8(texts[panel]));
        // A longer text ("Dateien ohne Kopie: 1.234 (5,6 GB)") widens its panel to fit.
        const QFontMetrics metrics = label->fontMetrics();
        const int needed = metrics.horizontalAdvance(label->text()) + 2 * metrics.averageCharWidth();
        label->setFixedWidth(std::max(kStatusPanelWidths.at(panel), needed));
    }
}

void TMainForm::ShowCommandOutcome(const QString& line)
{
    statusPanels_.back()->setText(line);
}

QString TMainForm::StatusbarText(int panel) const
{
    return statusPanels_.at(static_cast<std::size_t>(panel))->text();
}

void TMainForm::ScanClick()
{
    searchForm_->show();
    searchForm_->raise();
    searchForm_->activateWindow();
}

void TMainForm::ExitClick()
{
    close();
}

void TMainForm::HomepageClick()
{
    ShellOpen(kHomepageAddress, "");
}

void TMainForm::ShowOptions()
{
    optionsForm_->show();
    optionsForm_->raise();
    optionsForm_->activateWindow();
}

void TMainForm::CopyOptionsFont()
{
    if (!optionsForm_)
        return;
    const QFont source = optionsForm_->font();
    CopyFont(source, this);
    CopyFont(source, ListView);
    CopyFont(source, ListView->header());
    EqualizeToolbarButtons();
}

void TMainForm::showEvent(QShowEvent* event)
{
    CopyOptionsFont();
    QMainWindow::showEvent(event);
    // Before the window appears, so that it appears where it was. A wrong stored value is
    // told in an error box; the window is shown all the same.
    if (!settingsLoaded_ && optionsForm_) {
        settingsLoaded_ = true;
        const Outcome<> loaded = LoadSettings(SettingsTargets());
        // Shown also when a stored value is wrong: what was read before it holds.
        ShowProtectedFolders();
        if (!loaded)
            ShowMessageBox(QString::fromStdString(loaded.Why()), kApplicationTitle, kMbOk | kMbIconError);
    }
}

SettingsWindows TMainForm::SettingsTargets()
{
    return {this,
            ListView->header(),
            [this] { return GetWindowState(); },
            [this](int code) { SetWindowState(code); },
            statusForm_,
            optionsForm_,
            searchForm_,
            &ProtectedDirs,
            MWasteOrder,
            MPreview,
            [this] { return PreviewWidth(); },
            [this](int width) { SetPreviewWidth(width); }};
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: while the options window is being destroyed it is no longer one.
    if (event->type() == QEvent::FontChange && watched == optionsForm_)
        CopyOptionsFont();
    if (event->type() == QEvent::KeyPress && watched == FilterEdit &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // An empty field changes no text: the sets chosen in the folder overview go all the same.
        if (FilterEdit->text().isEmpty())
            FilterChanged({});
        FilterEdit->clear();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == ListView) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The context menu by keyboard, at the focused row; taken here, so that no second
        // menu opens from the key.
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            const QRect row = ListView->visualRect(ListView->currentIndex());
            const int width = ListView->viewport()->width();
            ShowListContextMenu(row.isValid() ? QPoint(std::clamp(row.left(), 0, width / 2), row.bottom())
                                              : QPoint());
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1)
            ListViewKeyPress(text.front());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A running scan is told to stop; the window always closes, and with it the program.
    if (statusForm_)
        statusForm_->StopClick();
    CommandForm->StopClick();
    closing_ = true;
    if (optionsForm_ && optionsForm_->Settings->isChecked()) {
        StoreSettings(SettingsTargets());
    } else {
        DeleteSettingsButSafety();
        if (optionsForm_)
            StoreSafetySettings(*optionsForm_);
    }
    event->accept();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace zwirnel
