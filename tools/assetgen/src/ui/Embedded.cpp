// The images the game carries outside its packages, under <out>/embedded:
// <key>.png at 1x and <key>@2x.png at 2x.
#include <cmath>

#include "Art.hpp"
#include "Names.hpp"
#include "Ui.hpp"

namespace ui {

namespace {

// The blobs hold an x offset, a y offset and a radius in units of s, so a cloud keeps its shape at
// any size. It reaches from 1.55 * s left of cx to 1.72 * s right of it.
void cloud(Canvas& cv, double cx, double cy, double s, double alpha) {
    const double blobs[][3] = {{-1.0, 0.15, 0.55}, {-0.45, -0.2, 0.75}, {0.2, -0.35, 0.85},
                               {0.85, -0.05, 0.6}, {1.3, 0.2, 0.42},    {0.2, 0.2, 0.7}};
    // The circles and the rectangle all wind the same way, so under cairo's default winding rule
    // their overlaps fill solid instead of leaving holes. The lambda captures by reference, so the
    // path must not be used after this function returns.
    Path p = [&](cairo_t* cr) {
        for (const auto& b : blobs) {
            // Without a new sub-path, cairo would draw a line from the end of the previous circle
            // to the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + b[0] * s, cy + b[1] * s, b[2] * s, 0, 2 * kPi);
        }
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx - 1.0 * s, cy + 0.05 * s, 2.3 * s, 0.5 * s);
    };
    // The cloud is painted opaque inside the group and faded once as a whole, so its colours can
    // be chosen without regard to alpha.
    cv.group(alpha, [&] {
        cv.linear(0, cy - s, 0, cy + s * 0.6,
                  {{0, pal::white}, {0.7, Color::hex(0xf3f8ff)}, {1, Color::hex(0xd4e6f7)}});
        cv.fill(p);
    });
}

// The trunk stands on base, centred on x, and ends inside the crown, which is painted later and
// hides its top. The tree is about 1.87 * s high, so s = 20 gives some 37 units.
void roundTree(Canvas& cv, double x, double base, double s, Color leaf) {
    cv.fill(shape::roundRect({x - s * 0.12, base - s * 0.9, s * 0.24, s * 0.9}, 2),
            Color::hex(0x6d4a2d));
    Path crown = shape::both(shape::circle(x, base - s * 1.25, s * 0.62),
                             shape::both(shape::circle(x - s * 0.42, base - s * 0.95, s * 0.42),
                                         shape::circle(x + s * 0.42, base - s * 0.95, s * 0.42)));
    cv.linear(0, base - s * 1.9, 0, base - s * 0.5,
              {{0, leaf.lighter(0.25)}, {1, leaf.darker(0.2)}});
    cv.fill(crown);
    cv.stroke(crown, 1.5, leaf.darker(0.55));
}

void background(Canvas& cv) {
    const double W = 800, H = 480;
    // One generator feeds the mountains, trees, grass and flowers in turn, so an extra draw early
    // on shifts everything placed after it.
    kit::Rng rng(1105);
    cv.linear(0, 0, 0, 330,
              {{0, Color::hex(0x4fb8f5)}, {0.55, Color::hex(0x9adcff)}, {1, Color::hex(0xfff0c8)}});
    cv.fill(shape::rect({0, 0, W, H}));
    // Sun and its rays.
    style::glow(cv, 630, 95, 230, Color::hex(0xfff6c9), 0.75);
    // Moving the origin to the sun lets the rays be plain wedges from (0, 0). They are 0.14
    // radians wide and about 0.45 apart, so roughly a third of the circle is lit.
    cv.with(Affine::translate(630, 95), [&] {
        for (int i = 0; i < 14; ++i) {
            double a = i * 2 * kPi / 14;
            cv.fill(shape::polygon({{0, 0},
                                    {std::cos(a - 0.07) * 520, std::sin(a - 0.07) * 520},
                                    {std::cos(a + 0.07) * 520, std::sin(a + 0.07) * 520}}),
                    pal::white.alpha(0.07));
        }
    });
    cv.fill(shape::circle(630, 95, 36), Color::hex(0xfffbe6));
    // Clouds drift across the upper sky.
    const double cl[][3] = {
        {120, 70, 30}, {330, 45, 22}, {500, 120, 26}, {760, 55, 24}, {230, 150, 18}};
    for (const auto& c : cl) cloud(cv, c[0], c[1], c[2], 0.92);
    // Far mountains with snow caps.
    std::vector<shape::Pt> far = {{0, 300}};
    // The steps of 80 give 11 ridge points from x 0 to 800, with heights between about y 175 and
    // 245. The points at y 300 before and after them close the shape along its base.
    for (double x = 0; x <= W; x += 80) far.push_back({x, 215.0 + rng.range(-40, 30)});
    far.push_back({W, 300});
    cv.linear(0, 170, 0, 300, {{0, Color::hex(0x9dbde0)}, {1, Color::hex(0xc9dcef)}});
    cv.fill(shape::polygon(far));
    // The loop skips the first and last entries, which are base corners and not part of the ridge.
    for (std::size_t i = 1; i + 1 < far.size(); ++i) {
        const shape::Pt& p = far[i];
        // Smaller y is higher, so only points above y 205 get snow.
        if (p.y < 205)
            cv.fill(shape::polygon({{p.x - 14, p.y + 13},
                                    {p.x, p.y},
                                    {p.x + 14, p.y + 13},
                                    {p.x + 6, p.y + 10},
                                    {p.x - 3, p.y + 15}}),
                    pal::white.alpha(0.85));
    }
    // Rolling hills, back to front.
    auto hill = [&](double y0, double amp, double phase, Color top, Color bottom) {
        // Two sine waves of different lengths keep the ridge from looking regular. Together they
        // move it by at most 1.45 * amp, so the first hill, with y0 285 and amp 16, stays between
        // about 262 and 308. The shape then runs down to the image's bottom edge, so nearer hills
        // must be drawn later.
        Path p = [=](cairo_t* cr) {
            cairo_move_to(cr, 0, H);
            for (double x = 0; x <= W; x += 10)
                cairo_line_to(cr, x,
                              y0 + amp * std::sin(x / 140 + phase) +
                                  amp * 0.45 * std::sin(x / 53 + phase * 2));
            cairo_line_to(cr, W, H);
            cairo_close_path(cr);
        };
        cv.linear(0, y0 - amp, 0, H, {{0, top}, {1, bottom}});
        cv.fill(p);
        cv.stroke(p, 2, top.lighter(0.3).alpha(0.5));
    };
    hill(285, 16, 0.3, Color::hex(0x9bd77a), Color::hex(0x6bb455));
    for (int i = 0; i < 9; ++i) {
        // The shift of up to 20 either way is under half the spacing of 92, so neighbouring trees
        // keep at least 52 units between their centres.
        double x = 40 + i * 92 + rng.range(-20, 20);
        roundTree(cv, x, 300 + rng.range(-6, 8), rng.range(16, 24), Color::hex(0x5fae4f));
    }
    // This hill comes after the far trees and before its own, which keeps the depth order right;
    // its trees are also larger.
    hill(345, 20, 2.1, Color::hex(0x86cf5d), Color::hex(0x4e9e3f));
    for (int i = 0; i < 5; ++i) {
        double x = 80 + i * 170 + rng.range(-30, 30);
        roundTree(cv, x, 360 + rng.range(-6, 6), rng.range(24, 32), Color::hex(0x479c3d));
    }
    hill(410, 14, 4.0, Color::hex(0x78c450), Color::hex(0x3f8f34));
    // Grass tufts and flowers in the foreground.
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, W), y = rng.range(420, 478);
        cv.stroke(
            [=](cairo_t* cr) {
                cairo_move_to(cr, x - 3, y);
                cairo_line_to(cr, x - 4, y - 6);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y - 8);
                cairo_move_to(cr, x + 3, y);
                cairo_line_to(cr, x + 4, y - 6);
            },
            1.4, Color::hex(0x2f7a2a).alpha(0.7));
    }
    const std::uint32_t petals[] = {0xffffff, 0xffd84a, 0xff8fb1, 0xc6a6ff};
    for (int i = 0; i < 34; ++i) {
        double x = rng.range(0, W), y = rng.range(400, 476);
        // The argument of below() has to match the number of petal colours.
        Color c = Color::hex(petals[rng.below(4)]);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5;
            cv.fill(shape::circle(x + std::cos(a) * 2.4, y + std::sin(a) * 2.4, 1.8), c);
        }
        // The centre dot is drawn after the petals so it covers the place where they meet.
        cv.fill(shape::circle(x, y, 1.3), Color::hex(0xffb02e));
    }
    // A soft vignette keeps the eye in the middle.
    cv.radial(W / 2, H / 2, 200, 520, {{0, pal::ink.alpha(0)}, {1, pal::ink.alpha(0.38)}});
    cv.fill(shape::rect({0, 0, W, H}));
}

// The board's tray. The game places the 474-unit image with its top just
// under the bars' end caps, so the frame starts a few units down to stay clear
// of them; the first row of cells still starts at y 10.
void boardTray(Canvas& cv) {
    const double S = 474, top = 5;
    // Taking top off the height keeps the frame's lower edge at 474, the bottom of the image.
    Rect r{0, top, S, S - top};
    Path outer = shape::roundRect(r, 16);
    cv.linear(0, top, 0, S, {{0, Color::hex(0x3a2a5e)}, {1, Color::hex(0x1b1433)}});
    cv.fill(outer);
    Rect in{r.x + 4, r.y + 2.5, r.w - 8, r.h - 6.5};
    Path tray = shape::roundRect(in, 13);
    cv.linear(0, in.y, 0, in.bottom(), {{0, Color::hex(0x0f1230)}, {1, Color::hex(0x1a1f45)}});
    cv.fill(tray);
    // The cells: a faint checker, each 56 wide, 57 apart, from (10, 10).
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // The step of 57 leaves a gap of one unit between cells. The last column starts at 10
            // + 7 * 57 = 409 and ends at 465, inside the tray's right edge at 470. These numbers
            // do not depend on top, so moving the frame leaves the cells where they are.
            Rect cell{10.0 + col * 57, 10.0 + row * 57, 56, 56};
            bool light = (row + col) % 2 == 0;
            Path p = shape::roundRect(cell, 7);
            cv.linear(0, cell.y, 0, cell.bottom(),
                      {{0, Color::hex(light ? 0x2d3670 : 0x222a5a)},
                       {1, Color::hex(light ? 0x262e62 : 0x1c234d)}});
            cv.fill(p);
            cv.stroke(shape::roundRect({cell.x + 0.5, cell.y + 0.8, cell.w - 1, cell.h - 1}, 7),
                      1.0, pal::white.alpha(light ? 0.06 : 0.04));
        }
    // Inner shadow along the top-left edge of the tray, light along the bottom.
    {
        kit::SaveState s(cv.cr());
        cv.clip(tray);
        // The stroked outline is shifted right and down, then clipped to the tray. About 5 units
        // of shadow remain inside the left edge but only 1 inside the right, which makes the tray
        // look sunken.
        cv.stroke(shape::roundRect({in.x + 2, in.y + 2.5, in.w, in.h}, 13), 6, pal::ink.alpha(0.5));
    }
    cv.stroke(tray, 1.5, Color::hex(0x080a1c));
    cv.stroke(shape::roundRect(r.inset(1), 15), 1.2, pal::goldLight.alpha(0.55));
    style::outline(cv, outer, 2, pal::ink);
}

void readyBanner(Canvas& cv) {
    // A ribbon behind the word.
    Path ribbon = [](cairo_t* cr) {
        cairo_move_to(cr, 14, 96);
        cairo_curve_to(cr, 80, 84, 160, 84, 226, 96);
        cairo_line_to(cr, 220, 132);
        cairo_curve_to(cr, 160, 122, 80, 122, 20, 132);
        cairo_close_path(cr);
    };
    // The two tails mirror each other about x = 120, so a point at x on one side needs its partner
    // at 240 - x.
    Path tailL = shape::polygon({{22, 104}, {2, 112}, {12, 124}, {2, 140}, {28, 136}});
    Path tailR = shape::polygon({{218, 104}, {238, 112}, {228, 124}, {238, 140}, {212, 136}});
    // The tails are painted before the ribbon, which then hides their inner ends and seems to pass
    // in front of them.
    for (const Path& t : {tailL, tailR}) {
        style::softShadow(cv, t, 1, 3, 3, 0.4);
        cv.fill(t, Color::hex(0xa31d3a));
        style::outline(cv, t, 2, pal::ink);
    }
    style::softShadow(cv, ribbon, 2, 4, 4, 0.45);
    cv.linear(0, 84, 0, 132, {{0, Color::hex(0xff5a6e)}, {1, Color::hex(0xc2263f)}});
    cv.fill(ribbon);
    style::rims(cv, ribbon, 2, 0.4, 0.3);
    style::outline(cv, ribbon, 2, pal::ink);
    style::TextStyle sub;
    sub.size = 17;
    sub.outlineWidth = 3;
    style::textCentred(cv, "GET SET", 120, 109, sub);
    // The word.
    style::glow(cv, 120, 62, 115, Color::hex(0xfff2a0), 0.55);
    // The word follows its glow and the ribbon, so neither dulls the letters.
    style::textCentred(cv, "READY!", 120, 60, style::goldHeadline(46));
    style::sparkle(cv, 28, 30, 12, Color::hex(0xfff2a0));
    style::sparkle(cv, 214, 20, 9, Color::hex(0xfff2a0));
    style::sparkle(cv, 200, 160, 8, Color::hex(0xfff2a0));
}

}  // namespace

void writeEmbeddedImages(const std::string& dir) {
    // The width and height repeat the constants inside the painter, here 800 x 480 and below 474
    // for the tray, so change both places together. The painters draw in 1x units for both output
    // sizes.
    kit::writeImagePair(dir, "Background", 800, 480, background);
    kit::writeImagePair(dir, "BackgroundMap", 474, 474, boardTray);
    kit::writeImagePair(dir, "ready", 240, 180, readyBanner);
    kit::writeImagePair(dir, "Loading", 240, 60, [](Canvas& cv) {
        style::TextStyle t;
        t.size = 30;
        t.wide = 1.08;
        t.outlineWidth = 5;
        style::textCentred(cv, "Loading...", 120, 30, t);
    });
    kit::writeImagePair(dir, "vsImage", 120, 90,
                        [](Canvas& cv) { art::vsEmblem(cv, 60, 45, 110); });
    kit::writeImagePair(dir, "btnStart", 200, 64, [](Canvas& cv) {
        // The button is inset by 4 units on all sides of the 200 x 64 image, leaving room for
        // whatever is drawn around its edge.
        style::button(cv, {4, 4, 192, 56}, "START", {pal::buttonGreen});
    });
    kit::writeImagePair(dir, "btnPvp", 200, 64, [](Canvas& cv) {
        style::button(cv, {4, 4, 192, 56}, "PVP", {pal::buttonBlue});
    });
}

}  // namespace ui
