#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace soundgen::testing {

// How the wrap from the last sample to the first compares with the steps and
// bends right around it: a click is a step far bigger than its neighbours.
struct Seam {
    double step, bend;          // at the seam
    double nearStep, nearBend;  // largest within `radius` samples on either side

    bool continuous() const { return step <= 1.5 * nearStep + 2 && bend <= 1.5 * nearBend + 2; }
};

inline Seam measureSeam(const std::vector<std::int16_t>& x, std::size_t radius = 64) {
    const std::size_t n = x.size();
    auto at = [&](std::size_t i) { return static_cast<double>(x[i % n]); };
    // Indices run over the loop played twice; the seam sits between n - 1 and n.
    auto step = [&](std::size_t i) { return std::fabs(at(i + 1) - at(i)); };
    auto bend = [&](std::size_t i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    Seam s{step(n - 1), std::max(bend(n - 1), bend(n)), 0, 0};
    for (std::size_t i = n - radius; i < n + radius; ++i) {
        if (i != n - 1 && i != n) {
            s.nearStep = std::max(s.nearStep, step(i));
            s.nearBend = std::max(s.nearBend, bend(i));
        }
    }
    return s;
}

inline std::filesystem::path freshTempDir(const std::string& tag) {
    std::random_device entropy;
    auto dir = std::filesystem::temp_directory_path() /
               ("soundgen-test-" + tag + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace soundgen::testing
