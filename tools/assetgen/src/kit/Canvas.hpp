// A cairo context whose user space is stage units, at a pixel scale (1 or 2).
// Art is drawn once in units through a DrawFn and rendered at each scale, so
// the 2x atlas is as crisp as the 1x one.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Color.hpp"
#include "Geometry.hpp"

namespace kit {

// Appends a shape to the current path of a context; styles take these so that
// they can fill, clip, shadow and outline the same shape.
using Path = std::function<void(cairo_t*)>;

struct Stop {
    double at;
    Color color;
};

// Sets a colour as the context's source.
void setSource(cairo_t* cr, const Color& c);

// A view of a context, cheap to copy. A bare context converts to one at
// scale 1, so vector parts drawn on raw cairo use the same styles.
class Canvas {
public:
    Canvas(cairo_t* cr, int scale = 1) : cr_(cr), scale_(scale) {}

    cairo_t* cr() const { return cr_; }
    int scale() const { return scale_; }
    // One device pixel in units: hairlines and snapping.
    double px() const { return 1.0 / scale_; }

    void set(const Color& c) const { setSource(cr_, c); }
    void linear(double x0, double y0, double x1, double y1,
                std::initializer_list<Stop> stops) const;
    void linear(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops) const;
    void radial(double cx, double cy, double r0, double r1,
                std::initializer_list<Stop> stops) const;
    void radial(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops) const;

    void fill(const Path& p) const;
    void fill(const Path& p, const Color& c) const;
    void stroke(const Path& p, double width, const Color& c) const;
    void clip(const Path& p) const;

    // Group drawing: everything drawn in `body` is composited at `alpha`.
    void group(double alpha, const std::function<void()>& body) const;
    // Scoped transform: body runs with `m` applied on top of the current one.
    void with(const Affine& m, const std::function<void()>& body) const;

private:
    cairo_t* cr_;
    int scale_;
};

// The function that draws one piece of art.
using DrawFn = std::function<void(Canvas&)>;

}  // namespace kit
