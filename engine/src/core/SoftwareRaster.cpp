#include "SoftwareRaster.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

// x / 255, rounded, for x in 0..65025.
inline std::uint32_t div255(std::uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Straight-alpha "over": colour weighted by the source's alpha, alpha added.
inline void blend(std::uint8_t* d, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                  std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
        return;
    }
    const std::uint32_t ia = 255 - a;
    d[0] = static_cast<std::uint8_t>(div255(r * a + d[0] * ia));
    d[1] = static_cast<std::uint8_t>(div255(g * a + d[1] * ia));
    d[2] = static_cast<std::uint8_t>(div255(b * a + d[2] * ia));
    d[3] = static_cast<std::uint8_t>(a + div255(d[3] * ia));
}

}  // namespace

void drawQuad(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, int rx, int ry, int rw,
              int rh, const QuadVertex (&c)[4], std::uint32_t tint, float alpha) {
    const std::uint32_t alphaMod =
        static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (alphaMod == 0) return;
    const bool solid = !src || rw <= 0 || rh <= 0;
    // Texel space: (0, 0) at the top-left corner, (w, h) at the bottom-right.
    const float w = solid ? 1.0f : float(rw), h = solid ? 1.0f : float(rh);
    const float exX = (c[1].x - c[0].x) / w, exY = (c[1].y - c[0].y) / w;
    const float eyX = (c[2].x - c[0].x) / h, eyY = (c[2].y - c[0].y) / h;
    const float det = exX * eyY - exY * eyX;
    if (!(std::fabs(det) > 1e-12f)) return;
    // u = ua*px + ub*py + uc, v = va*px + vb*py + vc at the pixel centre (px, py).
    const float ua = eyY / det, ub = -eyX / det, uc = -(ua * c[0].x + ub * c[0].y);
    const float va = -exY / det, vb = exX / det, vc = -(va * c[0].x + vb * c[0].y);

    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const QuadVertex& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    SDL_Rect area{0, 0, dst->w, dst->h};
    SDL_Rect limit;
    if (!SDL_IntersectRect(&area, &clip, &limit)) return;
    const int left = std::max(limit.x, static_cast<int>(std::floor(std::max(x0, -1.0f))));
    const int top = std::max(limit.y, static_cast<int>(std::floor(std::max(y0, -1.0f))));
    const int right =
        std::min(limit.x + limit.w, static_cast<int>(std::ceil(std::min(x1, float(dst->w)))) + 1);
    const int bottom =
        std::min(limit.y + limit.h, static_cast<int>(std::ceil(std::min(y1, float(dst->h)))) + 1);
    if (left >= right || top >= bottom) return;

    const std::uint32_t tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
    const bool plainTint = tr == 255 && tg == 255 && tb == 255;
    const bool lockDst = SDL_MUSTLOCK(dst), lockSrc = src && SDL_MUSTLOCK(src);
    if (lockDst) SDL_LockSurface(dst);
    if (lockSrc) SDL_LockSurface(src);
    const std::uint32_t solidA = alphaMod;
    // One pixel, from its own centre's texel.
    auto shade = [&](std::uint8_t* d, float u, float v) {
        if (solid) {
            blend(d, tr, tg, tb, solidA);
            return;
        }
        const int tx = std::min(rw - 1, static_cast<int>(u)) + rx;
        const int ty = std::min(rh - 1, static_cast<int>(v)) + ry;
        const auto* s = static_cast<const std::uint8_t*>(src->pixels) + ty * src->pitch + tx * 4;
        std::uint32_t a = s[3];
        if (alphaMod != 255) a = div255(a * alphaMod);
        if (plainTint)
            blend(d, s[0], s[1], s[2], a);
        else
            blend(d, div255(s[0] * tr), div255(s[1] * tg), div255(s[2] * tb), a);
    };
    // Upright quads (most of them): v is the row's, and the pixels inside
    // are one run, as u only grows (or only shrinks) along it.
    const bool upright = ub == 0 && va == 0;
    for (int y = top; y < bottom; ++y) {
        const float py = float(y) + 0.5f;
        auto* row = static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch;
        const float uRow = ub * py + uc, vRow = vb * py + vc;
        if (upright && !solid && plainTint && alphaMod == 255) {
            // The usual quad: untinted, unfaded texels; opaque ones are copied.
            const float v = vRow;
            if (!(v >= 0 && v < h)) continue;
            const int ty = std::min(rh - 1, static_cast<int>(v)) + ry;
            const auto* texels = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(src->pixels) + ty * src->pitch);
            auto* out = reinterpret_cast<std::uint32_t*>(row);
            bool inside = false;
            for (int x = left; x < right; ++x) {
                const float u = ua * (float(x) + 0.5f) + uRow;
                if (!(u >= 0 && u < w)) {
                    if (inside) break;
                    continue;
                }
                inside = true;
                const std::uint32_t* t = texels + std::min(rw - 1, static_cast<int>(u)) + rx;
                const auto* b = reinterpret_cast<const std::uint8_t*>(t);  // R, G, B, A
                if (b[3] == 255)
                    out[x] = *t;
                else if (b[3] != 0)
                    blend(row + x * 4, b[0], b[1], b[2], b[3]);
            }
            continue;
        }
        if (upright) {
            const float v = vRow;
            if (!(v >= 0 && v < h)) continue;
            bool inside = false;
            for (int x = left; x < right; ++x) {
                const float u = ua * (float(x) + 0.5f) + uRow;
                if (!(u >= 0 && u < w)) {
                    if (inside) break;
                    continue;
                }
                inside = true;
                shade(row + x * 4, u, v);
            }
            continue;
        }
        for (int x = left; x < right; ++x) {
            const float px = float(x) + 0.5f;
            const float u = ua * px + uRow, v = va * px + vRow;
            if (!(u >= 0 && v >= 0 && u < w && v < h)) continue;
            shade(row + x * 4, u, v);
        }
    }
    if (lockSrc) SDL_UnlockSurface(src);
    if (lockDst) SDL_UnlockSurface(dst);
}

}  // namespace engine::raster
