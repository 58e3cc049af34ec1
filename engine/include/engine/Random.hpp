#pragma once
// The one random source of the game: unseeded in play, seeded in tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace engine {

class Random {
public:
    // Uniform real in [0, 1).
    static double next();
    static void seed(std::uint64_t s);
    // Back to an unpredictable sequence.
    static void reseedFromDevice();
    static std::mt19937_64& generator();
    // Tests only: draws come from `source` (the generator where it gives none)
    // until it is set empty again.
    static void standIn(std::function<std::optional<double>()> source);
};

}  // namespace engine
