// A pet's body: its geometry, silhouette, markings and limbs.
#include <algorithm>
#include <cmath>

#include "CreatureParts.hpp"

namespace creature {

// Turns the plan and shape into the anchor points that the drawing functions and motionAt share,
// so a part is drawn and turned around the same place. Fields not set here, such as cx, keep their
// Geo defaults. The shape indexes four-entry tables unchecked and must be 0..3.
Geo geometryOf(const Traits& t) {
    Geo g;
    switch (t.plan) {
        case Plan::Blob: {
            // Width and height are paired by shape: shape 3 is the widest and lowest at 114 by 80,
            // which puts its top at 140 - 80 = 60.
            static const double W[4] = {96, 84, 100, 114}, H[4] = {92, 106, 96, 80};
            g.bodyW = W[t.shape];
            g.bodyBottom = 140;
            g.bodyTop = g.bodyBottom - H[t.shape];
            g.headCx = g.cx + 3;
            g.headRx = g.bodyW * (t.shape == 2 ? 0.4 : 0.46);
            g.headCy = g.bodyTop + g.headRx * 0.9;
            g.headRy = g.headRx;
            g.faceX = g.cx + g.bodyW * 0.15;
            g.faceY = g.bodyTop + H[t.shape] * (t.shape == 3 ? 0.42 : 0.38);
            // The floor keeps narrow blobs readable: width 84 would give 8.4 and is raised to 8.5,
            // while width 114 gives 11.4.
            g.eyeR = std::max(8.5, g.bodyW * 0.1);
            g.eyeGap = g.bodyW * 0.27;
            g.tailX = g.cx - g.bodyW * 0.44;
            g.tailY = g.bodyTop + H[t.shape] * 0.7;
            g.wingX = g.cx - g.bodyW * 0.2;
            g.wingY = g.bodyTop + H[t.shape] * 0.42;
            g.shoulderX = g.cx + g.bodyW * 0.42;
            g.shoulderY = g.bodyTop + H[t.shape] * 0.62;
            break;
        }
        case Plan::Floater: {
            g.bodyW = t.shape == 3 ? 100 : 88;
            g.bodyTop = t.shape == 2 ? 20 : 28;
            g.bodyBottom = 126;
            g.headCx = g.cx;
            g.headRx = g.bodyW / 2;
            g.headRy = g.headRx;
            // The same centre and radius as the dome that bodyPath draws for round floaters.
            g.headCy = g.bodyTop + g.headRx;
            g.faceX = g.cx + g.bodyW * 0.14;
            // The wisp's face sits lower, at 20 + 58 = 78 against 28 + 44 = 72 for the rest, to
            // clear its curled tip.
            g.faceY = g.bodyTop + (t.shape == 2 ? 58 : 44);
            g.eyeR = 9.5;
            g.eyeGap = g.bodyW * 0.28;
            g.tailX = g.cx - g.bodyW * 0.42;
            g.tailY = g.bodyTop + 70;
            g.wingX = g.cx - g.bodyW * 0.18;
            g.wingY = g.bodyTop + 40;
            g.shoulderX = g.cx + g.bodyW * 0.45;
            g.shoulderY = g.bodyTop + 66;
            break;
        }
        case Plan::Chibi: {
            static const double RX[4] = {40, 44, 36, 40}, RY[4] = {35, 31, 38, 34};
            g.separateHead = true;
            g.bodyW = t.shape == 1 ? 64 : 56;
            g.bodyBottom = 140;
            g.bodyTop = 92;
            g.headRx = RX[t.shape];
            g.headRy = RY[t.shape];
            g.headCx = 79;
            // The head overlaps the body so that no gap opens when it nods. For shape 0 the centre
            // is 92 - 35 * 0.72 = 66.8, and the head reaches down to 101.8, past the body's top at
            // 92.
            g.headCy = g.bodyTop - g.headRy * 0.72;
            // The pivot of the nod, which lies just inside the body; motionAt moves this point
            // with the breathing and hangs the head on it.
            g.neckX = 74;
            g.neckY = g.bodyTop + 4;
            g.faceX = g.headCx + g.headRx * 0.24;
            g.faceY = g.headCy + 2;
            g.eyeR = 9.5;
            g.eyeGap = g.headRx * 0.62;
            g.tailX = g.cx - g.bodyW * 0.42;
            g.tailY = 126;
            g.wingX = 62;
            g.wingY = 104;
            g.shoulderX = g.cx + g.bodyW * 0.4;
            g.shoulderY = 104;
            break;
        }
        case Plan::Beast: {
            static const double R[4] = {30, 28, 33, 26};
            g.separateHead = true;
            g.bodyW = t.shape == 2 ? 100 : 92;
            g.bodyTop = t.shape == 3 ? 82 : 86;
            g.bodyBottom = 134;
            g.headRx = R[t.shape];
            g.headRy = R[t.shape] * 0.94;
            g.headCx = 104;
            g.headCy = g.bodyTop - 6;
            g.neckX = 96;
            g.neckY = g.bodyTop + 12;
            g.faceX = g.headCx + g.headRx * 0.3;
            g.faceY = g.headCy - 2;
            g.eyeR = 8;
            g.eyeGap = g.headRx * 0.66;
            g.tailX = 22;
            g.tailY = g.bodyTop + 14;
            g.wingX = 58;
            g.wingY = g.bodyTop + 6;
            // Beasts have no arms (see hasArms), so the shoulder is only a placeholder that no
            // visible part uses.
            g.shoulderX = 0;
            g.shoulderY = 0;
            break;
        }
    }
    return g;
}

// ---------------------------------------------------------------------------
// Paths

void bodyPath(cairo_t* cr, const Traits& t, const Geo& g) {
    // Adds the outline to the current path without painting it, so callers can use it for shading
    // or under a clip. Coordinates grow downward, so top is the smaller y.
    double top = g.bodyTop, bot = g.bodyBottom, h = bot - top, cx = g.cx, hw = g.bodyW / 2;
    switch (t.plan) {
        case Plan::Blob: {
            // Half-width factors near the top, at the middle and near the bottom. Shape 2 widens
            // downward from 0.6 over 0.94 to 1.08, which makes a pear.
            double wt = t.shape == 1 ? 0.62 : t.shape == 2 ? 0.6 : 0.82;
            double wm = t.shape == 2 ? 0.94 : 1.0;
            double wb = t.shape == 2 ? 1.08 : t.shape == 3 ? 1.0 : 0.92;
            double pts[] = {cx + 2,
                            top,
                            cx + hw * wt,
                            top + h * 0.16,
                            cx + hw * wm,
                            top + h * 0.52,
                            cx + hw * wb * 0.86,
                            bot - h * 0.07,
                            cx,
                            bot,
                            cx - hw * wb * 0.86,
                            bot - h * 0.07,
                            cx - hw * wm,
                            top + h * 0.52,
                            cx - hw * wt,
                            top + h * 0.16};
            // The count is in points, not doubles: the 16 numbers are eight x, y pairs. Changing
            // the outline means keeping the two in step.
            shape::smooth(pts, 8)(cr);
            break;
        }
        case Plan::Floater: {
            double r = hw;
            // Without a fresh subpath, cairo_arc would first draw a line from any current point to
            // the start of the arc.
            cairo_new_sub_path(cr);
            if (t.shape == 2) {
                // A wisp: the top curls into a point.
                cairo_move_to(cr, cx - r, top + r * 1.15);
                // Climbs from the left side to the tip, then comes down on the right. Like the arc
                // in the other branch it ends at x = cx + r, where the hem begins.
                cairo_curve_to(cr, cx - r, top + r * 0.3, cx - r * 0.1, top + r * 0.2, cx + r * 0.2,
                               top - 6);
                cairo_curve_to(cr, cx + r * 0.3, top + r * 0.35, cx + r, top + r * 0.5, cx + r,
                               top + r * 1.15);
            } else {
                // With y pointing down, the angles from pi to 2 pi run from the left edge over the
                // top to the right edge.
                cairo_arc(cr, cx, top + r, r, M_PI, 2 * M_PI);
            }
            int waves = t.shape == 1 ? 5 : 4;
            // The hem line lies above bodyBottom to leave room for the waves. A curve reaches
            // three quarters of its dip, so with bot at 126 shape 1 gets down to 112 + 12 = 124
            // and the others to 118 + 7.5 = 125.5.
            double y = bot - (t.shape == 1 ? 14 : 8);
            cairo_line_to(cr, cx + r, y);
            double step = 2 * r / waves;
            for (int i = 0; i < waves; ++i) {
                // The waves run from right to left. At width 100 with four waves the step is 25,
                // and the last one ends at cx - 50, the left edge, from where closing the path
                // draws the side.
                double x0 = cx + r - i * step, x1 = x0 - step;
                double dip = t.shape == 1 ? 16 : 10;
                cairo_curve_to(cr, x0 - step * 0.1, y + dip, x1 + step * 0.1, y + dip, x1, y);
            }
            cairo_close_path(cr);
            break;
        }
        case Plan::Chibi: {
            double pts[] = {cx + 2,
                            top,
                            cx + hw * 0.8,
                            top + 6,
                            cx + hw,
                            top + h * 0.55,
                            cx + hw * 0.8,
                            bot - 2,
                            cx,
                            bot,
                            cx - hw * 0.8,
                            bot - 2,
                            cx - hw,
                            top + h * 0.55,
                            cx - hw * 0.8,
                            top + 6};
            shape::smooth(pts, 8)(cr);
            break;
        }
        case Plan::Beast: {
            // The torso is centred at a fixed x of 62 rather than at cx, which leaves room for the
            // head at 104. With a width of 92 its outline points run from 16 to 108.
            double bx = 62, by = (top + bot) / 2, rx = hw, ry = h / 2;
            double pts[] = {bx - rx * 0.2,
                            by - ry,
                            bx + rx * 0.55,
                            by - ry * 0.95,
                            bx + rx,
                            by - ry * 0.1,
                            bx + rx * 0.7,
                            by + ry * 0.9,
                            bx,
                            by + ry,
                            bx - rx * 0.75,
                            by + ry * 0.85,
                            bx - rx,
                            by,
                            bx - rx * 0.7,
                            by - ry * 0.8};
            shape::smooth(pts, 8)(cr);
            break;
        }
    }
}

void headPath(cairo_t* cr, const Traits& t, const Geo& g) {
    if (t.plan == Plan::Beast && t.shape == 1) {
        // Long snout pointing forward.
        double x = g.headCx, y = g.headCy, r = g.headRx;
        // With a radius of 28 the tip of the snout lies at 104 + 1.45 * 28 = 144.6, still inside
        // the 150-wide box.
        double pts[] = {x - r * 0.2,  y - r,       x + r * 0.7,  y - r * 0.8,
                        x + r * 1.05, y - r * 0.1, x + r * 1.45, y + r * 0.25,
                        x + r * 1.3,  y + r * 0.7, x + r * 0.3,  y + r * 0.9,
                        x - r * 0.8,  y + r * 0.6, x - r * 0.95, y - r * 0.3};
        shape::smooth(pts, 8)(cr);
        return;
    }
    if (t.plan == Plan::Chibi && t.shape == 3) {
        // Heart-ish chin.
        double x = g.headCx, y = g.headCy, rx = g.headRx, ry = g.headRy;
        // The lowest point is a little right of the centre and 1.08 radii down, so the chin points
        // the way the pet faces.
        double pts[] = {x,
                        y - ry,
                        x + rx * 0.85,
                        y - ry * 0.7,
                        x + rx,
                        y + ry * 0.1,
                        x + rx * 0.6,
                        y + ry * 0.8,
                        x + rx * 0.1,
                        y + ry * 1.08,
                        x - rx * 0.6,
                        y + ry * 0.75,
                        x - rx,
                        y + ry * 0.05,
                        x - rx * 0.85,
                        y - ry * 0.7};
        shape::smooth(pts, 8)(cr);
        return;
    }
    shape::ellipse(g.headCx, g.headCy, g.headRx, g.headRy)(cr);
}

Rect bodyBox(const Geo& g) {
    return {g.cx - g.bodyW / 2, g.bodyTop, g.bodyW, g.bodyBottom - g.bodyTop};
}
Rect headBox(const Geo& g) {
    return {g.headCx - g.headRx, g.headCy - g.headRy, g.headRx * 2, g.headRy * 2};
}

// ---------------------------------------------------------------------------
// Decorations on the body

void drawPattern(cairo_t* cr, const Traits& t, const Geo& g, Rect b) {
    // Seeding from the id gives a pet the same markings each time it is drawn; pet 2 starts from 2
    // * 7919 + 17 = 15855.
    kit::Rng rnd(static_cast<uint64_t>(t.id) * 7919 + 17);
    Color dark = t.main.darker(0.28), light = t.main.lighter(0.5);
    switch (t.pattern) {
        case Pattern::None:
            break;
        case Pattern::Spots: {
            // Drawn once before the loop, so all spots of a pet share one colour. The order of the
            // random calls matters: moving or adding one changes the existing pets.
            Color c = rnd.chance(0.5) ? dark : light;
            for (int i = 0; i < 7; ++i) {
                double x = b.x + b.w * rnd.range(0.05, 0.6), y = b.y + b.h * rnd.range(0.1, 0.85);
                // Keeps the face free, so a pet may end up with fewer than seven spots. With an
                // eye gap of 24.8, centres closer than 32.24 to the face are dropped, before a
                // radius is drawn for them.
                if (std::hypot(x - g.faceX, y - g.faceY) < g.eyeGap * 1.3) continue;
                double r = rnd.range(3.5, 8.0);
                shape::ellipse(x, y, r, r * 0.85)(cr);
                kit::setSource(cr, c.alpha(0.75));
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::Stripes: {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 3; ++i) {
                // The stripes start at 12, 28 and 44 percent of the width, on the back half, away
                // from the face on the right.
                double x = b.x + b.w * (0.12 + 0.16 * i);
                cairo_move_to(cr, x - 6, b.y - 4);
                cairo_curve_to(cr, x + 6, b.y + b.h * 0.25, x - 4, b.y + b.h * 0.4, x + 2,
                               b.y + b.h * 0.55);
                cairo_set_line_width(cr, 6.5);
                kit::setSource(cr, dark.alpha(0.7));
                cairo_stroke(cr);
            }
            break;
        }
        case Pattern::Belly: {
            double bx = t.plan == Plan::Beast ? 70 : g.cx + g.bodyW * 0.12;
            // For a blob 92 high the patch is centred at 140 - 25.76 = 114.24 with a vertical
            // radius of 23.92, so it ends at 138.16, just above the body's lower edge.
            double by = t.plan == Plan::Beast ? g.bodyBottom - 8
                                              : g.bodyBottom - (g.bodyBottom - g.bodyTop) * 0.28;
            double rx = t.plan == Plan::Beast ? 30 : g.bodyW * 0.3,
                   ry = t.plan == Plan::Beast ? 12 : (g.bodyBottom - g.bodyTop) * 0.26;
            shape::ellipse(bx, by, rx, ry)(cr);
            kit::setSource(cr, t.belly.alpha(0.95));
            cairo_fill(cr);
            break;
        }
        case Pattern::Runes: {
            Color c = t.accent;
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            double x = b.x + b.w * 0.3, y = b.y + b.h * 0.62;
            style::glowDot(cr, x, y, 16, c, 0.45);
            kit::setSource(cr, (c.lighter(0.3)).alpha(0.95));
            cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
            // Stroking also clears the path; otherwise the ring would be stroked a second time
            // with the lines below.
            cairo_stroke(cr);
            cairo_move_to(cr, x, y - 12);
            cairo_line_to(cr, x, y + 12);
            // The two side ticks mirror each other through the centre of the ring, one low on the
            // left and one high on the right, and are stroked together with the bar.
            cairo_move_to(cr, x - 12, y + 3);
            cairo_line_to(cr, x - 18, y + 8);
            cairo_move_to(cr, x + 12, y - 3);
            cairo_line_to(cr, x + 18, y - 8);
            cairo_stroke(cr);
            break;
        }
        case Pattern::Count:
            break;
    }
}

// ---------------------------------------------------------------------------
// Limbs

void drawFoot(cairo_t* cr, const Traits& t, double x, double y, bool far) {
    Color c = far ? t.main.darker(0.18) : t.main.darker(0.05);
    auto p = [=](cairo_t* cc) { shape::ellipse(x, y, 13, 7.5)(cc); };
    style::shaded(cr, p, c, {x - 13, y - 7.5, 26, 15}, style::kFigure);
    // i takes the values -1 and 1, giving two toe lines at x + 2 and x + 8, both painted by the
    // single stroke after the loop.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, x + 5 + i * 3, y + 2);
        cairo_line_to(cr, x + 5 + i * 3, y + 6);
    }
    cairo_set_line_width(cr, 1.4);
    kit::setSource(cr, (c.outline()).alpha(0.7));
    cairo_stroke(cr);
}

void drawLeg(cairo_t* cr, const Traits& t, double x, double top, bool far) {
    Color c = far ? t.main.darker(0.2) : t.main;
    auto p = [=](cairo_t* cc) { shape::roundRect({x - 7.5, top, 15, kGround - top - 1}, 7)(cc); };
    style::shaded(cr, p, c, {x - 7.5, top, 15, kGround - top}, style::kFigure);
    // The paw sits 2 ahead of the leg and covers its lower end, which stops 1 above the ground
    // line.
    auto paw = [=](cairo_t* cc) { shape::ellipse(x + 2, kGround - 4, 9.5, 5.5)(cc); };
    style::shaded(cr, paw, c.darker(0.08), {x - 8, kGround - 9, 19, 11}, style::kFigure);
}

void drawArm(cairo_t* cr, const Traits& t, const Geo& g, bool far) {
    // For a blob the near shoulder is at cx + 0.42 of the width, so going back 0.84 mirrors it to
    // cx - 0.42. motionAt turns the far arm around this same point.
    double x = g.shoulderX - (far ? g.bodyW * 0.84 : 0), y = g.shoulderY - (far ? 2 : 0);
    Color c = far ? t.main.darker(0.2) : t.main;
    auto p = [=](cairo_t* cc) {
        cairo_save(cc);
        cairo_translate(cc, x, y);
        // Turning around the shoulder swings the hanging arm outward: the negative angle takes the
        // near one to the right, the positive angle takes the far one to the left.
        cairo_rotate(cc, far ? 0.5 : -0.45);
        shape::ellipse(0, 9, 7.5, 12)(cc);
        // Restoring brings back the matrix but leaves the path, so the tilted ellipse is shaded in
        // untilted coordinates, which is what the box passed below is measured in.
        cairo_restore(cc);
    };
    style::shaded(cr, p, c, {x - 8, y - 2, 16, 24}, style::kFigure);
}

}  // namespace creature
