// Times "Löschen" on a large result: SETS sets of COPIES identical files are written to a
// scratch folder, scanned through the search dialog, every entry but the first of each set
// is ticked, and the mass deletion runs with its question answered. With TRASH=1 the files
// go to a trash inside the scratch folder instead. Prints one line.
#include "platform/platform.h"
#include "scan/fi.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/main_window/main_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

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

void WriteSets(const std::filesystem::path& root, int sets, int copies)
{
    for (int set = 0; set < sets; ++set) {
        const std::string content = "contents of set " + std::to_string(set) + '\n';
        for (int copy = 0; copy < copies; ++copy) {
            const std::filesystem::path folder =
                root / ("c" + std::to_string(copy)) / std::to_string(set / 1000);
            std::filesystem::create_directories(folder);
            std::ofstream(folder / ("s" + std::to_string(set) + ".dat")) << content;
        }
    }
}

// Presses "Ja" or "OK" on every message box, the way a person confirms the deletion.
void AnswerBoxes(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().first()->click();
    });
    timer.start(5);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int sets = Setting("SETS", 25000);
    const int copies = Setting("COPIES", 4);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return EXIT_FAILURE;
    WriteSets(scratch.path().toStdString(), sets, copies);
    const bool trash = Setting("TRASH", 0) != 0;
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
    AnswerBoxes(answers);
    QElapsedTimer clock;
    clock.start();
    windows.MainForm->DeleteSelectedClick();
    const qint64 elapsed = clock.elapsed();

    const int left = windows.MainForm->ScanObject.CountNodes(zwirnel::nkDuplicate);
    std::printf("%d sets of %d: %d files %s in %lld ms, %d entries left\n", sets, copies,
                sets * copies - left, trash ? "moved to the trash" : "deleted",
                static_cast<long long>(elapsed), left);
    return left == sets ? EXIT_SUCCESS : EXIT_FAILURE;
}
