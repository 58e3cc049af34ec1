// Heroes' weapons and the effects of their attacks.
#include <algorithm>
#include <cmath>

#include "HeroLook.hpp"

namespace hero {

namespace {

// Draws the weapon a hero holds and the effects of its attacks, straight onto a cairo context and
// with no state kept between calls. The weapon routines work around the grip at the origin, with
// up as negative y; drawWeapon moves that origin to the hand, tilts it and picks the routine from
// the look's weapon. drawWeaponGlow runs drawWeapon again to use the picture as a mask. The
// effects stand alone: slash, aura and speed lines have fixed places, the burst goes where its
// arguments say, and the orb and the dust lie around the origin.
const Color kWood = Color::hex(0x8a5a30);
const Color kGold = Color::hex(0xf2c14e);

// Steel of the blades: the great sword's is darker.
Color bladeMetal(const HeroLook& s) {
    return s.weapon == Weapon::GreatSword ? Color::hex(0xb8c0c8) : Color::hex(0xe4eaf2);
}

// A round-ended shaft along the weapon's axis, from `from` up to `to`.
void shaft(cairo_t* cr, double from, double to, double w, Color c) {
    // Cairo's y grows downwards, so `to` becomes the top edge at -to. For -30 to 78 the box starts
    // at y = -78 and is 108 high, ending 30 below the grip. `from` must stay below `to`, or the
    // height turns negative.
    auto p = [=](cairo_t* cc) { shape::roundRect({-w / 2, -to, w, to - from}, w / 2)(cc); };
    style::shaded(cr, p, c, {-w / 2, -to, w, to - from}, style::kFigure.outlined(1.8));
}

// Weapons are drawn about the grip, pointing up.
// Swords, the great sword and the curved scimitar, pointing up from the grip.
void bladeWeapon(cairo_t* cr, const HeroLook& s) {
    const Color metal = bladeMetal(s);
    double len = s.weapon == Weapon::GreatSword ? 70 : 56;
    double w = s.weapon == Weapon::GreatSword ? 13 : 9;
    // The sword's point lies at -56 - 9 = -65 and the great sword's at -70 - 13 = -83, while the
    // scimitar bends right and ends at (12, -60). All three start at y = -10, which the guard
    // later covers.
    auto blade = [=](cairo_t* c) {
        if (s.weapon == Weapon::Scimitar) {
            cairo_move_to(c, -w / 2, -10);
            cairo_curve_to(c, -w, -30, -2, -50, 12, -len - 4);
            cairo_curve_to(c, 10, -46, w / 2 + 4, -28, w / 2, -10);
        } else {
            cairo_move_to(c, -w / 2, -10);
            cairo_line_to(c, -w / 2, -len);
            cairo_line_to(c, 0, -len - w);
            cairo_line_to(c, w / 2, -len);
            cairo_line_to(c, w / 2, -10);
        }
        cairo_close_path(c);
    };
    style::shaded(cr, blade, metal, {-w, -len - w, 2 * w, len}, style::kFigure);
    if (s.weapon != Weapon::Scimitar) {
        cairo_move_to(cr, 0, -12);
        cairo_line_to(cr, 0, -len + 2);
        cairo_set_line_width(cr, 1.5);
        kit::setSource(cr, (metal.darker(0.3)).alpha(0.6));
        cairo_stroke(cr);
    }
    if (s.weapon == Weapon::GreatSword) {
        cairo_move_to(cr, -2, -20);
        cairo_line_to(cr, 2, -28);
        cairo_line_to(cr, -2, -36);
        cairo_line_to(cr, 2, -44);
        cairo_set_line_width(cr, 2);
        kit::setSource(cr, s.magic);
        cairo_stroke(cr);
    }
    // The guard goes on after the blade to hide its lower edge, and widens with it: 28 for the
    // 9-wide blades, 36 for the great sword.
    auto guard = [=](cairo_t* c) { shape::roundRect({-w - 5, -12, 2 * w + 10, 6}, 3)(c); };
    style::shaded(cr, guard, kGold, {-w - 5, -12, 2 * w + 10, 6}, style::kFigure.outlined(1.8));
    shaft(cr, -8, -6, 6, Color::hex(0x5a3a2a));
    shaft(cr, -14, 6, 5, Color::hex(0x5a3a2a));
    auto pommel = [](cairo_t* c) { shape::ellipse(0, 9, 4.5, 4.5)(c); };
    style::shaded(cr, pommel, kGold, {-4.5, 4.5, 9, 9}, style::kFigure.outlined(1.6));
}

// Pole arms: spear, lance and trident.
void poleWeapon(cairo_t* cr, const HeroLook& s) {
    const Color metal = bladeMetal(s);
    shaft(cr, -30, 78, 6, s.weapon == Weapon::Lance ? s.metal : kWood);
    if (s.weapon == Weapon::Trident) {
        // The outer prongs are one line, bent through about y = -75.5 so that it crosses the
        // shaft's top; the middle prong rises from the shaft's end at -78.
        stroked(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, -12, -96);
                cairo_line_to(c, -12, -80);
                cairo_curve_to(c, -12, -74, 12, -74, 12, -80);
                cairo_line_to(c, 12, -96);
                cairo_move_to(c, 0, -78);
                cairo_line_to(c, 0, -100);
            },
            4, Color::hex(0xf2c14e));
        for (double tx : {-12.0, 0.0, 12.0}) {
            // The middle tip stands 6 higher. A tip's base is 8 below its point, at -100 or -94,
            // so it touches or overlaps the prong ends at -100 and -96.
            double top = tx == 0 ? -108 : -102;
            auto tip = [=](cairo_t* c) {
                cairo_move_to(c, tx - 4, top + 8);
                cairo_line_to(c, tx, top);
                cairo_line_to(c, tx + 4, top + 8);
                cairo_close_path(c);
            };
            style::shaded(cr, tip, kGold, {tx - 4, top, 8, 8}, style::kFigure.outlined(1.5));
        }
    } else {
        // The base at y = -76 sits 2 units inside the shaft's end, so no gap shows; the point
        // reaches -106 on the lance and -98 on the spear.
        double len = s.weapon == Weapon::Lance ? 30 : 22;
        auto head = [=](cairo_t* c) {
            cairo_move_to(c, -7, -76);
            cairo_curve_to(c, -8, -84, -4, -76 - len * 0.8, 0, -76 - len);
            cairo_curve_to(c, 4, -76 - len * 0.8, 8, -84, 7, -76);
            cairo_close_path(c);
        };
        Color c = s.weapon == Weapon::Lance ? s.magic.lighter(0.3) : metal;
        style::shaded(cr, head, c, {-8, -76 - len, 16, len}, style::kFigure);
        auto ring = [](cairo_t* cc) { shape::roundRect({-6, -78, 12, 5}, 2)(cc); };
        style::shaded(cr, ring, kGold, {-6, -78, 12, 5}, style::kFigure.outlined(1.5));
    }
}

// Axe and hammer on a wooden haft.
void haftWeapon(cairo_t* cr, const HeroLook& s) {
    const Color metal = bladeMetal(s);
    shaft(cr, -24, 64, 7, kWood);
    if (s.weapon == Weapon::Axe) {
        auto blade = [](cairo_t* c) {
            cairo_move_to(c, 2, -62);
            cairo_curve_to(c, 14, -66, 24, -76, 26, -84);
            cairo_curve_to(c, 32, -70, 32, -50, 26, -40);
            cairo_curve_to(c, 22, -48, 14, -54, 2, -52);
            cairo_close_path(c);
        };
        style::shaded(cr, blade, metal, {2, -84, 30, 44}, style::kFigure);
    } else {
        auto head = [](cairo_t* c) { shape::roundRect({-20, -78, 40, 22}, 5)(c); };
        style::shaded(cr, head, s.metal, {-20, -78, 40, 22}, style::kFigure);
        // The bands are flush with the head's two ends, -20 to -16 and 16 to 20, and stand out 2
        // units above and below it.
        for (double gx : {-20.0, 16.0}) {
            auto band = [=](cairo_t* c) { shape::roundRect({gx, -80, 4, 26}, 2)(c); };
            style::shaded(cr, band, Color::hex(0xff7a2a), {gx, -80, 4, 26},
                          style::kFigure.outlined(1.4));
        }
    }
}

void staff(cairo_t* cr, const HeroLook& s) {
    stroked(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 0, 30);
            cairo_curve_to(c, -2, 0, 2, -40, 0, -70);
            cairo_curve_to(c, -2, -80, -12, -82, -12, -74);
        },
        5, kWood);
    style::glowDot(cr, 0, -86, 20, s.magic, 0.6);
    auto orb = [](cairo_t* c) { shape::ellipse(0, -86, 9, 9)(c); };
    style::shaded(cr, orb, s.magic, {-9, -95, 18, 18}, style::kFigure.outlined(1.8));
}

void scythe(cairo_t* cr, const HeroLook& s) {
    shaft(cr, -30, 84, 6, Color::hex(0x3a2a3a));
    // The blade's root lies at x = 3, the right edge of the 6-wide shaft, so it covers the shaft's
    // full width before sweeping left to its point at (-58, -76).
    auto blade = [](cairo_t* c) {
        cairo_move_to(c, 3, -84);
        cairo_curve_to(c, -14, -100, -44, -96, -58, -76);
        cairo_curve_to(c, -38, -86, -18, -84, 3, -74);
        cairo_close_path(c);
    };
    style::shaded(cr, blade, Color::hex(0xc8c0e0), {-58, -100, 61, 26}, style::kFigure);
    cairo_move_to(cr, -50, -80);
    cairo_curve_to(cr, -34, -90, -14, -90, 0, -80);
    cairo_set_line_width(cr, 1.5);
    kit::setSource(cr, s.magic.alpha(0.8));
    cairo_stroke(cr);
}

// The weapon in its rest pose, the grip in the front hand.
}  // namespace

void drawWeapon(cairo_t* cr, const HeroLook& s, bool glowing) {
    cairo_save(cr);
    // Move first, then turn: the weapon then tilts about the hand. In the other order the hand's
    // position would be rotated too.
    cairo_translate(cr, kHandX, kHandY);
    cairo_rotate(cr, kWeaponTilt);
    if (glowing) cairo_push_group(cr);
    // There is no default, so a weapon without a case here draws nothing.
    switch (s.weapon) {
        case Weapon::Sword:
        case Weapon::GreatSword:
        case Weapon::Scimitar:
            bladeWeapon(cr, s);
            break;
        case Weapon::Spear:
        case Weapon::Lance:
        case Weapon::Trident:
            poleWeapon(cr, s);
            break;
        case Weapon::Axe:
        case Weapon::Hammer:
            haftWeapon(cr, s);
            break;
        case Weapon::Staff:
            staff(cr, s);
            break;
        case Weapon::Scythe:
            scythe(cr, s);
            break;
    }
    if (glowing) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// The weapon's glow overlay while charging: its silhouette as soft light.
void drawWeaponGlow(cairo_t* cr, const HeroLook& s) {
    cairo_push_group(cr);
    drawWeapon(cr, s);
    // The function owns this pattern and must release it after the last mask.
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // The wide pass goes first: its copies shift by 9 * 0.4 = 3.6 units in the magic colour, then
    // the tighter ones by 2 in a lighter tint.
    for (double w : {9.0, 5.0}) {
        cairo_save(cr);
        kit::setSource(cr, (w > 6 ? s.magic : s.magic.lighter(0.6)).alpha(w > 6 ? 0.35 : 0.6));
        // Nine overlapping copies soften the edge. Where all nine of the wide pass meet, coverage
        // is 1 - 0.65^9, about 0.98; where one alone reaches, it is 0.35.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                cairo_save(cr);
                cairo_translate(cr, dx * w * 0.4, dy * w * 0.4);
                cairo_mask(cr, shape);
                cairo_restore(cr);
            }
        cairo_restore(cr);
    }
    cairo_pattern_destroy(shape);
}

void drawSlash(cairo_t* cr, const HeroLook& s) {
    // A crescent swept in front of the hero, in its strike position.
    double cx = 96, cy = 96;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 58, -1.9, 1.2);
    // The inner arc runs back the other way to close the crescent. Its smaller circle is shifted
    // left and up, so the shape is about 22 thick at the right (x = 154 against 132) and about 6
    // at its upper end.
    cairo_arc_negative(cr, cx - 10, cy - 4, 46, 1.05, -1.75);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - 60, cx + 40, cy + 50);
    Color m = s.magic.lighter(0.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, m.r, m.g, m.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawBurst(cairo_t* cr, const HeroLook& s, double cx, double cy, double r) {
    style::glowDot(cr, cx, cy, r, s.magic, 0.9);
    cairo_new_path(cr);
    int rays = 10;
    for (int i = 0; i < 2 * rays; ++i) {
        // Twenty points, 18 degrees apart, alternate between 0.95 r and 0.4 r and give ten spikes.
        // For r = 40 the radius goes 38, 16, 38 and so on, starting at the right.
        double a = i * M_PI / rays, rr = i % 2 ? r * 0.4 : r * 0.95;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    kit::setSource(cr, (s.magic.lighter(0.55)).alpha(0.95));
    // Keeps the path so that the outline can be stroked along the same star.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    kit::setSource(cr, (s.magic.darker(0.2)).alpha(0.9));
    cairo_stroke(cr);
    style::glowDot(cr, cx, cy, r * 0.45, Color::hex(0xffffff), 1.0);
}

void drawOrb(cairo_t* cr, const HeroLook& s) {
    double cx = 0, cy = 0;
    // A comet: trailing tail to the left, bright head.
    cairo_move_to(cr, cx - 70, cy);
    cairo_curve_to(cr, cx - 40, cy - 14, cx - 10, cy - 18, cx, cy - 18);
    // Begins at (0, -18), just where the curve ended, so the half circle joins the tail without a
    // step; the next curve mirrors the first.
    cairo_arc(cr, cx, cy, 18, -M_PI / 2, M_PI / 2);
    cairo_curve_to(cr, cx - 10, cy + 18, cx - 40, cy + 14, cx - 70, cy);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 70, 0, cx + 18, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, s.magic.r, s.magic.g, s.magic.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, s.magic.r, s.magic.g, s.magic.b, 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    style::glowDot(cr, cx, cy, 26, s.magic, 0.8);
    auto core = [=](cairo_t* c) { shape::ellipse(cx, cy, 13, 13)(c); };
    style::shaded(cr, core, s.magic.lighter(0.3), {cx - 13, cy - 13, 26, 26},
                  style::kFigure.outlined(2));
    style::glowDot(cr, cx + 2, cy - 2, 8, Color::hex(0xffffff), 0.9);
}

void drawAura(cairo_t* cr, const HeroLook& s) {
    cairo_save(cr);
    cairo_translate(cr, 70, 96);
    cairo_scale(cr, 1, 1.25);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, s.magic.r, s.magic.g, s.magic.b, 0);
    // Stops count from the inner radius 10 to the outer 62: 0.6 falls at 41.2 and 0.85 at 54.2,
    // the white rim. Zero alpha at both ends leaves the middle clear and the outer edge soft.
    cairo_pattern_add_color_stop_rgba(g, 0.6, s.magic.r, s.magic.g, s.magic.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, s.magic.r, s.magic.g, s.magic.b, 0);
    cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawDust(cairo_t* cr) {
    // Each row is centre x, centre y and radius; the ellipse takes 0.8 of that radius for its
    // height. Later puffs overlap earlier ones.
    const double puffs[4][3] = {{10, 8, 9}, {24, 4, 11}, {38, 9, 8}, {20, 14, 7}};
    for (auto& p : puffs) {
        auto c = [=](cairo_t* cc) { shape::ellipse(p[0], p[1], p[2], p[2] * 0.8)(cc); };
        style::shaded(cr, c, Color::hex(0xe8dcc8), {p[0] - p[2], p[1] - p[2], 2 * p[2], 2 * p[2]},
                      style::kFigure.outlined(1.4));
    }
}

void drawSpeedLines(cairo_t* cr, const HeroLook& s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each row is y, x and length, with y first: {92, 20, 70} gives a line from (20, 92) to (90,
    // 92).
    const double lines[4][3] = {{70, 0, 80}, {92, 20, 70}, {112, 6, 90}, {130, 30, 60}};
    for (auto& l : lines) {
        cairo_move_to(cr, l[1], l[0]);
        cairo_line_to(cr, l[1] + l[2], l[0]);
        cairo_set_line_width(cr, 4);
        kit::setSource(cr, (s.magic.lighter(0.5)).alpha(0.7));
        cairo_stroke(cr);
    }
}

}  // namespace hero
