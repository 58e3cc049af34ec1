// The asset kit: everything the generators need to draw the game's art and
// write it as animation packages or plain images.
//
//   Canvas (Canvas.hpp)    a cairo context in stage units at scale 1 or 2; art
//                          is a DrawFn, `void(Canvas&)`, drawn once in units.
//                          cv.cr() gives the raw cairo_t* for anything else;
//                          a bare cairo_t* converts to a Canvas at scale 1.
//   Color, pal (Color.hpp) colours and the art direction's palette.
//   Rect, Affine           geometry; Affine::translate/scale/rotate/around and
//   (Geometry.hpp)         `p * q` (q first) place instances.
//   shape:: (Shapes.hpp)   Path factories (roundRect, circle, star, heart,
//                          drop, shield, bolt, blade, arrow, smooth ...).
//   style:: (Style.hpp)    the look: softShadow, shaded with a Shade preset
//                          (kFlat for the interface, kFigure for characters
//                          and map things), gloss, panel (navy + gold), inset,
//                          veil, button, roundButton, closeButton, glow,
//                          sparkle, text/textCentred/wrap/paragraph with
//                          outline, goldHeadline for the big gold words.
//   style:: (Ornaments.hpp) groundShadow, glowDot, crown.
//   Bitmap, writeImage,    render a DrawFn to pixels, write PNGs; embedded
//   writeImagePair         images go out as <key>.png and <key>@2x.png.
//   PackageBuilder         a package: region(name, bounds, draw) renders the
//   (PackageBuilder.hpp)   art at 1x and 2x (regionTrimmed crops to what is
//                          drawn); timeline(linkage, fps, loop) gives a
//                          Timeline whose frames take image/clip/text
//                          instances with explicit ids; write(zip) packs the
//                          atlases (2 px extruded padding, pages <= 2048 px),
//                          validates and writes a deterministic zip.
//   packRects              the MaxRects atlas packer on its own.
//   writeZip, readZipEntry deterministic zip files.
//   Rng (Random.hpp)       seeded generator, same numbers on every build.
//
// A region's bounds are in the art's own coordinates: draw around (0, 0) and
// give bounds such as {-28, -28, 56, 56}; image instances bake the offset in,
// so Affine::translate(x, y) puts the art's origin at (x, y).
#pragma once

#include "AtlasPacker.hpp"
#include "Cairo.hpp"
#include "Canvas.hpp"
#include "Color.hpp"
#include "Geometry.hpp"
#include "Ornaments.hpp"
#include "PackageBuilder.hpp"
#include "Random.hpp"
#include "Raster.hpp"
#include "Shapes.hpp"
#include "Style.hpp"
#include "Zip.hpp"
