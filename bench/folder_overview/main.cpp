// Reads the result file named by its argument as "Ergebnis öffnen..." does and times the
// folder overview of it RUNS times (default 5): the copy taken on the user's thread, the
// computation on the window's thread, the filling of the tables, and from the command until
// the tables show. The user's thread waits for the copy and the filling only.
#include "output/result_file/result_json_reader.h"
#include "scan/folder_overview.h"
#include "scan/result_tree.h"
#include "ui/dialogs/folder_overview_form.h"
#include "ui/dialogs/folder_overview_model.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench_folder_overview FILE\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    zwirnel::ResultTree tree;
    if (const auto read = zwirnel::ReadResultFile(argv[1], tree); !read) {
        std::printf("refused: %s\n", read.Why().c_str());
        return EXIT_FAILURE;
    }
    std::size_t sets = 0;
    std::size_t entries = 0;
    for (const zwirnel::TreeNode* set = tree.GetFirst(); set; set = set->NextSibling()) {
        ++sets;
        entries += set->ChildCount;
    }
    zwirnel::TFolderOverviewForm form(nullptr);
    form.show();
    const char* runsText = std::getenv("RUNS");
    const int runs = runsText ? std::atoi(runsText) : 5;
    for (int run = 0; run < runs; ++run) {
        // The pieces one by one, then the whole way through the window.
        QElapsedTimer timer;
        timer.start();
        auto computed = std::make_shared<zwirnel::ComputedOverview>();
        computed->snapshot = zwirnel::SnapshotOfFolders(tree);
        const double copy = Milliseconds(timer);
        timer.restart();
        computed->overview = zwirnel::OverviewOfFolders(computed->snapshot);
        const double compute = Milliseconds(timer);
        const zwirnel::FolderOverview& overview = computed->overview;
        timer.restart();
        form.Show(computed);
        const double fill = Milliseconds(timer);

        timer.restart();
        form.Compute(zwirnel::SnapshotOfFolders(tree));
        const double started = Milliseconds(timer);
        while (form.Computing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double shown = Milliseconds(timer);
        std::printf("%zu sets, %zu entries: %zu folders, %zu pairs; copy %.1f ms, compute %.1f ms, fill %.1f ms; "
                    "user's thread blocked %.1f ms, tables shown after %.1f ms\n",
                    sets, entries, overview.folders.size(), overview.pairs.size(), copy, compute, fill,
                    started + fill, shown);
    }
    return EXIT_SUCCESS;
}
