// Times "Löschen" on a large result: SETS sets of COPIES identical files are written to a
// scratch folder, scanned through the search dialog, every entry but the first of each set
// is ticked, and the mass deletion runs with its question answered. With TRASH=1 the files
// go to a trash inside the scratch folder instead; with MOVE_TO=folder "In Ordner
// verschieben..." moves them below that folder. The folders left empty go too. Prints one
// line: the time and the longest pause between two paints of the windows while the deletion
// ran (the main window's list and the progress window are asked to repaint every 10 ms). CLONE=1 runs "Durch Klone ersetzen"
// instead (bench/clone.sh gives it a Btrfs image to work on); SIZE makes each file that many
// bytes, as Btrfs keeps files of a few bytes inside its metadata, where no blocks are shared.
#include "platform/platform.h"
#include "scan/fi.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/command_progress_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

void WriteSets(const std::filesystem::path& root, int sets, int copies, int size)
{
    for (int set = 0; set < sets; ++set) {
        std::string content = "contents of set " + std::to_string(set) + '\n';
        if (size > 0) {
            while (std::ssize(content) < size)
                content += content;
            content.resize(static_cast<std::size_t>(size));
        }
        for (int copy = 0; copy < copies; ++copy) {
            const std::filesystem::path folder =
                root / ("c" + std::to_string(copy)) / std::to_string(set / 1000);
            std::filesystem::create_directories(folder);
            std::ofstream(folder / ("s" + std::to_string(set) + ".dat")) << content;
        }
    }
}

// Presses "Ja" or "OK" on every message box, the way a person confirms the deletion, and
// picks `target` in the folder dialog of the move.
void AnswerBoxes(QTimer& timer, const QString& target)
{
    QObject::connect(&timer, &QTimer::timeout, [target] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->buttons().first()->click();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->setDirectory(target);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    timer.start(5);
}

// Records the time of every paint of the watched widgets and the longest gap between two.
class PaintWatch : public QObject {
public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    void Start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
    }
    qint64 Longest() const { return std::max(longest_, clock_.elapsed() - last_); }
    qint64 LongestEnd() const { return longestEnd_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && clock_.isValid()) {
            const qint64 now = clock_.elapsed();
            if (now - last_ > longest_) {
                longest_ = now - last_;
                longestEnd_ = now;
            }
            last_ = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 longestEnd_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is asked for: under Xvfb the windows can be looked at.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int sets = Setting("SETS", 25000);
    const int copies = Setting("COPIES", 4);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return EXIT_FAILURE;
    WriteSets(scratch.path().toStdString(), sets, copies, Setting("SIZE", 0));
    const bool trash = Setting("TRASH", 0) != 0;
    const QString moveTo = qEnvironmentVariable("MOVE_TO");
    const bool clone = Setting("CLONE", 0) != 0;
    // A user's copies are on disk long since; the kernel writes out what is not before it
    // compares, which would be timed as the clone's.
    if (clone)
        ::sync();
    if (trash)
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("share"))));

    zwirnel::ZwirnelApplication application(argc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    windows.MainForm->show();
    windows.SearchForm->PageControl->setCurrentIndex(1);
    windows.SearchForm->SetSelectedFolder(scratch.path().toStdString());
    windows.SearchForm->FindClick();

    windows.OptionsForm->UseTrash->setChecked(trash);
    windows.MainForm->SelectAllButNotFirst();
    QTimer answers;
    AnswerBoxes(answers, moveTo);
    // The windows are asked to paint all the time; a pause between two paints is a frozen window.
    PaintWatch paints;
    paints.Watch(windows.MainForm->ListView->viewport());
    paints.Watch(windows.MainForm->CommandForm);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&] {
        windows.MainForm->ListView->viewport()->update();
        windows.MainForm->CommandForm->update();
    });
    repaint.start(10);
    // From the event loop, as the program runs its commands.
    qint64 elapsed = 0;
    qint64 longestPause = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer clock;
        clock.start();
        paints.Start();
        if (clone)
            windows.MainForm->CloneSelectedClick();
        else if (!moveTo.isEmpty())
            windows.MainForm->MoveSelectedClick();
        else
            windows.MainForm->DeleteSelectedClick();
        elapsed = clock.elapsed();
        longestPause = paints.Longest();
        QApplication::quit();
    });
    application.exec();

    if (clone) {
        const QString outcome = windows.MainForm->StatusbarText(2);
        std::printf("%d sets of %d: %s in %lld ms, longest pause between paints %lld ms\n", sets, copies,
                    outcome.toUtf8().constData(), static_cast<long long>(elapsed),
                    static_cast<long long>(longestPause));
        return outcome.contains(QStringLiteral("nicht")) ? EXIT_FAILURE : EXIT_SUCCESS;
    }
    const int left = windows.MainForm->ScanObject.CountNodes(zwirnel::nkDuplicate);
    std::printf("%d sets of %d: %d files %s in %lld ms, longest pause between paints %lld ms (ending at "
                "%lld ms), %d entries left\n",
                sets, copies, sets * copies - left,
                !moveTo.isEmpty() ? "moved"
                : trash           ? "moved to the trash"
                                  : "deleted",
                static_cast<long long>(elapsed), static_cast<long long>(longestPause),
                static_cast<long long>(paints.LongestEnd()), left);
    return left == sets ? EXIT_SUCCESS : EXIT_FAILURE;
}
