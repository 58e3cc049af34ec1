#include "SoftwareRaster.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define RASTER_SSE2 1
#endif

#if defined(__GNUC__)
#define RASTER_INLINE inline __attribute__((always_inline))
#else
#define RASTER_INLINE inline
#endif

namespace engine::raster {

namespace {

// Texel coordinates in fixed point, 32 bits of fraction, stepped along a row
// by whole-number additions: a pixel's texel depends on its position alone,
// never on where the span or the clip it is drawn in starts.
using Fixed = std::int64_t;
constexpr double kOne = 4294967296.0;
constexpr int kShift = 32;

// x / 255, rounded, for x in 0..65025.
RASTER_INLINE std::uint32_t div255(std::uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

Fixed floorDiv(Fixed a, Fixed b) {  // b > 0
    const Fixed q = a / b;
    return a % b != 0 && a < 0 ? q - 1 : q;
}

Fixed ceilDiv(Fixed a, Fixed b) {  // b > 0
    const Fixed q = a / b;
    return a % b != 0 && a > 0 ? q + 1 : q;
}

// Pixels first..end-1 of a row or column.
struct Run {
    int first, end;
    bool empty() const { return first >= end; }
};

// The x in [lo, hi) whose coordinate base + (x - origin) * step lies in
// [0, limit): one run, as the coordinate is linear in x.
Run inside(Fixed base, Fixed step, Fixed limit, int origin, int lo, int hi) {
    Fixed first, end;
    if (step > 0) {
        first = ceilDiv(-base, step);
        end = ceilDiv(limit - base, step);
    } else if (step < 0) {
        first = floorDiv(base - limit, -step) + 1;
        end = floorDiv(base, -step) + 1;
    } else {
        return base >= 0 && base < limit ? Run{lo, hi} : Run{lo, lo};
    }
    first = std::clamp<Fixed>(first + origin, lo, hi);
    end = std::clamp<Fixed>(end + origin, first, hi);
    return {static_cast<int>(first), static_cast<int>(end)};
}

// Texels are multiplied by the tint and the fade (255: no change), then put
// "over" the target with straight alpha: colour weighted by the alpha,
// alpha added.
struct Shade {
    std::uint32_t r, g, b, a;
};

template <bool Modulate>
RASTER_INLINE void overTexel(std::uint8_t* d, const std::uint8_t* s, const Shade& m) {
    std::uint32_t a = s[3];
    if (Modulate) a = div255(a * m.a);
    if (a == 0) return;
    std::uint32_t r = s[0], g = s[1], b = s[2];
    if (Modulate) {
        r = div255(r * m.r);
        g = div255(g * m.g);
        b = div255(b * m.b);
    }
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

#ifdef RASTER_SSE2
// The same arithmetic on 16-bit lanes, two pixels (R, G, B, A) at a time.
// Every step stays within 0..65535, so each lane gives what overTexel gives.
RASTER_INLINE __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Over for two pixels, `s` already multiplied. Counting the source's alpha
// lane as 255 makes it a + d * (255 - a) / 255; alpha 0 and 255 need no
// case of their own (d and s come out exactly).
RASTER_INLINE __m128i over2(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i c = _mm_or_si128(s, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, ia)));
}

template <bool Modulate>
RASTER_INLINE __m128i over4(__m128i s, __m128i d, __m128i mod) {
    const __m128i z = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(s, z), hi = _mm_unpackhi_epi8(s, z);
    if (Modulate) {
        lo = div255x8(_mm_mullo_epi16(lo, mod));
        hi = div255x8(_mm_mullo_epi16(hi, mod));
    }
    return _mm_packus_epi16(over2(lo, _mm_unpacklo_epi8(d, z)), over2(hi, _mm_unpackhi_epi8(d, z)));
}
#endif

// n pixels from `out` on, each over the texel fetch() gives next (the
// format's bytes R, G, B, A: alpha in the top byte of the word on the
// little-endian machines SSE2 comes with).
template <bool Modulate, class Fetch>
RASTER_INLINE void texelSpan(std::uint32_t* out, int n, Fetch&& fetch, const Shade& m) {
    int i = 0;
#ifdef RASTER_SSE2
    const __m128i mod = _mm_setr_epi16(short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                       short(m.g), short(m.b), short(m.a));
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t t0 = fetch(), t1 = fetch(), t2 = fetch(), t3 = fetch();
        if (((t0 | t1 | t2 | t3) >> 24) == 0) continue;  // all clear
        auto* at = reinterpret_cast<__m128i*>(out + i);
        const __m128i s = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
        if (!Modulate && ((t0 & t1 & t2 & t3) >> 24) == 255) {
            _mm_storeu_si128(at, s);
            continue;
        }
        _mm_storeu_si128(at, over4<Modulate>(s, _mm_loadu_si128(at), mod));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t t = fetch();
        overTexel<Modulate>(reinterpret_cast<std::uint8_t*>(out + i),
                            reinterpret_cast<const std::uint8_t*>(&t), m);
    }
}

// n pixels of one colour `c` (R, G, B) at alpha `a`.
RASTER_INLINE void solidSpan(std::uint32_t* out, int n, const Shade& c, std::uint32_t word) {
    if (c.a == 255) {
        std::fill_n(out, n, word);
        return;
    }
    int i = 0;
#ifdef RASTER_SSE2
    const auto ia = short(255 - c.a);
    const __m128i ca =
        _mm_setr_epi16(short(c.r * c.a), short(c.g * c.a), short(c.b * c.a), short(255 * c.a),
                       short(c.r * c.a), short(c.g * c.a), short(c.b * c.a), short(255 * c.a));
    const __m128i iav = _mm_set1_epi16(ia), z = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + i);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpacklo_epi8(d, z), iav));
        const __m128i hi = _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpackhi_epi8(d, z), iav));
        _mm_storeu_si128(at, _mm_packus_epi16(div255x8(lo), div255x8(hi)));
    }
#endif
    const std::uint8_t texel[4] = {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b),
                                   std::uint8_t(c.a)};
    const Shade none{255, 255, 255, 255};
    for (; i < n; ++i) overTexel<false>(reinterpret_cast<std::uint8_t*>(out + i), texel, none);
}

}  // namespace

void drawQuad(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, int rx, int ry, int rw,
              int rh, const QuadVertex (&c)[4], std::uint32_t tint, float alpha) {
    const std::uint32_t alphaMod =
        static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (alphaMod == 0) return;
    const bool solid = !src || rw <= 0 || rh <= 0;
    // Texel space: (0, 0) at the top-left corner, (w, h) at the bottom-right.
    const double w = solid ? 1.0 : double(rw), h = solid ? 1.0 : double(rh);
    const double exX = (double(c[1].x) - c[0].x) / w, exY = (double(c[1].y) - c[0].y) / w;
    const double eyX = (double(c[2].x) - c[0].x) / h, eyY = (double(c[2].y) - c[0].y) / h;
    const double det = exX * eyY - exY * eyX;
    if (!(std::fabs(det) > 1e-12)) return;
    // u = ua * (px - x0) + ub * (py - y0), v likewise, at the pixel centre (px, py).
    const double ua = eyY / det, ub = -eyX / det;
    const double va = -exY / det, vb = exX / det;

    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const QuadVertex& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    if (!(x0 <= x1 && y0 <= y1)) return;  // not a number
    // The quad's own origin, the same through any clip.
    const int ox = static_cast<int>(std::floor(std::max(x0, -1.0f)));
    const int oy = static_cast<int>(std::floor(std::max(y0, -1.0f)));
    const int ex = static_cast<int>(std::ceil(std::min(x1, float(dst->w)))) + 1;
    const int ey = static_cast<int>(std::ceil(std::min(y1, float(dst->h)))) + 1;
    SDL_Rect area{0, 0, dst->w, dst->h};
    SDL_Rect limit;
    if (!SDL_IntersectRect(&area, &clip, &limit)) return;
    const int left = std::max(limit.x, ox), top = std::max(limit.y, oy);
    const int right = std::min(limit.x + limit.w, ex), bottom = std::min(limit.y + limit.h, ey);
    if (left >= right || top >= bottom) return;

    // The texel coordinates over the quad's box stay far inside the fixed
    // point's range, unless the quad is all but flat: such a sliver is not drawn.
    const double px0 = ox + 0.5 - c[0].x, py0 = oy + 0.5 - c[0].y;
    const double u0 = ua * px0 + ub * py0, v0 = va * px0 + vb * py0;
    const double spanX = ex - ox, spanY = ey - oy;
    const double reach = std::max(std::fabs(u0) + std::fabs(ua) * spanX + std::fabs(ub) * spanY,
                                  std::fabs(v0) + std::fabs(va) * spanX + std::fabs(vb) * spanY);
    if (!(reach < 1073741824.0)) return;
    const Fixed U0 = std::llround(u0 * kOne), V0 = std::llround(v0 * kOne);
    const Fixed dUx = std::llround(ua * kOne), dUy = std::llround(ub * kOne);
    const Fixed dVx = std::llround(va * kOne), dVy = std::llround(vb * kOne);
    const Fixed W = Fixed(solid ? 1 : rw) << kShift, H = Fixed(solid ? 1 : rh) << kShift;

    const Shade m{(tint >> 16) & 255, (tint >> 8) & 255, tint & 255, alphaMod};
    const bool modulate = m.r != 255 || m.g != 255 || m.b != 255 || alphaMod != 255;
    const bool lockDst = SDL_MUSTLOCK(dst), lockSrc = !solid && SDL_MUSTLOCK(src);
    if (lockDst) SDL_LockSurface(dst);
    if (lockSrc) SDL_LockSurface(src);
    auto* pixels = static_cast<std::uint8_t*>(dst->pixels);
    std::uint32_t word = 0;
    if (solid) {
        auto* b = reinterpret_cast<std::uint8_t*>(&word);
        b[0] = std::uint8_t(m.r), b[1] = std::uint8_t(m.g), b[2] = std::uint8_t(m.b), b[3] = 255;
    }
    const std::uint32_t* texels =
        solid ? nullptr
              : reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(src->pixels) + ry * src->pitch) +
                    rx;
    const std::ptrdiff_t stride = solid ? 0 : src->pitch / 4;

    // One row's run [first, end) from texel row `tex`, u starting at U.
    auto uprightRow = [&](std::uint32_t* out, const std::uint32_t* tex, int n, Fixed u) {
        if (dUx == (Fixed(1) << kShift)) {
            const std::uint32_t* t = tex + (u >> kShift);  // unscaled: texels side by side
            auto next = [&] { return *t++; };
            modulate ? texelSpan<true>(out, n, next, m) : texelSpan<false>(out, n, next, m);
            return;
        }
        auto next = [&] {
            const std::uint32_t t = tex[u >> kShift];
            u += dUx;
            return t;
        };
        modulate ? texelSpan<true>(out, n, next, m) : texelSpan<false>(out, n, next, m);
    };

    if (dUy == 0 && dVx == 0) {
        // Upright (perhaps mirrored): u follows the column, v the row, and
        // the pixels inside are the same run on every row.
        const Run cols = inside(U0, dUx, W, ox, left, right);
        const Run rows = inside(V0, dVy, H, oy, top, bottom);
        if (!cols.empty()) {
            const Fixed u = U0 + Fixed(cols.first - ox) * dUx;
            for (int y = rows.first; y < rows.end; ++y) {
                auto* out = reinterpret_cast<std::uint32_t*>(pixels + y * dst->pitch) + cols.first;
                const int n = cols.end - cols.first;
                if (solid) {
                    solidSpan(out, n, m, word);
                    continue;
                }
                const Fixed v = V0 + Fixed(y - oy) * dVy;
                uprightRow(out, texels + (v >> kShift) * stride, n, u);
            }
        }
    } else {
        for (int y = top; y < bottom; ++y) {
            const Fixed uRow = U0 + Fixed(y - oy) * dUy, vRow = V0 + Fixed(y - oy) * dVy;
            Run run = inside(uRow, dUx, W, ox, left, right);
            run = inside(vRow, dVx, H, ox, run.first, run.end);
            if (run.empty()) continue;
            auto* out = reinterpret_cast<std::uint32_t*>(pixels + y * dst->pitch) + run.first;
            const int n = run.end - run.first;
            if (solid) {
                solidSpan(out, n, m, word);
                continue;
            }
            Fixed u = uRow + Fixed(run.first - ox) * dUx, v = vRow + Fixed(run.first - ox) * dVx;
            auto next = [&] {
                const std::uint32_t t = texels[(v >> kShift) * stride + (u >> kShift)];
                u += dUx;
                v += dVx;
                return t;
            };
            modulate ? texelSpan<true>(out, n, next, m) : texelSpan<false>(out, n, next, m);
        }
    }
    if (lockSrc) SDL_UnlockSurface(src);
    if (lockDst) SDL_UnlockSurface(dst);
}

}  // namespace engine::raster
