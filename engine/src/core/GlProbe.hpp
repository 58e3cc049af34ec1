#pragma once
// Whether the machine's OpenGL is a rasteriser on the CPU (Mesa's llvmpipe,
// softpipe, swrast). There SDL's OpenGL renderer costs a whole-window copy
// and present per frame plus some 60 MB of driver, and our own rasteriser on
// the window surface is the cheaper path.
#include <functional>
#include <string>
#include <vector>

namespace engine::glprobe {

// True for the GL_RENDERER strings of software rasterisers.
bool isSoftwareRenderer(const std::string& glRenderer);

// The GL_RENDERER string of the display's default OpenGL, read by a short-lived
// child process so that the driver is never loaded into this one; empty when
// it cannot be told (no OpenGL, or SDL's video is already running here).
std::string defaultRenderer();

// Where the OpenGL a window would get is decided: the variables that steer
// SDL and the GL loaders, the kernel's display drivers, and the GL vendor
// libraries and DRI drivers installed in the library folders.
struct DriverSources {
    std::vector<std::string> libDirs;
    std::string drmDir = "/sys/class/drm";
    std::function<const char*(const char*)> env;  // null: the process's environment
};
DriverSources machineSources();

// Names, sizes and times of all of the above, read without loading a driver:
// the same text means the same driver at the same version.
std::string driverFingerprint(const DriverSources& sources);

// The renderer string kept in cacheFile for this fingerprint; without one
// (first start, another driver, an unreadable file) it is probe()'s answer,
// kept in the file for the next start when it is not empty.
std::string cachedRenderer(const std::string& cacheFile, const std::string& fingerprint,
                           const std::function<std::string()>& probe);

}  // namespace engine::glprobe
