// The skill icons: a tinted tile with each skill's own symbol.
#include <cmath>
#include <vector>

#include "Art.hpp"

namespace art {

// Valid ids are 1 to 10 and the negative pair -1 and -2; 0 and anything else fall through to the
// plain "Skill".
std::string skillName(int id) {
    switch (id) {
        case 1:
            return "Heal";
        case 2:
            return "Bomb";
        case 3:
            return "Guard";
        case 4:
            return "Mana";
        case 5:
            return "Column";
        case 6:
            return "Cross";
        case 7:
            return "Scatter";
        case 8:
            return "Vortex";
        case 9:
            return "Row";
        case 10:
            return "Diagonal";
        case -1:
            return "Freeze";
        case -2:
            return "Petrify";
    }
    return "Skill";
}

namespace {

// Takes the same ids as skillName. An unknown id gets a neutral grey, so skillIcon can still draw
// a tile for it.
Color skillTint(int id) {
    switch (id) {
        case 1:
            return Color::hex(0xd2335c);
        case 2:
            return Color::hex(0xe0612a);
        case 3:
            return Color::hex(0x4f6d8f);
        case 4:
            return Color::hex(0x2359c9);
        case 5:
            return Color::hex(0x14998c);
        case 6:
            return Color::hex(0xd99a12);
        case 7:
            return Color::hex(0x3c9c3a);
        case 8:
            return Color::hex(0x5b2aa8);
        case 9:
            return Color::hex(0x1b8fb5);
        case 10:
            return Color::hex(0xb7338f);
        case -1:
            return Color::hex(0x3aa6d8);
        case -2:
            return Color::hex(0x7a6a5c);
    }
    return Color::hex(0x555555);
}

// A glowing white double arrow along the line from a to b.
void doubleArrow(Canvas& cv, shape::Pt a, shape::Pt b, double width) {
    // Both arrows start at the midpoint and run outwards, so the two ends match whichever way
    // round a and b are given: (28, 7) and (28, 49) meet at (28, 28).
    shape::Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Path p = shape::both(shape::arrow(m, b, width * 0.45, width * 0.85),
                         shape::arrow(m, a, width * 0.45, width * 0.85));
    style::softShadow(cv, p, 0.8, 1.2, 1.2, 0.55);
    cv.fill(p, pal::white);
    cv.stroke(p, 1.6, pal::ink);
    // The second fill covers the half of the ink line that fell inside the shape, along with any
    // line where the two arrows meet in the middle. Of the 1.6 stroke, 0.8 is left outside the
    // edge.
    cv.fill(p, pal::white);
}

// All the parts are fractions of r, so the bomb scales as one. The fuse and spark reach well above
// and to the right of the body: with r 13 at (26, 32) the spark sits near (37, 15.8), which is why
// the caller places the body low and left of the middle.
void bombShape(Canvas& cv, double cx, double cy, double r) {
    Path body = shape::circle(cx, cy, r);
    style::softShadow(cv, body, 1, 1.8, 1.8, 0.5);
    // The gradient's centre is shifted up and to the left, on the same side as the small white
    // highlight below, so both suggest one light.
    cv.radial(cx - r * 0.35, cy - r * 0.35, 0.5, r * 1.2,
              {{0, Color::hex(0x6b6f86)}, {0.5, Color::hex(0x2a2c3a)}, {1, Color::hex(0x101119)}});
    cv.fill(body);
    cv.fill(shape::roundRect({cx - r * 0.32, cy - r * 1.12, r * 0.64, r * 0.34}, 1.5),
            Color::hex(0x8b8fa6));
    cv.stroke(
        [&](cairo_t* cr) {
            cairo_move_to(cr, cx + r * 0.05, cy - r * 1.1);
            cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.6, cx + r * 0.7, cy - r * 1.5, cx + r * 0.8,
                           cy - r * 1.25);
        },
        2.2, Color::hex(0xc9a46b));
    cv.with(Affine::translate(cx - r * 0.4, cy - r * 0.42) * Affine::rotate(-0.7),
            [&] { cv.fill(shape::ellipse(0, 0, r * 0.3, r * 0.16), pal::white.alpha(0.6)); });
    // The outline comes after the cap and the highlight because the cap dips into the body, from
    // 1.12 r to 0.78 r above the centre; the ink line then runs unbroken across it.
    style::outline(cv, body, 1.8, pal::ink);
    style::sparkle(cv, cx + r * 0.85, cy - r * 1.25, r * 0.6, Color::hex(0xffd040));
}

// Four arms a quarter turn apart, alternating between two tones by i % 2 so that neighbours can be
// told apart.
void swirl(Canvas& cv, double cx, double cy, double r, Color c) {
    style::glow(cv, cx, cy, r * 1.15, c.lighter(0.3), 0.8);
    for (int i = 0; i < 4; ++i)
        cv.fill(shape::swirlArm(cx, cy, r * 0.15, r, i * kPi / 2, kPi * 0.95, r * 0.42),
                c.lighter(0.25 + 0.1 * (i % 2)));
    // The dark disc has to follow the arms: its radius of 0.28 r is larger than the 0.15 r they
    // are built from, so it hides their crowded inner ends.
    cv.fill(shape::circle(cx, cy, r * 0.28), Color::hex(0x12051f));
    cv.stroke(shape::circle(cx, cy, r * 0.28), 1.4, c.lighter(0.6));
}

// The whole flake is a single path, so it can be stroked twice with exactly the same geometry.
void snowflake(Canvas& cv, double cx, double cy, double r) {
    Path arms = [=](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) {
            // Steps of 60 degrees, turned back by 90 so that the first arm points straight up.
            double a = i * kPi / 3 - kPi / 2;
            double ux = std::cos(a), uy = std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + ux * r, cy + uy * r);
            for (double t : {0.5, 0.75}) {
                double bx = cx + ux * r * t, by = cy + uy * r * t;
                // The inner barbs are longer than the outer ones, which makes each arm taper.
                // Comparing t with 0.5 is exact here because t is copied straight from the list.
                double bl = r * (t == 0.5 ? 0.3 : 0.22);
                for (double s : {-1.0, 1.0}) {
                    // Each barb leans 0.75 radians, about 43 degrees, to either side of its arm
                    // and points outwards.
                    double ba = a + s * 0.75;
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + std::cos(ba) * bl, by + std::sin(ba) * bl);
                }
            }
        }
    };
    // The wide dark stroke goes first; the white one on top leaves (5.5 - 2.8) / 2 = 1.35 units of
    // dark edge on each side.
    cv.stroke(arms, 5.5, Color::hex(0x0d3b5c));
    cv.stroke(arms, 2.8, pal::white);
    cv.fill(shape::circle(cx, cy, 3), pal::white);
}

void boulder(Canvas& cv, double cx, double cy, double r) {
    Path rock = shape::smooth({{cx - r, cy + r * 0.5},
                               {cx - r * 0.85, cy - r * 0.3},
                               {cx - r * 0.3, cy - r * 0.85},
                               {cx + r * 0.45, cy - r * 0.75},
                               {cx + r, cy - r * 0.1},
                               {cx + r * 0.8, cy + r * 0.65},
                               {cx, cy + r * 0.8}});
    kit::style::Shade s;
    s.outline = 1.8;
    s.outlineColor = Color::hex(0x1e1a17);
    s.shadow = true;
    style::shaded(cv, rock, Color::hex(0x9a9188), {cx - r, cy - r, 2 * r, 2 * r}, s);
    // The crack is two strokes in one path: a bent line, then a branch that starts again from its
    // bend at (cx, cy - 0.1 r).
    cv.stroke(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx - r * 0.2, cy - r * 0.6);
            cairo_line_to(cr, cx, cy - r * 0.1);
            cairo_line_to(cr, cx - r * 0.25, cy + r * 0.35);
            cairo_move_to(cr, cx, cy - r * 0.1);
            cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
        },
        1.4, Color::hex(0x3b342e));
}

// An id without a case draws nothing, which leaves the bare tile. Many coordinates below are fixed
// numbers laid out around 28, such as 7 to 49, so they agree with c only while kSkill is 56.
void skillSymbol(Canvas& cv, int id) {
    const double c = kSkill / 2;
    switch (id) {
        case 1: {
            Path h = shape::heart({12, 14, 32, 30});
            kit::style::Shade s;
            s.shadow = true;
            s.outlineColor = Color::hex(0x5c0a25);
            style::shaded(cv, h, pal::blood, {12, 14, 32, 30}, s);
            Path plus = shape::cross(c, 28, 8, 5.5);
            // Stroking before filling keeps just the outer half of the line, 1.2 units, so the
            // white plus stays at its full thickness.
            cv.stroke(plus, 2.4, Color::hex(0x5c0a25));
            cv.fill(plus, pal::white);
            break;
        }
        case 2:
            bombShape(cv, 26, 32, 13);
            break;
        case 3: {
            shieldEmblem(cv, {14, 11, 28, 34}, true);
            break;
        }
        case 4: {
            Rect b{16, 9, 24, 33};
            kit::style::Shade s;
            s.shadow = true;
            s.outlineColor = Color::hex(0x0e2a6b);
            style::shaded(cv, shape::drop(b), pal::mana.lighter(0.1), b, s);
            cv.stroke(
                [](cairo_t* cr) {
                    cairo_move_to(cr, 21, 34);
                    cairo_curve_to(cr, 19.5, 29, 21, 25, 24, 21);
                },
                2.2, pal::white.alpha(0.8));
            Path plus = shape::cross(38, 39, 6, 4.5);
            cv.stroke(plus, 2.2, Color::hex(0x0e2a6b));
            cv.fill(plus, pal::white);
            break;
        }
        case 5:
            // Three faint cells, 11 long with gaps of 2, start at 10, 23 and 36. They are drawn
            // before the arrow so that it lies over them. The row icon below is the same picture
            // with x and y swapped.
            for (int i = 0; i < 3; ++i)
                cv.fill(shape::roundRect({c - 6, 10.0 + i * 13, 12, 11}, 2.5),
                        pal::white.alpha(0.28));
            doubleArrow(cv, {c, 7}, {c, 49}, 12);
            break;
        case 9:
            for (int i = 0; i < 3; ++i)
                cv.fill(shape::roundRect({10.0 + i * 13, c - 6, 11, 12}, 2.5),
                        pal::white.alpha(0.28));
            doubleArrow(cv, {7, c}, {49, c}, 12);
            break;
        case 6:
            style::glow(cv, c, c, 22, Color::hex(0xfff2a8), 0.7);
            // Two arrows cross here, so they are narrower than the single ones, 10 against 12. The
            // second is painted whole over the first, and its ink edge shows at the crossing.
            doubleArrow(cv, {c, 7}, {c, 49}, 10);
            doubleArrow(cv, {7, c}, {49, c}, 10);
            break;
        case 10:
            doubleArrow(cv, {10, 10}, {46, 46}, 10);
            doubleArrow(cv, {46, 10}, {10, 46}, 10);
            break;
        case 7: {
            const double pts[5][2] = {{17, 16}, {39, 14}, {28, 29}, {15, 41}, {41, 40}};
            for (const auto& p : pts) {
                Path st = shape::softStar(p[0], p[1], 8, 3.6, 5, 0.3);
                cv.stroke(st, 2.6, Color::hex(0x1d4a14));
                cv.fill(st, Color::hex(0xfff6b0));
            }
            break;
        }
        case 8:
            swirl(cv, c, c, 21, Color::hex(0xa872ff));
            break;
        case -1:
            snowflake(cv, c, c, 20);
            break;
        case -2:
            boulder(cv, c, c + 2, 18);
            break;
    }
}

}  // namespace

void skillIcon(Canvas& cv, int id, bool locked) {
    const Color tint = skillTint(id);
    // Negative ids get a red frame in place of the gold one.
    const bool hostile = id < 0;
    // The margin of 1.5 leaves room for the outer half of the 2.0 wide outline, which would
    // otherwise be cut at the icon's edge.
    Rect tile{1.5, 1.5, kSkill - 3, kSkill - 3};
    Path frame = shape::roundRect(tile, 11);
    // Kept as a lambda so that the plain and the locked icon share exactly the same drawing; the
    // locked one only redirects it into a group.
    auto body = [&] {
        cv.linear(0, tile.y, 0, tile.bottom(),
                  hostile
                      ? std::vector<kit::Stop>{{0, Color::hex(0xff7a6a)}, {1, Color::hex(0x8e1b1b)}}
                      : std::vector<kit::Stop>{{0, pal::goldLight.lighter(0.35)},
                                               {0.5, pal::goldLight},
                                               {1, pal::goldDark}});
        cv.fill(frame);
        Rect in = tile.inset(3.5);
        Path face = shape::roundRect(in, 8);
        cv.radial(in.cx(), in.y + in.h * 0.3, 2, in.w * 0.85,
                  {{0, tint.lighter(0.35)}, {0.6, tint}, {1, tint.darker(0.45)}});
        cv.fill(face);
        style::gloss(cv, face, in, 0.22);
        {
            // The clip keeps symbols and their shadows inside the face. The inner braces end it
            // before the edge strokes, since half of each of those lies outside the clipped area.
            SaveState s(cv.cr());
            cv.clip(face);
            skillSymbol(cv, id);
        }
        cv.stroke(face, 1.2, tint.darker(0.6));
        style::outline(cv, frame, 2.0, pal::ink);
    };
    if (!locked) {
        body();
        return;
    }
    // The group collects the icon on a transparent surface of its own. Without it the two blend
    // steps below would also change whatever is already on the canvas behind the icon.
    cairo_push_group(cv.cr());
    body();
    // Greyed out: drop the colour, then darken.
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_HSL_SATURATION);
    // This operator takes the saturation from the source and keeps the hue and brightness beneath.
    // Grey has no saturation, so the icon turns grey but keeps its light and dark parts.
    cv.fill(frame, Color::hex(0x808080));
    // ATOP paints only where the group already has pixels and leaves their alpha alone, so the
    // dark tint adds nothing to the transparent surroundings.
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_ATOP);
    cv.fill(frame, Color{0.05, 0.06, 0.12, 0.45});
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cv.cr());
    cairo_paint(cv.cr());
    // The padlock is drawn after the group has been painted, so it keeps its own colours.
    padlock(cv, kSkill * 0.5, kSkill * 0.56, 26);
}

}  // namespace art
