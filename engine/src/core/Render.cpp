// The SDL target (a window's renderer, or a software surface that redraws
// only what changed) and the painter that walks the display tree into a target.
#include "engine/Render.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "RenderFrames.hpp"
#include "SoftwareRaster.hpp"
#include "engine/Stage.hpp"

namespace engine {

// SDL textures uploaded from pixel data, keyed by its id. An entry refers to the pixels only
// weakly, so the cache does not keep them alive, and purge() can tell which owners have gone.
struct SdlRenderTarget::Cache {
    struct Entry {
        SDL_Texture* tex = nullptr;
        // The pixels' generation at upload; once px->generation() differs, get() drops the copy
        // and uploads again.
        std::uint64_t generation = 0;
        std::weak_ptr<PixelData> owner;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
    int sincePurge = 0;

    ~Cache() {
        for (auto& [id, e] : entries)
            if (e.tex) SDL_DestroyTexture(e.tex);
    }
    SDL_Texture* get(SDL_Renderer* r, const std::shared_ptr<PixelData>& px) {
        auto& e = entries[px->id()];
        if (e.tex && e.generation == px->generation()) return e.tex;
        if (e.tex) SDL_DestroyTexture(e.tex);
        // A failed upload leaves tex null: the caller gets null, and the next get() tries again,
        // as only a non-null texture counts as a hit.
        e.tex = SDL_CreateTextureFromSurface(r, px->surface());
        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        e.generation = px->generation();
        e.owner = px;
        return e.tex;
    }
    // Frees the GPU copies of textures nobody holds any more.
    void purge() {
        // Sweeps on one call in 120. end() makes one call a frame, so a copy can outlive its
        // pixels by up to 120 frames.
        if (++sincePurge < 120) return;
        sincePurge = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.owner.expired()) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, bool owns)
    : renderer_(renderer), owns_(owns), cache_(std::make_unique<Cache>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A window keeps its picture in a texture, as the back buffer is not
    // kept between frames. GPU renderers clip by scissor, which never
    // changes how a quad samples; SDL's software renderer needs the scratch.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        canKeep_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        exactClip_ = info.name && std::strcmp(info.name, "software") != 0;
    }
    // Needs canKeep_ from above: partial redraw stays off for a renderer that cannot draw into
    // textures.
    setPartialRedraw(true);
}

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::software(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto t = std::make_unique<SdlRenderTarget>(r, true);
    // SDL's software renderer draws into the surface without owning it, so the target keeps it.
    t->surface_.reset(s);
    // Drawn by our own rasteriser, which clips exactly.
    t->exactClip_ = true;
    t->setPartialRedraw(true);  // again, now as a surface target
    return t;
}

SdlRenderTarget::~SdlRenderTarget() {
    // Textures belong to their renderer, and SDL_DestroyRenderer() frees those still left. So they
    // go first, the cache's included; destroying them afterwards would touch freed memory.
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (picture_) SDL_DestroyTexture(picture_);
    cache_.reset();
    if (owns_ && renderer_) SDL_DestroyRenderer(renderer_);
}

// A texture of the target's size for drawing into (re)made when missing or
// of another size; false when the renderer cannot make one.
static bool sizedTexture(SDL_Renderer* r, SDL_Texture*& tex, int w, int h, Uint32 format) {
    int tw = 0, th = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h)
        return true;
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (tex) {
        // Copies replace what lies beneath instead of mixing with it.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: no filtering needed.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    }
    return tex != nullptr;
}

// SDL's software renderer blends each pixel format its own way: its layers
// take the window's format, so a kept picture is the one drawn straight.
std::uint32_t SdlRenderTarget::layerFormat() const {
    if (exactClip_) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* w = SDL_RenderGetWindow(renderer_);
    const Uint32 f = w ? SDL_GetWindowPixelFormat(w) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    return f != Uint32(SDL_PIXELFORMAT_UNKNOWN) ? f : Uint32(SDL_PIXELFORMAT_RGBA32);
}

void SdlRenderTarget::setPartialRedraw(bool on) {
    // Redrawing parts needs a place that still holds the last frame: the surface itself or a
    // picture texture.
    partial_ = on && (surface_ || canKeep_);
    if (!frames_) frames_ = std::make_unique<Frames>();
    // With the last frame forgotten, the next redrawChanges() draws everything.
    frames_->lastOnSurface = false;
    frames_->last.clear();
}

void SdlRenderTarget::begin(std::uint32_t rgb) {
    // With partial redraw a frame is only written down: drawQuad() records into frames_->now, and
    // end() draws what differs. Otherwise the clear happens here and quads are drawn as they come.
    if (partial_) {
        frames_->now.clear();
        frames_->nowClear = rgb;
        frames_->width = surface_ ? surface_->w : pixelWidth();
        frames_->height = surface_ ? surface_->h : pixelHeight();
        return;
    }
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
    SDL_RenderClear(renderer_);
    // SDL queues its commands, while on a surface drawNow() writes pixels directly. Without the
    // flush the clear could run later and wipe out quads already drawn.
    SDL_RenderFlush(renderer_);
    frames_->width = pixelWidth();
    frames_->height = pixelHeight();
    baseClip(nullptr);
    frames_->lastWhole = true;
    pixelsRedrawn_ = std::uint64_t(frames_->clip.w) * std::uint64_t(frames_->clip.h);
}

void SdlRenderTarget::drawQuad(const Texture* tex, const QuadVertex (&c)[4], std::uint32_t tint,
                               float alpha) {
    if (partial_) {
        frames_->record(tex, c, tint, alpha, clip());
        return;
    }
    drawNow(tex, c, tint, alpha, clip());
}

// Sets the clip that drawNow() narrows for each quad; null means the whole target. On a surface
// SDL is not told, as raster::drawQuad() gets the rectangle as an argument.
void SdlRenderTarget::baseClip(const SDL_Rect* r) {
    frames_->clip = r ? *r : SDL_Rect{0, 0, frames_->width, frames_->height};
    if (!surface_) SDL_RenderSetClipRect(renderer_, r);
}

// Brings the kept picture up to date with the recorded frame, either whole, by rectangles in
// place, or by rectangles through the scratch layer. For a window, end() must have made picture_
// the render target first. Returns false when nothing differed.
bool SdlRenderTarget::redrawChanges() {
    Frames& f = *frames_;
    const int w = f.width, h = f.height;
    // Comparing quads helps only if the target still shows the last frame. Another clear colour
    // can show wherever no quad covers it, so it also forces a whole redraw.
    bool whole = !f.lastOnSurface || f.lastClear != f.nowClear;
    if (!whole) {
        // Rounded up so that a partly filled tile at the edge counts: if kTile were 64, a width of
        // 130 would give (130 + 63) / 64 = 3 tiles.
        f.tilesX = (w + Frames::kTile - 1) / Frames::kTile;
        f.tilesY = (h + Frames::kTile - 1) / Frames::kTile;
        f.tiles.assign(std::size_t(f.tilesX * f.tilesY), 0);
        f.diff();
        f.collectRects();
        // The limit is 70 percent, in whole numbers: on a 1000 by 1000 target an area of 710000
        // gives 7100000 > 7000000 and a whole redraw, while exactly 700000 stays in pieces. The
        // 64-bit sums leave room for the factors.
        std::uint64_t area = 0;
        for (const SDL_Rect& r : f.rects) area += std::uint64_t(r.w) * std::uint64_t(r.h);
        // Most of the screen moved: one whole redraw is cheaper than pieces.
        whole = area * 10 > std::uint64_t(w) * std::uint64_t(h) * 7;
        pixelsRedrawn_ = area;
    }
    const std::uint32_t rgb = f.nowClear;
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
    if (whole) {
        baseClip(nullptr);
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
        for (const Frames::Quad& q : f.now) drawNow(q.tex, q.c, q.tint, q.alpha, q.clipOrNull());
        pixelsRedrawn_ = std::uint64_t(w) * std::uint64_t(h);
    } else if (!f.rects.empty() && exactClip_) {
        for (const SDL_Rect& r : f.rects) {
            baseClip(&r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderFlush(renderer_);
            // Unchanged quads that touch the rectangle are drawn again too, since the fill has
            // just erased them. The recorded order is kept because later quads blend over earlier
            // ones.
            for (const Frames::Quad& q : f.now)
                if (SDL_HasIntersection(&q.box, &r))
                    drawNow(q.tex, q.c, q.tint, q.alpha, q.clipOrNull());
        }
        baseClip(nullptr);
    } else if (!f.rects.empty()) {
        // The changed rectangles are drawn afresh on a scratch layer and
        // copied over. Quads that cannot be clipped exactly are drawn whole
        // there; what they touch outside the rectangles is never copied.
        if (!sizedTexture(renderer_, scratch_, w, h, layerFormat())) {
            // Nowhere to draw the pieces: this frame is drawn whole.
            f.lastOnSurface = false;
            return redrawChanges();
        }
        SDL_SetRenderTarget(renderer_, scratch_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Only these rectangles of the scratch layer are prepared; elsewhere it may hold leftovers
        // of earlier frames.
        SDL_RenderFillRects(renderer_, f.rects.data(), static_cast<int>(f.rects.size()));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Frames::Quad& q : f.now) {
            if (q.clippable) {
                for (const SDL_Rect& r : f.rects) {
                    if (!SDL_HasIntersection(&q.box, &r)) continue;
                    baseClip(&r);
                    drawNow(q.tex, q.c, q.tint, q.alpha, q.clipOrNull());
                }
            } else {
                // One unclipped drawing covers all the rectangles the quad touches, hence the
                // break: a second one would blend a translucent quad over itself and make it
                // denser.
                for (const SDL_Rect& r : f.rects) {
                    if (!SDL_HasIntersection(&q.box, &r)) continue;
                    baseClip(nullptr);
                    drawNow(q.tex, q.c, q.tint, q.alpha, q.clipOrNull());
                    break;
                }
            }
        }
        baseClip(nullptr);
        SDL_SetRenderTarget(renderer_, picture_);
        // The scratch layer does not blend, so each rectangle replaces the old pixels of the kept
        // picture.
        for (const SDL_Rect& r : f.rects) SDL_RenderCopy(renderer_, scratch_, &r, &r);
    }
    // The frame just drawn becomes the one to compare with. Swapping keeps the old list's storage,
    // which begin() empties for the next frame.
    std::swap(f.last, f.now);
    f.lastClear = f.nowClear;
    f.lastOnSurface = true;
    f.lastWhole = whole;
    return whole || !f.rects.empty();
}

// Draws one quad straight away, through our rasteriser on a surface or through SDL's renderer on a
// window. frames_->clip must be set beforehand by baseClip(). A scissor that misses that clip ends
// the call before anything is drawn or counted.
void SdlRenderTarget::drawNow(const Texture* tex, const QuadVertex (&c)[4], std::uint32_t tint,
                              float alpha, const PixelRect* scissor) {
    // A scissored quad draws where its scissor and the clip in force meet.
    SDL_Rect within = frames_->clip;
    if (scissor) {
        const SDL_Rect k{scissor->x, scissor->y, scissor->w, scissor->h};
        if (!SDL_IntersectRect(&frames_->clip, &k, &within)) return;
    }
    if (surface_) {
        const bool textured = tex && tex->pixels();
        SDL_Surface* src = textured ? tex->pixels()->surface() : nullptr;
        raster::drawQuad(surface_.get(), within, src, textured ? tex->regionX() : 0,
                         textured ? tex->regionY() : 0, textured ? tex->pixelWidth() : 0,
                         textured ? tex->pixelHeight() : 0, c, tint, alpha);
        // Counts drawings, not recorded quads: one that is redrawn in three changed rectangles
        // adds three.
        ++quadsDrawn;
        return;
    }
    // Alpha is clamped before it becomes a byte: 0.5 gives 127.5, rounded to 128, whereas an
    // unclamped 1.2 would give 306 and wrap to 50.
    SDL_Color col{static_cast<Uint8>((tint >> 16) & 255), static_cast<Uint8>((tint >> 8) & 255),
                  static_cast<Uint8>(tint & 255),
                  static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255))};
    SDL_Texture* sdlTex = nullptr;
    if (tex && tex->pixels()) {
        sdlTex = cache_->get(renderer_, tex->pixels());
        // Without this a texture that failed to upload would be drawn as a plain coloured
        // rectangle, which is what gpuQuad() makes of a null texture.
        if (!sdlTex) return;
    }
    // The GPU path scissors: a clip rectangle for this quad, then the one in force again.
    if (scissor) SDL_RenderSetClipRect(renderer_, &within);
    gpuQuad(sdlTex, tex, c, col);
    if (scissor) SDL_RenderSetClipRect(renderer_, &frames_->clip);
    ++quadsDrawn;
}

void SdlRenderTarget::gpuQuad(SDL_Texture* sdlTex, const Texture* tex, const QuadVertex (&c)[4],
                              const SDL_Color& col) {
    SDL_Vertex v[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sdlTex) {
        const float pw = static_cast<float>(tex->pixels()->width());
        const float ph = static_cast<float>(tex->pixels()->height());
        // The texture's region as fractions of the whole pixel data: a region at 64, 32 wide, in
        // data 256 wide runs from 0.25 to 0.375.
        u0 = tex->regionX() / pw;
        v0 = tex->regionY() / ph;
        u1 = (tex->regionX() + tex->pixelWidth()) / pw;
        v1 = (tex->regionY() + tex->pixelHeight()) / ph;
    }
    // Most quads are upright rectangles, perhaps mirrored: the blitter draws
    // those exactly. SDL's software triangle path overflows on big textures,
    // so only rotated or skewed quads go through it.
    const bool upright =
        c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
    // A solid quad has no texture to copy, so it takes the triangle path even when upright.
    if (upright && sdlTex) {
        const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // SDL takes the source rectangle in whole pixels, so the region is rounded to the nearest
        // ones.
        const SDL_Rect src{static_cast<int>(std::lround(tex->regionX())),
                           static_cast<int>(std::lround(tex->regionY())),
                           static_cast<int>(std::lround(tex->pixelWidth())),
                           static_cast<int>(std::lround(tex->pixelHeight()))};
        // The destination needs a positive size, so mirroring is passed as a flag: corners at x =
        // 100 and then 40 give a rectangle from 40, 60 wide, flipped horizontally.
        int flip = SDL_FLIP_NONE;
        if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (c[2].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(sdlTex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(sdlTex, col.a);
        SDL_RenderCopyExF(renderer_, sdlTex, &src, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        // The tint stays on the SDL texture, which the cache shares between quads, so it is set
        // back to neutral.
        SDL_SetTextureColorMod(sdlTex, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTex, 255);
        return;
    }
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c[i].x, c[i].y};
        v[i].color = col;
        v[i].tex_coord = {us[i], vs[i]};
    }
    // Two triangles that share the diagonal from corner 1 to corner 2.
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, sdlTex, v, 4, idx, 6);
}

void SdlRenderTarget::end() {
    // Stays true when frames are drawn without comparison, as nothing then tells whether they
    // differ.
    lastFrameChanged = true;
    if (partial_ && !surface_) {
        Frames& f = *frames_;
        SDL_Texture* before = picture_;
        if (!sizedTexture(renderer_, picture_, f.width, f.height, layerFormat()) ||
            SDL_SetRenderTarget(renderer_, picture_) != 0) {
            // No kept picture: draw this frame whole, straight to the window.
            partial_ = false;
            begin(f.nowClear);
            for (const Frames::Quad& q : f.now)
                drawNow(q.tex, q.c, q.tint, q.alpha, q.clipOrNull());
        } else {
            if (picture_ != before) f.lastOnSurface = false;
            lastFrameChanged = redrawChanges();
            // Back to the window with no clip, so that the copy below fills all of it.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            // The window still shows the same picture: nothing to present.
            if (!lastFrameChanged) {
                cache_->purge();
                return;
            }
            SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        }
    } else if (partial_) {
        lastFrameChanged = redrawChanges();
    }
    if (!surface_) SDL_RenderPresent(renderer_);
    cache_->purge();
}

int SdlRenderTarget::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderTarget::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool SdlRenderTarget::savePng(const std::string& path) const {
    // Only a software target has pixels to save; a window's target returns false.
    if (!surface_) return false;
    return engine::savePng(surface_.get(), path);
}

// ------------------------------------------------------------------ painter

void Painter::drawStage(Stage& stage, const Rect* viewport) {
    // Draws one frame: begin(), the walk through the tree, then end(), which with partial redraw
    // does the actual drawing. A null or empty viewport means the whole target.
    target_.begin(stage.color());
    Rect vp = viewport && !viewport->empty()
                  ? *viewport
                  : Rect{0, 0, float(target_.pixelWidth()), float(target_.pixelHeight())};
    // Each axis has its own scale, so a viewport of another shape stretches the stage: 800 units
    // in 1600 pixels give 2, 600 in 900 give 1.5. The stage's width and height must not be zero.
    const float sx = vp.width / stage.stageWidth();
    const float sy = vp.height / stage.stageHeight();
    Matrix m{sx, 0, 0, sy, vp.x, vp.y};
    // Filters and clip start neutral in each frame, whatever the last one left behind.
    brightness_ = 0;
    hue_ = 0;
    clip_.reset();
    target_.setClip(nullptr);
    stage.render(*this, m, 1.0f);
    target_.end();
}

// Cuts the clip down to a local rectangle and returns the one before, which the caller hands to
// restoreClip() when done. Nested clips must be restored in reverse order.
std::optional<PixelRect> Painter::narrowClip(const Rect& local, const Matrix& m) {
    const std::optional<PixelRect> previous = clip_;
    const Rect r = m.transformRect(local);
    // The pixels whose centres lie inside, as the rasteriser counts them.
    auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    int l = edge(r.x), t = edge(r.y), right = edge(r.x + r.width), b = edge(r.y + r.height);
    if (previous) {
        l = std::max(l, previous->x);
        t = std::max(t, previous->y);
        right = std::min(right, previous->x + previous->w);
        b = std::min(b, previous->y + previous->h);
    }
    // Where the two clips do not meet, the size becomes 0: left 50 and right 40 give width 0, not
    // -10. The clip stays set, as having none would mean no limit.
    clip_ = PixelRect{l, t, std::max(0, right - l), std::max(0, b - t)};
    target_.setClip(&*clip_);
    return previous;
}

void Painter::restoreClip(const std::optional<PixelRect>& previous) {
    clip_ = previous;
    target_.setClip(clip_ ? &*clip_ : nullptr);
}

// The corner order is top left, top right, bottom left, bottom right before the matrix is applied;
// the upright test, the flips and the triangles in gpuQuad() rely on it.
static void corners(float w, float h, const Matrix& m, QuadVertex (&c)[4]) {
    Point p0 = m.apply({0, 0}), p1 = m.apply({w, 0}), p2 = m.apply({0, h}), p3 = m.apply({w, h});
    c[0] = {p0.x, p0.y};
    c[1] = {p1.x, p1.y};
    c[2] = {p2.x, p2.y};
    c[3] = {p3.x, p3.y};
}

void Painter::drawTexture(const TexturePtr& tex, float w, float h, const Matrix& m, float alpha,
                          std::uint32_t tint) {
    QuadVertex c[4];
    corners(w, h, m, c);
    if (brightness_ != 0 || hue_ != 0) {
        // When no filtered copy is to be had, the plain texture is drawn below.
        if (auto b = tex->filtered(brightness_, hue_)) {
            target_.drawQuad(b.get(), c, tint, alpha);
            return;
        }
    }
    target_.drawQuad(tex.get(), c, tint, alpha);
}

void Painter::drawSolid(float w, float h, const Matrix& m, float alpha, std::uint32_t rgb) {
    // A solid has no pixels to filter, so brightness and hue are applied to its one colour.
    if (brightness_ != 0 || hue_ != 0) rgb = ColorTransform(brightness_, hue_).applyRgb(rgb);
    QuadVertex c[4];
    corners(w, h, m, c);
    target_.drawQuad(nullptr, c, rgb, alpha);
}

}  // namespace engine
