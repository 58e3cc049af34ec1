// The parts a pet is drawn from, shared by the files that draw its body,
// head, face, tail and wings and the one that animates it.
#pragma once

#include <cairo.h>

#include "Creature.hpp"
#include "kit/Kit.hpp"

namespace creature {

using kit::Color;
using kit::Rect;
using rig::Affine;
using rig::kGround;
namespace shape = kit::shape;
namespace style = kit::style;

// Geometry of one creature in its 150 x 150 box.
struct Geo {
    double cx = 75;
    // body
    double bodyTop = 0, bodyBottom = 0, bodyW = 0;
    // head: for blobs and floaters the upper part of the body
    double headCx = 0, headCy = 0, headRx = 0, headRy = 0;
    double faceX = 0, faceY = 0, eyeR = 0, eyeGap = 0;
    double tailX = 0, tailY = 0;
    double wingX = 0, wingY = 0;
    double neckX = 0, neckY = 0;  // where a separate head sits on the body
    double shoulderX = 0, shoulderY = 0;
    bool separateHead = false;
};

Geo geometryOf(const Traits& t);

// Paths of the body and of a separate head, and the boxes their shading uses.
void bodyPath(cairo_t* cr, const Traits& t, const Geo& g);
void headPath(cairo_t* cr, const Traits& t, const Geo& g);
kit::Rect bodyBox(const Geo& g);
kit::Rect headBox(const Geo& g);

// Spots, stripes, a belly or runes, drawn clipped to the body.
void drawPattern(cairo_t* cr, const Traits& t, const Geo& g, kit::Rect b);

struct Anchor {
    double x, y, r;  // top centre of the head and its half width
};
Anchor headAnchor(const Geo& g);

void drawHeadgear(cairo_t* cr, const Traits& t, const Geo& g);
void eyePositions(const Traits& t, const Geo& g, double pos[2][3], int& count);
void drawEyesOpen(cairo_t* cr, const Traits& t, const Geo& g);
void drawEyesClosed(cairo_t* cr, const Traits& t, const Geo& g);
void drawMouth(cairo_t* cr, const Traits& t, const Geo& g);
void drawTail(cairo_t* cr, const Traits& t, const Geo& g);
void drawWing(cairo_t* cr, const Traits& t, const Geo& g, bool far);
void drawFoot(cairo_t* cr, const Traits& t, double x, double y, bool far);
void drawLeg(cairo_t* cr, const Traits& t, double x, double top, bool far);
void drawArm(cairo_t* cr, const Traits& t, const Geo& g, bool far);

}  // namespace creature
