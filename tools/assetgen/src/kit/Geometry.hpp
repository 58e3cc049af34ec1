// Rectangles and affine transforms in stage units.
#pragma once

#include <cmath>
#include <engine/anim/PackageSchema.hpp>

namespace kit {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    static Rect centred(double cx, double cy, double w, double h) {
        return {cx - w / 2, cy - h / 2, w, h};
    }
    Rect inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty; `p * q` applies q first.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine scale(double s) { return scale(s, s); }
    static Affine rotate(double rad) {
        double cs = std::cos(rad), sn = std::sin(rad);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Scale and rotate about (px, py), then sit at (x, y): the usual way to
    // place art whose pivot is not its origin.
    static Affine around(double x, double y, double sx, double sy, double rad = 0) {
        return translate(x, y) * rotate(rad) * scale(sx, sy);
    }

    Affine operator*(const Affine& q) const {
        return {a * q.a + c * q.b, b * q.a + d * q.b,        a * q.c + c * q.d,
                b * q.c + d * q.d, a * q.tx + c * q.ty + tx, b * q.tx + d * q.ty + ty};
    }
    void apply(double& x, double& y) const {
        const double nx = a * x + c * y + tx, ny = b * x + d * y + ty;
        x = nx;
        y = ny;
    }
    engine::anim::schema::Matrix toSchema() const { return {a, b, c, d, tx, ty}; }
};

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace kit
