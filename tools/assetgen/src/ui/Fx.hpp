// Effect parts drawn around (0, 0), for regions that effects scale, turn and
// fade frame by frame.
#pragma once

#include "kit/Kit.hpp"

namespace fx {

using kit::Canvas;
using kit::Color;

// Soft round glow of radius r.
void glowDisc(Canvas& cv, double r, Color c);
// A thin bright ring of radius r, `w` wide, soft on both sides.
void ring(Canvas& cv, double r, double w, Color c);
// A shard pointing right (+x), `len` long.
void shard(Canvas& cv, double len, Color c);
// A spiky starburst of `n` rays.
void starburst(Canvas& cv, double r, int n, Color c);
// A straight beam along +x from 0 to len, `w` thick, rounded ends.
void beam(Canvas& cv, double len, double w, Color core, Color edge);
// A beam centred on 0 whose ends fade out from `solid` to `len` either side.
void fadingBeam(Canvas& cv, double solid, double len, double w, Color core, Color edge);
// A crescent slash from -len/2 to len/2, bulging towards -y.
void slash(Canvas& cv, double len, double thick, Color core, Color edge);
// A puff of smoke.
void smoke(Canvas& cv, double r, Color c);

}  // namespace fx
