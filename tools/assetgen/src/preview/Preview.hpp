// Renders a frame of a package the way the player shows it, for looking at
// the art without the game.
#pragma once

#include <string>

namespace preview {

// linkage "-" is the package's first timeline. Writes an 800 x 480 unit PNG.
void renderFrame(const std::string& zipPath, const std::string& linkage, int frame,
                 const std::string& outPng, int scale);

// Composes a scene from a text file, one item a line:
//   size <w> <h>                      output size in units (default 800 480)
//   bg <rrggbb>                       plain background instead of the checker
//   clip <zip> <linkage|-> <frame> <tx> <ty> [<sx> <sy>]
//   image <png> <x> <y> <w> <h>       a plain PNG stretched over the box
//   hide [<name> ...]                 later clips skip children of these instance
//                                     names, as a screen hides them; bare: none
//   stop <name> <frame>               later clips show named nested clips at that frame
//   grey                              turn the result grey (colour-blind check)
void renderScene(const std::string& scenePath, const std::string& outPng, int scale);

}  // namespace preview
