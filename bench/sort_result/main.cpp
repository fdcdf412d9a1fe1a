// Times the header clicks of the result list on a large result: SETS sets of COPIES entries
// (default 500,000 of 4, as the d6 dataset gives) are built in memory, shown fully expanded in
// the main window (offscreen), and every column is clicked twice, ascending and descending.
// Prints one line a click: the column, the direction and the time until the list is ready.
#include "output/column_captions.h"
#include "platform/platform.h"
#include "scan/fi.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"

#include <QElapsedTimer>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// Names and folders as a photo and document collection has them: shared beginnings,
// mixed case, every set's copies in other folders and mostly under other names.
void BuildResult(zwirnel::TMainForm& main, int sets, int copies)
{
    std::mt19937 random(7);
    const char* const extensions[] = {".jpg", ".JPG", ".pdf", ".docx", ".mp3", ".txt", ".png", ""};
    const char* const stems[] = {"IMG_", "img_", "Scan ", "Rechnung ", "track", "DSC", "Notiz-"};
    main.DetachResult();
    for (int set = 0; set < sets; ++set) {
        zwirnel::TreeNode* header = main.Tree.AddChild(nullptr);
        header->Dummy = zwirnel::nkDupGroup;
        header->Expanded = true;
        const std::int64_t size = 1000 + static_cast<std::int64_t>(random() % 5'000'000);
        const std::string ext = extensions[random() % std::size(extensions)];
        header->data.Size = size;
        for (int copy = 0; copy < copies; ++copy) {
            zwirnel::TreeNode* entry = main.Tree.AddChild(header);
            entry->Dummy = zwirnel::nkDuplicate;
            entry->CheckType = zwirnel::ctCheckBox;
            const std::string name = std::string(stems[random() % std::size(stems)]) +
                                     std::to_string(random() % 100000) + ext;
            const std::string dir = "/home/nutzer/Daten/Ordner" + std::to_string(random() % 500) + "/Unter" +
                                    std::to_string(random() % 2000) + "/";
            main.Tree.SetFile(*entry, name, dir, size);
        }
    }
    main.AttachResult();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int sets = Setting("SETS", 500000);
    const int copies = Setting("COPIES", 4);
    zwirnel::ZwirnelApplication application(argc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    windows.MainForm->show();
    BuildResult(*windows.MainForm, sets, copies);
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
    return EXIT_SUCCESS;
}
