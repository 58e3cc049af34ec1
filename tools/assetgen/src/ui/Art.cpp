/*
 * Draws the match pieces, the ice and stone covers and small emblems as vector art, and looks up
 * piece and chapter colours and chapter names. The painters build a Path, set a gradient that the
 * next fill without a colour uses, and add marks in back-to-front order, since later paint covers
 * earlier paint. A piece type selects one of five private painters; the armour one goes through
 * the shield emblem, which scales to its box. Pieces and covers use fixed coordinates in a 56-unit
 * box, while the other emblems are worked out from the centre and size passed in.
 */
#include "Art.hpp"

#include <cmath>
#include <vector>

namespace art {

// Type 5 and any value outside 1 to 4 fall through to armour. piece() has the same cases and the
// same default, so a piece and its colour agree only while both switches are changed together.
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
    // The gradient centre sits up and left of the gem's own centre (28, 28.5), which puts the
    // light at the top left. The far rim is about 34 units from it, beyond the radius of 30, so it
    // gets the darkest stop.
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
    // The two middle stops are only 0.04 apart. On a blade from x 14 to 42 that is 27.4 to 28.6, a
    // near-hard step on the centre line that reads as a ridge between a lit and a shaded face.
    cv.linear(b.x, 0, b.right(), 0,
              {{0, Color::hex(0xffffff)},
               {0.48, Color::hex(0xdfe7f0)},
               {0.52, Color::hex(0xaab6c4)},
               {1, Color::hex(0x7d8a99)}});
    cv.fill(blade);
    // Gold guard and pommel over the steel.
    auto X = [&](double u) { return b.x + u * b.w; };
    // X and Y turn fractions of the blade's box into units, so the hilt follows if b is changed.
    // Y(0.64) is 4 + 0.64 * 48 = 34.72 and Y(0.74) is 39.52, the top and bottom of the guard.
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
    // The ellipse is drawn around (0, 0), so it tilts about its own middle and is then moved into
    // place. With the two transforms swapped, the rotation would also swing its position around
    // the box's corner.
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
    // The star is finished, outline included, before the bolt starts, so the bolt and its shadow
    // lie on top of the star's edge work.
    style::outline(cv, star, 2.0, Color::hex(0x6e2a00));
    // The bolt.
    Path bolt = shape::bolt({18.5, 13, 19, 30});
    style::softShadow(cv, bolt, 0.8, 1.2, 1.2, 0.5);
    // The gradient runs over the bolt's own box, from its top at 13 to 13 + 30 = 43; move both
    // together.
    cv.linear(0, 13, 0, 43,
              {{0, Color::hex(0xffffff)}, {0.6, Color::hex(0xfff3a0)}, {1, Color::hex(0xffd23a)}});
    cv.fill(bolt);
    style::outline(cv, bolt, 1.8, Color::hex(0x6e2a00));
}

void armourPiece(Canvas& cv) {
    // A width of 43 makes the emblem's scale factor exactly 1, so the sizes written there are the
    // sizes seen on a piece.
    shieldEmblem(cv, {6.5, 4, 43, 49}, true);
}

}  // namespace

void shieldEmblem(Canvas& cv, Rect b, bool boss) {
    const Color c = pal::armour;
    // Only the width sets the scale of line widths, corner radii and shadows; positions also use
    // fractions of the height. A box 86 wide gives k = 2 and doubles the shadow offsets and the
    // inner stroke.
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
        // The crossbar's middle and the boss are placed by different formulas that meet when the
        // box is about 50 * k high. For the piece's box they come to y 25.62 and 25.56, so a much
        // taller or flatter box pulls them apart.
        cv.fill(shape::roundRect({in.x + 3 * k, b.y + b.h * 0.38, in.w - 6 * k, 6 * k}, 2 * k),
                c.lighter(0.35));
        Path stud = shape::circle(b.cx(), b.y + b.h * 0.44, 5 * k);
        cv.radial(b.cx() - 1.5 * k, b.y + b.h * 0.41, 0.5, 6 * k,
                  {{0, pal::goldLight.lighter(0.5)}, {1, pal::goldDark}});
        cv.fill(stud);
        cv.stroke(stud, 1.2 * k, Color::hex(0x5a3a08));
    }
    // The outline never gets thinner than 2 units, which keeps small marks readable. It starts to
    // grow once k passes about 1.11: k = 1 gives 2.0 and k = 2 gives 3.6.
    style::outline(cv, outer, 2.0 * std::max(1.0, k * 0.9), Color::hex(0x1f252c));
}

// The painters work at fixed coordinates from (0, 0), so a caller places or scales a piece by
// transforming the canvas first.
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

// The body reaches from 0.1 * h above cy to 0.5 * h below it, and the shackle rises from the
// body's top edge. For h = 40 the body is 32 wide and runs from cy - 4 to cy + 20.
void padlock(Canvas& cv, double cx, double cy, double h) {
    double w = h * 0.8;
    Rect body{cx - w / 2, cy - h * 0.1, w, h * 0.6};
    Path shackle = [=](cairo_t* cr) {
        // Starting a new sub-path stops cairo from joining the arc to an earlier point with a
        // line. With y pointing down, the angles from pi to 2 * pi trace the upper half of the
        // circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - h * 0.1, w * 0.3, kPi, 2 * kPi);
    };
    // The same arc is stroked twice, the dark one 3 units wider, which leaves a 1.5-unit rim on
    // both sides of the steel. The body is painted afterwards and covers the lower ends.
    cv.stroke(shackle, h * 0.16 + 3, pal::ink);
    cv.stroke(shackle, h * 0.16, Color::hex(0xc8ced6));
    Path b = shape::roundRect(body, h * 0.1);
    kit::style::Shade s;
    s.shadow = true;
    s.outlineColor = pal::ink;
    style::shaded(cv, b, pal::goldLight, body, s);
    cv.fill(shape::circle(cx, body.y + body.h * 0.42, h * 0.07), Color::hex(0x4a2e05));
    // The slot starts at the centre of the round hole, so the two overlap and read as one keyhole.
    cv.fill(shape::rect({cx - h * 0.03, body.y + body.h * 0.42, h * 0.06, body.h * 0.3}),
            Color::hex(0x4a2e05));
}

void goldStar(Canvas& cv, double cx, double cy, double r) {
    Path st = shape::softStar(cx, cy, r, r * 0.5, 5, 0.3);
    kit::style::Shade s;
    s.shadow = true;
    s.outlineColor = Color::hex(0x5a3a08);
    // Stars with a radius under about 16.7 keep an outline of 1.5; above that it grows with the
    // star, for example 2.7 at r = 30.
    s.outline = std::max(1.5, r * 0.09);
    style::shaded(cv, st, Color::hex(0xffcc33), {cx - r, cy - r, 2 * r, 2 * r}, s);
    cv.with(Affine::translate(cx - r * 0.25, cy - r * 0.3) * Affine::rotate(-0.6),
            [&] { cv.fill(shape::ellipse(0, 0, r * 0.22, r * 0.1), pal::white.alpha(0.7)); });
}

// The points run from the tip at the left around the head and the tail. They span 0.84 * s both
// ways, so s = 40 gives an arrow 33.6 units wide before its rim.
void backChevron(Canvas& cv, double cx, double cy, double s) {
    Path p = shape::polygon({{cx - s * 0.42, cy},
                             {cx + s * 0.08, cy - s * 0.42},
                             {cx + s * 0.08, cy - s * 0.17},
                             {cx + s * 0.42, cy - s * 0.17},
                             {cx + s * 0.42, cy + s * 0.17},
                             {cx + s * 0.08, cy + s * 0.17},
                             {cx + s * 0.08, cy + s * 0.42}});
    // Stroking before filling lets the white cover the inner half of the line, leaving a dark rim
    // of 1.6 units outside the shape.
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
    // The outline scales with the letters but stops shrinking at 3 units, reached when s drops to
    // about 33; s = 110 gives 9.9.
    t.outlineWidth = std::max(3.0, s * 0.09);
    t.shadow = s * 0.03;
    style::textCentred(cv, "VS", cx, cy, t);
}

// Out-of-range chapters take the nearest end of the table: -1 gives entry 0 and 12 gives entry 10.
// The bound 10 is written by hand, so a longer table needs it raised here and in chapterName().
Color chapterColor(int chapter) {
    static const std::uint32_t c[] = {0x3a8ef0, 0x6cc24a, 0x2e8b57, 0xe3b04b, 0x6b8e23, 0x8fd3ff,
                                      0xe2522f, 0x87a8ff, 0x1e90c8, 0xa1887f, 0x6a4c93};
    return Color::hex(c[std::clamp(chapter, 0, 10)]);
}

// Entries follow the same order as the colours in chapterColor(), so insert or move a chapter in
// both tables.
std::string chapterName(int chapter) {
    static const char* n[] = {"Starter", "Meadow", "Forest", "Desert", "Swamp", "Ice",
                              "Volcano", "Sky",    "Ocean",  "Ruins",  "Shadow"};
    return n[std::clamp(chapter, 0, 10)];
}

void iceCrust(Canvas& cv) {
    Path block = shape::roundRect({1.5, 1.5, 53, 53}, 9);
    // The second argument of hex is the opacity. The stops stay well below 1 so the piece
    // underneath shows through the ice.
    cv.linear(0, 0, 56, 56,
              {{0, Color::hex(0xe8fbff, 0.72)},
               {0.45, Color::hex(0x9fe3ff, 0.42)},
               {1, Color::hex(0x4fb3e8, 0.62)}});
    cv.fill(block);
    // Frosted rim: thicker at the corners like built-up ice.
    {
        // The clip cuts away the outer half of the 7-unit stroke, leaving 3.5 units of frost
        // inside the edge, and trims the corner circles. The inner braces end the clip before the
        // cracks and outline are drawn.
        kit::SaveState st(cv.cr());
        cv.clip(block);
        cv.stroke(shape::roundRect({1.5, 1.5, 53, 53}, 9), 7, Color::hex(0xf2fdff, 0.55));
        // The first corner names std::pair so that the list's element type can be deduced; the
        // bare braces after it rely on that.
        for (auto [x, y] : {std::pair{4.0, 4.0}, {52.0, 4.0}, {4.0, 52.0}, {52.0, 52.0}})
            cv.fill(shape::circle(x, y, 7), Color::hex(0xffffff, 0.45));
    }
    Path cracks = [](cairo_t* cr) {
        cairo_move_to(cr, 8, 14);
        cairo_line_to(cr, 20, 22);
        cairo_line_to(cr, 27, 19);
        cairo_line_to(cr, 36, 31);
        cairo_line_to(cr, 48, 35);
        // The side cracks begin on corners of the main crack, here (27, 19), so they look like
        // branches. Moving a corner means moving its branch as well.
        cairo_move_to(cr, 27, 19);
        cairo_line_to(cr, 30, 7);
        cairo_move_to(cr, 36, 31);
        cairo_line_to(cr, 31, 46);
        cairo_line_to(cr, 36, 52);
        cairo_move_to(cr, 20, 22);
        cairo_line_to(cr, 14, 38);
    };
    // The wide blue line goes down first and the thin white one over it, leaving about 0.65 units
    // of blue on both sides for depth.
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
        // Moss circles are centred at y 52 and 53.5 with a radius of 4.5, so without this clip
        // they would hang below the stone.
        cv.clip(rock);
        // The constant seed fixes the speckle pattern. Adding or reordering draws changes the
        // spots that follow.
        kit::Rng rng(2107);
        for (int i = 0; i < 14; ++i) {
            // Separate declarators are evaluated left to right, so x, y and r take their draws in
            // a set order. Function arguments would not promise that.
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
    // This pale line repeats part of the dark crack moved by (1, 1), for example (18, 8) to (19,
    // 9), and looks like a lit lower edge.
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
