#pragma once
// The one random source of the game: unseeded in play, seeded in tests.
#include <cstdint>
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
};

}  // namespace engine
