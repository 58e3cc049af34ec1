// The far landscape of each page, behind the playfield.
#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "kit/Random.hpp"

namespace maps {

// ---------------------------------------------------------------------------
// The far landscape behind the playfield.

namespace {

// Fills everything from a wavy skyline down to the page's bottom edge, so a ridge drawn later
// hides the lower part of the one before it. Each wave is {amplitude, radians per unit of x,
// phase}, and the sines are summed onto base. Since y grows downwards, a positive sum lowers the
// line. The back ridge of farHills at x = 0 gives 150 + 18 sin(0.5) + 8 sin(1.2), about 166.
void ridge(cairo_t* cr, double base, std::initializer_list<std::array<double, 3>> waves, Color c,
           double outline = 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    // The step must divide kW: 800 / 8 puts the last sample exactly on the right edge. Otherwise
    // the closing side would slant in to the corner.
    for (double x = 0; x <= kW; x += 8) {
        double y = base;
        for (auto& w : waves) y += w[0] * std::sin(x * w[1] + w[2]);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    // The copy lets the lambda replay the finished outline on whatever context it is handed,
    // without summing the sines again.
    cairo_path_t* path = cairo_copy_path(cr);
    auto p = [path](cairo_t* cc) { cairo_append_path(cc, path); };
    if (outline > 0)
        style::shaded(cr, p, c, {0, base - 60, kW, kH - base + 60},
                      style::kFigure.outlined(outline));
    else
        style::shaded(cr, p, c, {0, base - 60, kW, kH - base + 60}, style::kFigure.outlined(0));
    // The lambda holds only the raw pointer, so the copy has to outlive the shaded call and is
    // freed here.
    cairo_path_destroy(path);
}

// Each tip is {centre x, height, half width}, all standing on the same base line. They are painted
// in list order, so where two feet cross the later mountain is in front.
void peaks(cairo_t* cr, double base, const std::vector<std::array<double, 3>>& tips, Color c,
           Color cap) {
    for (auto& t : tips) {
        double x = t[0], h = t[1], w = t[2];
        auto p = [=](cairo_t* cc) {
            cairo_move_to(cc, x - w, base);
            cairo_line_to(cc, x - w * 0.2, base - h * 0.85);
            cairo_line_to(cc, x, base - h);
            cairo_line_to(cc, x + w * 0.3, base - h * 0.8);
            cairo_line_to(cc, x + w, base);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c, {x - w, base - h, 2 * w, h}, style::kFigure.outlined(1.6));
        // The cap reuses the mountain's three upper points, so both share one crest, while its
        // lower edge zigzags between 0.66 and 0.74 of the height. Its two outer corners lie just
        // inside the flanks: at 0.26 w left of centre the flank is about 0.79 h high and the
        // corner only 0.72 h. Change the crest points in both lambdas together.
        auto snow = [=](cairo_t* cc) {
            cairo_move_to(cc, x - w * 0.2 - w * 0.06, base - h * 0.72);
            cairo_line_to(cc, x - w * 0.2, base - h * 0.85);
            cairo_line_to(cc, x, base - h);
            cairo_line_to(cc, x + w * 0.3, base - h * 0.8);
            cairo_line_to(cc, x + w * 0.36, base - h * 0.68);
            cairo_line_to(cc, x + w * 0.12, base - h * 0.74);
            cairo_line_to(cc, x - w * 0.04, base - h * 0.66);
            cairo_close_path(cc);
        };
        snow(cr);
        kit::setSource(cr, cap.alpha(0.95));
        cairo_fill(cr);
    }
}

// The horizon of 180 recurs in every far drawing and sits a little above the edge of drawGround,
// which runs near y = 190 and covers the feet of what stands here.
void farHills(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    ridge(cr, horizon - 30, {{{18, 0.012, 0.5}}, {{8, 0.03, 1.2}}}, th.farColour);
    ridge(cr, horizon, {{{14, 0.017, 2.0}}, {{6, 0.05, 0.3}}}, th.farColour.mix(th.ground, 0.5));
}

void farForest(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    ridge(cr, horizon - 10, {{{10, 0.02, 0.5}}}, th.farColour.mix(th.skyBottom, 0.4));
    // The remainders vary spacing, depth and size without random numbers, so the row is the same
    // on every run. Pine 4 stands at x = 168, y = 188 with scale 1.05, and pine 5 at x = 212, y =
    // 194 with scale 1.2.
    for (int i = 0; i < 22; ++i)
        pine(cr, 10 + i * 38 + (i % 3) * 6, horizon + 8 + (i % 2) * 6, 0.9 + (i % 3) * 0.15,
             th.farColour.mix(th.skyBottom, 0.15));
}

void farDunes(cairo_t* cr, const Theme& th, int page) {
    const double horizon = 180;
    ridge(cr, horizon - 20, {{{22, 0.009, 0.2}}, {{6, 0.025, 1.0}}}, th.farColour);
    ridge(cr, horizon + 6, {{{14, 0.013, 2.4}}}, th.farColour.mix(th.ground, 0.6));
    // A pyramid far away.
    {
        // Odd pages put the pyramid on the right and even ones on the left, so it changes sides
        // from one page to the next.
        double x = page % 2 ? 620 : 180, b = horizon - 8;
        auto p = [=](cairo_t* c) {
            cairo_move_to(c, x - 60, b);
            cairo_line_to(c, x, b - 70);
            cairo_line_to(c, x + 60, b);
            cairo_close_path(c);
        };
        style::shaded(cr, p, Color::hex(0xe0b070), {x - 60, b - 70, 120, 70},
                      style::kFigure.outlined(1.6));
        // The dark side shares the apex and the right corner with the body. It is a translucent
        // layer, so it must be filled after the body is shaded.
        auto shade = [=](cairo_t* c) {
            cairo_move_to(c, x, b - 70);
            cairo_line_to(c, x + 60, b);
            cairo_line_to(c, x + 10, b);
            cairo_close_path(c);
        };
        shade(cr);
        cairo_set_source_rgba(cr, 0.5, 0.3, 0.1, 0.25);
        cairo_fill(cr);
    }
}

void farMarsh(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    ridge(cr, horizon - 16, {{{8, 0.02, 0.5}}, {{4, 0.06, 1.0}}}, th.farColour);
    for (int i = 0; i < 9; ++i)
        tree(cr, 40 + i * 92, horizon + 6, 0.85, (Color::hex(0x4a6a3a)).mix(th.skyBottom, 0.3));
    // Mist band.
    {
        // White fades in from y = 150 to its strongest at 180 and out again at 210, so the band
        // has no hard edge. It is painted after the trees in order to veil them.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon - 30, 0, horizon + 30);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, horizon - 30, kW, 60);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void farPeaks(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    // Neighbouring feet overlap, so no gap opens in the range: the first mountain reaches x = 180
    // and the second starts at 150.
    peaks(
        cr, horizon + 10,
        {{{90, 120, 90}}, {{260, 150, 110}}, {{430, 110, 90}}, {{600, 160, 120}}, {{760, 120, 90}}},
        th.farColour, Color::hex(0xffffff));
}

void farVolcano(cairo_t* cr, const Theme& th, int page) {
    const double horizon = 180;
    ridge(cr, horizon - 10, {{{12, 0.015, 0.4}}}, th.farColour.mix(th.skyBottom, 0.3));
    double x = page % 2 ? 560 : 240, b = horizon + 10;
    // The glow comes before the cone, which then hides its lower part and leaves the light above
    // the crater at b - 150.
    style::glowDot(cr, x, b - 150, 90, Color::hex(0xff6a1a), 0.6);
    auto cone = [=](cairo_t* c) {
        cairo_move_to(c, x - 170, b);
        cairo_curve_to(c, x - 90, b - 60, x - 50, b - 130, x - 30, b - 150);
        cairo_line_to(c, x + 30, b - 150);
        cairo_curve_to(c, x + 50, b - 130, x + 90, b - 60, x + 170, b);
        cairo_close_path(c);
    };
    style::shaded(cr, cone, Color::hex(0x4a2e30), {x - 170, b - 150, 340, 150},
                  style::kFigure.outlined(2));
    // Two separate streams in one path. The first is never closed explicitly, but cairo_fill
    // closes open sub-paths by itself.
    auto lava = [=](cairo_t* c) {
        cairo_move_to(c, x - 26, b - 148);
        cairo_curve_to(c, x - 22, b - 110, x - 40, b - 80, x - 36, b - 40);
        cairo_curve_to(c, x - 28, b - 70, x - 8, b - 110, x - 4, b - 148);
        cairo_move_to(c, x + 10, b - 148);
        cairo_curve_to(c, x + 20, b - 120, x + 30, b - 90, x + 46, b - 60);
        cairo_curve_to(c, x + 30, b - 96, x + 24, b - 124, x + 24, b - 148);
        cairo_close_path(c);
    };
    lava(cr);
    kit::setSource(cr, Color::hex(0xff8a2a));
    cairo_fill(cr);
    // Painted last, and slightly wider than the 60 unit crater, to cover the straight upper ends
    // of the lava.
    auto rim = [=](cairo_t* c) { shape::ellipse(x, b - 150, 31, 6)(c); };
    style::shaded(cr, rim, Color::hex(0xffb03a), {x - 31, b - 156, 62, 12},
                  style::kFigure.outlined(1.6));
}

void farClouds(cairo_t* cr, const Theme& th, int page) {
    const double horizon = 180;
    for (int i = 0; i < 8; ++i)
        cloudPuff(cr, 50 + i * 105, horizon + 10 + (i % 2) * 10, 1.3,
                  (Color::hex(0xffffff)).mix(th.skyTop, 0.2), 0);
    // A floating castle.
    {
        double x = page % 2 ? 620 : 180, b = horizon - 20;
        cloudPuff(cr, x, b + 14, 1.2, Color::hex(0xffffff));
        // The middle tower is 70 high and the outer two 50. Roofs are as wide as the tower
        // spacing, 24, so they meet edge to edge. The cloud drawn after this loop hides the tower
        // feet.
        for (int k = -1; k <= 1; ++k) {
            double tx = x + k * 24, h = k == 0 ? 70 : 50;
            auto tower = [=](cairo_t* c) { cairo_rectangle(c, tx - 9, b - h, 18, h); };
            style::shaded(cr, tower, Color::hex(0xf0e8ff), {tx - 9, b - h, 18, h},
                          style::kFigure.outlined(1.6));
            auto roof = [=](cairo_t* c) {
                cairo_move_to(c, tx - 12, b - h);
                cairo_line_to(c, tx, b - h - 22);
                cairo_line_to(c, tx + 12, b - h);
                cairo_close_path(c);
            };
            style::shaded(cr, roof, Color::hex(0xff8ab0), {tx - 12, b - h - 22, 24, 22},
                          style::kFigure.outlined(1.6));
        }
        cloudPuff(cr, x - 10, b + 20, 0.9, Color::hex(0xffffff));
    }
}

void farSea(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    // Starts at y = 150 and runs past the bottom of the page. It has to cover the whole lower area
    // because drawGround paints nothing for this theme.
    cairo_rectangle(cr, 0, horizon - 30, kW, kH);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon - 30, 0, kH);
    Color a = th.farColour, b = th.ground;
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Distant islands.
    for (int i = 0; i < 2; ++i) {
        double x = i ? 640 : 150, y = horizon - 28;
        auto isl = [=](cairo_t* c) {
            cairo_move_to(c, x - 60, y);
            cairo_curve_to(c, x - 40, y - 24, x + 40, y - 24, x + 60, y);
            cairo_close_path(c);
        };
        style::shaded(cr, isl, Color::hex(0x5aa05a), {x - 60, y - 24, 120, 24},
                      style::kFigure.outlined(1.4));
    }
}

void farColumns(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    ridge(cr, horizon - 24, {{{14, 0.013, 0.8}}}, th.farColour);
    // Columns 1, 4 and 7 are the broken ones.
    for (int i = 0; i < 9; ++i)
        column(cr, 40 + i * 92, horizon + 4, 0.9, (Color::hex(0xc8c0a8)).mix(th.skyBottom, 0.35),
               i % 3 == 1);
}

void farSpires(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    ridge(cr, horizon - 10, {{{16, 0.02, 0.3}}, {{6, 0.07, 1.0}}}, th.farColour);
    for (int i = 0; i < 10; ++i)
        spire(cr, 30 + i * 82, horizon + 10, 1.1 + (i % 3) * 0.3,
              th.farColour.mix(Color::hex(0x000000), 0.2));
}

void farSummit(cairo_t* cr, const Theme& th, int) {
    const double horizon = 180;
    // The two mountains end at x = 250 and begin again at 540, which keeps the middle open for the
    // hill of drawSummit, centred on x = 400.
    peaks(cr, horizon + 40, {{{120, 140, 130}}, {{680, 150, 140}}}, th.farColour,
          Color::hex(0xffffff));
}

}  // namespace

// There is no default case, so a new Far value draws nothing until it gets a case here and another
// in drawScenery.
void drawFar(cairo_t* cr, const Theme& th, int page) {
    switch (th.far) {
        case Far::Hills:
            farHills(cr, th, page);
            break;
        case Far::Forest:
            farForest(cr, th, page);
            break;
        case Far::Dunes:
            farDunes(cr, th, page);
            break;
        case Far::Marsh:
            farMarsh(cr, th, page);
            break;
        case Far::Peaks:
            farPeaks(cr, th, page);
            break;
        case Far::Volcano:
            farVolcano(cr, th, page);
            break;
        case Far::Clouds:
            farClouds(cr, th, page);
            break;
        case Far::Sea:
            farSea(cr, th, page);
            break;
        case Far::Columns:
            farColumns(cr, th, page);
            break;
        case Far::Spires:
            farSpires(cr, th, page);
            break;
        case Far::Summit:
            farSummit(cr, th, page);
            break;
    }
}

}  // namespace maps
