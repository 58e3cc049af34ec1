/*
 * Paints glows, rings, shards, beams, slashes and smoke straight onto the caller's canvas. A
 * gradient set just before a fill colours that fill, so the order of the two matters. Shards,
 * starbursts and slashes lay down the larger shape first and a smaller, brighter one over it.
 * Sizes follow from the arguments and nothing here clips, so the caller's region must have room
 * for the full reach of a part.
 */
#include "Fx.hpp"

#include <cmath>

namespace fx {

using kit::kPi;
using kit::Path;
namespace shape = kit::shape;
namespace style = kit::style;
namespace pal = kit::pal;

void glowDisc(Canvas& cv, double r, Color c) {
    cv.radial(0, 0, 0, r,
              {{0, pal::white}, {0.18, c.lighter(0.5)}, {0.45, c.alpha(0.55)}, {1, c.alpha(0)}});
    cv.fill(shape::circle(0, 0, r));
}

void ring(Canvas& cv, double r, double w, Color c) {
    double r0 = std::max(0.0, r - w), r1 = r + w;
    // Places r as a fraction of the band, so the white peak lands on r even when r0 is clamped to
    // 0. For r = 108 and w = 10 the band is 98 to 118 and p is 0.5; for r = 5 and w = 10, p is
    // 1/3. w must be above 0, or this can divide by zero.
    double p = (r - r0) / (r1 - r0);
    cv.radial(0, 0, r0, r1,
              {{0, c.alpha(0)},
               {p * 0.6, c.alpha(0.55)},
               {p, pal::white},
               {p + (1 - p) * 0.45, c.alpha(0.6)},
               {1, c.alpha(0)}});
    cv.fill(shape::ring(0, 0, r1, r0));
}

void shard(Canvas& cv, double len, Color c) {
    Path p = shape::polygon({{-len * 0.5, 0}, {0, -len * 0.16}, {len * 0.5, 0}, {0, len * 0.16}});
    cv.fill(p, c);
    cv.fill(shape::polygon({{-len * 0.3, 0}, {0, -len * 0.07}, {len * 0.4, 0}, {0, len * 0.07}}),
            pal::white);
}

void starburst(Canvas& cv, double r, int n, Color c) {
    cv.radial(0, 0, 0, r, {{0, pal::white}, {0.3, c.lighter(0.4)}, {1, c.alpha(0)}});
    cv.fill(shape::star(0, 0, r, r * 0.22, n, 0.1));
    glowDisc(cv, r * 0.45, c);
}

void beam(Canvas& cv, double len, double w, Color core, Color edge) {
    cv.linear(0, -w / 2, 0, w / 2,
              {{0, edge.alpha(0)},
               {0.3, edge.alpha(0.7)},
               {0.45, core},
               {0.5, pal::white},
               {0.55, core},
               {0.7, edge.alpha(0.7)},
               {1, edge.alpha(0)}});
    cv.fill(shape::roundRect({0, -w / 2, len, w}, w / 2));
}

void fadingBeam(Canvas& cv, double solid, double len, double w, Color core, Color edge) {
    cairo_t* cr = cv.cr();
    cairo_push_group(cr);
    beam(cv, 2 * len, w, core, edge);
    cairo_pop_group_to_source(cr);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, len, 0);
    cairo_pattern_set_matrix(cairo_get_source(cr), &m);
    kit::PatternPtr mask(cairo_pattern_create_linear(-len, 0, len, 0));
    // Stops run from 0 at -len to 1 at len: with len 100 and solid 60, a = 0.2 and b = 0.8, which
    // are x = -60 and 60. Only the alpha of a mask counts. Keep solid between 0 and len so the
    // stops stay in order.
    double a = (len - solid) / (2 * len), b = (len + solid) / (2 * len);
    cairo_pattern_add_color_stop_rgba(mask.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask.get(), a, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask.get(), b, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask.get(), 1, 0, 0, 0, 0);
    cairo_mask(cr, mask.get());
}

void slash(Canvas& cv, double len, double thick, Color core, Color edge) {
    // Both curves share their tips and peak at three quarters of their control height. With thick
    // = 20, the edge layer (t = 1.35) spans about 9.1 to 26.3 above the axis at mid-length, and
    // the core (t = 0.8) 5.4 to 15.6.
    auto crescent = [&](double t) {
        return [=](cairo_t* cr) {
            cairo_move_to(cr, -len / 2, 0);
            cairo_curve_to(cr, -len / 4, -thick * 1.3 * t, len / 4, -thick * 1.3 * t, len / 2, 0);
            cairo_curve_to(cr, len / 4, -thick * 0.45 * t, -len / 4, -thick * 0.45 * t, -len / 2,
                           0);
            cairo_close_path(cr);
        };
    };
    cv.linear(-len / 2, 0, len / 2, 0,
              {{0, edge.alpha(0)}, {0.25, edge.alpha(0.8)}, {0.6, edge}, {1, edge.alpha(0.2)}});
    cv.fill(crescent(1.35));
    cv.linear(-len / 2, 0, len / 2, 0,
              {{0, core.alpha(0)}, {0.35, core}, {0.75, pal::white}, {1, core.alpha(0.3)}});
    cv.fill(crescent(0.8));
}

void smoke(Canvas& cv, double r, Color c) {
    // Each row is a blob's centre x, centre y and radius in units of r. The side blobs reach 1.2
    // r, so r = 22 needs 26.4 px either side.
    const double b[][3] = {{0, 0, 1}, {-0.5, 0.2, 0.7}, {0.55, 0.15, 0.65}, {0.1, -0.45, 0.6}};
    for (const auto& k : b) {
        cv.radial(k[0] * r, k[1] * r, 0, k[2] * r,
                  {{0, c.alpha(0.8)}, {0.7, c.alpha(0.5)}, {1, c.alpha(0)}});
        cv.fill(shape::circle(k[0] * r, k[1] * r, k[2] * r));
    }
}

}  // namespace fx
