/*
 * Feeds the roots to a parallel walk, ticks on the calling thread until the pool is idle, then
 * reports the top folders and whether everything fit.
 */
#include "scan/parallel_walk.h"
#include "scan/scan_object.h"

namespace zwirnel {

bool TScanObject::Walk(WorkerPool& pool, WalkStore& store, std::vector<std::uint32_t>& tops)
{
    const WalkFilter filter(FFilters);
    ParallelWalk walk(platform_, pool, control_, store, pseudoDevices_, filter);
    for (const std::string& root : FRoots) {
        if (!root.empty())
            walk.AddRoot(platform::WithTrailingSeparator(root));
    }
    while (!pool.WaitIdle(kPumpInterval)) {
        FFound = walk.Found();
        Tick();
    }
    // The loop body doesn't run after the last wait.
    FFound = walk.Found();
    tops = walk.Tops();
    return !walk.Full();
}

}  // namespace zwirnel
