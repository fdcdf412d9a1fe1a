/*
 * Writes random file trees to disk and scans each of them twice over: once with the plain pairwise
 * reference and then with the engine, on one thread and on four. RandomTree makes the files and
 * draws the faults from one seed, and Configure hands the same faults to both sides' fake
 * platforms. Dump turns a result tree into lines, so that the two results can be compared node by
 * node and in order. The counters and the names of the last pair compared must agree as well.
 */
#include "pairwise_reference.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <random>

namespace zwirnel {
namespace {

using test::File;

// Every node with everything the windows read of it, in traversal order.
std::vector<std::string> Dump(const ResultTree& tree)
{
    std::vector<std::string> lines;
    for (const TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        int depth = 0;
        // Stops at whatever a top-level node has for a parent, be it null or a root node that is
        // not shown, so top-level nodes get depth 0 and their children 1.
        for (const TreeNode* up = node->Parent(); up && up != tree.GetFirst()->Parent(); up = up->Parent())
            ++depth;
        lines.push_back(std::to_string(depth) + " k" + std::to_string(node->Dummy) + " " + node->data.Dir +
                        "|" + node->data.Name + "|" + std::string(node->data.Ext()) + "|" + std::to_string(node->data.Size) +
                        " id" + std::to_string(node->identity.device) + ":" +
                        std::to_string(node->identity.inode) + ":" +
                        std::to_string(node->identity.times.modifiedNs) + " c" + std::to_string(node->CheckType) +
                        std::to_string(node->CheckState) + " e" + std::to_string(node->Expanded) + " n" +
                        std::to_string(node->ChildCount));
    }
    return lines;
}

// A random tree whose sizes cluster, so that groups are large, and whose files differ
// from their relatives at the first byte, at block edges, in the middle or at the last byte.
struct RandomTree {
    explicit RandomTree(unsigned seed) : random(seed)
    {
        // Several sizes sit at or one byte beside a multiple of 4096, the block the reference
        // reads: 8193 is two blocks and one byte, 12289 three blocks and one byte. Two families
        // may draw the same size and then fall into one group.
        const std::int64_t sizes[] = {0, 1, 100, 4095, 4096, 4097, 8192, 8193, 12289, 70000};
        const char* folders[] = {"", "a/", "a/b/", "c/", "c/d/e/"};
        const char* extensions[] = {".txt", ".tar.gz", "", "."};
        std::vector<test::TreeEntry> entries;
        std::vector<std::string> paths;
        const int families = Pick(3, 7);
        for (int family = 0; family < families; ++family) {
            const auto size = sizes[Pick(0, std::size(sizes) - 1)];
            std::string base(static_cast<std::size_t>(size), '\0');
            for (char& c : base)
                c = static_cast<char>(Pick(0, 3));  // few values: variants often collide
            std::vector<std::string> variants{base};
            const int members = Pick(2, 24);
            for (int m = 0; m < members; ++m) {
                // A member copies some earlier variant, changed ones included, so differences can
                // pile up and copies of a changed file occur too.
                std::string content = variants[static_cast<std::size_t>(Pick(0, variants.size() - 1))];
                if (size > 0 && Pick(0, 2) == 0) {
                    // For a small size the clamp brings the spots into the file: with 100 bytes,
                    // 4095 and 4096 become 99 and size - 4097 becomes 0. The byte written is 4 or
                    // 5, which the base does not contain, so the changed content differs from the
                    // base.
                    const std::int64_t spots[] = {0, 4095, 4096, size / 2, size - 4097, size - 1};
                    const std::int64_t at = std::clamp<std::int64_t>(spots[Pick(0, 5)], 0, size - 1);
                    content[static_cast<std::size_t>(at)] = static_cast<char>(Pick(4, 5));
                    variants.push_back(content);
                }
                // The running number keeps the paths distinct, whatever folder and extension are
                // drawn.
                const std::string path = std::string(folders[Pick(0, std::size(folders) - 1)]) + "f" +
                                         std::to_string(paths.size()) + extensions[Pick(0, 3)];
                entries.push_back(File(path, content));
                paths.push_back(path);
            }
        }
        for (int link = Pick(0, 3); link > 0; --link) {
            const std::string path = "link" + std::to_string(link);
            // The target may itself be a link made in an earlier round, so one file can have
            // several further paths.
            entries.push_back(
                test::HardLink(path, paths[static_cast<std::size_t>(Pick(0, paths.size() - 1))]));
            paths.push_back(path);
        }
        tree = std::make_unique<test::TempTree>(entries);
        for (const std::string& path : paths) {
            // Four of 31 outcomes are faults. They hang on the path and not on the file, so two
            // hard links of one file can fare differently.
            const int fate = Pick(0, 30);
            if (fate == 0)
                openFailures[tree->Path(path)] = platform::OpenStatus::Denied;
            else if (fate == 1)
                openFailures[tree->Path(path)] = platform::OpenStatus::Changed;
            else if (fate == 2)
                shortReads.insert(tree->Path(path));
            else if (fate == 3)
                openFailures[tree->Path(path)] = platform::OpenStatus::Vanished;
        }
    }

    // Both ends are included, and low must not exceed high. A call with paths.size() - 1 relies on
    // there being a path, which three families of two members at the least ensure.
    int Pick(std::size_t low, std::size_t high)
    {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(low, high)(random));
    }

    void Configure(test::FakePlatform& platform) const
    {
        platform.openFailures = openFailures;
        platform.shortReads = shortReads;
    }

    std::mt19937 random;
    std::unique_ptr<test::TempTree> tree;
    std::map<std::string, platform::OpenStatus> openFailures;
    std::set<std::string> shortReads;
};

// Forty random trees in four runs of ten, so that no one run is long under Wine.
class Differential : public testing::TestWithParam<unsigned> {};

TEST_P(Differential, TheEngineGivesThePairwiseResultOnRandomTrees)
{
    // The parameters 0 to 3 give the seeds 1 to 10, 11 to 20, 21 to 30 and 31 to 40.
    const unsigned first = GetParam() * 10 + 1;
    for (unsigned seed = first; seed < first + 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RandomTree random(seed);
        const std::vector<std::string> roots{random.tree->Root()};
        // Every fifth seed sets a low limit, so that large groups cannot be held open as a whole
        // and their files have to be reopened for a comparison.
        const int descriptorLimit = seed % 5 == 0 ? 6 : -1;

        test::FakePlatform referencePlatform;
        random.Configure(referencePlatform);
        referencePlatform.descriptorLimit = descriptorLimit;
        ResultTree expected;
        test::PairwiseReference reference(referencePlatform);
        reference.Scan(roots, expected);

        for (const int threads : {1, 4}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            test::ScanRun run;
            random.Configure(run.platform);
            run.platform.descriptorLimit = descriptorLimit;
            // Only the engine gets this disk: the way of reading may change, the result may not.
            // Seeds 15 and 30 have the descriptor limit as well.
            if (seed % 3 == 0) {
                // A spinning disk whose cache has lost part of the files.
                platform::FileIdentity root;
                ASSERT_TRUE(run.platform.DirectoryIdentity(roots.front(), root));
                run.platform.rotationalDevices.insert(root.device);
                run.platform.cachedReadMisses = 40;
            }
            run.scan.FThreads = threads;
            run.Run(roots, "");
            EXPECT_EQ(Dump(run.tree), Dump(expected));
            EXPECT_EQ(run.scan.FFound, reference.FFound);
            EXPECT_EQ(run.scan.FCandidates, reference.FCandidates);
            EXPECT_EQ(run.scan.FProcessed, reference.FProcessed);
            EXPECT_EQ(run.host.fileOneText, reference.FFileOne);
            EXPECT_EQ(run.host.fileTwoText, reference.FFileTwo);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Differential, testing::Range(0u, 4u));

}  // namespace
}  // namespace zwirnel
