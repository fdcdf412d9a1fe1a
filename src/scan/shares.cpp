#include "scan/shares.h"

#include "scan/worker_pool.h"

#include <algorithm>
#include <thread>

namespace zwirnel {

std::size_t ShareCount(std::size_t count, std::size_t least)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, cores);
}

void RunShares(std::size_t count, std::size_t shares,
               const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work)
{
    const auto run = [&](std::size_t share) {
        work(share, count * share / shares, count * (share + 1) / shares);
    };
    if (shares <= 1) {
        work(0, 0, count);
        return;
    }
    // The calling thread takes a share too, as a job of the pool does.
    WorkerPool pool(static_cast<int>(shares));
    pool.ParallelFor(shares, run);
}

}  // namespace zwirnel
