// The window drawn by our own rasteriser into its surface, showing only the
// rectangles that changed: the path for machines whose only OpenGL is a
// software one, where presenting a whole frame through it costs a core.
#include <SDL.h>

#include "RenderFrames.hpp"
#include "engine/Render.hpp"

namespace engine {

WindowSurfaceTarget::WindowSurfaceTarget(SDL_Window* window) : window_(window) {}

WindowSurfaceTarget::~WindowSurfaceTarget() = default;

std::unique_ptr<WindowSurfaceTarget> WindowSurfaceTarget::open(SDL_Window* window) {
    // The window system's own frame buffer: SDL would otherwise back the
    // surface with a texture on its OpenGL renderer, the very driver we avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!window || !SDL_GetWindowSurface(window)) return nullptr;
    return std::make_unique<WindowSurfaceTarget>(window);
}

void WindowSurfaceTarget::begin(std::uint32_t clearRgb) {
    // A resized window has a new surface of its new size: the picture follows.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    const int w = s ? s->w : 1, h = s ? s->h : 1;
    if (!picture_ || picture_->surface()->w != w || picture_->surface()->h != h) {
        picture_ = SdlRenderTarget::software(w, h);
        showAll_ = true;
    }
    if (picture_) picture_->begin(clearRgb);
}

void WindowSurfaceTarget::setClip(const PixelRect* r) {
    RenderTarget::setClip(r);
    if (picture_) picture_->setClip(r);
}

void WindowSurfaceTarget::drawQuad(const Texture* tex, const QuadVertex (&corners)[4],
                                   std::uint32_t tintRgb, float alpha) {
    if (picture_) picture_->drawQuad(tex, corners, tintRgb, alpha);
}

void WindowSurfaceTarget::end() {
    pixelsPresented_ = 0;
    lastFrameChanged = false;
    if (!picture_) return;
    const std::uint64_t before = picture_->quadsDrawn;
    picture_->end();
    quadsDrawn += picture_->quadsDrawn - before;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    SDL_Surface* src = picture_->surface();
    if (!s || s->w != src->w || s->h != src->h) {
        // Resized while drawing: the next frame is drawn at the new size.
        showAll_ = true;
        return;
    }
    // The picture is copied as it stands, not blended onto the window.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    const SdlRenderTarget::Frames& f = *picture_->frames_;
    const bool all = showAll_ || s != shown_ || !picture_->partialRedraw() || f.lastWhole;
    if (all) {
        SDL_Rect r{0, 0, s->w, s->h};
        SDL_BlitSurface(src, &r, s, &r);
        if (SDL_UpdateWindowSurface(window_) != 0) return;
        pixelsPresented_ = std::uint64_t(s->w) * std::uint64_t(s->h);
    } else if (picture_->lastFrameChanged && !f.rects.empty()) {
        for (const SDL_Rect& r : f.rects) {
            SDL_Rect d = r;
            SDL_BlitSurface(src, &r, s, &d);
            pixelsPresented_ += std::uint64_t(r.w) * std::uint64_t(r.h);
        }
        if (SDL_UpdateWindowSurfaceRects(window_, f.rects.data(), int(f.rects.size())) != 0) {
            pixelsPresented_ = 0;
            return;
        }
    } else {
        return;  // the window still shows this very picture
    }
    shown_ = s;
    showAll_ = false;
    lastFrameChanged = true;
}

int WindowSurfaceTarget::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int WindowSurfaceTarget::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

}  // namespace engine
