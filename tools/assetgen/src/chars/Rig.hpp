#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/Geometry.hpp"

// A character or map page as the package format sees it: regions drawn once
// (vector, in units, top-left at the origin) and timelines whose frames place
// them by affine matrices. Characters are animated by their parts, so the
// drawing of a region never depends on the frame.
namespace rig {

// Where every character's feet stand, in units below its origin: battles put
// the origin at y 330, so feet stand just above the bottom of the stage.
inline constexpr double kGround = 146;

using kit::Affine;

// Places a part drawn around its own pivot (px, py): translate to (x, y),
// rotate, scale, with the pivot as the fixed point.
Affine place(double x, double y, double px, double py, double rot = 0, double sx = 1,
             double sy = 1);

struct Region {
    std::string name;
    double w = 0, h = 0;
    std::function<void(cairo_t*)> draw;
};

struct Instance {
    int id = 0;
    std::string name;  // instance name; empty for decoration
    std::string ref;   // region name
    Affine m;
    double alpha = 1;
    bool visible = true;
};

using Frame = std::vector<Instance>;

struct Timeline {
    std::string linkage;
    double fps = 24;
    bool loop = true;
    std::vector<Frame> frames;
};

struct Package {
    std::vector<Region> regions;
    std::vector<Timeline> timelines;

    const Region* region(const std::string& name) const;
};

// A region drawn in the coordinates of its whole figure (a character's
// 150 x 150 box, the 800 x 480 stage); its bounds are measured from the ink,
// so every part gets a tight region. (x, y) is its top-left in figure space.
struct Part {
    Region region;
    double x = 0, y = 0;
    bool empty = false;
};
Part makePart(const std::string& name, std::function<void(cairo_t*)> drawInFigure, double pad = 2);
// The instance matrix that shows a part under a figure-space transform.
inline Affine at(const Part& p, const Affine& world) {
    return world * Affine::translate(p.x, p.y);
}

// Draws one frame as vectors onto `cr` in units (previews, map icons, tests).
void drawFrame(cairo_t* cr, const Package& pkg, const Frame& frame);

// Renders a frame to an ARGB surface of w x h units at `scale` pixels per unit.
// The caller owns the surface.
cairo_surface_t* renderFrame(const Package& pkg, const Frame& frame, int w, int h, double scale,
                             double originX = 0, double originY = 0);

}  // namespace rig
