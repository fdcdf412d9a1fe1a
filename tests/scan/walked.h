/*
 * Runs one walk to its end and turns the files it stored into text lines that a test can compare
 * in one go. The roots are handed to a ParallelWalk, whose jobs run on a pool of the given size,
 * and the store is read only after that pool is idle.
 */
#pragma once

#include "platform/platform.h"
#include "scan/parallel_walk.h"
#include "scan/scan_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

namespace zwirnel::test {

// The files a walk of `roots` finds, in walk order, as "folder below `base`|name|size", the
// folder written with "/" on every system.
inline std::vector<std::string> Walked(platform::Platform& platform, const std::vector<std::string>& roots,
                                       const std::string& base, int threads = 4,
                                       const ScanFilters& filters = {})
{
    // These objects are declared before the walk that works with them, so they are destroyed after
    // it.
    WorkerPool pool(threads);
    ScanControl control;
    WalkStore store;
    const std::unordered_set<std::uint64_t> pseudoDevices;
    const WalkFilter filter(filters);
    ParallelWalk walk(platform, pool, control, store, pseudoDevices, filter);
    for (const std::string& root : roots)
        walk.AddRoot(platform::WithTrailingSeparator(root));
    while (!pool.WaitIdle(std::chrono::milliseconds(100))) {
    }
    std::vector<std::string> lines;
    for (const std::uint32_t file : store.InWalkOrder(walk.Tops())) {
        // Cuts `base` off by length alone, so it must be a prefix of each folder and end in the
        // separator. With base "/t/x/", the folder "/t/x/a/" becomes "a/" and the base itself
        // becomes "".
        std::string dir = store.Folder(store.FolderOf(file)).dir.substr(base.size());
        std::replace(dir.begin(), dir.end(), platform::kPathSeparator, '/');
        lines.push_back(dir + "|" + std::string(store.Name(file)) + "|" +
                        std::to_string(store.File(file).size));
    }
    EXPECT_EQ(static_cast<std::size_t>(walk.Found()), lines.size());
    EXPECT_EQ(store.FileCount(), lines.size());  // nothing left out takes room
    return lines;
}

}  // namespace zwirnel::test
