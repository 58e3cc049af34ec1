// The scenery pieces the pages are dressed with.
#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "kit/Random.hpp"

namespace maps {

// ---------------------------------------------------------------------------
// Scenery pieces, each drawn standing on (x, y) at scale s.

void tree(cairo_t* cr, double x, double y, double s, Color leaf) {
    // The trunk runs from 30 units above the ground line to 1 below it.
    auto trunk = [=](cairo_t* c) {
        shape::roundRect({x - 5 * s, y - 30 * s, 10 * s, 31 * s}, 3 * s)(c);
    };
    style::shaded(cr, trunk, Color::hex(0x8a5a30), {x - 5 * s, y - 30 * s, 10 * s, 30 * s},
                  style::kFigure.outlined(1.6));
    // The crown's lowest points, 26 and 28 units up, lie below the trunk's top at 30, so painting
    // the crown second hides the joint. The second argument of smooth counts points, not numbers:
    // 14 values make 7 points.
    auto crown = [=](cairo_t* c) {
        double pts[] = {x,          y - 76 * s, x + 22 * s, y - 66 * s, x + 28 * s,
                        y - 44 * s, x + 16 * s, y - 28 * s, x - 14 * s, y - 26 * s,
                        x - 28 * s, y - 42 * s, x - 22 * s, y - 64 * s};
        shape::smooth(pts, 7)(c);
    };
    style::shaded(cr, crown, leaf, {x - 28 * s, y - 76 * s, 56 * s, 50 * s},
                  style::kFigure.outlined(1.8));
}

void pine(cairo_t* cr, double x, double y, double s, Color leaf) {
    auto trunk = [=](cairo_t* c) { cairo_rectangle(c, x - 4 * s, y - 14 * s, 8 * s, 14 * s); };
    style::shaded(cr, trunk, Color::hex(0x6a4020), {x - 4 * s, y - 14 * s, 8 * s, 14 * s},
                  style::kFigure.outlined(1.4));
    // Three tiers are stacked from the bottom up, each 30 units high but only 18 above the last,
    // so neighbours overlap by 12. At scale 1 the bases lie 10, 28 and 46 units up, the
    // half-widths are 26, 20 and 14, and the top tier ends at 76. Each tier is a little lighter
    // than the one below and covers its tip.
    for (int i = 0; i < 3; ++i) {
        double base = y - 10 * s - i * 18 * s, w = (26 - i * 6) * s, h = 30 * s;
        auto tier = [=](cairo_t* c) {
            cairo_move_to(c, x - w, base);
            cairo_curve_to(c, x - w * 0.5, base - h * 0.4, x - w * 0.2, base - h * 0.8, x,
                           base - h);
            cairo_curve_to(c, x + w * 0.2, base - h * 0.8, x + w * 0.5, base - h * 0.4, x + w,
                           base);
            cairo_close_path(c);
        };
        style::shaded(cr, tier, leaf.lighter(i * 0.06), {x - w, base - h, 2 * w, h},
                      style::kFigure.outlined(1.6));
    }
}

// The outline leans slightly: it reaches 18 units left but 20 right, with its peak 2 units left of
// x. lavaRock draws its body with this too.
void rock(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 18 * s, y,          x - 14 * s, y - 14 * s, x - 2 * s,
                        y - 22 * s, x + 14 * s, y - 16 * s, x + 20 * s, y};
        shape::smooth(pts, 5)(cc);
    };
    style::shaded(cr, p, c, {x - 20 * s, y - 22 * s, 40 * s, 22 * s}, style::kFigure.outlined(1.6));
}

void flower(cairo_t* cr, double x, double y, double s, Color petal) {
    // The stem comes first and ends 12 units up, where the flower's middle, spanning 11.6 to 16.4,
    // later covers its end.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 12 * s);
    cairo_set_line_width(cr, 2 * s);
    kit::setSource(cr, Color::hex(0x3a8a2a));
    cairo_stroke(cr);
    // Five petals sit 72 degrees apart, 4 units from the flower's middle, the first one pointing
    // right. Their radius of 3.4 leaves a gap of 0.6 around the middle, which the disc of radius
    // 2.4 painted last closes.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        shape::ellipse(x + std::cos(a) * 4 * s, y - 14 * s + std::sin(a) * 4 * s, 3.4 * s,
                       3.4 * s)(cr);
        kit::setSource(cr, petal);
        cairo_fill(cr);
    }
    shape::ellipse(x, y - 14 * s, 2.4 * s, 2.4 * s)(cr);
    kit::setSource(cr, Color::hex(0xffe05a));
    cairo_fill(cr);
}

// Six points give a wide top, level between x - 8 and x + 8, with the right shoulder 2 units lower
// than the left so that the bush is not symmetrical.
void bush(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 22 * s, y,          x - 20 * s, y - 14 * s, x - 8 * s,  y - 22 * s,
                        x + 8 * s,  y - 22 * s, x + 20 * s, y - 12 * s, x + 22 * s, y};
        shape::smooth(pts, 6)(cc);
    };
    style::shaded(cr, p, c, {x - 22 * s, y - 22 * s, 44 * s, 22 * s}, style::kFigure.outlined(1.6));
}

void cactus(cairo_t* cr, double x, double y, double s) {
    Color c = Color::hex(0x5aa84a);
    auto trunk = [=](cairo_t* cc) {
        shape::roundRect({x - 7 * s, y - 50 * s, 14 * s, 50 * s}, 7 * s)(cc);
    };
    // Each arm is one path of two pieces, an upright and the elbow that joins it to the trunk.
    auto arm1 = [=](cairo_t* cc) {
        shape::roundRect({x - 20 * s, y - 38 * s, 8 * s, 20 * s}, 4 * s)(cc);
        shape::roundRect({x - 20 * s, y - 22 * s, 16 * s, 7 * s}, 3.5 * s)(cc);
    };
    auto arm2 = [=](cairo_t* cc) {
        shape::roundRect({x + 12 * s, y - 44 * s, 8 * s, 18 * s}, 4 * s)(cc);
        shape::roundRect({x + 4 * s, y - 30 * s, 16 * s, 7 * s}, 3.5 * s)(cc);
    };
    // Both arms are painted before the trunk because their elbows reach into it: the left one ends
    // at x - 4 while the trunk starts at x - 7. The trunk then covers those 3 units on either
    // side.
    style::shaded(cr, arm1, c, {x - 20 * s, y - 38 * s, 16 * s, 24 * s},
                  style::kFigure.outlined(1.6));
    style::shaded(cr, arm2, c, {x + 4 * s, y - 44 * s, 16 * s, 22 * s},
                  style::kFigure.outlined(1.6));
    style::shaded(cr, trunk, c, {x - 7 * s, y - 50 * s, 14 * s, 50 * s},
                  style::kFigure.outlined(1.6));
}

void reeds(cairo_t* cr, double x, double y, double s) {
    // Five blades fan out from roots 3 units apart to tips 7 units apart. The middle blade is 30
    // units high, its neighbours 26 and the outer two 22.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x + i * 3 * s, y);
        cairo_curve_to(cr, x + i * 4 * s, y - 16 * s, x + i * 6 * s, y - 26 * s, x + i * 7 * s,
                       y - (30 - std::abs(i) * 4) * s);
        cairo_set_line_width(cr, 2.4 * s);
        kit::setSource(cr, Color::hex(0x5a7a2a));
        cairo_stroke(cr);
        // Only blades -2, 0 and 2 carry a head. It starts 10 units above the blade's tip and is 11
        // long, so it overlaps the blade by 1 and no gap shows.
        if (i % 2 == 0) {
            auto cat = [=](cairo_t* c) {
                shape::roundRect({x + i * 7 * s - 2.5 * s, y - (30 - std::abs(i) * 4) * s - 10 * s,
                                  5 * s, 11 * s},
                                 2.5 * s)(c);
            };
            style::shaded(cr, cat, Color::hex(0x8a5a30), {x - 20 * s, y - 40 * s, 40 * s, 12 * s},
                          style::kFigure.outlined(1.2));
        }
    }
}

void pool(cairo_t* cr, double x, double y, double s, Color water) {
    // Unlike the standing pieces, the pool is centred on (x, y) and reaches 13 units below it at
    // scale 1.
    auto p = [=](cairo_t* c) { shape::ellipse(x, y, 42 * s, 13 * s)(c); };
    style::shaded(cr, p, water, {x - 42 * s, y - 13 * s, 84 * s, 26 * s},
                  style::kFigure.outlined(1.6));
    // The pad spans x + 5 to x + 23, well inside the water's half-width of 42.
    auto pad = [=](cairo_t* c) { shape::ellipse(x + 14 * s, y - 2 * s, 9 * s, 4 * s)(c); };
    style::shaded(cr, pad, Color::hex(0x6ac05a), {x + 5 * s, y - 6 * s, 18 * s, 8 * s},
                  style::kFigure.outlined(1.2));
}

void crystal(cairo_t* cr, double x, double y, double s, Color c) {
    // Each row holds a shard's sideways offset, its height and its lean in radians; a negative
    // lean tips it to the left. The rows are painted in order, so the right shard overlaps the
    // tall middle one.
    const double shards[3][3] = {{-9, 26, -0.25}, {0, 40, 0}, {10, 22, 0.3}};
    for (auto& sh : shards) {
        cairo_save(cr);
        // Moving the origin to the shard's foot before turning makes it lean about that foot. The
        // outline and its box are therefore given in local coordinates, with the foot at 0.
        cairo_translate(cr, x + sh[0] * s, y);
        cairo_rotate(cr, sh[2]);
        double h = sh[1] * s, w = 7 * s;
        auto p = [=](cairo_t* cc) {
            cairo_move_to(cc, -w, 0);
            cairo_line_to(cc, -w, -h * 0.75);
            cairo_line_to(cc, 0, -h);
            cairo_line_to(cc, w, -h * 0.75);
            cairo_line_to(cc, w, 0);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c, {-w, -h, 2 * w, h}, style::kFigure.outlined(1.5));
        cairo_restore(cr);
    }
}

void mushroom(cairo_t* cr, double x, double y, double s, Color cap, bool glowing) {
    // The glow is laid down first so that stem and cap stay crisp in front of it.
    if (glowing) style::glowDot(cr, x, y - 14 * s, 24 * s, cap, 0.45);
    auto stem = [=](cairo_t* c) {
        shape::roundRect({x - 4 * s, y - 14 * s, 8 * s, 14 * s}, 3 * s)(c);
    };
    style::shaded(cr, stem, Color::hex(0xf0e8d8), {x - 4 * s, y - 14 * s, 8 * s, 14 * s},
                  style::kFigure.outlined(1.3));
    auto top = [=](cairo_t* c) {
        cairo_move_to(c, x - 14 * s, y - 12 * s);
        // A curve with both control points at one height climbs three quarters of the way to them:
        // from 12 units up towards 28, the cap's top comes out at 24. Its flat underside at 12
        // covers the top 2 units of the stem.
        cairo_curve_to(c, x - 14 * s, y - 28 * s, x + 14 * s, y - 28 * s, x + 14 * s, y - 12 * s);
        cairo_close_path(c);
    };
    style::shaded(cr, top, cap, {x - 14 * s, y - 26 * s, 28 * s, 14 * s},
                  style::kFigure.outlined(1.5));
    for (int i = -1; i <= 1; ++i) {
        // The middle spot sits 3 units higher than the outer two, following the dome.
        shape::ellipse(x + i * 6 * s, y - 18 * s - (i == 0 ? 3 * s : 0), 2.2 * s, 2 * s)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
}

void column(cairo_t* cr, double x, double y, double s, Color c, bool broken) {
    // The height counts the shaft alone. A whole column gains 6 units from its cap, making 70 at
    // scale 1.
    double h = (broken ? 40 : 64) * s;
    auto shaft = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 8 * s, y);
        cairo_line_to(cc, x - 8 * s, y - h);
        // The break is a jagged edge: for a shaft of 40 the corners lie at 40, 46, 38 and 44 units
        // from left to right.
        if (broken) {
            cairo_line_to(cc, x - 2 * s, y - h - 6 * s);
            cairo_line_to(cc, x + 3 * s, y - h + 2 * s);
        }
        cairo_line_to(cc, x + 8 * s, y - h - (broken ? 4 * s : 0));
        cairo_line_to(cc, x + 8 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, shaft, c, {x - 8 * s, y - h, 16 * s, h}, style::kFigure.outlined(1.5));
    // Two grooves are gathered into one path and stroked once below. They stop 4 units under the
    // shaft's height, which keeps them beneath the lowest notch of a broken top, 2 units under it.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, x + i * 3 * s, y - 2 * s);
        cairo_line_to(cr, x + i * 3 * s, y - h + 4 * s);
    }
    cairo_set_line_width(cr, 1.2 * s);
    kit::setSource(cr, (c.darker(0.3)).alpha(0.6));
    cairo_stroke(cr);
    // Painted after the grooves, so it covers their lower ends.
    auto base = [=](cairo_t* cc) { cairo_rectangle(cc, x - 11 * s, y - 5 * s, 22 * s, 5 * s); };
    style::shaded(cr, base, c.darker(0.1), {x - 11 * s, y - 5 * s, 22 * s, 5 * s},
                  style::kFigure.outlined(1.3));
    if (!broken) {
        auto cap = [=](cairo_t* cc) {
            cairo_rectangle(cc, x - 12 * s, y - h - 6 * s, 24 * s, 6 * s);
        };
        style::shaded(cr, cap, c.darker(0.1), {x - 12 * s, y - h - 6 * s, 24 * s, 6 * s},
                      style::kFigure.outlined(1.3));
    }
}

void lavaRock(cairo_t* cr, double x, double y, double s) {
    rock(cr, x, y, s, Color::hex(0x4a3838));
    // The glowing crack is an open line of three points laid over the finished rock, inside its
    // outline.
    cairo_move_to(cr, x - 8 * s, y - 4 * s);
    cairo_line_to(cr, x - 2 * s, y - 12 * s);
    cairo_line_to(cr, x + 6 * s, y - 8 * s);
    cairo_set_line_width(cr, 2.4 * s);
    kit::setSource(cr, Color::hex(0xffa03a));
    cairo_stroke(cr);
}

void coral(cairo_t* cr, double x, double y, double s, Color c) {
    // Builds the whole branching path and sets the line width; the caller picks the colour and
    // strokes. It runs once per pass because cairo_stroke clears the path.
    auto branch = [&](double w) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 2 * s, y - 14 * s, x - 12 * s, y - 18 * s, x - 14 * s, y - 30 * s);
        cairo_move_to(cr, x, y - 8 * s);
        cairo_curve_to(cr, x + 4 * s, y - 20 * s, x + 12 * s, y - 22 * s, x + 12 * s, y - 34 * s);
        cairo_move_to(cr, x - 4 * s, y - 16 * s);
        cairo_line_to(cr, x + 1 * s, y - 28 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, w);
    };
    // The wide pass in the outline colour goes first and the narrower one covers its middle,
    // leaving a rim of 2 units on each side at scale 1.
    branch(9 * s);
    kit::setSource(cr, c.outline());
    cairo_stroke(cr);
    branch(5 * s);
    kit::setSource(cr, c);
    cairo_stroke(cr);
}

void spire(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 10 * s, y);
        cairo_line_to(cc, x - 6 * s, y - 30 * s);
        cairo_line_to(cc, x + 1 * s, y - 56 * s);
        cairo_line_to(cc, x + 6 * s, y - 28 * s);
        cairo_line_to(cc, x + 12 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c, {x - 10 * s, y - 56 * s, 22 * s, 56 * s}, style::kFigure.outlined(1.5));
    // Added after the body so that the light shows on its face, about halfway up and in line with
    // the tip.
    style::glowDot(cr, x + 1 * s, y - 30 * s, 6 * s, Color::hex(0xc07aff), 0.9);
}

// The caller sets the outline's width here, while the other pieces fix their own. The right end
// dips 2 units below y, which is why the box is 32 high and not 30.
void cloudPuff(cairo_t* cr, double x, double y, double s, Color c, double outline) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 40 * s, y,          x - 36 * s, y - 14 * s, x - 18 * s,
                        y - 24 * s, x + 2 * s,  y - 30 * s, x + 24 * s, y - 22 * s,
                        x + 40 * s, y - 10 * s, x + 38 * s, y + 2 * s};
        shape::smooth(pts, 7)(cc);
    };
    style::shaded(cr, p, c, {x - 40 * s, y - 30 * s, 80 * s, 32 * s},
                  style::kFigure.outlined(outline));
}

void iceberg(cairo_t* cr, double x, double y, double s) {
    // Two straight-edged peaks, 22 units high on the left and 34 on the right, with a dip to 18
    // between them.
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 26 * s, y);
        cairo_line_to(cc, x - 16 * s, y - 22 * s);
        cairo_line_to(cc, x - 4 * s, y - 18 * s);
        cairo_line_to(cc, x + 6 * s, y - 34 * s);
        cairo_line_to(cc, x + 18 * s, y - 14 * s);
        cairo_line_to(cc, x + 26 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, Color::hex(0xe0f4ff), {x - 26 * s, y - 34 * s, 52 * s, 34 * s},
                  style::kFigure.outlined(1.5));
}

}  // namespace maps
