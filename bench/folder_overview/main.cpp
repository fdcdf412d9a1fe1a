// Reads the result file named by its argument as "Ergebnis öffnen..." does and times the
// folder overview of it RUNS times (default 5); prints the result's size, the overview's and
// each run's time.
#include "output/result_file/result_json_reader.h"
#include "scan/folder_overview.h"
#include "scan/result_tree.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench_folder_overview FILE\n", stderr);
        return 2;
    }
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
    const char* runsText = std::getenv("RUNS");
    const int runs = runsText ? std::atoi(runsText) : 5;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const zwirnel::FolderOverview overview = zwirnel::OverviewOfFolders(tree);
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        std::printf("%zu sets, %zu entries: %zu folders, %zu pairs in %.1f ms\n", sets, entries,
                    overview.folders.size(), overview.pairs.size(), static_cast<double>(elapsed.count()) / 1000.0);
    }
    return EXIT_SUCCESS;
}
