/*
 * Drives the program's windows inside the test process, on a clock that advances by being read.
 * The suite prepares the application object, each test's constructor shows the main window, and
 * scans start by clicks in the search dialog. A step must be armed with DuringScan before
 * ScanThroughDialog; a zero timer then runs it whenever the scan processes events, and the timer
 * is dropped when the scan is over.
 */
#include "program_harness.h"

#include "ui/app/application_setup.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace zwirnel::test {

std::uint64_t FastClockPlatform::TickCount()
{
    // fetch_add returns the value before the addition, so 60 is added again: the first reading
    // gives 1060.
    return now_.fetch_add(60) + 60;
}

void FastClockPlatform::Sleep(std::uint32_t milliseconds)
{
    now_ += milliseconds;
}

// The test process keeps its priority.
void FastClockPlatform::LowerProcessPriority() {}

void ProgramTest::SetUpTestSuite()
{
    PrepareApplication(*qApp);
}

ProgramTest::ProgramTest()
{
    windows.MainForm->show();
    QCoreApplication::processEvents();
    // Most trees of the tests copy whole folders; their tests are about the sets of files in
    // them. The tests of folder sets turn the option on.
    windows.OptionsForm->SameFolders->setChecked(false);
}

void ProgramTest::ScanThroughDialog(const std::string& folder)
{
    windows.MainForm->MScan->trigger();
    ASSERT_TRUE(windows.SearchForm->isVisible());
    windows.SearchForm->PageControl->setCurrentIndex(1);
    windows.SearchForm->SetSelectedFolder(folder);
    // The click returns only when the scan has ended, so the step's timer can go right after it.
    QTest::mouseClick(windows.SearchForm->ButtonOK, Qt::LeftButton);
    duringScan_.reset();
}

void ProgramTest::DuringScan(std::function<bool()> step)
{
    duringScan_ = std::make_unique<QTimer>();
    QObject::connect(duringScan_.get(), &QTimer::timeout, duringScan_.get(), [this, step = std::move(step)] {
        if (step())
            duringScan_->stop();
    });
    duringScan_->start(0);
}

QModelIndex ProgramTest::Row(int row, const QModelIndex& parent) const
{
    const ResultModel& model = *windows.MainForm->ListModel;
    return parent.isValid() ? model.EntryIndex(parent, row) : model.SetIndex(row);
}

QString ProgramTest::Text(const QModelIndex& index, int column) const
{
    return index.siblingAtColumn(column).data().toString();
}

void ProgramTest::ClickHeader(int column)
{
    QHeaderView* header = windows.MainForm->ListView->header();
    // Eight pixels in from the section's left edge, to keep off the border where a drag resizes
    // columns.
    const QPoint point(header->sectionViewportPosition(column) + 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

}  // namespace zwirnel::test
