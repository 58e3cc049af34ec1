/*
 * Supplies microsecond readings through one virtual call, from which the base class derives
 * fractional milliseconds: 1500 us reads as 1.5 ms.
 */
#pragma once
// Wall clocks: production reads a steady clock; tests advance a virtual one.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMicros() const = 0;
    double nowMs() const { return static_cast<double>(nowMicros()) / 1000.0; }
};

class SteadyClock : public Clock {
public:
    std::int64_t nowMicros() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

class VirtualClock : public Clock {
public:
    std::int64_t nowMicros() const override { return now_; }
    void advanceMicros(std::int64_t us) { now_ += us; }
    // The cast drops any fraction of a microsecond on each call: 1.5 us adds 1, and the rest is
    // not carried over.
    void advanceMs(double ms) { now_ += static_cast<std::int64_t>(ms * 1000.0); }

private:
    std::int64_t now_ = 0;
};

}  // namespace engine
