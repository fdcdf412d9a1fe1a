// Times the filter field of the result list on a large result: SETS sets of COPIES entries
// (default 250,000 of 4: 1,000,000 entries) are built in memory and shown in the main window
// (offscreen); then texts are typed into "Filter:" one key at a time, and cleared again.
// Prints one line a keystroke: the text, the sets shown and the time until the list is ready.
#include "result_in_memory.h"

#include "platform/platform.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Sets the field's text as a keystroke does and waits for the list to be painted again.
qint64 Keystroke(zwirnel::TMainForm& main, const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    main.FilterEdit->setText(text);
    main.ListView->viewport()->repaint();
    return clock.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int sets = zwirnel::bench::Setting("SETS", 250000);
    const int copies = zwirnel::bench::Setting("COPIES", 4);
    zwirnel::ZwirnelApplication application(argc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    zwirnel::TMainForm& main = *windows.MainForm;
    main.show();
    zwirnel::bench::BuildResult(main, sets, copies);
    QCoreApplication::processEvents();
    qint64 slowest = 0;
    // A name's beginning, a folder's part, and a text of other letters than ASCII.
    for (const QString& typed :
         {QStringLiteral("rechnung 12"), QStringLiteral("Unter19"), QString::fromUtf8("Größe")}) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            const QString text = typed.left(length);
            const qint64 elapsed = Keystroke(main, text);
            slowest = std::max(slowest, elapsed);
            std::printf("\"%s\": %d sets, %lld ms\n", text.toUtf8().constData(), main.ListModel->SetCount(),
                        static_cast<long long>(elapsed));
        }
        const qint64 elapsed = Keystroke(main, {});
        slowest = std::max(slowest, elapsed);
        std::printf("cleared: %d sets, %lld ms\n", main.ListModel->SetCount(),
                    static_cast<long long>(elapsed));
    }
    std::printf("slowest keystroke: %lld ms\n", static_cast<long long>(slowest));
    return EXIT_SUCCESS;
}
