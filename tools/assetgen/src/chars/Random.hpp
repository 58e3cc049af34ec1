/*
 * Produces a repeatable stream of numbers from a seed by stepping a 64-bit state and scrambling
 * it. The helpers all draw from that one state, so adding or reordering calls changes every later
 * result.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A small seeded generator with its own distributions, so that the art is the
// same on every standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // [0, n)
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return unit() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        // v must not be empty, because below(0) returns 0.
        return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        // Swaps each place, from the back, with a random one at or before it.
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
    }

private:
    uint64_t state_;
};
