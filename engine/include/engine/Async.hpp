#pragma once
// Work off the main thread: jobs run on a small pool of workers; their
// completions are queued and delivered on the main thread between frames,
// in the order they finish.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainQueue {
public:
    void post(std::function<void()> fn);
    // Runs everything queued so far (and what those calls queue); returns how many ran.
    int drain();
    bool empty() const;
    // Sleeps until something is posted or `ms` milliseconds have passed;
    // true when something is waiting to run.
    bool waitFor(int ms);

private:
    mutable std::mutex m_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> q_;
};

class WorkerPool {
public:
    explicit WorkerPool(MainQueue& main, int threads = 4);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // `work` runs on a worker; `done` runs on the main thread afterwards.
    void run(std::function<void()> work, std::function<void()> done = {});
    // Jobs queued or running, plus completions not yet delivered.
    int pending() const;
    // Blocks until every job has finished and its completion is queued.
    void waitIdle();

private:
    void loop();
    MainQueue& main_;
    mutable std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs_;
    int running_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// A token held by whoever waits for an asynchronous result; dropping or
// cancelling it drops the result when it arrives.
class CancelToken {
public:
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    bool cancelled_ = false;
};
using CancelTokenPtr = std::shared_ptr<CancelToken>;

}  // namespace engine
