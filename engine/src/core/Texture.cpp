/*
 * Builds textures from surfaces, PNG data, files or a flat colour, cuts regions out of them and
 * makes recoloured copies. New pixels pass through fromSurface(), which settles on four bytes per
 * pixel in the order R, G, B, A; filtered() and pixelRGBA() index memory on that basis. A texture
 * is a rectangle over pixel data that several textures may share, so its own coordinates need xPx_
 * and yPx_ added before they address the surface. Factories return null on failure.
 */
#include "engine/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Atomic so that pixel data created on different threads still gets distinct ids, counting from 1.
std::atomic<std::uint64_t> nextPixelId{1};
// Limits a decoded image to 8192 x 8192 pixels, which is 256 MiB at four bytes each.
constexpr int kMaxPngSide = 8192;

// Width and height from a PNG header, without decoding.
bool pngSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The 24 bytes are the 8-byte signature, the chunk's length and type at 4 each, then width and
    // height at 4 each.
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 0 mean 256.
    w = (std::uint32_t(b[16]) << 24) | (std::uint32_t(b[17]) << 16) | (std::uint32_t(b[18]) << 8) |
        b[19];
    h = (std::uint32_t(b[20]) << 24) | (std::uint32_t(b[21]) << 16) | (std::uint32_t(b[22]) << 8) |
        b[23];
    return true;
}
}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

// The id belongs to the pixels and not to the texture, so regions cut from one texture share it.
PixelData::PixelData(SurfacePtr s) : surface_(std::move(s)), id_(nextPixelId++) {}
int PixelData::width() const {
    return surface_ ? surface_->w : 0;
}
int PixelData::height() const {
    return surface_ ? surface_->h : 0;
}

// Takes ownership of the surface, which is freed on the failure paths as well.
std::shared_ptr<Texture> Texture::fromSurface(SurfacePtr surface, float scale) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0);
        if (!conv) {
            std::fprintf(stderr, "texture: cannot convert surface: %s\n", SDL_GetError());
            return nullptr;
        }
        // Frees the original only now, after the converted copy exists.
        surface.reset(conv);
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    // The size is read before the surface is moved into PixelData below.
    t->wPx_ = surface->w;
    t->hPx_ = surface->h;
    t->scale_ = scale > 0 ? scale : 1;
    t->pixels_ = std::make_shared<PixelData>(std::move(surface));
    return t;
}

std::shared_ptr<Texture> Texture::fromPngBytes(std::span<const std::uint8_t> bytes, float scale,
                                               const std::string& what) {
    const char* name = what.empty() ? "image" : what.c_str();
    std::uint32_t w = 0, h = 0;
    // The claimed size is checked from the header alone, before the decoder reserves memory for
    // it.
    if (!pngSize(bytes, w, h)) {
        std::fprintf(stderr, "texture: %s is not a PNG image\n", name);
        return nullptr;
    }
    if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) {
        std::fprintf(stderr, "texture: %s claims %ux%u pixels, refused\n", name, w, h);
        return nullptr;
    }
    // SDL reads straight from the caller's bytes without copying, so they must stay in place until
    // decoding ends. The 1 in the next call makes SDL_image close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!s) {
        std::fprintf(stderr, "texture: %s cannot be decoded: %s\n", name, IMG_GetError());
        return nullptr;
    }
    return fromSurface(SurfacePtr(s), scale);
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, float scale) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "texture: cannot open %s\n", path.c_str());
        return nullptr;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return fromPngBytes(data, scale, path);
}

std::shared_ptr<Texture> Texture::fromColor(int w, int h, std::uint32_t argb, float scale) {
    // A width or height below 1 becomes 1, so an empty request still yields a texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The top byte is alpha: 0x80FF0000 is a half-transparent red.
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255,
                             (argb >> 24) & 255));
    return fromSurface(SurfacePtr(s), scale);
}

std::shared_ptr<Texture> Texture::subTexture(const std::shared_ptr<Texture>& parent, int x, int y,
                                             int w, int h) {
    // The region shares the parent's pixels without copying them, and keeps them alive if the
    // parent is disposed later.
    if (!parent || parent->disposed()) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    // The corner is clamped first so that the room left for width and height cannot be negative.
    // With a parent 100 wide, x = 90 and w = 20 give a region 10 wide.
    x = std::clamp(x, 0, parent->wPx_);
    y = std::clamp(y, 0, parent->hPx_);
    w = std::clamp(w, 0, parent->wPx_ - x);
    h = std::clamp(h, 0, parent->hPx_ - y);
    t->pixels_ = parent->pixels_;
    // Offsets add up, so a region of a region still counts from the corner of the full surface.
    t->xPx_ = parent->xPx_ + x;
    t->yPx_ = parent->yPx_ + y;
    t->wPx_ = w;
    t->hPx_ = h;
    t->scale_ = parent->scale_;
    return t;
}

ColorTransform::ColorTransform(float brightness, float hue) {
    // Full brightness moves each channel by 255, so 0.5 gives 127.5, rounded to 128.
    offset_ = static_cast<int>(std::lround(std::clamp(brightness, -1.0f, 1.0f) * 255.0f));
    // A hue of 1 is half a turn, so -1 to 1 covers the full circle.
    const double angle = std::clamp(hue, -1.0f, 1.0f) * 3.14159265358979323846;
    // Rounds to thousandths like the cache key in filtered(), so both agree on when a hue counts
    // as none.
    rotates_ = std::lround(std::clamp(hue, -1.0f, 1.0f) * 1000) != 0;
    identity_ = offset_ == 0 && !rotates_;
    if (!rotates_) return;
    // Rotation about the grey axis, weighted by the luminance of each primary
    // (0.213, 0.715, 0.072): every row sums to 1, so greys stay put.
    const double c = std::cos(angle), s = std::sin(angle);
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    const double m[9] = {
        lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg,          lb - c * lb + s * (1 - lb),
        lr - c * lr + s * 0.143,    lg + c * (1 - lg) + s * 0.140, lb - c * lb - s * 0.283,
        lr - c * lr - s * (1 - lr), lg - c * lg + s * lg,          lb + c * (1 - lb) + s * lb,
    };
    for (int i = 0; i < 9; ++i) m_[i] = static_cast<float>(m[i]);
}

void ColorTransform::apply(std::uint8_t* rgb) const {
    // Each row needs all three original channels, so results are gathered in v before rgb is
    // overwritten. Alpha is not touched.
    int v[3] = {rgb[0], rgb[1], rgb[2]};
    if (rotates_) {
        for (int row = 0; row < 3; ++row)
            v[row] = static_cast<int>(std::lround(m_[row * 3] * float(rgb[0]) +
                                                  m_[row * 3 + 1] * float(rgb[1]) +
                                                  m_[row * 3 + 2] * float(rgb[2])));
    }
    for (int ch = 0; ch < 3; ++ch)
        rgb[ch] = static_cast<std::uint8_t>(std::clamp(v[ch] + offset_, 0, 255));
}

std::uint32_t ColorTransform::applyRgb(std::uint32_t rgb) const {
    std::uint8_t c[3] = {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
    apply(c);
    return (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
}

// Null also means that the settings change nothing, so a caller can go on using this texture.
std::shared_ptr<Texture> Texture::filtered(float brightness, float hue) {
    if (disposed()) return nullptr;
    // Whole thousandths make a steady key: 0.25 and 0.2504 both become 250 and share one copy.
    const std::pair<int, int> key{
        static_cast<int>(std::lround(std::clamp(brightness, -1.0f, 1.0f) * 1000)),
        static_cast<int>(std::lround(std::clamp(hue, -1.0f, 1.0f) * 1000))};
    if (key.first == 0 && key.second == 0) return nullptr;
    auto it = brightCache_.find(key);
    if (it != brightCache_.end()) return it->second;
    const ColorTransform transform(brightness, hue);
    SDL_Surface* src = pixels_->surface();
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, wPx_), std::max(1, hPx_), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (!dst) return nullptr;
    // SDL requires some surfaces to be locked before their pixels are read or written directly.
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int row = 0; row < hPx_; ++row) {
        const auto* in =
            static_cast<const std::uint8_t*>(src->pixels) + (yPx_ + row) * src->pitch + xPx_ * 4;
        auto* out = static_cast<std::uint8_t*>(dst->pixels) + row * dst->pitch;
        for (int col = 0; col < wPx_; ++col) {
            for (int ch = 0; ch < 4; ++ch) out[col * 4 + ch] = in[col * 4 + ch];
            // Works on the copied pixel, so the shared source keeps its colours.
            transform.apply(out + col * 4);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    auto t = fromSurface(SurfacePtr(dst), scale_);
    // The copy stays cached until dispose(), so each new pair of settings adds one surface.
    brightCache_[key] = t;
    return t;
}

void Texture::dispose() {
    // Drops only this texture's hold; regions and recoloured copies held elsewhere keep their
    // pixels.
    pixels_.reset();
    brightCache_.clear();
}

std::uint32_t Texture::pixelRGBA(int x, int y) const {
    // Limits are those of the region, not of the whole surface. Anything outside reads as 0, the
    // same as clear black.
    if (disposed() || x < 0 || y < 0 || x >= wPx_ || y >= hPx_) return 0;
    SDL_Surface* s = pixels_->surface();
    SDL_LockSurface(s);
    const auto* p =
        static_cast<const std::uint8_t*>(s->pixels) + (yPx_ + y) * s->pitch + (xPx_ + x) * 4;
    // Packed as 0xRRGGBBAA, unlike the alpha-first order that fromColor() takes.
    std::uint32_t v = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                      (std::uint32_t(p[2]) << 8) | p[3];
    SDL_UnlockSurface(s);
    return v;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
