#pragma once
// Whether the machine's OpenGL is a rasteriser on the CPU (Mesa's llvmpipe,
// softpipe, swrast). There SDL's OpenGL renderer costs a whole-window copy
// and present per frame plus some 60 MB of driver, and our own rasteriser on
// the window surface is the cheaper path.
#include <string>

namespace engine::glprobe {

// True for the GL_RENDERER strings of software rasterisers.
bool isSoftwareRenderer(const std::string& glRenderer);

// The GL_RENDERER string of the display's default OpenGL, read by a short-lived
// child process so that the driver is never loaded into this one; empty when
// it cannot be told (no OpenGL, or SDL's video is already running here).
std::string defaultRenderer();

}  // namespace engine::glprobe
