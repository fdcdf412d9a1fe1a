// Times opening a large kept result against the list taking in a scan's result of the same
// size, in the desktop program (offscreen): ENTRIES entries (default 500000) in sets of COPIES
// (default 4). The scan's side is what the list does when a scan ends: take the finished tree,
// open every set, fill the status bar and paint. The open's side is the whole
// "Ergebnis öffnen...": read, check and build the tree, then the same. Prints one line per
// run of RUNS (default 3) and the median ratio of opening to showing.
#include "output/result_file/result_json_reader.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// A result as a scan leaves it, in folders that need not exist.
void FillTree(zwirnel::ResultTree& tree, int entries, int copies)
{
    std::uint64_t inode = 1;
    for (int set = 0; set * copies < entries; ++set) {
        zwirnel::TreeNode* header = tree.InsertFirst();
        header->Dummy = zwirnel::nkDupGroup;
        header->data.Size = 1000 + set;
        for (int copy = 0; copy < copies; ++copy) {
            zwirnel::TreeNode* entry = tree.AddChild(header);
            entry->Dummy = zwirnel::nkDuplicate;
            entry->CheckType = zwirnel::ctCheckBox;
            tree.SetFile(*entry, "file" + std::to_string(set) + ".dat",
                         "/srv/bench/copy" + std::to_string(copy) + "/" + std::to_string(set / 1000) + "/",
                         header->data.Size);
            entry->identity = {2049, inode++, {1'700'000'000'000'000'000}};
        }
    }
    tree.FullExpand();
}

// What the window does until the result is on the screen.
qint64 Shown(zwirnel::TMainForm& main, QElapsedTimer& clock)
{
    main.repaint();
    QCoreApplication::processEvents();
    return clock.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int entries = Setting("ENTRIES", 500000);
    const int copies = Setting("COPIES", 4);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return EXIT_FAILURE;
    const std::string file = scratch.filePath(QStringLiteral("result.json")).toStdString();

    zwirnel::ZwirnelApplication application(argc, argv);
    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    zwirnel::TMainForm& main = *windows.MainForm;
    main.show();
    QCoreApplication::processEvents();

    const int runs = std::max(Setting("RUNS", 3), 1);
    std::vector<double> ratios;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        main.DetachResult();
        main.Tree.Clear();
        FillTree(main.Tree, entries, copies);
        main.ScanBegins();
        QElapsedTimer clock;
        clock.start();
        main.AttachResult();
        main.StatusbarFill();
        const qint64 scanShown = Shown(main, clock);

        clock.restart();
        main.SaveResult(file);
        const qint64 saved = clock.elapsed();

        clock.restart();
        {
            zwirnel::ResultTree alone;
            if (!zwirnel::ReadResultFile(file, alone))
                return EXIT_FAILURE;
        }
        const qint64 read = clock.elapsed();

        clock.restart();
        main.OpenResult(file);
        const qint64 opened = Shown(main, clock);

        listed = main.ScanObject.CountNodes(zwirnel::nkDuplicate);
        ratios.push_back(static_cast<double>(opened) / static_cast<double>(std::max<qint64>(scanShown, 1)));
        std::printf("%d entries (%.0f MB file): scan's result shown in %lld ms, saved in %lld ms, "
                    "read alone in %lld ms, opened and shown in %lld ms, ratio %.2f\n",
                    listed, static_cast<double>(std::filesystem::file_size(file)) / 1e6,
                    static_cast<long long>(scanShown), static_cast<long long>(saved),
                    static_cast<long long>(read), static_cast<long long>(opened), ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio: %.2f\n", ratios[ratios.size() / 2]);
    return listed >= entries ? EXIT_SUCCESS : EXIT_FAILURE;
}
