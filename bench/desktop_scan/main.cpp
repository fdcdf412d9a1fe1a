// Times the desktop program's scan of one folder (offscreen): the folder is chosen on the
// search dialog's folder page and "OK" starts the scan, which returns once the result list
// is filled, expanded and the status bar shows its totals; the first paint is timed too. Prints one line.
#include "platform/platform.h"
#include "scan/fi.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/dialogs/search_form.h"
#include "ui/main_window/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_desktop_scan FOLDER\n");
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string folder = argv[1];
    int qtArgc = 1;
    zwirnel::ZwirnelApplication application(qtArgc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    windows.MainForm->show();
    windows.SearchForm->PageControl->setCurrentIndex(1);
    windows.SearchForm->SetSelectedFolder(folder);
    QElapsedTimer clock;
    clock.start();
    windows.SearchForm->FindClick();
    // The first paint of the filled list is part of what the user waits for.
    QApplication::processEvents();
    const qint64 elapsed = clock.elapsed();

    const int entries = windows.MainForm->ScanObject.CountNodes(zwirnel::nkDuplicate);
    std::printf("%s: %d duplicate entries in %lld ms\n", folder.c_str(), entries,
                static_cast<long long>(elapsed));
    return entries > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
