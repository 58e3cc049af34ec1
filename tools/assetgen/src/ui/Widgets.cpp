/*
 * Draws the interface pieces straight onto a Canvas with cairo paths, layered back to front:
 * shadow, filled body, trim, then text or icon. Sizes mostly derive from one height or size
 * argument, so a piece scales as a whole, while some line widths and margins stay fixed. Shapes
 * are closures that the kit replays for shadow, clip, fill and stroke, which is why they capture
 * their numbers by value. Gradient fills set the source with linear or radial and then call fill
 * without a colour, so the two calls must stay together. Where a clip or dash pattern is set, a
 * SaveState in its own block limits it to that step.
 */
#include "Widgets.hpp"

#include <algorithm>
#include <cmath>

#include "Art.hpp"
#include "chars/Hero.hpp"

namespace widget {

using kit::Affine;
using kit::kPi;
using kit::Path;
namespace shape = kit::shape;
namespace style = kit::style;
namespace pal = kit::pal;

// Outline and shadow grow with the text but have floors so small labels keep a visible edge. Size
// 24 gives an outline of 4.32 and a shadow of 1.68; the outline floor of 2 takes over below about
// size 11, the shadow floor of 1 below about 14. Callers adjust the returned copy.
kit::style::TextStyle labelStyle(double size, Color fill) {
    style::TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outlineWidth = std::max(2.0, size * 0.18);
    t.shadow = std::max(1.0, size * 0.07);
    return t;
}

void ribbon(Canvas& cv, double cx, double cy, double w, double h, const std::string& label,
            Color face, double fontSize) {
    const double x0 = cx - w / 2, x1 = cx + w / 2, top = cy - h / 2, bot = cy + h / 2;
    // The drop at the ribbon's ends follows its height. Both edges use the same curve, the lower
    // one shifted down by h - 0.4 * bend, so the band keeps an even vertical thickness along its
    // length.
    const double bend = h * 0.28;
    Path band = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, top + bend);
        cairo_curve_to(cr, cx - w * 0.25, top - bend * 0.3, cx + w * 0.25, top - bend * 0.3, x1,
                       top + bend);
        cairo_line_to(cr, x1, bot + bend * 0.6);
        cairo_curve_to(cr, cx + w * 0.25, bot - bend * 0.7, cx - w * 0.25, bot - bend * 0.7, x0,
                       bot + bend * 0.6);
        cairo_close_path(cr);
    };
    // The tails stick out past w by 0.75 * h on either side, so a ribbon with w 200 and h 40
    // covers 260 across. Leave room for that when placing one.
    const double tail = h * 0.75;
    for (double s : {-1.0, 1.0}) {
        double ex = s < 0 ? x0 : x1;
        // s mirrors the tail: the points at -s * h * 0.25 lie inside the band and the others
        // outside it. The middle point at 0.6 of the tail length cuts the V-shaped notch. The
        // tails must be painted before the band, which hides their inner ends.
        Path t = shape::polygon({{ex - s * h * 0.25, top + bend + h * 0.2},
                                 {ex + s * tail, top + bend + h * 0.1},
                                 {ex + s * tail * 0.6, top + bend + h * 0.55},
                                 {ex + s * tail, bot + bend + h * 0.2},
                                 {ex - s * h * 0.25, bot + bend + h * 0.1}});
        style::softShadow(cv, t, 1, 3, 3, 0.4);
        cv.linear(0, top, 0, bot + bend, {{0, face.darker(0.25)}, {1, face.darker(0.5)}});
        cv.fill(t);
        style::outline(cv, t, 2, pal::ink);
    }
    style::softShadow(cv, band, 2, 4, 4, 0.45);
    cv.linear(0, top, 0, bot, {{0, face.lighter(0.3)}, {0.5, face}, {1, face.darker(0.25)}});
    cv.fill(band);
    style::rims(cv, band, 2, 0.45, 0.3);
    // A stitched seam along both edges.
    {
        // The seam copies the band's two edge curves moved 5 units inward, so a change to the
        // band's control points has to be repeated here. The saved state ends with this block,
        // keeping the dashes and the clip away from the outline drawn below.
        kit::SaveState st(cv.cr());
        cv.clip(band);
        const double dash[] = {4, 3};
        cairo_set_dash(cv.cr(), dash, 2, 0);
        cv.stroke(
            [=](cairo_t* cr) {
                cairo_move_to(cr, x0, top + bend + 5);
                cairo_curve_to(cr, cx - w * 0.25, top - bend * 0.3 + 5, cx + w * 0.25,
                               top - bend * 0.3 + 5, x1, top + bend + 5);
                cairo_move_to(cr, x0, bot + bend * 0.6 - 5);
                cairo_curve_to(cr, cx - w * 0.25, bot - bend * 0.7 - 5, cx + w * 0.25,
                               bot - bend * 0.7 - 5, x1, bot + bend * 0.6 - 5);
            },
            1.2, pal::white.alpha(0.45));
    }
    style::outline(cv, band, 2, pal::ink);
    // A fontSize of zero or less, including the default, means half the ribbon's height.
    style::TextStyle t = labelStyle(fontSize > 0 ? fontSize : h * 0.5);
    t.wide = 1.08;
    t.fillBottom = Color::hex(0xfff0b8);
    t.outline = face.outline();
    double tw = style::textWidth(cv, label, t);
    // A label wider than 82% of the ribbon is squeezed horizontally, not shrunk. The factor
    // multiplies wide because tw was measured with 1.08 already applied: with w 200 the limit is
    // 164, so a measured 205 gives 1.08 * 0.8 = 0.864.
    if (tw > w * 0.82) t.wide *= w * 0.82 / tw;
    style::textCentred(cv, label, cx, cy + bend * 0.05, t);
}

// The label is not measured or squeezed here, so the caller has to pass a w that fits it;
// popupFrame estimates one from the title's length.
void titlePlate(Canvas& cv, double cx, double cy, double w, double h, const std::string& label) {
    Rect r = Rect::centred(cx, cy, w, h);
    style::panel(cv, r, h / 2.6);
    style::TextStyle t = labelStyle(h * 0.5);
    t.wide = 1.06;
    t.fillBottom = pal::goldLight;
    style::textCentred(cv, label, cx, cy, t);
}

// Paint order matters: veil over whatever is already on the stage, then panel, lattice and title
// plate. A veilAlpha of zero or less skips the veil, for instance when a popup is drawn on its
// own.
void popupFrame(Canvas& cv, Rect panel, const std::string& title, double veilAlpha) {
    if (veilAlpha > 0) style::veil(cv, {0, 0, kStageW, kStageH}, veilAlpha);
    style::panel(cv, panel, 14);
    // A faint diamond lattice on the navy gives the panels some texture.
    {
        Rect in = panel.inset(6);
        kit::SaveState st(cv.cr());
        cv.clip(shape::roundRect(in, 10));
        Path lattice = [=](cairo_t* cr) {
            // Each step adds one falling and one rising 45 degree line, 26 units apart. Starting
            // at -in.h is needed because a line runs in.h sideways on its way down; starting at 0
            // would leave the left side bare. The clip trims whatever overshoots the rounded
            // rectangle.
            for (double d = -in.h; d < in.w + in.h; d += 26) {
                cairo_move_to(cr, in.x + d, in.y);
                cairo_line_to(cr, in.x + d + in.h, in.bottom());
                cairo_move_to(cr, in.x + d, in.bottom());
                cairo_line_to(cr, in.x + d + in.h, in.y);
            }
        };
        cv.stroke(lattice, 1, pal::white.alpha(0.035));
    }
    if (!title.empty()) {
        // Allows 17 units per byte of the title plus 70 for margins, so a UTF-8 character of
        // several bytes counts more than once. Ten ASCII letters give 240, five give 155 and are
        // raised to 180. std::clamp needs its lower bound not to exceed the upper, so a titled
        // panel must be at least about 258 wide.
        double w = std::clamp(title.size() * 17.0 + 70, 180.0, panel.w * 0.7);
        // Centred 2 units below the panel's top edge, the 44-high plate straddles it, reaching 20
        // units above the panel.
        titlePlate(cv, panel.cx(), panel.y + 2, w, 44, title);
    }
}

// The button supplies the raised face, and the icon and label are placed over it by fractions of
// r.h. At a height of 100 the icon is centred 38 down with size 42, and the label sits 76 down at
// size 18.
void iconButton(Canvas& cv, Rect r, const std::string& label, Color face, const IconFn& icon) {
    style::ButtonStyle b;
    b.face = face;
    b.radius = 16;
    style::button(cv, r, "", b);
    const double s = r.h * 0.42;
    // Calling an empty std::function throws, so a button without an icon draws just its label.
    if (icon) icon(cv, r.cx(), r.y + r.h * 0.38, s);
    style::TextStyle t = labelStyle(r.h * 0.18);
    t.outline = face.outline();
    double tw = style::textWidth(cv, label, t);
    // Keeps 6 units free on either side of the label. On an 80-wide button the limit is 68, so a
    // label measuring 85 is drawn at 0.8 of its width.
    if (tw > r.w - 12) t.wide = (r.w - 12) / tw;
    style::textCentred(cv, label, r.cx(), r.y + r.h * 0.76, t);
}

namespace {

// Glyphs are white with a dark edge so they read on any button face.
void glyph(Canvas& cv, const Path& p, double s) {
    style::softShadow(cv, p, 0.6, 1.4, 1.4, 0.45);
    // The stroke is centred on the path and the white fill then covers its inner half, so about
    // half the width shows. At s 40 the stroke is 3.6 and the visible edge 1.8. Filling first
    // would thin the white shape instead.
    cv.stroke(p, std::max(2.5, s * 0.09), pal::ink.alpha(0.85));
    cv.fill(p, pal::white);
}

}  // namespace

void glyphPlay(Canvas& cv, double cx, double cy, double s) {
    glyph(cv,
          shape::polygon(
              {{cx - s * 0.3, cy - s * 0.4}, {cx + s * 0.42, cy}, {cx - s * 0.3, cy + s * 0.4}}),
          s);
}

void glyphSwords(Canvas& cv, double cx, double cy, double s) {
    for (double rot : {-0.75, 0.75})
        cv.with(Affine::translate(cx, cy) * Affine::rotate(rot), [&] {
            Path b = shape::blade({-s * 0.16, -s * 0.5, s * 0.32, s});
            glyph(cv, b, s);
        });
}

void glyphHelmet(Canvas& cv, double cx, double cy, double s) {
    // The face opening is part of the outline itself: a slot 0.2 * s wide rising from the base, so
    // the button shows through it and the dark edge follows it.
    Path dome = [=](cairo_t* cr) {
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.02);
        cairo_curve_to(cr, cx - s * 0.42, cy - s * 0.52, cx + s * 0.42, cy - s * 0.52,
                       cx + s * 0.42, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.38);
        cairo_close_path(cr);
    };
    glyph(cv, dome, s);
    // Painted after the dome to overlap its top, and by hand because glyph would fill it white.
    Path plume = shape::smooth({{cx - s * 0.05, cy - s * 0.36},
                                {cx + s * 0.2, cy - s * 0.62},
                                {cx + s * 0.48, cy - s * 0.6},
                                {cx + s * 0.2, cy - s * 0.42}});
    cv.stroke(plume, 2.5, pal::ink.alpha(0.85));
    cv.fill(plume, Color::hex(0xff5a5f));
}

void glyphBook(Canvas& cv, double cx, double cy, double s) {
    Path book = [=](cairo_t* cr) {
        cairo_move_to(cr, cx, cy - s * 0.28);
        cairo_curve_to(cr, cx - s * 0.18, cy - s * 0.42, cx - s * 0.36, cy - s * 0.42, cx - s * 0.5,
                       cy - s * 0.34);
        cairo_line_to(cr, cx - s * 0.5, cy + s * 0.36);
        cairo_curve_to(cr, cx - s * 0.36, cy + s * 0.28, cx - s * 0.18, cy + s * 0.28, cx,
                       cy + s * 0.4);
        cairo_curve_to(cr, cx + s * 0.18, cy + s * 0.28, cx + s * 0.36, cy + s * 0.28, cx + s * 0.5,
                       cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.34);
        cairo_curve_to(cr, cx + s * 0.36, cy - s * 0.42, cx + s * 0.18, cy - s * 0.42, cx,
                       cy - s * 0.28);
        cairo_close_path(cr);
    };
    glyph(cv, book, s);
    // The spine is a separate line over the finished pages, since both pages form one closed
    // outline.
    cv.stroke(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx, cy - s * 0.26);
            cairo_line_to(cr, cx, cy + s * 0.36);
        },
        1.6, pal::ink.alpha(0.6));
    cv.fill(shape::softStar(cx + s * 0.25, cy, s * 0.14, s * 0.06, 5, 0.2), Color::hex(0x9b59ff));
}

void glyphQuestion(Canvas& cv, double cx, double cy, double s) {
    style::TextStyle t = labelStyle(s * 1.05);
    // Replaces the outline from labelStyle, which would be heavy at this size: for s 40 it drops
    // from 7.56 to 4.8.
    t.outlineWidth = std::max(3.0, s * 0.12);
    style::textCentred(cv, "?", cx, cy, t);
}

void glyphTrophy(Canvas& cv, double cx, double cy, double s) {
    Path cup = [=](cairo_t* cr) {
        cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
        cairo_curve_to(cr, cx + s * 0.32, cy + s * 0.02, cx + s * 0.15, cy + s * 0.12,
                       cx + s * 0.06, cy + s * 0.14);
        cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.24, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.24, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.26);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.14);
        cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.12, cx - s * 0.32, cy + s * 0.02,
                       cx - s * 0.32, cy - s * 0.4);
        cairo_close_path(cr);
    };
    Path handles = [=](cairo_t* cr) {
        // Without a new sub-path, cairo joins the current point to the start of the arc, which
        // would draw a line across from one handle to the other. The right arc runs in the
        // negative direction so that it bulges outward like the left one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.32, cy - s * 0.2, s * 0.14, kPi * 0.5, kPi * 1.5);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + s * 0.32, cy - s * 0.2, s * 0.14, kPi * 0.5, -kPi * 0.5);
    };
    // The wider dark stroke under the gold one leaves a 1.25 rim on both sides. The cup is filled
    // afterwards and covers the inner ends of the handles.
    cv.stroke(handles, s * 0.1 + 2.5, pal::ink.alpha(0.85));
    cv.stroke(handles, s * 0.1, pal::goldLight);
    style::softShadow(cv, cup, 0.6, 1.4, 1.4, 0.45);
    cv.linear(0, cy - s * 0.4, 0, cy + s * 0.42, {{0, Color::hex(0xfff2a8)}, {1, pal::goldDark}});
    cv.fill(cup);
    cv.stroke(cup, 2, pal::ink.alpha(0.85));
}

void glyphInfo(Canvas& cv, double cx, double cy, double s) {
    cv.fill(shape::circle(cx, cy - s * 0.3, s * 0.12), pal::white);
    Path stem = shape::roundRect({cx - s * 0.1, cy - s * 0.1, s * 0.2, s * 0.5}, s * 0.06);
    cv.stroke(stem, 2, pal::ink.alpha(0.6));
    cv.fill(stem, pal::white);
}

void glyphArrow(Canvas& cv, double cx, double cy, double s, bool right) {
    // Multiplying the x offsets by d mirrors the arrow about cx; the y offsets are shared by both
    // directions.
    double d = right ? 1 : -1;
    Path p = shape::polygon({{cx + d * s * 0.45, cy},
                             {cx - d * s * 0.05, cy - s * 0.42},
                             {cx - d * s * 0.05, cy - s * 0.17},
                             {cx - d * s * 0.45, cy - s * 0.17},
                             {cx - d * s * 0.45, cy + s * 0.17},
                             {cx - d * s * 0.05, cy + s * 0.17},
                             {cx - d * s * 0.05, cy + s * 0.42}});
    glyph(cv, p, s);
}

void heroBadge(Canvas& cv, double cx, double cy, double r, int n) {
    const Color theme = art::chapterColor(n);
    Path disc = shape::circle(cx, cy, r);
    style::softShadow(cv, disc, 1.5, 3, 3, 0.5);
    cv.linear(0, cy - r, 0, cy + r, {{0, pal::goldLight.lighter(0.3)}, {1, pal::goldDark}});
    cv.fill(disc);
    // The face is 4 units smaller than the gold disc, which leaves the rim, so r has to be well
    // above 4.
    Path face = shape::circle(cx, cy, r - 4);
    cv.radial(cx, cy - r * 0.4, 2, r * 1.2,
              {{0, theme.lighter(0.45)}, {0.6, theme}, {1, theme.darker(0.45)}});
    cv.fill(face);
    {
        kit::SaveState st(cv.cr());
        cv.clip(face);
        // Maps the badge number to the id drawBust takes: 0 becomes 1, while 1 becomes -2 and 10
        // becomes -11. The clip cuts the bust to the face, and it must end before the ring is
        // stroked, or the ring's outer half would be lost.
        hero::drawBust(cv.cr(), n == 0 ? 1 : -(n + 1), cx, cy, r - 4);
    }
    cv.stroke(face, 1.5, pal::ink.alpha(0.8));
}

void critter(Canvas& cv, double cx, double cy, double s, Color body, int kind, double blink) {
    // The body is laid out on a 60-unit grid, so s covers the body and not the ears or horns. At s
    // 90, k is 1.5 and the ears of kind 0 reach 66 above cy, against 45 for the body. Any kind
    // other than 0 gets the round body with horns.
    const double k = s / 60;
    Path b = kind == 0 ? shape::smooth({{cx, cy - 30 * k},
                                        {cx + 26 * k, cy - 8 * k},
                                        {cx + 24 * k, cy + 24 * k},
                                        {cx, cy + 30 * k},
                                        {cx - 24 * k, cy + 24 * k},
                                        {cx - 26 * k, cy - 8 * k}})
                       : shape::ellipse(cx, cy + 2 * k, 28 * k, 26 * k);
    // Ears or horns behind the body.
    if (kind == 0) {
        for (double sd : {-1.0, 1.0}) {
            Path ear = shape::polygon({{cx + sd * 8 * k, cy - 24 * k},
                                       {cx + sd * 22 * k, cy - 44 * k},
                                       {cx + sd * 24 * k, cy - 14 * k}});
            cv.fill(ear, body.darker(0.15));
            cv.stroke(ear, 2, body.outline());
        }
    } else {
        for (double sd : {-1.0, 1.0}) {
            Path horn = shape::polygon({{cx + sd * 10 * k, cy - 20 * k},
                                        {cx + sd * 16 * k, cy - 38 * k},
                                        {cx + sd * 20 * k, cy - 16 * k}});
            cv.fill(horn, Color::hex(0xfff3d6));
            cv.stroke(horn, 2, pal::ink);
        }
    }
    kit::style::Shade sh;
    sh.shadow = true;
    // The box encloses either body shape: 28 * k to each side and 30 * k up and down. Widen it if
    // a body grows.
    style::shaded(cv, b, body, {cx - 28 * k, cy - 30 * k, 56 * k, 60 * k}, sh);
    cv.fill(shape::ellipse(cx, cy + 14 * k, 15 * k, 11 * k), body.lighter(0.45));
    // Eyes.
    for (double sd : {-1.0, 1.0}) {
        double ex = cx + sd * 10 * k, ey = cy - 4 * k;
        // The floor keeps a shut eye as a thin line instead of a zero-height ellipse. Pupils
        // vanish once open falls to 0.3, so at blink 0.5 they are still drawn at half height and
        // at 0.8 they are gone.
        double open = std::max(0.08, 1 - blink);
        cv.fill(shape::ellipse(ex, ey, 6.5 * k, 8 * k * open), pal::white);
        cv.stroke(shape::ellipse(ex, ey, 6.5 * k, 8 * k * open), 1.5, pal::ink);
        if (open > 0.3) {
            cv.fill(shape::ellipse(ex + sd * 1 * k, ey + 1 * k, 3.6 * k, 4.6 * k * open), pal::ink);
            // The pupils shift outward with sd, but the glint is offset to the left in both eyes,
            // so the light seems to come from one side.
            cv.fill(shape::circle(ex + sd * 1 * k - 1.2 * k, ey - 1.5 * k, 1.4 * k), pal::white);
        }
    }
    // Cheeks and a smile.
    for (double sd : {-1.0, 1.0})
        cv.fill(shape::ellipse(cx + sd * 17 * k, cy + 6 * k, 4 * k, 2.5 * k),
                Color::hex(0xff6f91).alpha(0.55));
    cv.stroke(
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy + 3 * k, 5 * k, 0.35, kPi - 0.35);
        },
        1.8, pal::ink);
}

void hand(Canvas& cv, double x, double y, double s, bool pressed) {
    const double k = s / 40;
    // The scale is applied to the points first, then the tilt of about 20 degrees, then the move.
    // Both pivot on the local origin, so pressing shrinks the hand while the fingertip stays at
    // (x, y).
    cv.with(Affine::translate(x, y) * Affine::rotate(-0.35) * Affine::scale(pressed ? 0.92 : 1),
            [&] {
                // The finger points up at (0, 0); the fist sits below it.
                Path finger = shape::roundRect({-4.5 * k, 0, 9 * k, 24 * k}, 4.5 * k);
                Path fist = shape::roundRect({-9 * k, 14 * k, 26 * k, 24 * k}, 8 * k);
                Path cuff = shape::roundRect({-7 * k, 34 * k, 22 * k, 10 * k}, 3 * k);
                Color skin = Color::hex(0xffe0c2);
                // One shadow for the joined shape, laid before the parts. Cuff, fist and finger
                // then overlap in that order, each hiding the edge of the one beneath.
                style::softShadow(cv, shape::both(finger, fist), 2, 4, 3, 0.4);
                cv.fill(cuff, pal::buttonBlue);
                cv.stroke(cuff, 2, pal::ink);
                cv.fill(fist, skin);
                cv.stroke(fist, 2, pal::ink);
                cv.fill(finger, skin);
                cv.stroke(finger, 2, pal::ink);
                for (int i = 0; i < 2; ++i)
                    cv.stroke(
                        [=](cairo_t* cr) {
                            cairo_move_to(cr, (3 + i * 6) * k, 20 * k);
                            cairo_line_to(cr, (3 + i * 6) * k, 26 * k);
                        },
                        1.2, pal::ink.alpha(0.6));
                cv.fill(shape::ellipse(0, 3.5 * k, 2.8 * k, 2.2 * k), pal::white.alpha(0.6));
            });
}

}  // namespace widget
