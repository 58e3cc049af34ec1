#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

// Colours and the shared shading recipe of characters and map pages: a soft
// gradient, a light rim at the top-left, a darker rim at the bottom-right and
// a dark outline of 2 units.
namespace paint {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black
Rgb outlineOf(Rgb c);          // the dark outline colour that goes with a fill
Rgb hsv(double h, double s, double v);

void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);

using PathFn = std::function<void(cairo_t*)>;

struct Box {
    double x, y, w, h;
};

// Fills the path with the shaded look and strokes its outline. `box` is the
// path's bounds, used to place the gradient.
void shaded(cairo_t* cr, const PathFn& path, Rgb fill, Box box, double outline = 2.0);
// `decor` (bellies, spots, stripes) is drawn clipped to the path, under the rims.
void shadedWith(cairo_t* cr, const PathFn& path, Rgb fill, Box box, const PathFn& decor,
                double outline = 2.0);
// The same without outline: for inner marks (bellies, spots) on a shaded shape.
void shadedFlat(cairo_t* cr, const PathFn& path, Rgb fill, Box box);
void outlineOnly(cairo_t* cr, const PathFn& path, Rgb colour, double width = 2.0);

// Soft dark ellipse under a character.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.32);
// Round glowing dot (fireflies, sparks, magic).
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// Four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// A small gold crown, base centre at (cx, cy), `w` wide.
void crown(cairo_t* cr, double cx, double cy, double w);

// Path helpers.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed smooth blob through the given points (Catmull-Rom to Bezier).
void smoothClosed(cairo_t* cr, const double* xy, int count);

// Bold outlined text centred at (cx, baseline y).
void labelText(cairo_t* cr, const char* text, double cx, double y, double size, Rgb fill,
               Rgb outline, double outlineWidth = 3.0);

}  // namespace paint
