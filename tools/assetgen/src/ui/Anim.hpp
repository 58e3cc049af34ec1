// Timing curves for the frame-by-frame placement of effect parts.
#pragma once

#include <algorithm>
#include <cmath>

namespace anim {

inline double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
// Where t lies between a and b, clamped to 0..1.
inline double span(double t, double a, double b) {
    return clamp01((t - a) / (b - a));
}
inline double easeOut(double t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
inline double easeIn(double t) {
    return t * t;
}
inline double easeInOut(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
// Overshoots to about 1.1 then settles: stamps and pops.
inline double backOut(double t) {
    const double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
// 0 at the ends, 1 in the middle: fades in then out.
inline double bell(double t) {
    return std::sin(3.14159265358979 * clamp01(t));
}

}  // namespace anim
