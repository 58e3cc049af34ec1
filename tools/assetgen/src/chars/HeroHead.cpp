// Heroes' heads: hair, face, eyes and the headgear that tells them apart.
#include <algorithm>
#include <cmath>

#include "HeroLook.hpp"

namespace hero {

namespace {

// Paints a hero's head in layers around the fixed point (kHeadX, kHeadY), with the face turned to
// the right. drawHead runs the layers from back to front, and the look's hat, hair style and
// colours decide what each one draws. The hat routines share one pattern: a function lays the
// outline as offsets from the head's centre, and style::shaded paints it with a box that roughly
// bounds it, so a change to an outline usually means a change to its box. drawEyes is separate
// from drawHead and has to run after it, because the face would cover the eyes.
void hatHood(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto hood = [=](cairo_t* c) {
        cairo_move_to(c, x - 30, y + 18);
        cairo_curve_to(c, x - 38, y - 10, x - 22, y - 36, x, y - 34);
        cairo_curve_to(c, x + 20, y - 33, x + 32, y - 18, x + 32, y - 6);
        // The front edge runs over the brow and then down beside the ear to (x - 14, y + 22),
        // which leaves the face open on the right.
        cairo_curve_to(c, x + 22, y - 14, x + 6, y - 16, x - 6, y - 8);
        cairo_curve_to(c, x - 14, y - 2, x - 16, y + 10, x - 14, y + 22);
        cairo_close_path(c);
    };
    style::shaded(cr, hood, s.cape, {x - 38, y - 36, 70, 58}, style::kFigure);
}

void hatHelmet(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    const Color metal = s.metal;
    auto helm = [=](cairo_t* c) {
        cairo_move_to(c, x - 29, y + 10);
        cairo_curve_to(c, x - 32, y - 24, x - 10, y - 34, x + 2, y - 34);
        cairo_curve_to(c, x + 22, y - 33, x + 32, y - 16, x + 31, y - 4);
        // Straight steps cut the opening: the brow edge at y - 4, then a cheek guard that drops to
        // y + 22 behind the face.
        cairo_line_to(c, x + 10, y - 4);
        cairo_line_to(c, x + 8, y + 6);
        cairo_line_to(c, x - 12, y + 8);
        cairo_line_to(c, x - 14, y + 22);
        cairo_close_path(c);
    };
    style::shaded(cr, helm, metal, {x - 32, y - 34, 64, 56}, style::kFigure);
    // Plume.
    auto plume = [=](cairo_t* c) {
        // The plume's root lies between y - 32 and y - 28, just inside the helmet's dome, and is
        // painted over it, so no gap opens between the two.
        cairo_move_to(c, x - 4, y - 32);
        cairo_curve_to(c, x - 10, y - 50, x - 30, y - 50, x - 40, y - 36);
        cairo_curve_to(c, x - 28, y - 40, x - 18, y - 36, x - 12, y - 28);
        cairo_close_path(c);
    };
    style::shaded(cr, plume, s.trim, {x - 40, y - 50, 36, 22}, style::kFigure);
}

void hatHorned(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto hood = [=](cairo_t* c) {
        cairo_move_to(c, x - 30, y + 20);
        cairo_curve_to(c, x - 38, y - 10, x - 22, y - 36, x, y - 34);
        cairo_curve_to(c, x + 20, y - 33, x + 32, y - 18, x + 32, y - 4);
        cairo_curve_to(c, x + 22, y - 12, x + 6, y - 14, x - 6, y - 8);
        cairo_curve_to(c, x - 14, y - 2, x - 16, y + 10, x - 14, y + 24);
        cairo_close_path(c);
    };
    // Horns go on before the hood so that it hides their roots at y - 26. `dir` mirrors the bend:
    // the tips end at x - 32 and x + 32, both at y - 54.
    for (int side = 0; side < 2; ++side) {
        double hx = side ? x + 14 : x - 14, dir = side ? 1 : -1;
        auto horn = [=](cairo_t* c) {
            cairo_move_to(c, hx - 6, y - 26);
            cairo_curve_to(c, hx - 4 * dir, y - 44, hx + 10 * dir, y - 50, hx + 18 * dir, y - 54);
            cairo_curve_to(c, hx + 8 * dir, y - 42, hx + 8, y - 34, hx + 6, y - 26);
            cairo_close_path(c);
        };
        style::shaded(cr, horn, side ? Color::hex(0xd8d0e8) : Color::hex(0xb0a8c0),
                      {hx - 20, y - 54, 40, 30}, style::kFigure);
    }
    style::shaded(cr, hood, s.cape, {x - 38, y - 36, 70, 60}, style::kFigure);
}

void hatTurban(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto t = [=](cairo_t* c) {
        cairo_move_to(c, x - 29, y - 6);
        cairo_curve_to(c, x - 34, y - 30, x - 12, y - 42, x + 4, y - 40);
        cairo_curve_to(c, x + 26, y - 38, x + 34, y - 22, x + 30, y - 8);
        cairo_curve_to(c, x + 10, y - 14, x - 10, y - 12, x - 29, y - 6);
        cairo_close_path(c);
    };
    style::shaded(cr, t, Color::hex(0xfff3d6), {x - 34, y - 42, 68, 36}, style::kFigure);
    cairo_move_to(cr, x - 26, y - 18);
    cairo_curve_to(cr, x - 8, y - 30, x + 12, y - 30, x + 28, y - 18);
    cairo_move_to(cr, x - 22, y - 28);
    cairo_curve_to(cr, x - 6, y - 38, x + 12, y - 36, x + 24, y - 28);
    cairo_set_line_width(cr, 1.6);
    kit::setSource(cr, (Color::hex(0xc8a870)).alpha(0.8));
    cairo_stroke(cr);
    auto gem = [=](cairo_t* c) { shape::ellipse(x + 14, y - 20, 5, 6)(c); };
    style::shaded(cr, gem, s.trim, {x + 9, y - 26, 10, 12}, style::kFigure.outlined(1.6));
}

void hatWitch(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto brim = [=](cairo_t* c) { shape::ellipse(x + 2, y - 16, 40, 8)(c); };
    auto cone = [=](cairo_t* c) {
        cairo_move_to(c, x - 22, y - 16);
        cairo_curve_to(c, x - 16, y - 40, x - 16, y - 60, x - 30, y - 74);
        cairo_curve_to(c, x - 4, y - 66, x + 12, y - 46, x + 24, y - 16);
        cairo_close_path(c);
    };
    // Brim first, then the cone, whose base lies on the brim's middle line at y - 16; the front
    // half of the brim stays visible below it.
    style::shaded(cr, brim, s.outfit.darker(0.15), {x - 38, y - 24, 80, 16}, style::kFigure);
    style::shaded(cr, cone, s.outfit, {x - 30, y - 74, 54, 58}, style::kFigure);
    cairo_rectangle(cr, x - 22, y - 26, 46, 7);
    // Cairo can only narrow a clip, so this save and its restore are what lift it again once the
    // band is painted.
    cairo_save(cr);
    cone(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x - 30, y - 28, 60, 8);
    kit::setSource(cr, s.trim);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void hatTiara(cairo_t* cr, const HeroLook&) {
    const double x = kHeadX, y = kHeadY;
    // The offset from the head's centre comes first, then the height: the third shard stands at x
    // + 2 and its point reaches y - 26 - 22 = y - 48.
    const double shards[5][3] = {
        {-18, 10, 0.9}, {-8, 16, 1}, {2, 22, 1.1}, {12, 16, 1}, {21, 10, 0.9}};
    for (auto& sh : shards) {
        double bx = x + sh[0], h = sh[1];
        auto p = [=](cairo_t* c) {
            cairo_move_to(c, bx - 4, y - 26);
            cairo_line_to(c, bx, y - 26 - h);
            cairo_line_to(c, bx + 4, y - 26);
            cairo_close_path(c);
        };
        style::shaded(cr, p, Color::hex(0xbaf0ff), {bx - 4, y - 26 - h, 8, h},
                      style::kFigure.outlined(1.6));
    }
    cairo_move_to(cr, x - 24, y - 24);
    cairo_curve_to(cr, x - 8, y - 30, x + 10, y - 30, x + 26, y - 22);
    cairo_set_line_width(cr, 4);
    kit::setSource(cr, Color::hex(0xe8f8ff));
    cairo_stroke(cr);
}

void hatFlameCrest(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    const Color metal = s.metal;
    auto helm = [=](cairo_t* c) {
        cairo_move_to(c, x - 29, y + 6);
        cairo_curve_to(c, x - 32, y - 24, x - 10, y - 34, x + 2, y - 34);
        cairo_curve_to(c, x + 22, y - 33, x + 32, y - 16, x + 31, y - 8);
        cairo_curve_to(c, x + 20, y - 12, x + 6, y - 12, x - 4, y - 8);
        cairo_curve_to(c, x - 14, y - 4, x - 18, y + 4, x - 18, y + 14);
        cairo_close_path(c);
    };
    auto flame = [=](cairo_t* c) {
        cairo_move_to(c, x - 20, y - 26);
        cairo_curve_to(c, x - 34, y - 40, x - 22, y - 50, x - 24, y - 62);
        cairo_curve_to(c, x - 12, y - 52, x - 4, y - 56, x - 2, y - 70);
        cairo_curve_to(c, x + 10, y - 56, x + 20, y - 46, x + 14, y - 30);
        cairo_close_path(c);
    };
    // The order matters: glow, flame, its bright core, then the helmet, which hides the flame's
    // base between y - 30 and y - 26.
    style::glowDot(cr, x - 6, y - 46, 30, Color::hex(0xff7a1a), 0.4);
    style::shaded(cr, flame, Color::hex(0xff7a1a), {x - 34, y - 70, 54, 44}, style::kFigure);
    cairo_save(cr);
    // Shrinks the flame about (x - 6, y - 30) instead of the canvas origin: move that point to the
    // origin, scale, move back. The tip at (x - 2, y - 70) lands on (x - 3.8, y - 52), so the core
    // stays inside the outer flame near its base.
    cairo_translate(cr, x - 6, y - 30);
    cairo_scale(cr, 0.55, 0.55);
    cairo_translate(cr, -(x - 6), -(y - 30));
    flame(cr);
    kit::setSource(cr, Color::hex(0xffe05a));
    cairo_fill(cr);
    cairo_restore(cr);
    style::shaded(cr, helm, metal, {x - 32, y - 34, 64, 48}, style::kFigure);
}

void hatWinged(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    const Color metal = s.metal;
    auto helm = [=](cairo_t* c) {
        cairo_move_to(c, x - 28, y - 2);
        cairo_curve_to(c, x - 30, y - 26, x - 10, y - 34, x + 2, y - 34);
        cairo_curve_to(c, x + 22, y - 33, x + 32, y - 18, x + 30, y - 8);
        cairo_curve_to(c, x + 10, y - 14, x - 10, y - 10, x - 28, y - 2);
        cairo_close_path(c);
    };
    auto wing = [=](cairo_t* c) {
        cairo_move_to(c, x - 18, y - 18);
        cairo_curve_to(c, x - 30, y - 30, x - 40, y - 44, x - 42, y - 54);
        cairo_curve_to(c, x - 34, y - 46, x - 28, y - 44, x - 22, y - 42);
        cairo_curve_to(c, x - 24, y - 36, x - 18, y - 30, x - 10, y - 28);
        cairo_close_path(c);
    };
    // A single wing at the back of the head; the helmet painted next hides its root.
    style::shaded(cr, wing, Color::hex(0xffffff), {x - 42, y - 54, 32, 36}, style::kFigure);
    style::shaded(cr, helm, metal, {x - 30, y - 34, 62, 34}, style::kFigure);
}

void hatTricorn(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto hat = [=](cairo_t* c) {
        cairo_move_to(c, x - 36, y - 14);
        cairo_curve_to(c, x - 30, y - 30, x - 16, y - 40, x + 2, y - 40);
        cairo_curve_to(c, x + 20, y - 40, x + 32, y - 30, x + 38, y - 16);
        cairo_curve_to(c, x + 20, y - 24, x - 18, y - 24, x - 36, y - 14);
        cairo_close_path(c);
    };
    style::shaded(cr, hat, Color::hex(0x2a2a3a), {x - 36, y - 40, 74, 26}, style::kFigure);
    cairo_move_to(cr, x - 30, y - 18);
    cairo_curve_to(cr, x - 10, y - 26, x + 14, y - 26, x + 33, y - 19);
    cairo_set_line_width(cr, 2.5);
    kit::setSource(cr, s.trim);
    cairo_stroke(cr);
    shape::ellipse(x + 2, y - 32, 5, 4)(cr);
    kit::setSource(cr, Color::hex(0xffffff));
    cairo_fill(cr);
}

void hatAntlers(cairo_t* cr, const HeroLook&) {
    const double x = kHeadX, y = kHeadY;
    for (int side = 0; side < 2; ++side) {
        // `dir` points away from the middle of the head, so one set of offsets serves both
        // antlers: the main tips end at x - 34 and x + 32.
        double hx = side ? x + 12 : x - 14, dir = side ? 1 : -1;
        Color c = side ? Color::hex(0xc89a5a) : Color::hex(0xa07a40);
        stroked(
            cr,
            [=](cairo_t* cc) {
                cairo_move_to(cc, hx, y - 26);
                cairo_curve_to(cc, hx + dir * 4, y - 40, hx + dir * 10, y - 48, hx + dir * 20,
                               y - 58);
                // Both side prongs start on or close to the main curve; this one leans in over the
                // head, the next one points outwards.
                cairo_move_to(cc, hx + dir * 5, y - 40);
                cairo_line_to(cc, hx - dir * 6, y - 52);
                cairo_move_to(cc, hx + dir * 12, y - 50);
                cairo_line_to(cc, hx + dir * 24, y - 48);
            },
            4.5, c);
    }
    // A leaf band.
    cairo_move_to(cr, x - 26, y - 16);
    cairo_curve_to(cr, x - 8, y - 26, x + 12, y - 26, x + 30, y - 14);
    cairo_set_line_width(cr, 4.5);
    kit::setSource(cr, Color::hex(0x5aa83a));
    cairo_stroke(cr);
}

// Long hair and bobs fall behind the head.
void backHair(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    if (s.hairStyle == Hair::Long || s.hairStyle == Hair::Bob) {
        auto back = [=](cairo_t* c) {
            // Measured down from the head's centre: long hair ends near y + 44, well below the
            // chin, and a bob near y + 26, level with it. The shading box stays the same for both
            // and is sized for the long one.
            double len = s.hairStyle == Hair::Long ? 44 : 26;
            cairo_move_to(c, x - 24, y - 14);
            cairo_curve_to(c, x - 36, y + 4, x - 30, y + len * 0.8, x - 26, y + len);
            cairo_curve_to(c, x - 14, y + len + 2, x - 4, y + len - 6, x + 2, y + 16);
            cairo_curve_to(c, x + 4, y, x - 6, y - 18, x - 24, y - 14);
            cairo_close_path(c);
        };
        style::shaded(cr, back, s.hair.darker(0.1), {x - 36, y - 18, 40, 64}, style::kFigure);
    }
}

// The face, the ear, a blush and the mouth.
void face(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    auto face = [=](cairo_t* c) {
        // Eight x, y pairs going round the face from the top of the head. The count passed to
        // shape::smooth is in points, not in numbers, so it must change along with the list.
        double pts[] = {x - 2,  y - 27, x + 20, y - 22, x + 29, y - 4,  x + 27, y + 14,
                        x + 14, y + 25, x - 6,  y + 26, x - 24, y + 14, x - 27, y - 6};
        shape::smooth(pts, 8)(c);
    };
    style::shaded(cr, face, s.skin, {x - 27, y - 27, 56, 53}, style::kFigure);
    // Ear.
    auto ear = [=](cairo_t* c) { shape::ellipse(x - 14, y + 7, 5, 7)(c); };
    style::shaded(cr, ear, s.skin.darker(0.04), {x - 19, y, 10, 14}, style::kFigure.outlined(1.8));
    cairo_move_to(cr, x - 12, y + 3);
    cairo_curve_to(cr, x - 17, y + 5, x - 17, y + 10, x - 13, y + 11);
    cairo_set_line_width(cr, 1.5);
    kit::setSource(cr, (s.skin.darker(0.35)).alpha(0.7));
    cairo_stroke(cr);
    // Cheek and mouth.
    shape::ellipse(x + 21, y + 12, 5, 3)(cr);
    cairo_set_source_rgba(cr, 1, 0.45, 0.45, 0.4);
    cairo_fill(cr);
    // The mouth takes its ink from the skin's outline colour, as the shut eyelids do in drawEyes,
    // so the lines match on each skin tone.
    Color ink = s.skin.outline();
    cairo_move_to(cr, x + 13, y + 16);
    cairo_curve_to(cr, x + 16, y + 19, x + 20, y + 19, x + 23, y + 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    kit::setSource(cr, ink);
    cairo_stroke(cr);
}

// The hair over the brow, unless a hood or a helmet covers it.
void topHair(cairo_t* cr, const HeroLook& s) {
    const double x = kHeadX, y = kHeadY;
    // Hats other than these two get the hair underneath and are painted over it. Spikes reach y -
    // 42, higher than the winged helmet's dome at about y - 34, so with such a pairing they would
    // show above the hat.
    if (s.hat != Hat::Hood && s.hat != Hat::Helmet) {
        auto top = [=](cairo_t* c) {
            cairo_move_to(c, x - 28, y + 2);
            if (s.hairStyle == Hair::Spiky) {
                // Peaks at y - 40, y - 42 and y - 36 alternate with notches at y - 31, y - 30 and
                // y - 22. The last three curves come back along the brow to the starting point.
                cairo_curve_to(c, x - 34, y - 12, x - 30, y - 24, x - 22, y - 28);
                cairo_line_to(c, x - 20, y - 40);
                cairo_line_to(c, x - 8, y - 31);
                cairo_line_to(c, x + 2, y - 42);
                cairo_line_to(c, x + 10, y - 30);
                cairo_line_to(c, x + 24, y - 36);
                cairo_line_to(c, x + 24, y - 22);
                cairo_line_to(c, x + 34, y - 16);
                cairo_curve_to(c, x + 22, y - 14, x + 14, y - 16, x + 8, y - 12);
                cairo_curve_to(c, x + 2, y - 8, x - 8, y - 10, x - 14, y - 6);
                cairo_curve_to(c, x - 18, y - 2, x - 22, y, x - 28, y + 2);
            } else {
                // One smooth dome to y - 32, high enough to cover the top of the face at y - 27,
                // then back along a wavy fringe.
                cairo_curve_to(c, x - 32, y - 20, x - 18, y - 32, x - 2, y - 32);
                cairo_curve_to(c, x + 16, y - 32, x + 30, y - 22, x + 31, y - 8);
                cairo_curve_to(c, x + 24, y - 14, x + 14, y - 14, x + 8, y - 10);
                cairo_curve_to(c, x + 4, y - 6, x - 6, y - 10, x - 12, y - 6);
                cairo_curve_to(c, x - 16, y - 2, x - 22, y + 2, x - 28, y + 2);
            }
            cairo_close_path(c);
        };
        style::shaded(cr, top, s.hair, {x - 34, y - 42, 68, 44}, style::kFigure);
    }
}

void headgear(cairo_t* cr, const HeroLook& s) {
    // None leaves the hair bare. With no default, a new kind of hat stays undrawn until it gets a
    // case.
    switch (s.hat) {
        case Hat::None:
            break;
        case Hat::Hood:
            hatHood(cr, s);
            break;
        case Hat::Helmet:
            hatHelmet(cr, s);
            break;
        case Hat::Horned:
            hatHorned(cr, s);
            break;
        case Hat::Turban:
            hatTurban(cr, s);
            break;
        case Hat::Witch:
            hatWitch(cr, s);
            break;
        case Hat::Tiara:
            hatTiara(cr, s);
            break;
        case Hat::FlameCrest:
            hatFlameCrest(cr, s);
            break;
        case Hat::Winged:
            hatWinged(cr, s);
            break;
        case Hat::Tricorn:
            hatTricorn(cr, s);
            break;
        case Hat::Antlers:
            hatAntlers(cr, s);
            break;
    }
}

}  // namespace

// The face must hide the inner edge of the back hair, the top hair must hide the upper edge of the
// face, and the headgear must lie on the hair. Swapping two calls would bring those edges to the
// front.
void drawHead(cairo_t* cr, const HeroLook& s) {
    backHair(cr, s);
    face(cr, s);
    topHair(cr, s);
    headgear(cr, s);
}
void drawEyes(cairo_t* cr, const HeroLook& s, bool open) {
    double x = kHeadX, y = kHeadY;
    Color ink = s.skin.outline();
    // Each row is centre x, centre y and size. The right eye is a little larger, 5.2 against 4.6,
    // and the two are 14 apart.
    const double eyes[2][3] = {{x + 6, y + 3, 4.6}, {x + 20, y + 3, 5.2}};
    for (auto& e : eyes) {
        double ex = e[0], ey = e[1], r = e[2];
        // Shut eyes are tested first, so they look alike whether or not the hero's eyes glow. The
        // lid sags by 0.6 r in the middle, three quarters of its control points' 0.8 r: about 2.8
        // for the left eye.
        if (!open) {
            cairo_move_to(cr, ex - r, ey);
            cairo_curve_to(cr, ex - r * 0.4, ey + r * 0.8, ex + r * 0.4, ey + r * 0.8, ex + r, ey);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 2.6);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
            continue;
        }
        // A glowing eye is a flat slit, wider than it is high, over a soft halo; it skips the dark
        // pupil and the highlight below.
        if (s.glowingEyes) {
            style::glowDot(cr, ex, ey, r * 2.4, s.magic, 0.7);
            shape::ellipse(ex, ey, r * 0.9, r * 0.6)(cr);
            kit::setSource(cr, s.magic.lighter(0.6));
            cairo_fill(cr);
            continue;
        }
        shape::ellipse(ex, ey, r * 0.85, r * 1.15)(cr);
        kit::setSource(cr, Color::hex(0x1f1a2e));
        cairo_fill(cr);
        // The highlight sits up and to the left of the pupil's centre, by 1.15 and 1.84 units for
        // the left eye, and scales with the eye's size.
        shape::ellipse(ex - r * 0.25, ey - r * 0.4, r * 0.32, r * 0.36)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
    // Determined brows; shut eyes keep them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The inner ends, at x + 10 and x + 15, are lower than the outer ones, which gives the frown.
    // The brows stand outside the loop, so the early `continue` of shut or glowing eyes does not
    // skip them.
    cairo_move_to(cr, x + 1, y - 7);
    cairo_line_to(cr, x + 10, y - 4.5);
    cairo_move_to(cr, x + 15, y - 4.5);
    cairo_line_to(cr, x + 25, y - 7.5);
    cairo_set_line_width(cr, 3);
    kit::setSource(cr, s.hair.darker(0.3));
    cairo_stroke(cr);
}

}  // namespace hero
