#include "scan/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace zwirnel {

namespace {

// Indices handed out one at a time to whoever asks, and a count of the steps still running.
// Not a std::latch: where there is no futex (Windows), libstdc++ 12 waits for one on a
// condition variable after reading the count outside its lock, so the wake-up of the last
// count-down can come in between and be lost, and the batch never ends.
struct Batch {
    Batch(std::size_t count, const std::function<void(std::size_t)>& step)
        : count(count), step(step), left(count)
    {
    }

    void RunSome()
    {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            step(i);
            if (left.fetch_sub(1) == 1) {
                // Under the lock, so that the waiter cannot test the count and then miss this.
                const std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }

    void WaitFinished()
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return left.load() == 0; });
    }

    const std::size_t count;
    const std::function<void(std::size_t)>& step;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> left;
    std::mutex mutex;
    std::condition_variable finished;
};

}  // namespace

WorkerPool::WorkerPool(int threads, const std::function<void()>& threadStart)
{
    for (int i = 0; i < std::max(threads, 1); ++i) {
        threads_.emplace_back([this, threadStart] {
            if (threadStart)
                threadStart();
            Work();
        });
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& step)
{
    if (count == 0)
        return;
    auto batch = std::make_shared<Batch>(count, step);
    const std::size_t helpers = std::min(count, threads_.size()) - 1;
    if (helpers > 0) {
        {
            // Helpers go first: the job that waits for them holds a thread already.
            const std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < helpers; ++i)
                jobs_.emplace_front([batch] { batch->RunSome(); });
            pieces_ += helpers;
        }
        wake_.notify_all();
    }
    batch->RunSome();
    batch->WaitFinished();
}

bool WorkerPool::RunQueuedPiece()
{
    std::function<void()> job;
    {
        const std::lock_guard lock(mutex_);
        if (pieces_ == 0)
            return false;
        --pieces_;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // The caller's own job keeps the pool busy meanwhile.
    job();
    return true;
}

bool WorkerPool::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return jobs_.empty() && busy_ == 0; });
}

void WorkerPool::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        if (pieces_ > 0)
            --pieces_;
        ++busy_;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        --busy_;
        if (jobs_.empty() && busy_ == 0)
            idle_.notify_all();
    }
}

int DefaultWorkerCount()
{
    // Past about sixteen readers the page cache and the disks stop getting faster.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1U, 16U));
}

}  // namespace zwirnel
