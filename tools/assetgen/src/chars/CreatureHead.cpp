// A pet's head: ears, horns, antlers, crests and the like.
#include <algorithm>
#include <cmath>

#include "CreatureParts.hpp"

namespace creature {

// Gives the top of the head ellipse, as y grows downwards, with the horizontal radius as the size
// to scale by. The headgear helpers below place their pieces from this point, so moving it moves
// them all.
Anchor headAnchor(const Geo& g) {
    return {g.headCx, g.headCy - g.headRy, g.headRx};
}

namespace {

// Draws one ear or horn in its own frame: the origin is the base, negative y points to the tip,
// and tilt turns it about the base. A negative tilt leans left. Head kinds without a case here
// draw nothing.
void earShape(cairo_t* cr, const Traits& t, Head h, double x, double y, double r, double tilt,
              bool far) {
    Color fill = far ? t.main.darker(0.12) : t.main;
    Color inner = t.main.mix(Color::hex(0xff8fb0), 0.55);
    // Keeps the move and the turn local to this ear. The cases end in break, not return, so the
    // restore at the bottom is reached; otherwise the second ear would be placed relative to the
    // first.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    switch (h) {
        case Head::CatEars: {
            // With r 40 the ear is 16.8 to each side and 24.8 high. The path also dips 0.35 of the
            // height below the origin, which the box height of 1.35 takes in.
            double w = r * 0.42, hh = r * 0.62;
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, -w, hh * 0.35);
                cairo_curve_to(c, -w * 0.6, -hh * 0.4, -w * 0.2, -hh, 0, -hh);
                cairo_curve_to(c, w * 0.3, -hh, w * 0.7, -hh * 0.3, w, hh * 0.35);
                cairo_close_path(c);
            };
            style::shaded(cr, p, fill, {-w, -hh, 2 * w, hh * 1.35}, style::kFigure);
            cairo_move_to(cr, -w * 0.5, hh * 0.2);
            cairo_curve_to(cr, -w * 0.3, -hh * 0.3, -w * 0.1, -hh * 0.7, 0, -hh * 0.7);
            cairo_curve_to(cr, w * 0.2, -hh * 0.6, w * 0.4, -hh * 0.2, w * 0.5, hh * 0.2);
            cairo_close_path(cr);
            kit::setSource(cr, inner.alpha(0.9));
            cairo_fill(cr);
            break;
        }
        case Head::RoundEars: {
            double rr = r * 0.3;
            // The circle's centre is raised by only 0.6 of its radius, so the ear reaches 0.4 of a
            // radius below its anchor instead of balancing on it.
            auto p = [=](cairo_t* c) { shape::ellipse(0, -rr * 0.6, rr, rr)(c); };
            style::shaded(cr, p, fill, {-rr, -rr * 1.6, 2 * rr, 2 * rr}, style::kFigure);
            shape::ellipse(0, -rr * 0.5, rr * 0.55, rr * 0.55)(cr);
            kit::setSource(cr, inner.alpha(0.85));
            cairo_fill(cr);
            break;
        }
        case Head::LongEars: {
            // Narrow and tall: with r 40 it is about 10 to each side and 46 high, longer than the
            // head's own radius.
            double w = r * 0.26, hh = r * 1.15;
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, -w * 0.7, 4);
                cairo_curve_to(c, -w * 1.2, -hh * 0.5, -w * 0.6, -hh, 0, -hh);
                cairo_curve_to(c, w * 0.8, -hh, w * 1.2, -hh * 0.5, w * 0.7, 4);
                cairo_close_path(c);
            };
            style::shaded(cr, p, fill, {-w, -hh, 2 * w, hh}, style::kFigure);
            shape::ellipse(0, -hh * 0.5, w * 0.4, hh * 0.38)(cr);
            kit::setSource(cr, inner.alpha(0.85));
            cairo_fill(cr);
            break;
        }
        case Head::Horns: {
            // Horns take the accent colour, so the fill and inner colours above play no part and
            // the far horn gets its own darkening.
            Color c = t.accent;
            double s = r * 0.55;
            auto p = [=](cairo_t* cc) {
                cairo_move_to(cc, -s * 0.35, s * 0.2);
                cairo_curve_to(cc, -s * 0.4, -s * 0.6, s * 0.1, -s * 1.1, s * 0.55, -s * 1.2);
                cairo_curve_to(cc, s * 0.15, -s * 0.8, s * 0.25, -s * 0.3, s * 0.35, s * 0.2);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, far ? c.darker(0.15) : c, {-s * 0.4, -s * 1.2, s, s * 1.4},
                          style::kFigure);
            cairo_set_line_width(cr, 1.4);
            kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
            for (int i = 0; i < 3; ++i) {
                // The ridges sit at 0.1, 0.35 and 0.6 of s above the base, and each is a little
                // shorter than the one below to follow the narrowing horn.
                double yy = -s * (0.1 + 0.25 * i);
                cairo_move_to(cr, -s * 0.3 + i * 0.05 * s, yy);
                cairo_line_to(cr, s * 0.3 - i * 0.02 * s, yy - s * 0.05);
            }
            cairo_stroke(cr);
            break;
        }
        default:
            break;
    }
    cairo_restore(cr);
}

// Where the far and the near ear (or horn) sit on the head.
struct EarSpots {
    double farX, farY, nearX, nearY;
};

// The spots lie lower than the crown because the head curves away. On a round head the edge half a
// radius out is 0.13 r down, so 0.22 r puts the far base inside the outline and leaves no gap.
EarSpots earSpots(const Anchor& a) {
    return {a.x - a.r * 0.5, a.y + a.r * 0.22, a.x + a.r * 0.42, a.y + a.r * 0.16};
}

void headEarsOrHorns(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    const EarSpots e = earSpots(a);
    // The far ear is drawn first so the near one covers it where they meet. The tilts have
    // opposite signs, so the pair spreads outwards.
    earShape(cr, t, t.head, e.farX, e.farY, a.r, -0.45, true);
    earShape(cr, t, t.head, e.nearX, e.nearY, a.r, 0.35, false);
}

void headLongEars(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    const EarSpots e = earSpots(a);
    // Both spots move towards the middle and the tilts are smaller than for short ears, since at
    // this length the same angle would carry the tips much further apart.
    earShape(cr, t, t.head, e.farX + 4, e.farY, a.r, -0.35, true);
    earShape(cr, t, t.head, e.nearX - 2, e.nearY, a.r, 0.22, false);
}

void headAntlers(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    const EarSpots e = earSpots(a);
    // Swaps a nearly white accent for a tan. Channels run from 0 to 1: three of 0.9 add up to 2.7
    // and are replaced, three of 0.7 make 2.1 and are kept.
    Color c = t.accent.r + t.accent.g + t.accent.b > 2.4 ? Color::hex(0xc89a5a) : t.accent;
    for (int side = 0; side < 2; ++side) {
        double x = side ? e.nearX : e.farX, y = (side ? e.nearY : e.farY) + 2, dir = side ? 1 : -1;
        // Beam and two tines are separate pieces of one path, stroked together. Outlining them one
        // at a time would draw dark lines across the joints.
        auto stroke = [&](double w, Color col) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + dir * 4, y - 14, x + dir * 10, y - 22, x + dir * 18, y - 32);
            cairo_move_to(cr, x + dir * 6, y - 16);
            cairo_line_to(cr, x - dir * 4, y - 28);
            cairo_move_to(cr, x + dir * 12, y - 25);
            cairo_line_to(cr, x + dir * 22, y - 22);
            cairo_set_line_width(cr, w);
            kit::setSource(cr, col);
            cairo_stroke(cr);
        };
        // The wide dark pass has to come first; the narrower one on top leaves a rim of 2 units on
        // either side.
        stroke(8.5, c.outline());
        stroke(4.5, side ? c : c.darker(0.15));
    }
}

void headAntennae(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    const EarSpots e = earSpots(a);
    for (int side = 0; side < 2; ++side) {
        double x = side ? e.nearX - 2 : e.farX + 4, y = a.y + 4, dir = side ? 1 : -1;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + dir * 2, y - 14, x + dir * 10, y - 22, x + dir * 14, y - 28);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5);
        kit::setSource(cr, t.main.outline());
        // Keeps the stalk's path for the thinner pass, which leaves a dark rim of 1.4 units on
        // each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.2);
        kit::setSource(cr, t.main.darker(0.1));
        cairo_stroke(cr);
        // The ball's centre is one unit above the stalk's end, so the ball, drawn later, hides the
        // tip.
        double bx = x + dir * 14, by = y - 29;
        auto ball = [=](cairo_t* c) { shape::ellipse(bx, by, 5.5, 5.5)(c); };
        style::shaded(cr, ball, t.accent, {bx - 5.5, by - 5.5, 11, 11},
                      style::kFigure.outlined(1.8));
        if (t.chapter == 8 || t.glowingEyes) style::glowDot(cr, bx, by, 12, t.accent, 0.6);
    }
}

void headCrest(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    for (int i = 0; i < 3; ++i) {
        // The middle spike is the tallest and sits highest: the heights are 15, 20 and 15, the
        // base offsets 9, 6 and 9. With r 40 they stand at -18, -2 and 14 from the centre, each 16
        // wide, so neighbours just touch; smaller heads make them overlap.
        double x = a.x - a.r * 0.45 + i * a.r * 0.4, y = a.y + 6 + std::abs(i - 1) * 3;
        double hgt = 20 - std::abs(i - 1) * 5;
        auto p = [=](cairo_t* c) {
            cairo_move_to(c, x - 8, y + 4);
            cairo_curve_to(c, x - 6, y - hgt * 0.5, x - 2, y - hgt, x + 4, y - hgt);
            cairo_curve_to(c, x + 3, y - hgt * 0.5, x + 6, y - 2, x + 8, y + 4);
            cairo_close_path(c);
        };
        style::shaded(cr, p, t.accent, {x - 8, y - hgt, 16, hgt + 4}, style::kFigure);
    }
}

// Uses fixed greens, so the pet's own colours have no effect on it.
void headSprout(cairo_t* cr, const Traits&, const Geo& g) {
    const Anchor a = headAnchor(g);
    double x = a.x + 2, y = a.y + 3;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 1, y - 8, x + 2, y - 12, x + 1, y - 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    kit::setSource(cr, Color::hex(0x1f4a1a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    kit::setSource(cr, Color::hex(0x5aa83a));
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        auto leaf = [=](cairo_t* c) {
            // Both leaves grow from one point, a unit below the stem's end, and s mirrors them to
            // the left and right.
            double bx = x + 1, by = y - 17;
            cairo_move_to(c, bx, by);
            cairo_curve_to(c, bx + s * 6, by - 12, bx + s * 18, by - 12, bx + s * 22, by - 6);
            cairo_curve_to(c, bx + s * 16, by + 2, bx + s * 6, by + 2, bx, by);
            cairo_close_path(c);
        };
        // The box spans the pair, not the single leaf, so both calls pass the same one.
        style::shaded(cr, leaf, s < 0 ? Color::hex(0x5ec24a) : Color::hex(0x7fdc5a),
                      {x - 22, y - 30, 44, 16}, style::kFigure);
    }
}

void headFlame(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    Color outer = t.chapter == 10 ? Color::hex(0x9a5aff) : Color::hex(0xff7a1a);
    Color inner = t.chapter == 10 ? Color::hex(0xe0c0ff) : Color::hex(0xffe05a);
    double x = a.x, y = a.y + 8;
    // The scale works about the middle of the base line, so a smaller flame still stands on the
    // same y. At 0.55 the highest tip is 23 units up instead of 42.
    auto flame = [=](cairo_t* c, double s) {
        cairo_move_to(c, x - 16 * s, y);
        cairo_curve_to(c, x - 22 * s, y - 16 * s, x - 6 * s, y - 22 * s, x - 4 * s, y - 36 * s);
        cairo_curve_to(c, x + 2 * s, y - 26 * s, x + 8 * s, y - 30 * s, x + 10 * s, y - 42 * s);
        cairo_curve_to(c, x + 20 * s, y - 26 * s, x + 22 * s, y - 12 * s, x + 16 * s, y);
        cairo_close_path(c);
    };
    // The glow goes down first so that the flame covers its centre.
    style::glowDot(cr, x + 2, y - 18, 30, outer, 0.35);
    style::shaded(
        cr, [&](cairo_t* c) { flame(c, 1.0); }, outer, {x - 22, y - 42, 44, 42}, style::kFigure);
    cairo_save(cr);
    // The inner flame moves 2 units right, towards the taller tongue of the outer one.
    cairo_translate(cr, 2, 0);
    flame(cr, 0.55);
    kit::setSource(cr, inner.alpha(0.95));
    cairo_fill(cr);
    cairo_restore(cr);
}

void headCrystal(cairo_t* cr, const Traits& t, const Geo& g) {
    const Anchor a = headAnchor(g);
    Color c = t.chapter == 9 ? Color::hex(0x5ff0d0) : Color::hex(0x9ae6ff);
    // Each row holds the x and y offset from the anchor, the width and the height. The sides stand
    // at 0.6 of the width from the centre, so the middle shard, with 11, is 13.2 across at its
    // base.
    const double shards[3][4] = {{-12, 2, 9, 22}, {2, 0, 11, 32}, {15, 4, 8, 18}};
    for (auto& s : shards) {
        double x = a.x + s[0], y = a.y + 6 + s[1], w = s[2], h = s[3];
        auto p = [=](cairo_t* cc) {
            cairo_move_to(cc, x - w * 0.6, y);
            cairo_line_to(cc, x - w * 0.55, y - h * 0.7);
            cairo_line_to(cc, x, y - h);
            cairo_line_to(cc, x + w * 0.55, y - h * 0.7);
            cairo_line_to(cc, x + w * 0.6, y);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c, {x - w, y - h, 2 * w, h}, style::kFigure);
        // A pale line from tip to base, drawn over the shading to suggest an edge between two
        // facets.
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x, y);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_stroke(cr);
    }
}

}  // namespace

void drawHeadgear(cairo_t* cr, const Traits& t, const Geo& g) {
    // The first three kinds share one helper because earShape picks the shape from t.head. Long
    // ears use earShape too, but with their own spacing and tilt.
    switch (t.head) {
        case Head::CatEars:
        case Head::RoundEars:
        case Head::Horns:
            headEarsOrHorns(cr, t, g);
            break;
        case Head::LongEars:
            headLongEars(cr, t, g);
            break;
        case Head::Antlers:
            headAntlers(cr, t, g);
            break;
        case Head::Antennae:
            headAntennae(cr, t, g);
            break;
        case Head::Crest:
            headCrest(cr, t, g);
            break;
        case Head::Sprout:
            headSprout(cr, t, g);
            break;
        case Head::Flame:
            headFlame(cr, t, g);
            break;
        case Head::Crystal:
            headCrystal(cr, t, g);
            break;
        case Head::None:
        case Head::Count:
            break;
    }
}

}  // namespace creature
