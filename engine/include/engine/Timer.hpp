#pragma once
// Repeating wall-clock timers. They keep running while the application is in
// the background; ticks are delivered on the main thread between frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.hpp"

namespace engine {

class TimerService;

class Timer : public std::enable_shared_from_this<Timer> {
public:
    // delayMs between ticks; repeatCount 0 ticks for ever.
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 0);
    ~Timer();

    void onTick(std::function<void()> fn) { tick_ = std::move(fn); }
    void onComplete(std::function<void()> fn) { complete_ = std::move(fn); }
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }

private:
    friend class TimerService;
    Timer(double delayMs, int repeatCount) : delayMs_(delayMs), repeatCount_(repeatCount) {}
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    std::int64_t nextDueUs_ = 0;
    std::function<void()> tick_, complete_;
};
using TimerPtr = std::shared_ptr<Timer>;

class TimerService {
public:
    explicit TimerService(const Clock& clock) : clock_(clock) {}
    // Fires every due tick (at most one per timer per call, so a long stall
    // does not make a burst).
    void update();
    const Clock& clock() const { return clock_; }
    // The service timers made with Timer::create use.
    static TimerService* current();
    static void setCurrent(TimerService* s);

private:
    friend class Timer;
    void add(const std::shared_ptr<Timer>& t);
    const Clock& clock_;
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace engine
