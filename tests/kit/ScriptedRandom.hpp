#pragma once
// A stand-in for the random source with a known sequence: the given reals in
// turn, then `rest` for ever (or the seeded generator again when there is no
// rest). The generator comes back when it goes out of scope.
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Random.hpp"

namespace testkit {

class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<double> reals, std::optional<double> rest = {})
        : reals_(std::move(reals)), rest_(rest) {
        engine::Random::standIn([this]() -> std::optional<double> {
            ++used_;
            if (used_ <= reals_.size()) return reals_[used_ - 1];
            return rest_;
        });
    }
    ~ScriptedRandom() { engine::Random::standIn({}); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Draws taken so far, scripted or not.
    std::size_t used() const { return used_; }

    // The lowest and the highest real the source can give.
    static constexpr double LOWEST = 0.0;
    static double highest() { return std::nextafter(1.0, 0.0); }
    // The real that randRange(lo, hi) turns into v.
    static double drawing(int v, int lo, int hi) { return (v - lo + 0.5) / (hi - lo + 1); }

private:
    std::vector<double> reals_;
    std::optional<double> rest_;
    std::size_t used_ = 0;
};

}  // namespace testkit
