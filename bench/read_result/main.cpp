// Reads the result file named by its argument as "Ergebnis öffnen..." does, into a tree, and
// prints what it holds or why it was refused. Its peak memory is what reading the file costs.
#include "output/result_file/result_json_reader.h"
#include "scan/result_tree.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench_read_result FILE\n", stderr);
        return 2;
    }
    zwirnel::ResultTree tree;
    const zwirnel::Outcome<zwirnel::ResultFileContents> read = zwirnel::ReadResultFile(argv[1], tree);
    if (!read) {
        std::printf("refused: %s\n", read.Why().c_str());
        return EXIT_SUCCESS;
    }
    std::size_t nodes = 0;
    for (const zwirnel::TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node))
        ++nodes;
    std::printf("read: %zu nodes, %zu roots, %zu protected folders\n", nodes, read->context.roots.size(),
                read->context.protectedFolders.size());
    return EXIT_SUCCESS;
}
