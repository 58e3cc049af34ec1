/*
 * Value types with no shared state: a matrix maps single points directly and rectangles through
 * their four corners, and every operation returns a new value.
 */
#pragma once
// Plain 2D value types of the display engine: points, rectangles, affine matrices.
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
    // Right and bottom edges are outside: with x 0 and width 10, 0 is in and 10 is out.
    bool contains(Point p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    // Smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
        return {l, t, r - l, b - t};
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after m: (this * m)(p) == this(m(p))
    Matrix concat(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Matrix inverted() const {
        float det = a * d - b * c;
        // A collapsed matrix, such as one with a zero scale, inverts to all zeros, so every point
        // maps to (0, 0).
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone in the inverse's own scale: scale 2 with tx 10 gives ia 0.5
        // and tx -5, taking 10 back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect transformRect(const Rect& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                      apply({r.x + r.width, r.y + r.height})};
        // Starts from a corner, not zero, so the origin is not pulled into the box.
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace engine
