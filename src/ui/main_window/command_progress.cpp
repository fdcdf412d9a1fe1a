/*
 * Brackets a long command: the constructor locks the main window's commands and the destructor
 * releases them, so an early return or an exception restores them too. In between, the command
 * calls Next before each file, which counts, repaints and picks up a stop.
 */
#include "ui/main_window/command_progress.h"

#include "common/shell/display_name.h"
#include "ui/dialogs/command_progress_form.h"
#include "ui/main_window/main_form.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace zwirnel {

namespace {

// The scan's pace: often enough to paint smoothly, seldom enough to cost nothing.
constexpr std::uint64_t kPumpMs = 50;
constexpr std::uint64_t kShowAfterMs = 200;

}  // namespace

CommandProgress::CommandProgress(TMainForm& mainForm, TCommandProgressForm& form, platform::Platform& platform,
                                 const QString& caption, const QString& activity, std::size_t total)
    : mainForm_(mainForm),
      form_(form),
      platform_(platform),
      total_(static_cast<std::int64_t>(total)),
      start_(platform.TickCount()),
      nextPump_(start_ + kPumpMs)
{
    form_.Begin(caption, activity);
    mainForm_.EnableCommands(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

CommandProgress::~CommandProgress()
{
    form_.hide();
    QGuiApplication::restoreOverrideCursor();
    mainForm_.EnableCommands(true);
}

bool CommandProgress::Next(const TreeNode& entry)
{
    // Starting from -1, three files report 0, 1 and 2 of 3 done.
    ++done_;
    const std::uint64_t now = platform_.TickCount();
    if (now >= nextPump_) {
        // Counted from now, so one slow file does not bring a burst of overdue pumps.
        nextPump_ = now + kPumpMs;
        if (!form_.isVisible() && now - start_ >= kShowAfterMs)
            form_.show();
        if (form_.isVisible())
            form_.ShowProgress(done_, total_, DisplayName(entry.data.Dir + entry.data.Name),
                               static_cast<std::int32_t>((now - start_) / 1000));
        QCoreApplication::processEvents();
        // Clicks are delivered by processEvents, so the form is asked afterwards; once set,
        // stopped_ stays set.
        stopped_ = stopped_ || form_.StopRequested();
    }
    return !stopped_;
}

}  // namespace zwirnel
