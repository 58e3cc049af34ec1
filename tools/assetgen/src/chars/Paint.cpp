/*
 * Paints shapes with cairo in one common style. A shape is passed as a function that appends its
 * path, since filling, clipping and stroking each use the path up and it has to be built anew for
 * every layer. The layers go on in a fixed order: gradient, optional decoration, dark rim, light
 * rim, outline. The remaining functions draw glows, crowns and text or append ready-made paths.
 */
#include "Paint.hpp"

#include <algorithm>
#include <cmath>

namespace paint {

Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

Rgb outlineOf(Rgb c) {
    // A deep, slightly cool shade of the fill reads softer than pure black.
    Rgb d = darker(c, 0.72);
    return mix(d, hex(0x1a1230), 0.45);
}

Rgb hsv(double h, double s, double v) {
    // The double fmod brings negative angles into 0 to 360 before the split into six sectors. A
    // hue of -30 becomes 330, then 5.5, so sector 5 with f = 0.5; with s and v at 1 the result is
    // (1, 0, 0.5).
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    int i = static_cast<int>(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void setRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {

// Fills what lies inside the path but outside the path moved by (dx, dy): a
// crescent along the opposite edge.
void crescent(cairo_t* cr, const PathFn& path, double dx, double dy, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Keeps the fill inside the unmoved shape.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -4000, -4000, 8000, 8000);
    // Cairo fixes points as they are added, so the move shifts only the path that follows, not the
    // rectangle. That path must just append: a cairo_new_path inside it would drop the rectangle.
    cairo_translate(cr, dx, dy);
    path(cr);
    // Under the even-odd rule the moved shape becomes a hole in the large rectangle, and the clip
    // leaves only the sliver the hole does not cover.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setRgb(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gradientFill(cairo_t* cr, const PathFn& path, Rgb fill, Box box) {
    // The light sits up and left of the middle. A 100 by 50 box at the origin gets its centre at
    // (36, 15) and a radius of 85.
    double cx = box.x + box.w * 0.36, cy = box.y + box.h * 0.3;
    double r = std::max(box.w, box.h) * 0.85;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.05, cx, cy, r);
    Rgb hi = lighter(fill, 0.28), lo = darker(fill, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(g);
}

}  // namespace

void shadedFlat(cairo_t* cr, const PathFn& path, Rgb fill, Box box) {
    gradientFill(cr, path, fill, box);
    // The rim is 9% of the shorter side, kept between 1.2 and 5: a 40 by 20 box gives 1.8. Moving
    // the hole up and left darkens the lower right edge; the opposite move lights the upper left
    // one, at 0.7 of the width.
    double d = std::clamp(std::min(box.w, box.h) * 0.09, 1.2, 5.0);
    crescent(cr, path, -d, -d, darker(fill, 0.55), 0.28);
    crescent(cr, path, d * 0.7, d * 0.7, {1, 1, 1}, 0.32);
}

void shadedWith(cairo_t* cr, const PathFn& path, Rgb fill, Box box, const PathFn& decor,
                double outline) {
    gradientFill(cr, path, fill, box);
    if (decor) {
        // The restore below lifts this clip again; otherwise it would cut off the outer half of
        // the outline.
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        decor(cr);
        cairo_restore(cr);
    }
    // The rims follow the decoration, so spots and stripes are shaded along with the body.
    double d = std::clamp(std::min(box.w, box.h) * 0.09, 1.2, 5.0);
    crescent(cr, path, -d, -d, darker(fill, 0.55), 0.28);
    crescent(cr, path, d * 0.7, d * 0.7, {1, 1, 1}, 0.32);
    if (outline > 0) outlineOnly(cr, path, outlineOf(fill), outline);
}

void shaded(cairo_t* cr, const PathFn& path, Rgb fill, Box box, double outline) {
    shadedFlat(cr, path, fill, box);
    if (outline > 0) outlineOnly(cr, path, outlineOf(fill), outline);
}

void outlineOnly(cairo_t* cr, const PathFn& path, Rgb colour, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setRgb(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle stretches the gradient together with the shape. Neither rx nor ry may
    // be 0, which cairo rejects as an invalid matrix.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.03, 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.03, 0.1, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.03, 0.1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.25, c.r, c.g, c.b, alpha * 0.9);
    // The last stop keeps the colour and drops only its alpha, so the edge fades out without a
    // tint.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    glow(cr, cx, cy, r * 0.7, c, alpha * 0.6);
    cairo_new_path(cr);
    // Both control points of a side share one spot close to the centre, 1.8 units off on each axis
    // for r = 10, which pulls the sides inward between the four points.
    double k = r * 0.18;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    setRgb(cr, lighter(c, 0.6), alpha);
    cairo_fill(cr);
}

void crown(cairo_t* cr, double cx, double cy, double w) {
    // The outer tips lean 4% beyond each side, so a crown with w = 100 is 108 wide between them
    // and 62 high.
    double h = w * 0.62, x0 = cx - w / 2;
    auto path = [=](cairo_t* c) {
        cairo_move_to(c, x0, cy);
        cairo_line_to(c, x0 - w * 0.04, cy - h * 0.78);
        cairo_line_to(c, x0 + w * 0.25, cy - h * 0.4);
        cairo_line_to(c, cx, cy - h);
        cairo_line_to(c, x0 + w * 0.75, cy - h * 0.4);
        cairo_line_to(c, x0 + w * 1.04, cy - h * 0.78);
        cairo_line_to(c, x0 + w, cy);
        cairo_close_path(c);
    };
    shaded(cr, path, hex(0xf2c14e), {x0, cy - h, w, h}, std::max(1.5, w * 0.06));
    // Jewels on the band and the tips.
    const double tips[3][2] = {{x0 - w * 0.04, cy - h * 0.78}, {cx, cy - h}, {x0 + w * 1.04, cy - h * 0.78}};
    for (auto& t : tips) {
        cairo_new_path(cr);
        cairo_arc(cr, t[0], t[1], w * 0.075, 0, 2 * M_PI);
        setRgb(cr, hex(0xfff1b8));
        cairo_fill_preserve(cr);
        setRgb(cr, hex(0x7a4a10));
        cairo_set_line_width(cr, std::max(1.0, w * 0.035));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - h * 0.28, w * 0.1, 0, 2 * M_PI);
    setRgb(cr, hex(0xe0393e));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x6a1020));
    cairo_set_line_width(cr, std::max(1.0, w * 0.035));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - w * 0.03, cy - h * 0.32, w * 0.035, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The restore undoes the scaling but keeps the path, so a later stroke has an even width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: 10 on a 14 by 26 box becomes 7. Cairo adds the
    // straight sides between the arcs by itself.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const double* xy, int n) {
    auto P = [&](int i) {
        // Wraps the index, so -1 means the last point. n must be at least 1.
        i = ((i % n) + n) % n;
        return std::pair<double, double>{xy[2 * i], xy[2 * i + 1]};
    };
    auto [sx, sy] = P(0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sx, sy);
    for (int i = 0; i < n; ++i) {
        auto [x0, y0] = P(i - 1);
        auto [x1, y1] = P(i);
        auto [x2, y2] = P(i + 1);
        auto [x3, y3] = P(i + 2);
        // Each control point lies a sixth of the distance between the neighbours' positions away
        // from its end, which makes adjoining curves share a tangent.
        cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6,
                       y2 - (y3 - y1) / 6, x2, y2);
    }
    cairo_close_path(cr);
}

void labelText(cairo_t* cr, const char* text, double cx, double y, double size, Rgb fill,
               Rgb outline, double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_new_path(cr);
    // Subtracting the bearing centres the visible ink: width 40 and bearing 2 at cx 100 start at
    // 78, so the ink spans 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outlineWidth);
    setRgb(cr, outline);
    // The fill then covers the inner half of this stroke, leaving 1.5 units visible for a width of
    // 3.
    cairo_stroke_preserve(cr);
    setRgb(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace paint
