#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zwirnel {

// A fixed set of threads that run queued jobs. A job may split its own work over the idle
// threads with ParallelFor. Jobs must not throw.
class WorkerPool {
public:
    // `threadStart`, when given, runs on every thread before its first job.
    explicit WorkerPool(int threads, const std::function<void()>& threadStart = {});
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Jobs start in the order they were posted.
    void Post(std::function<void()> job);
    // Runs step(i) for every i below count on the calling thread and on idle pool threads;
    // returns once every step has finished.
    void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& step);
    // Runs one queued piece of another job's ParallelFor on the calling thread, if there is
    // one; true when it did. A job that waits for something can help the others meanwhile.
    // Posted jobs are never run so: one that waits in turn for the job it was run inside
    // would wait for ever.
    bool RunQueuedPiece();
    // True once no job is queued or running; waits at most `timeout` for that.
    bool WaitIdle(std::chrono::milliseconds timeout);
    int Threads() const { return static_cast<int>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // ParallelFor's pieces go to the front and posted jobs to the back, so every piece
    // stands before every posted job; `pieces_` counts the pieces queued.
    std::deque<std::function<void()>> jobs_;
    std::size_t pieces_ = 0;
    std::size_t busy_ = 0;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// The default number of workers: the machine's cores, within sensible bounds.
int DefaultWorkerCount();

}  // namespace zwirnel
