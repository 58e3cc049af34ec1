// A pet's face: eyes open and shut, cheeks and mouth.
#include <algorithm>
#include <cmath>

#include "CreatureParts.hpp"

namespace creature {

// ---------------------------------------------------------------------------
// Face

void eyePositions(const Traits& t, const Geo& g, double pos[2][3], int& count) {
    // Only pos[0] is written for a cyclops and pos[1] stays unset, so callers must stop at count.
    // With eyeR 10 the single eye gets radius 15.5.
    if (t.eyes == Eyes::Cyclops) {
        count = 1;
        pos[0][0] = g.faceX - 2;
        pos[0][1] = g.faceY;
        pos[0][2] = g.eyeR * 1.55;
        return;
    }
    // The far eye goes in first and the near eye last. Callers paint in index order, so the near
    // eye ends up on top where the two overlap, and the last index is the near eye.
    count = 2;
    pos[0][0] = g.faceX - g.eyeGap / 2;
    pos[0][1] = g.faceY;
    pos[0][2] = g.eyeR * 0.9;  // the far eye, a bit smaller
    pos[1][0] = g.faceX + g.eyeGap / 2;
    pos[1][1] = g.faceY;
    pos[1][2] = g.eyeR;
}

// Paints each eye from back to front: glow, white, outline, iris and pupil, then lid or brow. Each
// layer covers part of the one before, so the order of the steps matters.
void drawEyesOpen(cairo_t* cr, const Traits& t, const Geo& g) {
    double pos[2][3];
    int n = 0;
    eyePositions(t, g, pos, n);
    Color ink = t.main.outline();
    for (int i = 0; i < n; ++i) {
        double x = pos[i][0], y = pos[i][1], r = pos[i][2];
        double rx = r, ry = r * 1.12;
        // An eye of radius 10 is normally 10 by 11.2; the tall style makes it 8.2 by 14.2.
        // Everything below is sized from rx and ry, so the iris and pupil follow the new shape.
        if (t.eyes == Eyes::Tall) rx = r * 0.82, ry = r * 1.42;
        Color sclera = t.glowingEyes ? Color::hex(0xfff27a) : Color::hex(0xffffff);
        if (t.glowingEyes) style::glowDot(cr, x, y, r * 2.2, t.accent, 0.55);
        shape::ellipse(x, y, rx, ry)(cr);
        kit::setSource(cr, sclera);
        // The fill keeps the path so that the stroke can outline the same ellipse. The stroke then
        // clears it, leaving an empty path for the iris.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        kit::setSource(cr, ink);
        cairo_stroke(cr);
        // Iris and pupil look forward (to the right).
        double ix = x + rx * 0.22, iy = y + ry * 0.08;
        // A glowing eye gets just a narrow upright slit, with no iris or highlights.
        if (t.glowingEyes) {
            shape::ellipse(ix, iy, rx * 0.22, ry * 0.72)(cr);
            kit::setSource(cr, Color::hex(0x1a0a20));
            cairo_fill(cr);
        } else {
            // The gradient spans the full eye height around iy, but the iris covers only 0.74 of
            // it. The iris therefore shows the blend from about 13% to 87%, not the two end
            // colours.
            cairo_pattern_t* gr = cairo_pattern_create_linear(0, iy - ry, 0, iy + ry);
            Color top = t.iris.darker(0.1), bottom = t.iris.lighter(0.35);
            cairo_pattern_add_color_stop_rgb(gr, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(gr, 1, bottom.r, bottom.g, bottom.b);
            shape::ellipse(ix, iy, rx * 0.7, ry * 0.74)(cr);
            cairo_set_source(cr, gr);
            cairo_fill(cr);
            // The context holds its own reference to the pattern, so this drops ours; without it
            // one pattern would leak per eye.
            cairo_pattern_destroy(gr);
            shape::ellipse(ix + rx * 0.05, iy, rx * 0.36, ry * 0.4)(cr);
            kit::setSource(cr, Color::hex(0x0d0a14));
            cairo_fill(cr);
            shape::ellipse(ix - rx * 0.28, iy - ry * 0.32, rx * 0.26, ry * 0.24)(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
            shape::ellipse(ix + rx * 0.3, iy + ry * 0.3, rx * 0.12, ry * 0.11)(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
        if (t.eyes == Eyes::Sleepy) {
            // A heavy lid over the top of the eye.
            cairo_save(cr);
            // The clip is one unit larger than the eye because the 2-unit outline reaches one unit
            // outside it, and the lid has to cover that part too.
            shape::ellipse(x, y, rx + 1, ry + 1)(cr);
            cairo_clip(cr);
            cairo_rectangle(cr, x - rx - 2, y - ry - 2, 2 * rx + 4, ry * 0.85);
            kit::setSource(cr, t.main.darker(0.08));
            cairo_fill(cr);
            // A cairo clip can only shrink, so it has to be undone here or the lid line and the
            // next eye would be cut to this one.
            cairo_restore(cr);
            cairo_move_to(cr, x - rx, y - ry * 0.15);
            cairo_curve_to(cr, x - rx * 0.4, y - ry * 0.05, x + rx * 0.4, y - ry * 0.05, x + rx,
                           y - ry * 0.15);
            cairo_set_line_width(cr, 2.2);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
        }
        if (t.eyes == Eyes::Fierce) {
            // The last eye gets 1 and an earlier one -1. For a cyclops n is 1, so its single eye
            // counts as the near one.
            double dir = i == n - 1 ? 1 : -1;
            cairo_move_to(cr, x - rx * 1.1 * (dir > 0 ? 1 : -1) * -1,
                          y - ry * 1.35 + (dir > 0 ? -3 : 3));
            cairo_line_to(cr, x + rx * 1.0 * (dir > 0 ? -1 : 1) * -1,
                          y - ry * 1.1 + (dir > 0 ? 3 : -3));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 4);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
        }
    }
}

// Takes its places from eyePositions as the open eyes do, so a blink stays aligned. Of the eye
// styles just Cyclops makes a difference here, through the position and radius.
void drawEyesClosed(cairo_t* cr, const Traits& t, const Geo& g) {
    double pos[2][3];
    int n = 0;
    eyePositions(t, g, pos, n);
    Color ink = t.main.outline();
    for (int i = 0; i < n; ++i) {
        // The line sits a fifth of a radius below the eye's centre. With r 10 the arc then sags
        // about 4 units more at its middle.
        double x = pos[i][0], y = pos[i][1] + pos[i][2] * 0.2, r = pos[i][2];
        // The lid colour under the line hides the open eye drawn by others.
        cairo_move_to(cr, x - r, y - 1);
        cairo_curve_to(cr, x - r * 0.5, y + r * 0.55, x + r * 0.5, y + r * 0.55, x + r, y - 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3);
        kit::setSource(cr, ink);
        cairo_stroke(cr);
        // A short lash at the right end of both eyes, on the side the face looks to. It reuses the
        // ink and round cap set for the arc.
        cairo_move_to(cr, x + r * 0.95, y - 1);
        cairo_line_to(cr, x + r * 1.25, y - r * 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

namespace {

// Where the mouth sits, and the ink it is drawn in.
struct MouthSpot {
    double x, y;
    Color ink;
};

// The mouth hangs below the eyes in proportion to eyeR. With eyeR 10 it is 17.5 down, but a
// cyclops eye reaches 17.4 down by itself, so that case adds 5 more.
MouthSpot mouthSpot(const Traits& t, const Geo& g) {
    double y = g.faceY + g.eyeR * 1.75;
    if (t.eyes == Eyes::Cyclops) y += g.eyeR * 0.5;
    return {g.faceX + g.eyeGap * 0.12, y, t.main.outline()};
}

// Also the base for Fang and Tusks, which are added on top of the smile line. The offsets are
// fixed units: Geo moves the mouth but doesn't resize it.
void mouthSmile(cairo_t* cr, const Traits& t, const Geo& g) {
    const MouthSpot m = mouthSpot(t, g);
    cairo_move_to(cr, m.x - 7, m.y - 1);
    cairo_curve_to(cr, m.x - 3, m.y + 4, m.x + 3, m.y + 4, m.x + 7, m.y - 1);
    cairo_set_line_width(cr, 2.4);
    kit::setSource(cr, m.ink);
    cairo_stroke(cr);
    if (t.mouth == Mouth::Fang) {
        cairo_move_to(cr, m.x + 1, m.y + 2);
        cairo_line_to(cr, m.x + 3.5, m.y + 8);
        cairo_line_to(cr, m.x + 5.5, m.y + 1.4);
        cairo_close_path(cr);
        kit::setSource(cr, Color::hex(0xffffff));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        kit::setSource(cr, m.ink);
        cairo_stroke(cr);
    }
    if (t.mouth == Mouth::Tusks) {
        for (int s = -1; s <= 1; s += 2) {
            // Both tusks have the same base, x - 2.5 to x + 2.5. Only the upper points use s, so
            // the tips lean outwards and end 10.5 units either side of the mouth's centre.
            double x = m.x + s * 8;
            cairo_move_to(cr, x - 2.5, m.y + 1);
            cairo_curve_to(cr, x - 2, m.y - 6, x + s * 1, m.y - 9, x + s * 2.5, m.y - 11);
            cairo_curve_to(cr, x + s * 2.5, m.y - 6, x + 3, m.y - 2, x + 2.5, m.y + 1);
            cairo_close_path(cr);
            kit::setSource(cr, Color::hex(0xfff6e0));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            kit::setSource(cr, m.ink);
            cairo_stroke(cr);
        }
    }
}

void mouthGrin(cairo_t* cr, const Traits& t, const Geo& g) {
    const MouthSpot m = mouthSpot(t, g);
    // The same outline is needed for the fill, the clip and the final stroke. Fill and clip both
    // use up the current path, so it is rebuilt each time.
    auto p = [=](cairo_t* c) {
        cairo_move_to(c, m.x - 8, m.y - 2);
        cairo_curve_to(c, m.x - 6, m.y + 9, m.x + 6, m.y + 9, m.x + 8, m.y - 2);
        cairo_close_path(c);
    };
    p(cr);
    kit::setSource(cr, Color::hex(0x7a1a2a));
    cairo_fill(cr);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    // The tongue spans 3.5 to 10.5 below the mouth's centre while the mouth ends near 6.3, so the
    // clip leaves just its rounded top.
    shape::ellipse(m.x + 1, m.y + 7, 5, 3.5)(cr);
    kit::setSource(cr, Color::hex(0xff7a8a));
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline comes after the restore, so it isn't clipped to its inner half, and it covers
    // the tongue's cut edge.
    p(cr);
    cairo_set_line_width(cr, 2.2);
    kit::setSource(cr, m.ink);
    cairo_stroke(cr);
}

void mouthBeak(cairo_t* cr, const Traits& t, const Geo& g) {
    const MouthSpot m = mouthSpot(t, g);
    double bx = m.x - 4, by = m.y - 4;
    auto p = [=](cairo_t* c) {
        cairo_move_to(c, bx, by - 5);
        cairo_curve_to(c, bx + 8, by - 6, bx + 14, by - 2, bx + 17, by + 2);
        cairo_curve_to(c, bx + 10, by + 5, bx + 4, by + 6, bx, by + 5);
        cairo_close_path(c);
    };
    // The box is left, top, width and height around the path's points; change it together with the
    // path.
    style::shaded(cr, p, Color::hex(0xffa93a), {bx, by - 6, 17, 12}, style::kFigure.outlined(1.8));
    cairo_move_to(cr, bx + 1, by + 0.5);
    cairo_line_to(cr, bx + 14, by + 1.5);
    cairo_set_line_width(cr, 1.2);
    kit::setSource(cr, Color::hex(0x8a4a10));
    cairo_stroke(cr);
}

void mouthCat(cairo_t* cr, const Traits& t, const Geo& g) {
    const MouthSpot m = mouthSpot(t, g);
    shape::ellipse(m.x, m.y - 4, 2.6, 1.9)(cr);
    kit::setSource(cr, Color::hex(0xff6f91));
    cairo_fill(cr);
    cairo_move_to(cr, m.x - 7, m.y);
    // Both arcs meet at the centre under the nose and form one path, so the join has no gap.
    cairo_curve_to(cr, m.x - 5, m.y + 4, m.x - 1, m.y + 4, m.x, m.y);
    cairo_curve_to(cr, m.x + 1, m.y + 4, m.x + 5, m.y + 4, m.x + 7, m.y);
    cairo_set_line_width(cr, 2.2);
    kit::setSource(cr, m.ink);
    cairo_stroke(cr);
}

}  // namespace

void drawMouth(cairo_t* cr, const Traits& t, const Geo& g) {
    // Cheeks first, under everything else of the face.
    if (!t.glowingEyes) {
        for (int s = -1; s <= 1; s += 2) {
            double cx = g.faceX + s * (g.eyeGap * 0.5 + g.eyeR * 0.55), cy = g.faceY + g.eyeR * 1.3;
            shape::ellipse(cx, cy, g.eyeR * 0.55, g.eyeR * 0.32)(cr);
            cairo_set_source_rgba(cr, 1, 0.42, 0.55, 0.45);
            cairo_fill(cr);
        }
    }
    // The mouth helpers don't set cap or join themselves and rely on these. Nothing restores them,
    // so they stay set on the context after the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (t.mouth) {
        case Mouth::Smile:
        case Mouth::Fang:
        case Mouth::Tusks:
            mouthSmile(cr, t, g);
            break;
        case Mouth::Grin:
            mouthGrin(cr, t, g);
            break;
        case Mouth::Beak:
            mouthBeak(cr, t, g);
            break;
        case Mouth::Cat:
            mouthCat(cr, t, g);
            break;
        case Mouth::Count:
            break;
    }
}

}  // namespace creature
