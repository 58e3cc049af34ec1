/*
 * Random numbers from one generator shared by the whole process, seeded from the device at first
 * use; a source set by standIn() is asked first, and the generator serves when it returns nothing.
 */
#include "engine/Random.hpp"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

namespace {
std::function<std::optional<double>()>& standInSource() {
    static std::function<std::optional<double>()> source;
    return source;
}
}  // namespace

void Random::standIn(std::function<std::optional<double>()> source) {
    standInSource() = std::move(source);
}

double Random::next() {
    if (const auto& source = standInSource())
        if (const std::optional<double> r = source()) return *r;
    // 53 random bits: uniform on [0, 1), never 1.
    return static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(std::uint64_t s) {
    generator().seed(s);
}

void Random::reseedFromDevice() {
    std::random_device rd;
    // Two 32-bit draws fill the upper and lower halves of the seed.
    generator().seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

}  // namespace engine
