#pragma once
// Textures: pixels held in memory (RGBA, straight alpha) and drawn by any
// render target; sizes in stage units (pixels / scale).
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.hpp"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The shared pixel store of a texture and of all its sub-textures.
class PixelData {
public:
    explicit PixelData(SurfacePtr s);
    SDL_Surface* surface() const { return surface_.get(); }
    int width() const;
    int height() const;
    // Bumped when the pixels change, so render targets re-upload.
    std::uint64_t generation() const { return generation_; }
    std::uint64_t id() const { return id_; }
    void touch() { ++generation_; }

private:
    SurfacePtr surface_;
    std::uint64_t generation_ = 1;
    std::uint64_t id_;
};

class Texture {
public:
    // Decodes PNG bytes; null (and one line on stderr) when they are not a readable image.
    static std::shared_ptr<Texture> fromPngBytes(std::span<const std::uint8_t> bytes,
                                                 float scale = 1, const std::string& what = "");
    static std::shared_ptr<Texture> fromFile(const std::string& path, float scale = 1);
    // Takes an RGBA surface of any format (converted to RGBA32).
    static std::shared_ptr<Texture> fromSurface(SurfacePtr surface, float scale = 1);
    static std::shared_ptr<Texture> fromColor(int widthPx, int heightPx, std::uint32_t argb,
                                              float scale = 1);
    // A region (in pixels of the parent's pixel data) shown as its own texture.
    static std::shared_ptr<Texture> subTexture(const std::shared_ptr<Texture>& parent, int xPx,
                                               int yPx, int wPx, int hPx);

    float width() const { return wPx_ / scale_; }
    float height() const { return hPx_ / scale_; }
    int pixelWidth() const { return wPx_; }
    int pixelHeight() const { return hPx_; }
    float scale() const { return scale_; }
    int regionX() const { return xPx_; }
    int regionY() const { return yPx_; }
    const std::shared_ptr<PixelData>& pixels() const { return pixels_; }

    // A copy of this texture's pixels with the brightness offset applied;
    // cached per value.
    std::shared_ptr<Texture> brightened(float value) { return filtered(value, 0); }
    // The same with a hue rotation before the offset (see ColorMatrixFilter);
    // null when both are 0 (draw the texture itself). Cached per pair.
    std::shared_ptr<Texture> filtered(float brightness, float hue);

    // Frees the pixels; a disposed texture draws nothing.
    void dispose();
    bool disposed() const { return !pixels_; }

    // RGBA of one pixel of the region (tests and hit checks).
    std::uint32_t pixelRGBA(int x, int y) const;

private:
    Texture() = default;
    std::shared_ptr<PixelData> pixels_;
    int xPx_ = 0, yPx_ = 0, wPx_ = 0, hPx_ = 0;
    float scale_ = 1;
    std::map<std::pair<int, int>, std::shared_ptr<Texture>> brightCache_;
};

using TexturePtr = std::shared_ptr<Texture>;

// The colour matrix of a filter: a hue rotation about the grey axis that keeps
// luminance, then a whole-number offset on each channel, clamped to 0..255.
class ColorTransform {
public:
    ColorTransform(float brightness, float hue);
    bool identity() const { return identity_; }
    // Red, green, blue in place; alpha is never touched.
    void apply(std::uint8_t* rgb) const;
    std::uint32_t applyRgb(std::uint32_t rgb) const;

private:
    float m_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int offset_ = 0;
    bool rotates_ = false;
    bool identity_ = true;
};

// Writes RGBA pixels to a PNG file.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace engine
