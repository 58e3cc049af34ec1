// Small shared pieces of the characters and map pages: the shadow a figure
// stands on, a glowing dot and the reward pet's crown.
#pragma once

#include "Canvas.hpp"

namespace kit::style {

// A soft dark ellipse under a figure.
void groundShadow(const Canvas& cv, double cx, double cy, double rx, double ry,
                  double alpha = 0.32);
// A round dot with a white-hot core (fireflies, sparks, magic).
void glowDot(const Canvas& cv, double cx, double cy, double r, Color c, double alpha = 1);
// A small gold crown with jewels, its base centred at (cx, cy), `w` wide.
void crown(const Canvas& cv, double cx, double cy, double w);

}  // namespace kit::style
