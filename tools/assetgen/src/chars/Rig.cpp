/*
 * Measures drawings into cropped regions and plays frames of placed regions back onto a cairo
 * context.
 */
#include "Rig.hpp"

#include <cmath>

namespace rig {

// Read from right to left: the pivot (px, py) goes to the origin, is scaled and turned there, and
// ends up at (x, y).
Affine place(double x, double y, double px, double py, double rot, double sx, double sy) {
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(sx, sy) *
           Affine::translate(-px, -py);
}

const Region* Package::region(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

Part makePart(const std::string& name, std::function<void(cairo_t*)> drawInFigure, double pad) {
    // An unbounded recording surface finds the ink's extent, so drawInFigure runs here once and
    // again at each later draw.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    drawInFigure(cr);
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    Part p;
    p.empty = w <= 0 || h <= 0;
    // An empty drawing still gets a region of nonzero size.
    if (p.empty) x = y = 0, w = h = 1;
    // Rounding outward keeps whole units: ink from 3.4, 10 wide, with pad 2 gives x 1 and width
    // 15.
    p.x = std::floor(x - pad);
    p.y = std::floor(y - pad);
    p.region.name = name;
    p.region.w = std::ceil(x + w + pad) - p.x;
    p.region.h = std::ceil(y + h + pad) - p.y;
    double ox = p.x, oy = p.y;
    p.region.draw = [ox, oy, d = std::move(drawInFigure)](cairo_t* c) {
        cairo_translate(c, -ox, -oy);
        d(c);
    };
    return p;
}

void drawFrame(cairo_t* cr, const Package& pkg, const Frame& frame) {
    for (const auto& inst : frame) {
        if (!inst.visible || inst.alpha <= 0) continue;
        const Region* r = pkg.region(inst.ref);
        // Missing regions are skipped here, whereas toBuilder throws.
        if (!r) continue;
        cairo_save(cr);
        cairo_matrix_t m{inst.m.a, inst.m.b, inst.m.c, inst.m.d, inst.m.tx, inst.m.ty};
        cairo_transform(cr, &m);
        // The group fades the part as a whole, so overlapping shapes inside do not show through.
        if (inst.alpha < 1) cairo_push_group(cr);
        cairo_rectangle(cr, 0, 0, r->w, r->h);
        cairo_clip(cr);
        cairo_new_path(cr);
        r->draw(cr);
        if (inst.alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, inst.alpha);
        }
        cairo_restore(cr);
    }
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* renderFrame(const Package& pkg, const Frame& frame, int w, int h, double scale,
                             double originX, double originY) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w * scale)),
                                   static_cast<int>(std::ceil(h * scale)));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, originX, originY);
    drawFrame(cr, pkg, frame);
    cairo_destroy(cr);
    return s;
}

}  // namespace rig
