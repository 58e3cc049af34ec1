// Path factories: the silhouettes the game's art is built from. Every shape
// is in units and appends to the current path, so several can be combined.
#pragma once

#include <utility>
#include <vector>

#include "Canvas.hpp"

namespace kit::shape {

struct Pt {
    double x, y;
};

Path rect(Rect r);
Path roundRect(Rect r, double radius);
Path circle(double cx, double cy, double r);
Path ellipse(double cx, double cy, double rx, double ry);
Path ring(double cx, double cy, double rOuter, double rInner);  // even-odd
Path polygon(std::vector<Pt> pts);
// A closed curve through the points (Catmull-Rom turned into Beziers).
Path smooth(std::vector<Pt> pts);
// The same through `count` points given as x, y pairs.
Path smooth(const double* xy, int count);
// A star of `points` tips; `rot` turns it (0: a tip straight up).
Path star(double cx, double cy, double rOuter, double rInner, int points, double rot = 0);
// Rounded star: tips softened by `round` (0..1).
Path softStar(double cx, double cy, double rOuter, double rInner, int points, double round,
              double rot = 0);
// Piece silhouettes, fitted to a box.
Path heart(Rect box);
Path drop(Rect box);
Path shield(Rect box);
Path bolt(Rect box);
Path blade(Rect box);  // a sword pointing up: blade, guard, grip, pommel
Path arrow(Pt from, Pt to, double shaft, double head);       // a filled arrow
Path cross(double cx, double cy, double arm, double thick);  // plus sign
Path both(Path a, Path b);                                   // a then b in one path
// A flat crescent-free swirl arm: a curved tapering stroke outline.
Path swirlArm(double cx, double cy, double r0, double r1, double a0, double sweep, double width);

}  // namespace kit::shape
