#pragma once
// The software target's memory of its frames: what it drew last time and is
// drawing now, and the changed tiles merged into rectangles. Shared by the
// software target, which redraws those rectangles, and the window-surface
// target, which shows only them.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Render.hpp"
#include "engine/Texture.hpp"

namespace engine {

// What a software target drew last time and is drawing now, quad by quad:
// the pixels left from the last frame are right wherever no quad changed.
struct SdlRenderTarget::Frames {
    struct Quad {
        const Texture* tex;                // this frame only
        std::uint64_t pixels, generation;  // 0: a solid colour
        int rx, ry, rw, rh;
        QuadVertex c[4];
        std::uint32_t tint;
        float alpha;
        SDL_Rect box;                      // target pixels it may touch (empty: none)
        std::optional<PixelRect> scissor;  // where it may draw (none: anywhere)
        // Drawn through a clip rectangle it gives the same pixels inside it:
        // unscaled blits and solid quads. Scaled, flipped and turned ones
        // sample differently once clipped, so they are drawn whole.
        bool clippable;

        const PixelRect* clipOrNull() const { return scissor ? &*scissor : nullptr; }
        bool same(const Quad& o) const {
            if (pixels != o.pixels || generation != o.generation || tint != o.tint ||
                alpha != o.alpha || rx != o.rx || ry != o.ry || rw != o.rw || rh != o.rh ||
                scissor != o.scissor)
                return false;
            for (int i = 0; i < 4; ++i)
                if (c[i].x != o.c[i].x || c[i].y != o.c[i].y) return false;
            return true;
        }
    };
    static constexpr int kTile = 32;
    // How far the diff looks ahead for a quad that was inserted or removed.
    static constexpr std::size_t kLookAhead = 24;

    std::vector<Quad> last, now;
    std::uint32_t lastClear = 0, nowClear = 0;
    int width = 0, height = 0;
    bool lastOnSurface = false;
    bool lastWhole = true;  // the last frame was drawn whole, not in rects
    int tilesX = 0, tilesY = 0;
    std::vector<std::uint8_t> tiles;
    std::vector<SDL_Rect> rects;
    SDL_Rect clip{};  // where a software surface is drawn now

    void record(const Texture* tex, const QuadVertex (&c)[4], std::uint32_t tint, float alpha,
                const PixelRect* clip) {
        Quad& q = now.emplace_back();
        q.tex = tex;
        if (tex && tex->pixels()) {
            q.pixels = tex->pixels()->id();
            q.generation = tex->pixels()->generation();
            q.rx = tex->regionX();
            q.ry = tex->regionY();
            q.rw = tex->pixelWidth();
            q.rh = tex->pixelHeight();
        } else {
            q.pixels = q.generation = 0;
            q.rx = q.ry = q.rw = q.rh = 0;
        }
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (int i = 0; i < 4; ++i) {
            q.c[i] = c[i];
            x0 = std::min(x0, c[i].x);
            x1 = std::max(x1, c[i].x);
            y0 = std::min(y0, c[i].y);
            y1 = std::max(y1, c[i].y);
        }
        q.tint = tint;
        q.alpha = alpha;
        // A pixel of margin for the rasterisers' rounding.
        const int l = std::max(0, static_cast<int>(std::floor(std::max(x0, -1.0f))) - 1);
        const int t = std::max(0, static_cast<int>(std::floor(std::max(y0, -1.0f))) - 1);
        const int r = std::min(width, static_cast<int>(std::ceil(std::min(x1, float(width)))) + 1);
        const int b =
            std::min(height, static_cast<int>(std::ceil(std::min(y1, float(height)))) + 1);
        q.box = {l, t, std::max(0, r - l), std::max(0, b - t)};
        q.scissor = clip ? std::optional<PixelRect>(*clip) : std::nullopt;
        if (clip) {
            const SDL_Rect k{clip->x, clip->y, clip->w, clip->h};
            SDL_Rect in{};
            if (!SDL_IntersectRect(&q.box, &k, &in)) in = {0, 0, 0, 0};
            q.box = in;
        }
        const bool upright =
            c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
        if (!q.pixels) {
            q.clippable = true;
        } else {
            q.clippable = upright && c[1].x >= c[0].x && c[2].y >= c[0].y &&
                          static_cast<int>(c[1].x - c[0].x) == q.rw &&
                          static_cast<int>(c[2].y - c[0].y) == q.rh;
        }
    }
    void mark(const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const int tx0 = r.x / kTile, tx1 = (r.x + r.w - 1) / kTile;
        const int ty0 = r.y / kTile, ty1 = (r.y + r.h - 1) / kTile;
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) tiles[std::size_t(ty * tilesX + tx)] = 1;
    }
    // Marks every quad that is not in both frames in the same order.
    void diff() {
        const std::size_t n = last.size(), m = now.size();
        std::size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (last[i].same(now[j])) {
                ++i;
                ++j;
                continue;
            }
            std::size_t gone = 0, added = 0;
            for (std::size_t k = 1; k <= kLookAhead && i + k < n; ++k)
                if (last[i + k].same(now[j])) {
                    gone = k;
                    break;
                }
            for (std::size_t k = 1; k <= kLookAhead && j + k < m; ++k)
                if (now[j + k].same(last[i])) {
                    added = k;
                    break;
                }
            if (gone && (!added || gone <= added)) {
                for (std::size_t k = 0; k < gone; ++k) mark(last[i + k].box);
                i += gone;
            } else if (added) {
                for (std::size_t k = 0; k < added; ++k) mark(now[j + k].box);
                j += added;
            } else {
                mark(last[i++].box);
                mark(now[j++].box);
            }
        }
        for (; i < n; ++i) mark(last[i].box);
        for (; j < m; ++j) mark(now[j].box);
    }
    // Dirty tiles as rectangles: runs along each row, a run right below an
    // equal one extends it downwards.
    void collectRects() {
        rects.clear();
        for (int ty = 0; ty < tilesY; ++ty) {
            for (int tx = 0; tx < tilesX;) {
                if (!tiles[std::size_t(ty * tilesX + tx)]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX && tiles[std::size_t(ty * tilesX + end)]) ++end;
                const SDL_Rect r{tx * kTile, ty * kTile, (end - tx) * kTile, kTile};
                bool grown = false;
                for (SDL_Rect& o : rects) {
                    if (o.x == r.x && o.w == r.w && o.y + o.h == r.y) {
                        o.h += kTile;
                        grown = true;
                        break;
                    }
                }
                if (!grown) rects.push_back(r);
                tx = end;
            }
        }
        for (SDL_Rect& r : rects) {
            r.w = std::min(r.w, width - r.x);
            r.h = std::min(r.h, height - r.y);
        }
    }
};

}  // namespace engine
