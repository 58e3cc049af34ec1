// Rendering art into pixels, and writing PNGs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Cairo.hpp"
#include "Canvas.hpp"

namespace kit {

// A premultiplied ARGB32 image.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int w, int h);  // transparent

    // Renders `draw` over `bounds` (units) at `scale` px per unit. The pixel
    // size is the bounds' size times the scale, rounded up.
    static Bitmap render(Rect bounds, int scale, const DrawFn& draw);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return !surface_; }
    cairo_surface_t* surface() const { return surface_.get(); }

    std::uint32_t pixel(int x, int y) const;  // premultiplied 0xAARRGGBB
    void setPixel(int x, int y, std::uint32_t argb);
    // Copies `src` in with its top-left at (x, y), no blending.
    void blit(const Bitmap& src, int x, int y);
    // Copies the px rectangle out.
    Bitmap crop(int x, int y, int w, int h) const;
    // Smallest px rectangle holding every pixel with alpha > 0; w == 0 when none.
    void opaqueBounds(int& x, int& y, int& w, int& h) const;

    std::vector<std::uint8_t> encodePng() const;
    void writePng(const std::string& path) const;

private:
    SurfacePtr surface_;
    int w_ = 0, h_ = 0;
};

// Sets up a fresh context for kit drawing: unit space, no hinting, so that
// 2x is exactly the 1x layout at twice the pixels.
ContextPtr unitContext(cairo_surface_t* s, Rect bounds, int scale);

// Writes one image of `w` x `h` units at `scale`.
void writeImage(const std::string& path, double w, double h, int scale, const DrawFn& draw);
// Writes <dir>/<key>.png at 1x and <dir>/<key>@2x.png at 2x.
void writeImagePair(const std::string& dir, const std::string& key, double w, double h,
                    const DrawFn& draw);

// Writes bytes to a file through a temporary name, so readers never see half a file.
void writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kit
