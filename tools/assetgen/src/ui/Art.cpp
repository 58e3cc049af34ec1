#include "Art.hpp"

#include <cmath>
#include <vector>

namespace art {

using kit::Affine;
using kit::kPi;
using kit::Path;
using kit::SaveState;
namespace shape = kit::shape;
namespace style = kit::style;
namespace pal = kit::pal;

Color pieceColor(int type) {
    switch (type) {
        case 1:
            return pal::sword;
        case 2:
            return pal::blood;
        case 3:
            return pal::mana;
        case 4:
            return pal::limit;
        default:
            return pal::armour;
    }
}

namespace {

void swordPiece(Canvas& cv) {
    const Color red = pal::sword;
    Path gem = shape::circle(28, 28.5, 23);
    style::softShadow(cv, gem, 1.2, 2.2, 2.2, 0.5);
    cv.radial(21, 20, 2, 30, {{0, red.lighter(0.55)}, {0.45, red}, {1, red.darker(0.45)}});
    cv.fill(gem);
    // Facets: a lighter table and darker lower crown make it read as a cut gem.
    cv.fill(shape::polygon({{28, 9}, {43, 17}, {45, 33}, {28, 45}, {11, 33}, {13, 17}}),
            red.lighter(0.18).alpha(0.55));
    cv.stroke(shape::polygon({{28, 9}, {43, 17}, {45, 33}, {28, 45}, {11, 33}, {13, 17}}), 1.0,
              red.darker(0.35).alpha(0.6));
    style::rims(cv, gem, 2.0, 0.5, 0.35);
    style::outline(cv, gem, 2.0, red.outline());

    // The blade, pointing up.
    Rect b{14, 4, 28, 48};
    Path blade = shape::blade(b);
    style::softShadow(cv, blade, 1, 1.6, 1.6, 0.55);
    cv.linear(b.x, 0, b.right(), 0,
              {{0, Color::hex(0xffffff)},
               {0.48, Color::hex(0xdfe7f0)},
               {0.52, Color::hex(0xaab6c4)},
               {1, Color::hex(0x7d8a99)}});
    cv.fill(blade);
    // Gold guard and pommel over the steel.
    auto X = [&](double u) { return b.x + u * b.w; };
    auto Y = [&](double v) { return b.y + v * b.h; };
    Path guard = shape::roundRect({X(0.0), Y(0.64), b.w, b.h * 0.10}, 2.2);
    cv.linear(0, Y(0.64), 0, Y(0.74), {{0, pal::goldLight.lighter(0.3)}, {1, pal::goldDark}});
    cv.fill(guard);
    cv.fill(shape::rect({X(0.40), Y(0.74), b.w * 0.20, b.h * 0.14}), Color::hex(0x7a4a24));
    cv.linear(0, Y(0.86), 0, Y(0.98), {{0, pal::goldLight}, {1, pal::goldDark}});
    cv.fill(shape::circle(X(0.5), Y(0.92), b.w * 0.11));
    cv.stroke(
        [&](cairo_t* cr) {
            cairo_move_to(cr, X(0.5), Y(0.12));
            cairo_line_to(cr, X(0.5), Y(0.60));
        },
        1.0, Color::hex(0x8995a5));
    style::outline(cv, blade, 2.0, pal::ink);
}

void bloodPiece(Canvas& cv) {
    const Color c = pal::blood;
    Rect box{4, 6, 48, 45};
    Path heart = shape::heart(box);
    style::softShadow(cv, heart, 1.2, 2.2, 2.2, 0.5);
    cv.radial(19, 17, 2, 34, {{0, c.lighter(0.5)}, {0.5, c}, {1, Color::hex(0xc2185b)}});
    cv.fill(heart);
    style::rims(cv, heart, 2.2, 0.5, 0.35);
    cv.with(Affine::translate(16.5, 17) * Affine::rotate(-0.6),
            [&] { cv.fill(shape::ellipse(0, 0, 6.5, 3.8), pal::white.alpha(0.75)); });
    cv.fill(shape::circle(24, 13.5, 1.8), pal::white.alpha(0.7));
    style::outline(cv, heart, 2.0, Color::hex(0x6d0f2e));
}

void manaPiece(Canvas& cv) {
    const Color c = pal::mana;
    Rect box{8.5, 3, 39, 50};
    Path drop = shape::drop(box);
    style::softShadow(cv, drop, 1.2, 2.2, 2.2, 0.5);
    cv.radial(22, 30, 2, 30, {{0, c.lighter(0.55)}, {0.55, c}, {1, Color::hex(0x1c4fb8)}});
    cv.fill(drop);
    style::rims(cv, drop, 2.2, 0.5, 0.35);
    // A curved glint along the left side and a small bubble.
    cv.stroke(
        [](cairo_t* cr) {
            cairo_move_to(cr, 17, 38);
            cairo_curve_to(cr, 14.5, 31, 17, 24, 22, 17);
        },
        3.2, pal::white.alpha(0.8));
    cv.fill(shape::circle(35, 40, 3.2), pal::white.alpha(0.35));
    cv.fill(shape::circle(34.2, 39.2, 1.2), pal::white.alpha(0.8));
    style::outline(cv, drop, 2.0, Color::hex(0x0e2a6b));
}

void limitPiece(Canvas& cv) {
    const Color c = pal::limit;
    Path star = shape::softStar(28, 29.5, 26, 13, 5, 0.35);
    style::softShadow(cv, star, 1.2, 2.0, 2.0, 0.5);
    cv.radial(22, 22, 2, 30, {{0, c.lighter(0.55)}, {0.5, c}, {1, Color::hex(0xd9640a)}});
    cv.fill(star);
    style::rims(cv, star, 2.0, 0.5, 0.3);
    style::outline(cv, star, 2.0, Color::hex(0x6e2a00));
    // The bolt.
    Path bolt = shape::bolt({18.5, 13, 19, 30});
    style::softShadow(cv, bolt, 0.8, 1.2, 1.2, 0.5);
    cv.linear(0, 13, 0, 43,
              {{0, Color::hex(0xffffff)}, {0.6, Color::hex(0xfff3a0)}, {1, Color::hex(0xffd23a)}});
    cv.fill(bolt);
    style::outline(cv, bolt, 1.8, Color::hex(0x6e2a00));
}

void armourPiece(Canvas& cv) {
    shieldEmblem(cv, {6.5, 4, 43, 49}, true);
}

}  // namespace

void shieldEmblem(Canvas& cv, Rect b, bool boss) {
    const Color c = pal::armour;
    const double k = b.w / 43.0;  // the drawing's own size at piece scale
    Path outer = shape::shield(b);
    style::softShadow(cv, outer, 1.2 * k, 2.2 * k, 2.2 * k, 0.5);
    cv.linear(b.x, b.y, b.right(), b.bottom(),
              {{0, c.lighter(0.55)}, {0.45, c}, {1, Color::hex(0x5b6570)}});
    cv.fill(outer);
    Rect in{b.x + b.w * 0.14, b.y + b.h * 0.13, b.w * 0.72, b.h * 0.74};
    Path inner = shape::shield(in);
    cv.linear(in.x, in.y, in.x, in.bottom(),
              {{0, Color::hex(0x6f7d8c)}, {0.5, Color::hex(0x56616e)}, {1, Color::hex(0x3f4853)}});
    cv.fill(inner);
    cv.stroke(inner, 1.2 * k, Color::hex(0x2d333b));
    style::rims(cv, outer, 2.0 * k, 0.55, 0.3);
    if (boss) {
        // A cross of light steel and a gold boss: the armour mark.
        cv.fill(shape::roundRect({b.cx() - 3 * k, in.y + 3 * k, 6 * k, in.h - 9 * k}, 2 * k),
                c.lighter(0.35));
        cv.fill(shape::roundRect({in.x + 3 * k, b.y + b.h * 0.38, in.w - 6 * k, 6 * k}, 2 * k),
                c.lighter(0.35));
        Path stud = shape::circle(b.cx(), b.y + b.h * 0.44, 5 * k);
        cv.radial(b.cx() - 1.5 * k, b.y + b.h * 0.41, 0.5, 6 * k,
                  {{0, pal::goldLight.lighter(0.5)}, {1, pal::goldDark}});
        cv.fill(stud);
        cv.stroke(stud, 1.2 * k, Color::hex(0x5a3a08));
    }
    style::outline(cv, outer, 2.0 * std::max(1.0, k * 0.9), Color::hex(0x1f252c));
}

void piece(Canvas& cv, int type) {
    switch (type) {
        case 1:
            swordPiece(cv);
            break;
        case 2:
            bloodPiece(cv);
            break;
        case 3:
            manaPiece(cv);
            break;
        case 4:
            limitPiece(cv);
            break;
        default:
            armourPiece(cv);
            break;
    }
}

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
    shape::Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Path p = shape::both(shape::arrow(m, b, width * 0.45, width * 0.85),
                         shape::arrow(m, a, width * 0.45, width * 0.85));
    style::softShadow(cv, p, 0.8, 1.2, 1.2, 0.55);
    cv.fill(p, pal::white);
    cv.stroke(p, 1.6, pal::ink);
    cv.fill(p, pal::white);
}

void bombShape(Canvas& cv, double cx, double cy, double r) {
    Path body = shape::circle(cx, cy, r);
    style::softShadow(cv, body, 1, 1.8, 1.8, 0.5);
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
    style::outline(cv, body, 1.8, pal::ink);
    style::sparkle(cv, cx + r * 0.85, cy - r * 1.25, r * 0.6, Color::hex(0xffd040));
}

void swirl(Canvas& cv, double cx, double cy, double r, Color c) {
    style::glow(cv, cx, cy, r * 1.15, c.lighter(0.3), 0.8);
    for (int i = 0; i < 4; ++i)
        cv.fill(shape::swirlArm(cx, cy, r * 0.15, r, i * kPi / 2, kPi * 0.95, r * 0.42),
                c.lighter(0.25 + 0.1 * (i % 2)));
    cv.fill(shape::circle(cx, cy, r * 0.28), Color::hex(0x12051f));
    cv.stroke(shape::circle(cx, cy, r * 0.28), 1.4, c.lighter(0.6));
}

void snowflake(Canvas& cv, double cx, double cy, double r) {
    Path arms = [=](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3 - kPi / 2;
            double ux = std::cos(a), uy = std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + ux * r, cy + uy * r);
            for (double t : {0.5, 0.75}) {
                double bx = cx + ux * r * t, by = cy + uy * r * t;
                double bl = r * (t == 0.5 ? 0.3 : 0.22);
                for (double s : {-1.0, 1.0}) {
                    double ba = a + s * 0.75;
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + std::cos(ba) * bl, by + std::sin(ba) * bl);
                }
            }
        }
    };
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
    const bool hostile = id < 0;
    Rect tile{1.5, 1.5, kSkill - 3, kSkill - 3};
    Path frame = shape::roundRect(tile, 11);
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
    cairo_push_group(cv.cr());
    body();
    // Greyed out: drop the colour, then darken.
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_HSL_SATURATION);
    cv.fill(frame, Color::hex(0x808080));
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_ATOP);
    cv.fill(frame, Color{0.05, 0.06, 0.12, 0.45});
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cv.cr());
    cairo_paint(cv.cr());
    padlock(cv, kSkill * 0.5, kSkill * 0.56, 26);
}

void padlock(Canvas& cv, double cx, double cy, double h) {
    double w = h * 0.8;
    Rect body{cx - w / 2, cy - h * 0.1, w, h * 0.6};
    Path shackle = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - h * 0.1, w * 0.3, kPi, 2 * kPi);
    };
    cv.stroke(shackle, h * 0.16 + 3, pal::ink);
    cv.stroke(shackle, h * 0.16, Color::hex(0xc8ced6));
    Path b = shape::roundRect(body, h * 0.1);
    kit::style::Shade s;
    s.shadow = true;
    s.outlineColor = pal::ink;
    style::shaded(cv, b, pal::goldLight, body, s);
    cv.fill(shape::circle(cx, body.y + body.h * 0.42, h * 0.07), Color::hex(0x4a2e05));
    cv.fill(shape::rect({cx - h * 0.03, body.y + body.h * 0.42, h * 0.06, body.h * 0.3}),
            Color::hex(0x4a2e05));
}

void goldStar(Canvas& cv, double cx, double cy, double r) {
    Path st = shape::softStar(cx, cy, r, r * 0.5, 5, 0.3);
    kit::style::Shade s;
    s.shadow = true;
    s.outlineColor = Color::hex(0x5a3a08);
    s.outline = std::max(1.5, r * 0.09);
    style::shaded(cv, st, Color::hex(0xffcc33), {cx - r, cy - r, 2 * r, 2 * r}, s);
    cv.with(Affine::translate(cx - r * 0.25, cy - r * 0.3) * Affine::rotate(-0.6),
            [&] { cv.fill(shape::ellipse(0, 0, r * 0.22, r * 0.1), pal::white.alpha(0.7)); });
}

void backChevron(Canvas& cv, double cx, double cy, double s) {
    Path p = shape::polygon({{cx - s * 0.42, cy},
                             {cx + s * 0.08, cy - s * 0.42},
                             {cx + s * 0.08, cy - s * 0.17},
                             {cx + s * 0.42, cy - s * 0.17},
                             {cx + s * 0.42, cy + s * 0.17},
                             {cx + s * 0.08, cy + s * 0.17},
                             {cx + s * 0.08, cy + s * 0.42}});
    cv.stroke(p, 3.2, pal::ink.alpha(0.85));
    cv.fill(p, pal::white);
}

void vsEmblem(Canvas& cv, double cx, double cy, double s) {
    Path burst = shape::softStar(cx, cy, s * 0.62, s * 0.44, 12, 0.25);
    style::softShadow(cv, burst, 1, 3, 3, 0.5);
    cv.radial(cx, cy - s * 0.15, 2, s * 0.7,
              {{0, Color::hex(0xffe066)}, {0.6, Color::hex(0xff9a1f)}, {1, Color::hex(0xd9480f)}});
    cv.fill(burst);
    style::rims(cv, burst, s * 0.04, 0.45, 0.3);
    style::outline(cv, burst, 2, pal::ink);
    kit::style::TextStyle t;
    t.size = s * 0.5;
    t.wide = 1.05;
    t.fill = pal::white;
    t.fillBottom = Color::hex(0xffe9a8);
    t.outline = Color::hex(0x5a1800);
    t.outlineWidth = std::max(3.0, s * 0.09);
    t.shadow = s * 0.03;
    style::textCentred(cv, "VS", cx, cy, t);
}

Color chapterColor(int chapter) {
    static const std::uint32_t c[] = {0x3a8ef0, 0x6cc24a, 0x2e8b57, 0xe3b04b, 0x6b8e23, 0x8fd3ff,
                                      0xe2522f, 0x87a8ff, 0x1e90c8, 0xa1887f, 0x6a4c93};
    return Color::hex(c[std::clamp(chapter, 0, 10)]);
}

std::string chapterName(int chapter) {
    static const char* n[] = {"Starter", "Meadow", "Forest", "Desert", "Swamp", "Ice",
                              "Volcano", "Sky",    "Ocean",  "Ruins",  "Shadow"};
    return n[std::clamp(chapter, 0, 10)];
}

void iceCrust(Canvas& cv) {
    Path block = shape::roundRect({1.5, 1.5, 53, 53}, 9);
    cv.linear(0, 0, 56, 56,
              {{0, Color::hex(0xe8fbff, 0.72)},
               {0.45, Color::hex(0x9fe3ff, 0.42)},
               {1, Color::hex(0x4fb3e8, 0.62)}});
    cv.fill(block);
    // Frosted rim: thicker at the corners like built-up ice.
    {
        kit::SaveState st(cv.cr());
        cv.clip(block);
        cv.stroke(shape::roundRect({1.5, 1.5, 53, 53}, 9), 7, Color::hex(0xf2fdff, 0.55));
        for (auto [x, y] : {std::pair{4.0, 4.0}, {52.0, 4.0}, {4.0, 52.0}, {52.0, 52.0}})
            cv.fill(shape::circle(x, y, 7), Color::hex(0xffffff, 0.45));
    }
    Path cracks = [](cairo_t* cr) {
        cairo_move_to(cr, 8, 14);
        cairo_line_to(cr, 20, 22);
        cairo_line_to(cr, 27, 19);
        cairo_line_to(cr, 36, 31);
        cairo_line_to(cr, 48, 35);
        cairo_move_to(cr, 27, 19);
        cairo_line_to(cr, 30, 7);
        cairo_move_to(cr, 36, 31);
        cairo_line_to(cr, 31, 46);
        cairo_line_to(cr, 36, 52);
        cairo_move_to(cr, 20, 22);
        cairo_line_to(cr, 14, 38);
    };
    cv.stroke(cracks, 2.2, Color::hex(0x2a7fb8, 0.55));
    cv.stroke(cracks, 0.9, Color::hex(0xffffff, 0.9));
    cv.with(Affine::translate(16, 12) * Affine::rotate(-0.7),
            [&] { cv.fill(shape::ellipse(0, 0, 9, 3.2), pal::white.alpha(0.8)); });
    style::outline(cv, block, 2, Color::hex(0x1c5f8f));
}

void stoneSlab(Canvas& cv) {
    Path rock = shape::smooth({{4, 12},
                               {14, 3},
                               {30, 4},
                               {46, 3},
                               {53, 14},
                               {54, 32},
                               {52, 48},
                               {40, 54},
                               {24, 53},
                               {8, 52},
                               {3, 36}});
    style::softShadow(cv, rock, 1, 2, 2, 0.5);
    cv.linear(0, 0, 20, 56,
              {{0, Color::hex(0xb9b2aa)}, {0.5, Color::hex(0x8f877e)}, {1, Color::hex(0x5f5952)}});
    cv.fill(rock);
    {
        kit::SaveState st(cv.cr());
        cv.clip(rock);
        kit::Rng rng(2107);
        for (int i = 0; i < 14; ++i) {
            double x = rng.range(6, 50), y = rng.range(6, 50), r = rng.range(1.2, 3.2);
            cv.fill(shape::circle(x, y, r), Color::hex(0x4a443e, 0.35));
            cv.fill(shape::circle(x - 0.6, y - 0.6, r * 0.6), Color::hex(0xd8d2ca, 0.35));
        }
        // Moss along the bottom edge.
        for (int i = 0; i < 7; ++i)
            cv.fill(shape::circle(8 + i * 7, 52 + (i % 2) * 1.5, 4.5), Color::hex(0x6f9a3f, 0.75));
    }
    style::rims(cv, rock, 2.2, 0.5, 0.35);
    Path cracks = [](cairo_t* cr) {
        cairo_move_to(cr, 18, 8);
        cairo_line_to(cr, 24, 20);
        cairo_line_to(cr, 20, 30);
        cairo_move_to(cr, 24, 20);
        cairo_line_to(cr, 38, 26);
        cairo_line_to(cr, 44, 40);
    };
    cv.stroke(cracks, 2.0, Color::hex(0x2e2a26));
    cv.stroke(
        [](cairo_t* cr) {
            cairo_move_to(cr, 19, 9);
            cairo_line_to(cr, 25, 21);
            cairo_line_to(cr, 39, 27);
        },
        0.8, Color::hex(0xe0dad2, 0.6));
    style::outline(cv, rock, 2, Color::hex(0x26221f));
}

}  // namespace art
