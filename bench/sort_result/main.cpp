// Times the header clicks of the result list on a large result: SETS sets of COPIES entries
// (default 500,000 of 4, as the d6 dataset gives) are built in memory, shown fully expanded in
// the main window (offscreen), and every column is clicked twice, ascending and descending.
// Prints one line a click: the column, the direction and the time until the list is ready;
// then the same for the wasted-space order turned on and off.
#include "result_in_memory.h"

#include "output/column_captions.h"
#include "platform/platform.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int sets = zwirnel::bench::Setting("SETS", 500000);
    const int copies = zwirnel::bench::Setting("COPIES", 4);
    zwirnel::ZwirnelApplication application(argc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    windows.MainForm->show();
    zwirnel::bench::BuildResult(*windows.MainForm, sets, copies);
    QCoreApplication::processEvents();
    for (int column = 0; column < zwirnel::kColumnCount; ++column) {
        for (int click = 0; click < 2; ++click) {
            QElapsedTimer clock;
            clock.start();
            windows.MainForm->ListViewHeaderClick(column);
            // The view lays its rows out again on the next paint; that is part of the wait.
            windows.MainForm->ListView->viewport()->repaint();
            const qint64 elapsed = clock.elapsed();
            std::printf("%s %s: %lld ms\n", zwirnel::kColumnCaptions.at(static_cast<std::size_t>(column)),
                        windows.MainForm->Tree.Header.SortDirection == zwirnel::sdAscending ? "ascending"
                                                                                            : "descending",
                        static_cast<long long>(elapsed));
        }
    }
    // The wasted-space order, on and off again (off sorts by the header's column once more).
    for (const bool on : {true, false}) {
        QElapsedTimer clock;
        clock.start();
        windows.MainForm->MWasteOrder->setChecked(on);
        windows.MainForm->ListView->viewport()->repaint();
        std::printf("Nach verschwendetem Platz ordnen %s: %lld ms\n", on ? "an" : "aus",
                    static_cast<long long>(clock.elapsed()));
    }
    return EXIT_SUCCESS;
}
