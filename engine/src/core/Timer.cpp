/*
 * Runs repeating callbacks from update(), which has to be called regularly. create() adds a timer
 * to the current service, which holds it only weakly, so the caller must keep it alive. start()
 * sets the due time and update() compares it with the clock.
 */
#include "engine/Timer.hpp"

#include <algorithm>

namespace engine {

namespace {
TimerService* gCurrent = nullptr;
}

TimerService* TimerService::current() {
    return gCurrent;
}
void TimerService::setCurrent(TimerService* s) {
    gCurrent = s;
}

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount) {
    auto t = std::shared_ptr<Timer>(new Timer(delayMs, repeatCount));
    if (gCurrent) gCurrent->add(t);
    return t;
}

Timer::~Timer() = default;

void Timer::start() {
    if (running_) return;
    // A finished timer needs reset() before it can start again. A repeat count of 0 or less has no
    // end.
    if (repeatCount_ > 0 && count_ >= repeatCount_) return;
    running_ = true;
    const std::int64_t now = gCurrent ? gCurrent->clock().nowMicros() : 0;
    nextDueUs_ = now + static_cast<std::int64_t>(std::max(1.0, delayMs_) * 1000.0);
}

void Timer::stop() {
    running_ = false;
}

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delayMs_ = ms;
    // The flag must drop first because start() ignores a running timer. The new delay counts from
    // now.
    if (running_) {
        running_ = false;
        start();
    }
}

void TimerService::add(const std::shared_ptr<Timer>& t) {
    timers_.push_back(t);
}

void TimerService::update() {
    const std::int64_t now = clock_.nowMicros();
    // Timers made by tick handlers join at the next update.
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
        // Keeps the timer alive while its handlers run.
        auto t = timers_[i].lock();
        if (!t || !t->running_ || now < t->nextDueUs_) continue;
        ++t->count_;
        const auto step = static_cast<std::int64_t>(std::max(1.0, t->delayMs_) * 1000.0);
        t->nextDueUs_ += step;
        // With a 100 ms step, a tick due at 200 but seen at 450 is next due at 550.
        if (t->nextDueUs_ <= now) t->nextDueUs_ = now + step;  // no catch-up bursts
        const bool finished = t->repeatCount_ > 0 && t->count_ >= t->repeatCount_;
        if (finished) t->running_ = false;
        if (t->tick_) {
            // Called through a copy, so the handler may replace tick_.
            auto fn = t->tick_;
            fn();
        }
        if (finished && t->complete_) {
            auto fn = t->complete_;
            fn();
        }
    }
    std::erase_if(timers_, [](const std::weak_ptr<Timer>& w) { return w.expired(); });
}

}  // namespace engine
