// A pet's tail and wings.
#include <algorithm>
#include <cmath>

#include "CreatureParts.hpp"

namespace creature {

// ---------------------------------------------------------------------------
// Tail and wings

namespace {

// The tail helpers work in the caller's coordinates from g.tailX and g.tailY. They extend to the
// left, away from where the eyes look, and start a few units right of that point.
void tailCurl(cairo_t* cr, const Traits& t, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    const Color c = t.main;
    // Strokes the whole curl at a given width. It sets no line cap, so the round ends come from
    // drawTail.
    auto stroke = [&](double w, Color col) {
        cairo_move_to(cr, x + 6, y);
        cairo_curve_to(cr, x - 14, y + 2, x - 24, y - 12, x - 18, y - 24);
        cairo_curve_to(cr, x - 13, y - 33, x - 2, y - 28, x - 6, y - 20);
        cairo_set_line_width(cr, w);
        kit::setSource(cr, col);
        cairo_stroke(cr);
    };
    // The outline is the same curve drawn wider, so it has to go first. Widths 11 and 7 leave a
    // rim of 2 units on each side.
    stroke(11, c.outline());
    stroke(7, c.darker(0.05));
    // A thin translucent shine that follows the curl and stops before the curve turns in on
    // itself.
    cairo_move_to(cr, x + 2, y - 2);
    cairo_curve_to(cr, x - 12, y - 1, x - 20, y - 10, x - 17, y - 20);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
}

void tailFluffy(cairo_t* cr, const Traits& t, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    const Color c = t.main;
    auto p = [=](cairo_t* cc) {
        double pts[] = {x + 8,  y + 4,  x - 10, y + 6,  x - 26, y - 6,  x - 30, y - 26,
                        x - 20, y - 42, x - 8,  y - 38, x - 10, y - 22, x + 4,  y - 8};
        // The count is in points, not numbers: 16 values make 8 points. Adding a point means
        // adding two values and raising this by one.
        shape::smooth(pts, 8)(cc);
    };
    style::shaded(cr, p, c, {x - 30, y - 42, 38, 48}, style::kFigure);
    auto tip = [=](cairo_t* cc) {
        double pts[] = {x - 28, y - 30, x - 20, y - 42, x - 9, y - 37, x - 14, y - 28};
        shape::smooth(pts, 4)(cc);
    };
    // The tip is filled without an outline, on top of the finished tail, in the belly colour.
    tip(cr);
    kit::setSource(cr, t.belly.alpha(0.95));
    cairo_fill(cr);
}

void tailSpiked(cairo_t* cr, const Traits& t, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    const Color c = t.main;
    // Segmented, curling up over the back, with a stinger.
    const double seg[5][3] = {{x + 2, y, 8},
                              {x - 10, y - 6, 7.5},
                              {x - 17, y - 18, 7},
                              {x - 16, y - 31, 6.5},
                              {x - 8, y - 40, 6}};
    for (auto& s : seg) {
        auto p = [=](cairo_t* cc) { shape::ellipse(s[0], s[1], s[2], s[2] * 0.9)(cc); };
        style::shaded(cr, p, c, {s[0] - s[2], s[1] - s[2], 2 * s[2], 2 * s[2]},
                      style::kFigure.outlined(1.8));
    }
    // The stinger is placed from the last segment: its path starts at x - 11, y - 40, inside that
    // segment, so the two join up. The point ends at x + 6, y - 54, facing forwards over the back.
    double sx = x - 4, sy = y - 46;
    auto sting = [=](cairo_t* cc) {
        cairo_move_to(cc, sx - 7, sy + 6);
        cairo_curve_to(cc, sx - 6, sy - 4, sx + 2, sy - 8, sx + 10, sy - 8);
        cairo_curve_to(cc, sx + 6, sy - 2, sx + 6, sy + 4, sx + 5, sy + 8);
        cairo_close_path(cc);
    };
    style::shaded(cr, sting, t.accent, {sx - 7, sy - 8, 17, 16}, style::kFigure.outlined(1.8));
}

void tailFlame(cairo_t* cr, const Traits& t, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    Color outer = t.chapter == 10 ? Color::hex(0x9a5aff) : Color::hex(0xff6a1a);
    Color inner = t.chapter == 10 ? Color::hex(0xe8c8ff) : Color::hex(0xffe05a);
    // The right-hand edge, x + 6, is deliberately outside the scaling: both flames keep the same
    // root while the rest shrinks. At 0.6 the far left point moves from 34 to about 20 units out.
    auto f = [=](cairo_t* cc, double s) {
        cairo_move_to(cc, x + 6, y + 4 * s);
        cairo_curve_to(cc, x - 12 * s, y + 8 * s, x - 30 * s, y - 4 * s, x - 34 * s, y - 30 * s);
        cairo_curve_to(cc, x - 22 * s, y - 20 * s, x - 20 * s, y - 26 * s, x - 18 * s, y - 40 * s);
        cairo_curve_to(cc, x - 8 * s, y - 26 * s, x + 2, y - 14 * s, x + 6, y - 6 * s);
        cairo_close_path(cc);
    };
    // Painted before the flame so that it shows as a halo around it and not as a haze on top.
    style::glowDot(cr, x - 16, y - 16, 28, outer, 0.35);
    style::shaded(
        cr, [&](cairo_t* cc) { f(cc, 1); }, outer, {x - 34, y - 40, 40, 48}, style::kFigure);
    f(cr, 0.6);
    kit::setSource(cr, inner.alpha(0.9));
    cairo_fill(cr);
}

void tailFin(cairo_t* cr, const Traits& t, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    const Color c = t.main;
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x + 8, y - 4);
        cairo_curve_to(cc, x - 6, y - 6, x - 14, y - 10, x - 26, y - 26);
        cairo_curve_to(cc, x - 22, y - 10, x - 22, y + 4, x - 28, y + 16);
        cairo_curve_to(cc, x - 14, y + 6, x - 4, y + 6, x + 8, y + 6);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c.mix(t.accent, 0.35), {x - 28, y - 26, 36, 42}, style::kFigure);
    cairo_set_line_width(cr, 1.3);
    kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
    for (int i = 0; i < 3; ++i) {
        // The rays start 2 units apart at the root and end 14 apart, at y - 18, y - 4 and y + 10,
        // which opens them into a fan.
        cairo_move_to(cr, x + 2, y + i * 2 - 2);
        cairo_line_to(cr, x - 20, y - 18 + i * 14);
    }
    // One stroke for all three rays: separate translucent strokes would darken where the lines
    // overlap near the root.
    cairo_stroke(cr);
}

// Stalk and blade are a single path, so one outline runs round both. The greens are fixed and the
// traits unused.
void tailLeaf(cairo_t* cr, const Traits&, const Geo& g) {
    const double x = g.tailX, y = g.tailY;
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x + 6, y);
        cairo_curve_to(cc, x - 6, y - 4, x - 16, y - 2, x - 20, y - 8);
        cairo_curve_to(cc, x - 38, y - 14, x - 40, y - 36, x - 34, y - 44);
        cairo_curve_to(cc, x - 18, y - 38, x - 6, y - 24, x - 14, y - 10);
        cairo_curve_to(cc, x - 6, y - 6, x + 2, y - 6, x + 6, y - 6);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, Color::hex(0x6cc24a), {x - 40, y - 44, 46, 44}, style::kFigure);
    // The midrib starts where the stalk widens into the blade and stops about 4 units before the
    // leaf's tip.
    cairo_move_to(cr, x - 16, y - 10);
    cairo_curve_to(cr, x - 24, y - 20, x - 30, y - 30, x - 33, y - 40);
    cairo_set_line_width(cr, 1.6);
    kit::setSource(cr, (Color::hex(0x2a6a1a)).alpha(0.8));
    cairo_stroke(cr);
}

}  // namespace

void drawTail(cairo_t* cr, const Traits& t, const Geo& g) {
    // Set once here for the helpers that stroke open lines. There is no save around it, so the cap
    // stays round after the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (t.tail) {
        case Tail::Curl:
            tailCurl(cr, t, g);
            break;
        case Tail::Fluffy:
            tailFluffy(cr, t, g);
            break;
        case Tail::Spiked:
            tailSpiked(cr, t, g);
            break;
        case Tail::Flame:
            tailFlame(cr, t, g);
            break;
        case Tail::Fin:
            tailFin(cr, t, g);
            break;
        case Tail::Leaf:
            tailLeaf(cr, t, g);
            break;
        // These two leave the surface unpainted; only the line cap has changed by then.
        case Tail::None:
        case Tail::Count:
            break;
    }
}

namespace {

// The wing helpers draw around the origin, which drawWing has moved to the wing's root, and reach
// left and upwards from it. They must run inside its save and restore. The base colour already
// carries the far wing's darkening.
void wingFeather(cairo_t* cr, const Traits&, Color base) {
    Color c = base.mix(Color::hex(0xffffff), 0.5);
    auto p = [](cairo_t* cc) {
        cairo_move_to(cc, 6, 2);
        cairo_curve_to(cc, -4, -18, -22, -40, -46, -46);
        cairo_curve_to(cc, -50, -40, -50, -34, -46, -30);
        cairo_curve_to(cc, -54, -26, -54, -18, -48, -14);
        cairo_curve_to(cc, -52, -8, -48, -1, -40, 0);
        cairo_curve_to(cc, -40, 6, -32, 10, -24, 8);
        cairo_curve_to(cc, -16, 12, -4, 10, 6, 8);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c, {-54, -46, 60, 56}, style::kFigure);
    // Feather lines.
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    kit::setSource(cr, (c.darker(0.35)).alpha(0.55));
    const double ends[4][2] = {{-42, -30}, {-44, -14}, {-36, 0}, {-22, 6}};
    for (auto& e : ends) {
        cairo_move_to(cr, -8, -6);
        // The lines stop at 0.8 of the listed ends, so they stay short of the wing's edge: -42,
        // -30 becomes -33.6, -24.
        cairo_line_to(cr, e[0] * 0.8, e[1] * 0.8);
    }
    cairo_stroke(cr);
}

void wingBat(cairo_t* cr, const Traits&, Color base) {
    // Mixes the pet's colour with a fixed dark purple, so the wing stays tinted by the pet but is
    // darker than its body.
    Color c = (base.mix(Color::hex(0x4a2a5a), 0.4)).darker(0.1);
    auto p = [](cairo_t* cc) {
        cairo_move_to(cc, 4, 4);
        cairo_curve_to(cc, -8, -14, -22, -36, -40, -42);
        cairo_curve_to(cc, -40, -32, -44, -24, -50, -18);
        cairo_curve_to(cc, -42, -18, -36, -12, -34, -4);
        cairo_curve_to(cc, -26, -8, -18, -4, -14, 4);
        cairo_curve_to(cc, -8, 2, -2, 4, 4, 8);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c, {-50, -42, 54, 50}, style::kFigure);
    cairo_set_line_width(cr, 1.6);
    kit::setSource(cr, (c.darker(0.5)).alpha(0.7));
    // Three ribs in one path, stroked once so that the translucent lines don't add up where they
    // come close.
    cairo_move_to(cr, 2, 4);
    cairo_line_to(cr, -38, -38);
    cairo_move_to(cr, -12, -10);
    cairo_line_to(cr, -46, -18);
    cairo_move_to(cr, -14, -6);
    cairo_line_to(cr, -32, -4);
    cairo_stroke(cr);
}

// The colours are fixed and the base colour is ignored, so the far wing is set apart by size,
// place and angle, not by shade.
void wingInsect(cairo_t* cr, const Traits&, Color) {
    for (int i = 0; i < 2; ++i) {
        double rot = i ? -0.9 : -0.35, len = i ? 22 : 32, wid = i ? 10 : 13;
        cairo_save(cr);
        // Turning a blade that points left by a negative angle lowers its tip: by about 20 degrees
        // for the long one and 52 for the short one.
        cairo_rotate(cr, rot);
        // The centre is one length from the origin, so the blade's right end lies exactly on the
        // hinge. With length 32 it reaches from -64 to 0.
        shape::ellipse(-len, 0, len, wid)(cr);
        // Pattern coordinates follow the current rotation, so the gradient runs along the blade,
        // from the more opaque tip to the clearer root.
        cairo_pattern_t* gr = cairo_pattern_create_linear(-2 * len, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(gr, 0, 0.85, 0.97, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(gr, 1, 0.6, 0.9, 1, 0.35);
        cairo_set_source(cr, gr);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gr);
        cairo_set_line_width(cr, 1.8);
        cairo_set_source_rgba(cr, 0.15, 0.3, 0.45, 0.85);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        // The main vein covers 0.9 of the blade, 57.6 of 64 units on the long one, and the second
        // branches off it towards one edge.
        cairo_line_to(cr, -2 * len * 0.9, 0);
        cairo_move_to(cr, -len * 0.8, 0);
        cairo_line_to(cr, -len * 1.4, -wid * 0.6);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0.15, 0.3, 0.45, 0.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void wingFins(cairo_t* cr, const Traits& t, Color base) {
    Color c = base.mix(t.accent, 0.4);
    auto p = [](cairo_t* cc) {
        cairo_move_to(cc, 6, 4);
        cairo_curve_to(cc, -6, -10, -18, -26, -30, -34);
        cairo_curve_to(cc, -30, -20, -28, -6, -22, 6);
        cairo_curve_to(cc, -12, 6, -2, 8, 6, 8);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c, {-30, -34, 36, 42}, style::kFigure);
    cairo_set_line_width(cr, 1.2);
    kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 2, 4);
        // The rays share one start and end at -28, -24 and -20 across and -28, -16 and -4 down,
        // following the slant of the fin's outer edge.
        cairo_line_to(cr, -28 + i * 4, -28 + i * 12);
    }
    cairo_stroke(cr);
}

}  // namespace

void drawWing(cairo_t* cr, const Traits& t, const Geo& g, bool far) {
    // The far wing is shifted 14 right and 4 up, so part of it shows beside the near one.
    double x = g.wingX + (far ? 14 : 0), y = g.wingY - (far ? 4 : 0);
    double s = far ? 0.82 : 1.0;
    cairo_save(cr);
    // The move comes first, so the shift is not scaled and the later scale and turn work about the
    // wing's root.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // The wing points left, so this positive angle lifts its tip by about 20 degrees.
    if (far) cairo_rotate(cr, 0.35);
    Color base = far ? t.main.darker(0.18) : t.main;
    // Multiplies with the scale above: a near bat wing is drawn at 1.25 and a far one at 1.025.
    // Line widths grow along with it.
    if (t.wings == Wings::Bat) cairo_scale(cr, 1.25, 1.25);
    switch (t.wings) {
        case Wings::Feather:
            wingFeather(cr, t, base);
            break;
        case Wings::Bat:
            wingBat(cr, t, base);
            break;
        case Wings::Insect:
            wingInsect(cr, t, base);
            break;
        case Wings::Fins:
            wingFins(cr, t, base);
            break;
        case Wings::None:
        case Wings::Count:
            break;
    }
    // Puts back the transform along with the line width, cap and colour that the helpers changed,
    // so nothing from the wing reaches later drawing.
    cairo_restore(cr);
}

}  // namespace creature
