/*
 * Paints the shared look of the art: shadows, glows, shaded bodies, panels, buttons and text.
 * Larger pieces are layered back to front, replaying the same Path for shadow, fill, gloss, rims
 * and outline, so the order of calls decides what covers what. Clips and matrix changes are held
 * in saved states so they do not leak into the next layer. Text measuring and drawing share one
 * font setup and one horizontal stretch, on which wrapping and label fitting depend.
 */
#include "Style.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "Cairo.hpp"

namespace kit::style {

namespace {

// Three box-blur passes approximate a gaussian.
void blurA8(cairo_surface_t* s, int radius) {
    // A radius of 0 leaves the mask sharp.
    if (radius < 1) return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<int> line(std::max(w, h));
    std::vector<int> out(std::max(w, h));
    // Blurs one line with a running sum, so the cost does not grow with the radius. get reads the
    // copy in line, so results written by put cannot feed back into the sum. With radius 1, the
    // values 0 0 90 0 0 become 0 30 30 30 0.
    auto pass = [&](int n, auto get, auto put) {
        int window = 2 * radius + 1;
        int sum = 0;
        // Indices past either end repeat the border pixel, so a shape running off the surface does
        // not fade at its edge.
        for (int i = -radius; i <= radius; ++i) sum += get(std::clamp(i, 0, n - 1));
        for (int i = 0; i < n; ++i) {
            out[i] = sum / window;
            // Moves the window from i to i + 1: the pixel at i + radius + 1 enters and the one at
            // i - radius leaves.
            sum += get(std::min(i + radius + 1, n - 1)) - get(std::max(i - radius, 0));
        }
        for (int i = 0; i < n; ++i) put(i, out[i]);
    };
    for (int it = 0; it < 3; ++it) {
        for (int y = 0; y < h; ++y) {
            unsigned char* row = data + y * stride;
            for (int x = 0; x < w; ++x) line[x] = row[x];
            pass(
                w, [&](int i) { return line[i]; },
                [&](int i, int v) { row[i] = (unsigned char)v; });
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[y] = data[y * stride + x];
            pass(
                h, [&](int i) { return line[i]; },
                [&](int i, int v) { data[i * stride + x] = (unsigned char)v; });
        }
    }
    // Cairo has to be told that its pixels were changed behind its back before the surface is used
    // as a mask.
    cairo_surface_mark_dirty(s);
}

// Changes the font on the context and does not put it back, so callers save the state first.
void selectFont(cairo_t* cr, const TextStyle& t) {
    cairo_select_font_face(cr, t.family, CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
}

}  // namespace

void softShadow(const Canvas& cv, const Path& p, double dx, double dy, double blur, double alpha,
                Color c) {
    cairo_t* cr = cv.cr();
    // Inside a pushed group the drawing goes to the group's own surface, so that one is asked for
    // rather than the context's original target.
    cairo_surface_t* target = cairo_get_group_target(cr);
    // The mask takes its pixel size from an image surface. On other targets the shadow is simply
    // left out.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);

    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    // The mask copies the target's device offset and, below, its matrix, so the shape falls on the
    // same pixels as in the target. The shift by (dx, dy) comes after the matrix and is therefore
    // in units, growing with the scale.
    cairo_surface_set_device_offset(mask.get(), ox, oy);
    {
        ContextPtr m = makeContext(mask.get());
        cairo_matrix_t ctm;
        cairo_get_matrix(cr, &ctm);
        cairo_set_matrix(m.get(), &ctm);
        cairo_translate(m.get(), dx, dy);
        cairo_set_source_rgba(m.get(), 0, 0, 0, 1);
        p(m.get());
        cairo_fill(m.get());
    }
    // Measures how long one unit along x is in pixels, so the blur looks the same at any scale. A
    // blur of 6 gives radius 3 at 1x and 6 at 2x.
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    blurA8(mask.get(), int(std::lround(blur * std::hypot(sx, sy) / 2)));

    SaveState s(cr);
    // The mask is already in device pixels, so the matrix must be reset or it would be applied
    // twice. The saved state brings it back.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
    cairo_mask_surface(cr, mask.get(), 0, 0);
}

void glow(const Canvas& cv, double cx, double cy, double r, Color c, double alpha) {
    // The stops fall quickly at first and reach zero exactly at r, so the filled circle shows no
    // edge. An alpha of 0.6 passes through 0.33 and 0.108 on the way.
    cv.radial(cx, cy, 0, r,
              {{0, c.alpha(alpha)},
               {0.35, c.alpha(alpha * 0.55)},
               {0.7, c.alpha(alpha * 0.18)},
               {1, c.alpha(0)}});
    cv.fill(shape::circle(cx, cy, r));
}

void sparkle(const Canvas& cv, double cx, double cy, double r, Color c, double alpha, double rot) {
    glow(cv, cx, cy, r * 0.9, c, alpha * 0.6);
    // The star is built around (0, 0), so the rotation turns it about its own centre. The glow is
    // round and is drawn before, outside the transform.
    cv.with(Affine::translate(cx, cy) * Affine::rotate(rot), [&] {
        cv.fill(shape::softStar(0, 0, r, r * 0.18, 4, 0.3), c.lighter(0.6).alpha(alpha));
        cv.fill(shape::circle(0, 0, r * 0.16), pal::white.alpha(alpha));
    });
}

void rims(const Canvas& cv, const Path& p, double d, double lightAlpha, double darkAlpha,
          Color dark) {
    cairo_t* cr = cv.cr();
    // What lies inside the shape but outside the shape moved by (ox, oy): a
    // crescent along the opposite edge. Clipping keeps the ink bounded, so
    // parts measured from their ink stay tight.
    auto crescent = [&](double ox, double oy, Color col) {
        SaveState st(cr);
        cv.clip(p);
        cairo_new_path(cr);
        cairo_rectangle(cr, -4000, -4000, 8000, 8000);
        // The translation comes after the big rectangle, so it moves just the shape. Under
        // even-odd, points inside both are crossed twice and stay unpainted. The art must lie
        // within 4000 units of the origin for the rectangle to enclose it.
        cairo_translate(cr, ox, oy);
        p(cr);
        // Set after the path has run, so a fill rule chosen by the path itself cannot take its
        // place.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cv.set(col);
        cairo_fill(cr);
    };
    // Moving the shape down and right uncovers its top-left edge for the light; the opposite move
    // below uncovers the bottom-right for the dark. With d = 2 the shift is (1.6, 2).
    if (lightAlpha > 0) crescent(d * 0.8, d, pal::white.alpha(lightAlpha));
    if (darkAlpha > 0) crescent(-d * 0.8, -d, dark.alpha(darkAlpha));
}

void gloss(const Canvas& cv, const Path& p, Rect box, double alpha) {
    SaveState s(cv.cr());
    cv.clip(p);
    double mid = box.y + box.h * 0.5;
    cv.linear(0, box.y, 0, mid,
              {{0, pal::white.alpha(alpha)}, {1, pal::white.alpha(alpha * 0.35)}});
    // The shine covers the upper half with a lower edge that sags in the middle. In a box 40 high
    // from y = 0 it ends at 18.4 near the sides and about 20.5 at the centre. The overhang of 2
    // leaves the visible border to the clip.
    cv.fill([&](cairo_t* cr) {
        cairo_move_to(cr, box.x - 2, box.y - 2);
        cairo_line_to(cr, box.right() + 2, box.y - 2);
        cairo_line_to(cr, box.right() + 2, mid - box.h * 0.04);
        cairo_curve_to(cr, box.right() - box.w * 0.3, mid + box.h * 0.03, box.x + box.w * 0.3,
                       mid + box.h * 0.03, box.x - 2, mid - box.h * 0.04);
        cairo_close_path(cr);
    });
}

void outline(const Canvas& cv, const Path& p, double width, Color c) {
    cv.stroke(p, width, c);
}

namespace {

void shadeFill(const Canvas& cv, const Path& p, Color base, Rect box, const Shade& s) {
    const Color hi = base.lighter(s.lighten), lo = base.darker(s.darken);
    if (s.light == Shade::Light::Round) {
        // The light sits up and to the left, and the radius follows the longer side. A 60 by 40
        // box at the origin gets its centre at (21.6, 12) and a radius of 51.
        const double cx = box.x + box.w * 0.36, cy = box.y + box.h * 0.3;
        const double r = std::max(box.w, box.h) * 0.85;
        cv.radial(cx, cy, r * 0.05, r, {{0, hi}, {0.55, base}, {1, lo}});
    } else {
        cv.linear(box.x, box.y, box.x + box.w * 0.25, box.bottom(),
                  {{0, hi}, {0.55, base}, {1, lo}});
    }
    cv.fill(p);
}

}  // namespace

// The shadow must come first, as it is painted under the whole shape and not just around it. The
// outline comes last and covers the seams where the clipped layers end.
void shaded(const Canvas& cv, const Path& p, Color base, Rect box, const Shade& s) {
    if (s.shadow) softShadow(cv, p);
    shadeFill(cv, p, base, box, s);
    if (s.decor) {
        // decor paints with the raw context under a clip to the shape. The saved state drops that
        // clip, along with whatever decor changed in the drawing state, before the gloss.
        SaveState st(cv.cr());
        cv.clip(p);
        cairo_new_path(cv.cr());
        s.decor(cv.cr());
    }
    if (s.gloss) gloss(cv, p, box);
    // kRimFromBox asks for 9% of the shorter side, held between 1.2 and 5. Sides of 10, 30 and 100
    // give 1.2, 2.7 and 5. Other values are used as given, and 0 or less draws no rim.
    const double rim =
        s.rim == kRimFromBox ? std::clamp(std::min(box.w, box.h) * 0.09, 1.2, 5.0) : s.rim;
    if (rim > 0)
        rims(cv, p, rim, s.rimLight, s.rimDark, s.tintedRim ? base.darker(0.55) : pal::ink);
    if (s.outline > 0) outline(cv, p, s.outline, s.outlineColor.value_or(base.outline()));
}

void panel(const Canvas& cv, Rect r, double radius) {
    Path outer = shape::roundRect(r, radius);
    softShadow(cv, outer, 3, 5, 6, 0.55);
    // Gold trim.
    cv.linear(r.x, r.y, r.x, r.bottom(),
              {{0, pal::goldLight.lighter(0.25)}, {0.45, pal::goldLight}, {1, pal::goldDark}});
    cv.fill(outer);
    // Navy body.
    Rect in = r.inset(5);
    // The body is 5 units smaller on each side, which leaves the gold visible as a frame. Its
    // corner radius shrinks along with it but never below 2.
    Path body = shape::roundRect(in, std::max(2.0, radius - 4));
    cv.linear(in.x, in.y, in.x, in.bottom(), {{0, pal::navyTop}, {1, pal::navyBottom}});
    cv.fill(body);
    // A faint sheen across the top and a fine inner line.
    {
        SaveState st(cv.cr());
        cv.clip(body);
        // The sheen fades out over 35% of the inner height, at most 60 units: 35 for a height of
        // 100, 60 for 300. The clip keeps the plain rectangle inside the rounded corners.
        cv.linear(0, in.y, 0, in.y + std::min(60.0, in.h * 0.35),
                  {{0, pal::white.alpha(0.10)}, {1, pal::white.alpha(0)}});
        cv.fill(shape::rect(in));
    }
    cv.stroke(body, 1.5, pal::goldDark.darker(0.45));
    cv.stroke(shape::roundRect(r.inset(1.2), radius - 1), 1.2, pal::white.alpha(0.35));
    outline(cv, outer, kOutline, pal::ink);
}

void inset(const Canvas& cv, Rect r, double radius, Color fill) {
    Path p = shape::roundRect(r, radius);
    // Darker at the top and lighter at the bottom, the reverse of a raised shape, so the area
    // reads as sunken.
    cv.linear(0, r.y, 0, r.bottom(),
              {{0, fill.darker(0.35)}, {0.3, fill}, {1, fill.lighter(0.06)}});
    cv.fill(p);
    // The two strokes that follow trace shifted copies of the outline. The clip cuts away what
    // falls outside, so each shows mainly along the sides it was moved inwards from.
    SaveState st(cv.cr());
    cv.clip(p);
    // Inner shadow along the top-left, catch light along the bottom-right.
    cv.stroke(shape::roundRect({r.x + 1, r.y + 1.2, r.w, r.h}, radius), 2.5, pal::ink.alpha(0.6));
    cv.stroke(shape::roundRect({r.x - 1, r.y - 1.2, r.w, r.h}, radius), 1.5,
              pal::white.alpha(0.16));
}

void veil(const Canvas& cv, Rect r, double alpha) {
    cv.fill(shape::rect(r), Color{0, 0, 0, alpha});
}

TextStyle goldHeadline(double size) {
    TextStyle t;
    t.size = size;
    t.wide = 1.1;
    t.fill = Color::hex(0xfff7c2);
    t.fillBottom = Color::hex(0xffb319);
    t.outline = Color::hex(0x4a1c00);
    // Outline and shadow grow with the size, so headlines keep their proportions: size 50 gives an
    // outline of 7 and a shadow of 3.25.
    t.outlineWidth = size * 0.14;
    t.shadow = size * 0.065;
    return t;
}

double textWidth(const Canvas& cv, const std::string& s, const TextStyle& t) {
    SaveState st(cv.cr());
    selectFont(cv.cr(), t);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr(), s.c_str(), &e);
    // This is the advance, not the ink, so the outline's overhang is not counted. The factor
    // matches the horizontal scale applied in text; the two must stay in step or alignment and
    // wrapping drift.
    return e.x_advance * t.wide;
}

void text(const Canvas& cv, const std::string& s, double x, double y, const TextStyle& t) {
    cairo_t* cr = cv.cr();
    SaveState st(cr);
    selectFont(cr, t);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double w = e.x_advance * t.wide;
    // x is the left end, the middle or the right end of the line, depending on the alignment. For
    // x = 100 and a width of 80, drawing starts at 100, 60 or 20. y is the baseline.
    double left = t.align == Align::Left ? x : t.align == Align::Center ? x - w / 2 : x - w;
    cairo_translate(cr, left, y);
    cairo_scale(cr, t.wide, 1);
    auto path = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, dy);
        cairo_text_path(cr, s.c_str());
    };
    // Round joins stop a thick outline from throwing spikes at sharp glyph corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (t.shadow > 0) {
        path(t.shadow);
        cairo_set_source_rgba(cr, t.outline.r, t.outline.g, t.outline.b, 0.55 * t.outline.a);
        // The path is kept so the same letters can also be stroked, which makes the shadow as
        // broad as the outlined text above it.
        cairo_fill_preserve(cr);
        if (t.outlineWidth > 0) {
            cairo_set_line_width(cr, t.outlineWidth);
            cairo_stroke(cr);
        }
    }
    // The outline is stroked before the fill, which then covers its inner half. A width of 6
    // therefore shows 3 units outside the glyphs and leaves their shape intact.
    path(0);
    if (t.outlineWidth > 0) {
        cv.set(t.outline);
        cairo_set_line_width(cr, t.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    if (t.fillBottom) {
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // The origin now lies on the baseline, so the gradient runs from three quarters of the
        // font's ascent down to y = 0. It depends on the font, not on the letters in s.
        cv.linear(0, -fe.ascent * 0.75, 0, 0, {{0, t.fill}, {1, *t.fillBottom}});
    } else {
        cv.set(t.fill);
    }
    cairo_fill(cr);
}

void textCentred(const Canvas& cv, const std::string& s, double x, double cy, const TextStyle& t) {
    double capHeight;
    {
        SaveState st(cv.cr());
        selectFont(cv.cr(), t);
        cairo_text_extents_t e;
        // Measuring a fixed capital instead of s keeps the baseline the same for different
        // strings, with or without descenders. y_bearing is negative above the baseline: a cap
        // height of 10 around cy = 50 puts the baseline at 55.
        cairo_text_extents(cv.cr(), "H", &e);
        capHeight = -e.y_bearing;
    }
    text(cv, s, x, cy + capHeight / 2, t);
}

std::vector<std::string> wrap(const Canvas& cv, const std::string& s, double width,
                              const TextStyle& t) {
    std::vector<std::string> lines;
    std::istringstream words(s);
    std::string word, line;
    // Reading word by word collapses runs of white space, line breaks included. An empty string
    // yields no lines.
    while (words >> word) {
        std::string tryLine = line.empty() ? word : line + " " + word;
        // A word wider than the limit still gets a line of its own and sticks out, because an
        // empty line is never broken.
        if (!line.empty() && textWidth(cv, tryLine, t) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tryLine;
        }
    }
    if (!line.empty()) lines.push_back(line);
    // No word left alone on the last line: hand it the previous line's last
    // word when both still fit.
    if (lines.size() >= 2 && lines.back().find(' ') == std::string::npos) {
        std::string& prev = lines[lines.size() - 2];
        const std::size_t cut = prev.rfind(' ');
        // The previous line must hold at least two words, or it would be left empty. "a b c" above
        // "d" becomes "a b" above "c d".
        if (cut != std::string::npos) {
            std::string joined = prev.substr(cut + 1) + " " + lines.back();
            if (textWidth(cv, joined, t) <= width) {
                prev.resize(cut);
                lines.back() = std::move(joined);
            }
        }
    }
    return lines;
}

void paragraph(const Canvas& cv, const std::string& s, Rect box, const TextStyle& t,
               double lineGap) {
    const std::vector<std::string> lines = wrap(cv, s, box.w, t);
    double step = t.size * lineGap;
    // Centres the block on the box. Three lines of size 20 with a gap of 1.2 sit at -24, 0 and +24
    // around the middle. Text is not shrunk, so too many lines spill out evenly above and below.
    double top = box.cy() - step * (double(lines.size()) - 1) / 2;
    double x = t.align == Align::Left ? box.x : t.align == Align::Center ? box.cx() : box.right();
    for (std::size_t i = 0; i < lines.size(); ++i) textCentred(cv, lines[i], x, top + step * i, t);
}

void button(const Canvas& cv, Rect r, const std::string& label, const ButtonStyle& b) {
    // Pressing moves the face down by 1 while the lip stays put, so the visible lip shrinks from 4
    // units to 3.
    double drop = b.pressed ? 1 : 0;
    Rect face{r.x, r.y + drop, r.w, r.h - 4};
    Path base = shape::roundRect({r.x, r.y + 4, r.w, r.h - 4}, b.radius);
    Path top = shape::roundRect(face, b.radius);
    softShadow(cv, shape::roundRect(r, b.radius), 1.5, 3, 3, 0.45);
    // The darker lip under the face gives the button its thickness.
    cv.fill(base, b.face.darker(0.45));
    cv.linear(0, face.y, 0, face.bottom(),
              {{0, b.face.lighter(0.25)}, {0.5, b.face}, {1, b.face.darker(0.12)}});
    cv.fill(top);
    gloss(cv, top, face, b.pressed ? 0.2 : 0.45);
    rims(cv, top, 1.6, 0.45, 0.25);
    outline(cv, shape::roundRect(r, b.radius), kOutline, pal::ink);
    if (!label.empty()) {
        TextStyle t;
        // Without an explicit size the label takes 46% of the face height: about 16.6 for a button
        // 40 high, whose face is 36.
        t.size = b.fontSize > 0 ? b.fontSize : face.h * 0.46;
        t.outline = b.face.outline();
        t.outlineWidth = std::max(2.0, t.size * 0.16);
        t.shadow = 1.2;
        double tw = textWidth(cv, label, t);
        // A label too long for the face, less 8 units on either side, is squeezed horizontally and
        // keeps its height. On a face 100 wide, a measured 120 gives a factor of 0.7.
        if (tw > face.w - 16) t.wide = (face.w - 16) / tw;
        textCentred(cv, label, face.cx(), face.cy() + 0.5, t);
    }
}

void roundButton(const Canvas& cv, double cx, double cy, double r, Color face,
                 const std::function<void(Canvas&, double)>& icon) {
    Path disc = shape::circle(cx, cy, r);
    softShadow(cv, disc, 1.5, 3, 3, 0.45);
    // The lip is a disc pushed down behind the raised face. With r = 20 the face ends at cy + 18
    // and the lip at cy + 22.
    cv.fill(shape::circle(cx, cy + 2.5, r - 0.5), face.darker(0.45));
    Path top = shape::circle(cx, cy - 0.5, r - 1.5);
    cv.linear(0, cy - r, 0, cy + r, {{0, face.lighter(0.28)}, {0.5, face}, {1, face.darker(0.15)}});
    cv.fill(top);
    gloss(cv, top, {cx - r, cy - r, 2 * r, 2 * r}, 0.45);
    rims(cv, top, 1.6, 0.45, 0.25);
    outline(cv, disc, kOutline, pal::ink);
    // The icon takes a mutable Canvas while cv is const, so it is given a copy. It draws around
    // (0, 0) and receives r to size itself; an empty function leaves the button blank.
    Canvas local = cv;
    if (icon) cv.with(Affine::translate(cx, cy - 1), [&] { icon(local, r); });
}

void closeButton(const Canvas& cv, double cx, double cy, double r) {
    Path disc = shape::circle(cx, cy, r);
    softShadow(cv, disc, 1.5, 2.5, 3, 0.5);
    cv.linear(0, cy - r, 0, cy + r, {{0, pal::goldLight.lighter(0.3)}, {1, pal::goldDark}});
    cv.fill(disc);
    // The red button is 3 units smaller in radius, which leaves a gold ring around it. The
    // callback gets that reduced radius: r = 23 arrives as 20, and the strokes of the cross are
    // then 8.4 wide.
    roundButton(cv, cx, cy, r - 3, pal::buttonRed, [](Canvas& c, double rr) {
        double a = rr * 0.42;
        Path x = [a](cairo_t* cr) {
            cairo_move_to(cr, -a, -a);
            cairo_line_to(cr, a, a);
            cairo_move_to(cr, a, -a);
            cairo_line_to(cr, -a, a);
        };
        // The wider dark stroke goes first, so 1.25 units of it remain on either side of the white
        // one.
        c.stroke(x, rr * 0.42 + 2.5, pal::buttonRed.outline());
        c.stroke(x, rr * 0.42, pal::white);
    });
}

}  // namespace kit::style
