#include "scan/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace zwirnel {
namespace {

// A job that waits and helps meanwhile must never run a posted job inside itself: that job
// may wait in turn for the one it runs inside (a worker waiting for room for its group ran a
// second worker's loop, which waited for the first one's group).
TEST(WorkerPool, AWaitingJobHelpsOnlyWithPiecesNeverWithAPostedJob)
{
    WorkerPool pool(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> blocked{0};
    for (int thread = 0; thread < 2; ++thread) {
        pool.Post([&] {
            ++blocked;
            released.wait();
        });
    }
    while (blocked < 2)
        std::this_thread::yield();
    std::atomic<bool> ranPosted{false};
    pool.Post([&] { ranPosted = true; });

    EXPECT_FALSE(pool.RunQueuedPiece());
    EXPECT_FALSE(ranPosted);

    std::atomic<int> steps{0};
    pool.ParallelFor(3, [&](std::size_t) { ++steps; });
    EXPECT_EQ(steps, 3);  // the caller ran them all; its queued helpers found nothing left
    EXPECT_TRUE(pool.RunQueuedPiece());
    EXPECT_FALSE(ranPosted);

    release.set_value();
    EXPECT_TRUE(pool.WaitIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(ranPosted);
}

}  // namespace
}  // namespace zwirnel
