/*
 * Builds outlines as closures that capture their geometry by value and append to cairo's current
 * path when called. Nothing is painted here; the caller fills, strokes or clips afterwards, and
 * may replay one Path several times under different matrices. The straight-edged figures mostly
 * compute corner points and hand them to polygon, while the curved ones issue arcs and Beziers
 * themselves. The y axis points down, so an angle of -kPi / 2 is straight up and growing angles
 * turn clockwise.
 */
#include "Shapes.hpp"

#include <cmath>

namespace kit::shape {

Path rect(Rect r) {
    return [r](cairo_t* cr) { cairo_rectangle(cr, r.x, r.y, r.w, r.h); };
}

Path roundRect(Rect r, double radius) {
    return [r, radius](cairo_t* cr) {
        // The radius is capped at half the shorter side so opposite corners cannot overlap: a 40
        // by 20 box with radius 15 gets 10 and becomes a pill.
        double rad = std::min(radius, std::min(r.w, r.h) / 2);
        // Without a new sub-path, cairo would draw a line from the previous current point to the
        // start of the first arc. The straight sides come from that same joining between the four
        // arcs.
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.right() - rad, r.y + rad, rad, -kPi / 2, 0);
        cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, kPi / 2);
        cairo_arc(cr, r.x + rad, r.bottom() - rad, rad, kPi / 2, kPi);
        cairo_arc(cr, r.x + rad, r.y + rad, rad, kPi, 1.5 * kPi);
        cairo_close_path(cr);
    };
}

Path circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_close_path(cr);
    };
}

Path ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        // A unit circle is added under a stretched matrix. Restoring the matrix afterwards keeps
        // the points where they are but lets a later stroke use an even pen. Both radii must be
        // non-zero, since a zero scale puts the context into an error state.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Path ring(double cx, double cy, double rOuter, double rInner) {
    return [=](cairo_t* cr) {
        // The fill rule stays on the context after the path is built, until it is changed or a
        // saved state is restored. The inner circle also runs the opposite way, so its winding
        // cancels the outer one and the hole survives under the non-zero rule too.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, rOuter, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, rInner, 2 * kPi, 0);
        cairo_close_path(cr);
    };
}

Path polygon(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Path smooth(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        const std::size_t n = pts.size();
        // Fewer than three points enclose no area, so nothing is added to the path.
        if (n < 3) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from wrapping below zero; the
            // modulo makes the first and last points neighbours.
            const Pt& p0 = pts[(i + n - 1) % n];
            const Pt& p1 = pts[i];
            const Pt& p2 = pts[(i + 1) % n];
            const Pt& p3 = pts[(i + 2) % n];
            // The tangent at a point is half the chord between its neighbours, and a Bezier handle
            // is a third of the tangent, hence the 6. For the square (0,0), (6,0), (6,6), (0,6),
            // the side from (6,0) to (6,6) gets handles (7,1) and (7,5), so it bulges outwards.
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                           p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

// xy must hold 2 * count values. They are copied, so the array need not outlive the call.
Path smooth(const double* xy, int count) {
    std::vector<Pt> pts;
    for (int i = 0; i < count; ++i) pts.push_back({xy[2 * i], xy[2 * i + 1]});
    return smooth(std::move(pts));
}

Path star(double cx, double cy, double rOuter, double rInner, int points, double rot) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii at steps of kPi / points. Five tips give ten
        // corners 36 degrees apart, starting with an outer one at the top.
        double a = rot - kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Path softStar(double cx, double cy, double rOuter, double rInner, int points, double round,
              double rot) {
    return [=](cairo_t* cr) {
        auto at = [&](int i) {
            double a = rot - kPi / 2 + i * kPi / points;
            double r = (i % 2 == 0) ? rOuter : rInner;
            return Pt{cx + r * std::cos(a), cy + r * std::sin(a)};
        };
        const int n = points * 2;
        auto lerp = [](Pt a, Pt b, double t) {
            return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        // t is the share of an edge given up at either end to the rounding. With round = 0.3 it is
        // 0.15; with 1 it is 0.5, so neighbouring curves meet at the edge midpoints and no
        // straight part is left. Inner corners are softened as well as tips.
        double t = std::clamp(round, 0.0, 1.0) * 0.5;
        // The path starts where the curve around corner 0 ends. The loop then visits corners 1 to
        // n, and i = n wraps to corner 0, whose curve arrives back at this start. points must be
        // at least 1, since this line already divides by it.
        Pt start = lerp(at(0), at(1), t);
        cairo_move_to(cr, start.x, start.y);
        for (int i = 1; i <= n; ++i) {
            Pt prev = at(i - 1), cur = at(i % n), next = at((i + 1) % n);
            Pt a = lerp(cur, prev, t), b = lerp(cur, next, t);
            cairo_line_to(cr, a.x, a.y);
            // Both control points sit on the corner itself, which pulls the curve close to it.
            cairo_curve_to(cr, cur.x, cur.y, cur.x, cur.y, b.x, b.y);
        }
        cairo_close_path(cr);
    };
}

Path heart(Rect b) {
    return [b](cairo_t* cr) {
        // X and Y map fractions of the box to units, so the outline stretches with the box. It
        // runs clockwise from the bottom tip at 0.98 of the height, leaving a sliver of the box
        // free below.
        auto X = [&](double u) { return b.x + u * b.w; };
        auto Y = [&](double v) { return b.y + v * b.h; };
        cairo_move_to(cr, X(0.5), Y(0.98));
        cairo_curve_to(cr, X(0.28), Y(0.80), X(0.0), Y(0.62), X(0.0), Y(0.33));
        cairo_curve_to(cr, X(0.0), Y(0.10), X(0.18), Y(0.0), X(0.30), Y(0.0));
        cairo_curve_to(cr, X(0.42), Y(0.0), X(0.48), Y(0.08), X(0.5), Y(0.18));
        cairo_curve_to(cr, X(0.52), Y(0.08), X(0.58), Y(0.0), X(0.70), Y(0.0));
        cairo_curve_to(cr, X(0.82), Y(0.0), X(1.0), Y(0.10), X(1.0), Y(0.33));
        cairo_curve_to(cr, X(1.0), Y(0.62), X(0.72), Y(0.80), X(0.5), Y(0.98));
        cairo_close_path(cr);
    };
}

Path drop(Rect b) {
    return [b](cairo_t* cr) {
        auto X = [&](double u) { return b.x + u * b.w; };
        auto Y = [&](double v) { return b.y + v * b.h; };
        double r = b.w / 2;
        // The round bottom takes its radius from the width, so its centre is measured up from the
        // lower edge rather than as a share of the height. A box 20 wide and 30 high from y = 0
        // has its centre at 20, and the arc touches 30.
        double cy = b.bottom() - r;
        cairo_move_to(cr, X(0.5), Y(0.0));
        cairo_curve_to(cr, X(0.62), Y(0.20), X(1.0), Y(0.42), X(1.0), cy);
        cairo_arc(cr, X(0.5), cy, r, 0, kPi);
        cairo_curve_to(cr, X(0.0), Y(0.42), X(0.38), Y(0.20), X(0.5), Y(0.0));
        cairo_close_path(cr);
    };
}

Path shield(Rect b) {
    return [b](cairo_t* cr) {
        auto X = [&](double u) { return b.x + u * b.w; };
        auto Y = [&](double v) { return b.y + v * b.h; };
        // The halves mirror around 0.5: 0.66 pairs with 0.34 and 0.84 with 0.16. A change on one
        // side needs its twin on the other.
        cairo_move_to(cr, X(0.5), Y(0.0));
        cairo_curve_to(cr, X(0.66), Y(0.09), X(0.84), Y(0.12), X(1.0), Y(0.11));
        cairo_curve_to(cr, X(1.0), Y(0.50), X(0.90), Y(0.80), X(0.5), Y(1.0));
        cairo_curve_to(cr, X(0.10), Y(0.80), X(0.0), Y(0.50), X(0.0), Y(0.11));
        cairo_curve_to(cr, X(0.16), Y(0.12), X(0.34), Y(0.09), X(0.5), Y(0.0));
        cairo_close_path(cr);
    };
}

Path bolt(Rect b) {
    std::vector<Pt> p = {{0.62, 0.0},  {0.10, 0.56}, {0.44, 0.56}, {0.30, 1.0},
                         {0.90, 0.38}, {0.55, 0.38}, {0.74, 0.0}};
    // The corners are box fractions until here. In a box at x = 10 that is 20 wide, 0.62 becomes
    // 22.4.
    for (Pt& q : p) q = {b.x + q.x * b.w, b.y + q.y * b.h};
    return polygon(std::move(p));
}

Path blade(Rect b) {
    return [b](cairo_t* cr) {
        auto X = [&](double u) { return b.x + u * b.w; };
        auto Y = [&](double v) { return b.y + v * b.h; };
        // Blade.
        cairo_move_to(cr, X(0.5), Y(0.0));
        cairo_line_to(cr, X(0.64), Y(0.14));
        cairo_line_to(cr, X(0.64), Y(0.64));
        // Guard.
        cairo_line_to(cr, X(0.92), Y(0.64));
        // The guard's end is a curve whose handles reach the box edge, while the curve itself
        // peaks at about 0.98 of the width.
        cairo_curve_to(cr, X(1.0), Y(0.64), X(1.0), Y(0.74), X(0.92), Y(0.74));
        cairo_line_to(cr, X(0.60), Y(0.74));
        // Grip.
        cairo_line_to(cr, X(0.60), Y(0.88));
        // Pommel.
        cairo_arc(cr, X(0.5), Y(0.92), b.w * 0.11, -kPi / 2 + 0.9, 1.5 * kPi - 0.9 + 2 * kPi);
        cairo_line_to(cr, X(0.40), Y(0.88));
        cairo_line_to(cr, X(0.40), Y(0.74));
        cairo_line_to(cr, X(0.08), Y(0.74));
        cairo_curve_to(cr, X(0.0), Y(0.74), X(0.0), Y(0.64), X(0.08), Y(0.64));
        cairo_line_to(cr, X(0.36), Y(0.64));
        cairo_line_to(cr, X(0.36), Y(0.14));
        cairo_close_path(cr);
    };
}

Path arrow(Pt from, Pt to, double shaft, double head) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::hypot(dx, dy);
    // (ux, uy) points along the arrow and (nx, ny) a quarter turn from it. from and to must
    // differ, as len is the divisor.
    double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    double hb = len - head * 1.1;  // where the head starts
    auto P = [&](double along, double side) {
        return Pt{from.x + ux * along + nx * side, from.y + uy * along + ny * side};
    };
    // head is half the width of the head, and its length is 1.1 times that. From (0,0) to (100,0)
    // with shaft 10 and head 20, the shaft runs to x = 78 with edges at -5 and 5, and the head
    // spans -20 to 20 there.
    return polygon({P(0, -shaft / 2), P(hb, -shaft / 2), P(hb, -head), P(len, 0), P(hb, head),
                    P(hb, shaft / 2), P(0, shaft / 2)});
}

Path cross(double cx, double cy, double arm, double thick) {
    // arm reaches from the centre to an end, so the figure spans 2 * arm, while thick is the full
    // width of a bar.
    double t = thick / 2;
    return polygon({{cx - t, cy - arm},
                    {cx + t, cy - arm},
                    {cx + t, cy - t},
                    {cx + arm, cy - t},
                    {cx + arm, cy + t},
                    {cx + t, cy + t},
                    {cx + t, cy + arm},
                    {cx - t, cy + arm},
                    {cx - t, cy + t},
                    {cx - arm, cy + t},
                    {cx - arm, cy - t},
                    {cx - t, cy - t}});
}

Path both(Path a, Path b) {
    return [a = std::move(a), b = std::move(b)](cairo_t* cr) {
        // State set by a carries over to b. After a ring, for example, the even-odd rule holds,
        // and areas covered by both paths become holes.
        a(cr);
        b(cr);
    };
}

Path swirlArm(double cx, double cy, double r0, double r1, double a0, double sweep, double width) {
    return [=](cairo_t* cr) {
        const int n = 24;
        std::vector<Pt> outer, inner;
        for (int i = 0; i <= n; ++i) {
            double t = double(i) / n;
            double a = a0 + sweep * t;
            double r = r0 + (r1 - r0) * t;
            // The sine makes the arm start at zero width, and the last factor moves the thickest
            // part outwards. With width 10 the middle is about 6.6 wide. From t = 0.87 the sine is
            // held at its zero, so the last four samples pinch to a line that a fill does not
            // show.
            double w = width * std::sin(kPi * std::min(1.0, t * 1.15)) * (0.35 + 0.65 * t);
            outer.push_back({cx + (r + w / 2) * std::cos(a), cy + (r + w / 2) * std::sin(a)});
            inner.push_back({cx + (r - w / 2) * std::cos(a), cy + (r - w / 2) * std::sin(a)});
        }
        cairo_move_to(cr, outer[0].x, outer[0].y);
        for (std::size_t i = 1; i < outer.size(); ++i) cairo_line_to(cr, outer[i].x, outer[i].y);
        // The inner edge is walked backwards so both edges form one loop. The decrement sits in
        // the test because the index is unsigned.
        for (std::size_t i = inner.size(); i-- > 0;) cairo_line_to(cr, inner[i].x, inner[i].y);
        cairo_close_path(cr);
    };
}

}  // namespace kit::shape
