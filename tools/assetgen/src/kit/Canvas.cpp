/*
 * Turns the Canvas calls into cairo state changes and drawing. A colour or gradient becomes the
 * context's source and stays there, so it has to be set before the fill that uses it; stroke and
 * with put the earlier state back when they end.
 */
#include "Canvas.hpp"

#include "Cairo.hpp"

namespace kit {

namespace {
// A plain pointer range lets the initializer list and vector overloads share this loop.
void addStops(cairo_pattern_t* p, const Stop* begin, const Stop* end) {
    for (const Stop* s = begin; s != end; ++s)
        cairo_pattern_add_color_stop_rgba(p, s->at, s->color.r, s->color.g, s->color.b, s->color.a);
}
}  // namespace

void setSource(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Canvas::linear(double x0, double y0, double x1, double y1,
                    std::initializer_list<Stop> stops) const {
    // The context holds its own reference once the source is set, so the handle may end with this
    // call.
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    addStops(p.get(), stops.begin(), stops.end());
    cairo_set_source(cr_, p.get());
}

void Canvas::linear(double x0, double y0, double x1, double y1,
                    const std::vector<Stop>& stops) const {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    addStops(p.get(), stops.data(), stops.data() + stops.size());
    cairo_set_source(cr_, p.get());
}

void Canvas::radial(double cx, double cy, double r0, double r1,
                    std::initializer_list<Stop> stops) const {
    PatternPtr p(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
    addStops(p.get(), stops.begin(), stops.end());
    cairo_set_source(cr_, p.get());
}

void Canvas::radial(double cx, double cy, double r0, double r1,
                    const std::vector<Stop>& stops) const {
    PatternPtr p(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
    addStops(p.get(), stops.data(), stops.data() + stops.size());
    cairo_set_source(cr_, p.get());
}

// The path is cleared first because leftovers would be filled too. Setting the rule before and
// after keeps an even-odd shape from affecting its neighbours.
void Canvas::fill(const Path& p) const {
    cairo_new_path(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    p(cr_);  // a path may ask for even-odd
    cairo_fill(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void Canvas::fill(const Path& p, const Color& c) const {
    set(c);
    fill(p);
}

void Canvas::stroke(const Path& p, double width, const Color& c) const {
    SaveState s(cr_);
    cairo_new_path(cr_);
    p(cr_);
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

// The clip outlasts this call and later ones can only narrow it, so call it inside a saved scope
// such as with().
void Canvas::clip(const Path& p) const {
    cairo_new_path(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    p(cr_);
    cairo_clip(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

// Overlapping shapes in the body are flattened before alpha applies, so their overlaps do not
// show. Afterwards the source is the group itself; set a new one before the next fill.
void Canvas::group(double alpha, const std::function<void()>& body) const {
    cairo_push_group(cr_);
    body();
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
}

void Canvas::with(const Affine& m, const std::function<void()>& body) const {
    SaveState s(cr_);
    // cairo_matrix_t lists its members in the same order as Affine, so they carry over one to one.
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr_, &cm);
    body();
}

}  // namespace kit
