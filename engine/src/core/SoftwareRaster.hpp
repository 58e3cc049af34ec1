#pragma once
// Our own quad rasteriser for software surfaces. Each target pixel is worked
// out from its own position alone (the texel under its centre, blended over),
// so drawing through any clip rectangle gives exactly the pixels a whole
// frame would: that is what lets a software target redraw just what changed.
// Texel coordinates are stepped in fixed point along runs worked out once a
// row (once a quad for upright ones); the blending is whole-number arithmetic,
// four pixels at a time where SSE2 is there, with the same results.
#include <cstdint>

#include "engine/Render.hpp"

struct SDL_Surface;
struct SDL_Rect;

namespace engine::raster {

// Draws the region (rx, ry, rw, rh) of `src` (or, without a source, a solid
// quad of `tint`) through the corners top-left, top-right, bottom-left,
// bottom-right onto an RGBA32 surface, touching only pixels inside `clip`.
// Texels are tinted, faded by `alpha` and blended with straight alpha.
void drawQuad(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, int rx, int ry, int rw,
              int rh, const QuadVertex (&corners)[4], std::uint32_t tint, float alpha);

}  // namespace engine::raster
