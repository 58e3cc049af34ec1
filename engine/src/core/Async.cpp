/*
 * Runs jobs on pool threads and hands their completions back to whichever thread drains the queue.
 * A pool thread takes the oldest job, runs its first function, then posts its second, which waits
 * until drain runs it. Both classes call these functions with their own mutex released.
 */
#include "engine/Async.hpp"

#include <chrono>

namespace engine {

void MainQueue::post(std::function<void()> fn) {
    {
        std::lock_guard lock(m_);
        q_.push_back(std::move(fn));
    }
    posted_.notify_one();
}

int MainQueue::drain() {
    int ran = 0;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_);
            if (q_.empty()) break;
            // Moved out so it runs unlocked and may itself post; this same drain then runs that
            // addition too.
            fn = std::move(q_.front());
            q_.pop_front();
        }
        if (fn) fn();
        ++ran;
    }
    return ran;
}

bool MainQueue::empty() const {
    std::lock_guard lock(m_);
    return q_.empty();
}

bool MainQueue::waitFor(int ms) {
    std::unique_lock lock(m_);
    return posted_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !q_.empty(); });
}

WorkerPool::WorkerPool(MainQueue& main, int threads) : main_(main) {
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
        // Jobs not yet started are dropped along with their completions. One already running
        // finishes and still posts to main_, so that queue must outlive the pool.
        jobs_.clear();
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::run(std::function<void()> work, std::function<void()> done) {
    {
        std::lock_guard lock(m_);
        jobs_.emplace_back(std::move(work), std::move(done));
    }
    cv_.notify_one();
}

int WorkerPool::pending() const {
    std::lock_guard lock(m_);
    // Three queued and two running give 5.
    return static_cast<int>(jobs_.size()) + running_;
}

void WorkerPool::waitIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::loop() {
    for (;;) {
        std::pair<std::function<void()>, std::function<void()>> job;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the lock that popped the job, or waitIdle could see no work while this
            // one is in hand.
            ++running_;
        }
        if (job.first) job.first();
        // Queue the completion before counting the job as done, so waitIdle
        // followed by a drain always sees it.
        if (job.second) main_.post(std::move(job.second));
        {
            std::lock_guard lock(m_);
            --running_;
            if (jobs_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

}  // namespace engine
