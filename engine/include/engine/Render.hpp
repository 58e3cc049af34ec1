#pragma once
// Drawing the display tree: a painter walks it and hands textured quads to a
// render target (an SDL renderer on a window or on a software surface, or a
// null target that draws nothing).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Texture.hpp"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Stage;

struct QuadVertex {
    float x, y;  // target pixels
};

// A rectangle of target pixels, right and bottom edges excluded.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual void begin(std::uint32_t clearRgb) = 0;
    // A texture region (or, without texture, a solid colour) drawn through corners
    // top-left, top-right, bottom-left, bottom-right.
    virtual void drawQuad(const Texture* tex, const QuadVertex (&corners)[4], std::uint32_t tintRgb,
                          float alpha) = 0;
    virtual void end() = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Quads drawn from now on touch only pixels inside r (null: anywhere).
    // The painter sets it around every subtree with a clip rectangle.
    virtual void setClip(const PixelRect* r) {
        hasClip_ = r != nullptr;
        if (r) clip_ = *r;
    }
    const PixelRect* clip() const { return hasClip_ ? &clip_ : nullptr; }
    std::uint64_t quadsDrawn = 0;
    // False when the last frame left every pixel as it was (nothing shown anew).
    bool lastFrameChanged = true;

private:
    PixelRect clip_;
    bool hasClip_ = false;
};

class NullRenderTarget : public RenderTarget {
public:
    NullRenderTarget(int w, int h) : w_(w), h_(h) {}
    void begin(std::uint32_t) override {}
    void drawQuad(const Texture*, const QuadVertex (&)[4], std::uint32_t, float) override {
        ++quadsDrawn;
    }
    void end() override {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }

private:
    int w_, h_;
};

// Draws with an SDL renderer: a window's accelerated renderer, or a software
// renderer onto a surface for screenshots. Both keep their picture between
// frames (a window in a texture) and redraw only where this frame's quads
// differ from the last one's: an unchanged frame costs nothing.
class SdlRenderTarget : public RenderTarget {
public:
    explicit SdlRenderTarget(SDL_Renderer* renderer, bool ownsRenderer = false);
    // A software surface target of that pixel size.
    static std::unique_ptr<SdlRenderTarget> software(int w, int h);
    ~SdlRenderTarget() override;
    void begin(std::uint32_t clearRgb) override;
    void drawQuad(const Texture* tex, const QuadVertex (&corners)[4], std::uint32_t tintRgb,
                  float alpha) override;
    void end() override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    SDL_Renderer* renderer() const { return renderer_; }
    // The software surface (software targets only).
    SDL_Surface* surface() const { return surface_.get(); }
    bool savePng(const std::string& path) const;

    // On (the default where the renderer can keep a picture), redraw just
    // what changed; off, every frame is drawn whole.
    void setPartialRedraw(bool on);
    bool partialRedraw() const { return partial_; }
    // Target pixels cleared and drawn again by the last frame.
    std::uint64_t pixelsRedrawn() const { return pixelsRedrawn_; }

private:
    friend class WindowSurfaceTarget;
    struct Cache;
    struct Frames;
    // Draws one quad now, inside the clip in force and the quad's own scissor (if any).
    void drawNow(const Texture* tex, const QuadVertex (&corners)[4], std::uint32_t tintRgb,
                 float alpha, const PixelRect* scissor);
    void gpuQuad(SDL_Texture* sdlTex, const Texture* tex, const QuadVertex (&corners)[4],
                 const SDL_Color& col);
    // The clip every quad is drawn within now (null: the whole target).
    void baseClip(const SDL_Rect* r);
    bool redrawChanges();
    std::uint32_t layerFormat() const;
    SDL_Renderer* renderer_;
    bool owns_;
    bool partial_ = false;
    bool canKeep_ = false;            // the renderer draws into textures
    bool exactClip_ = false;          // clipping never changes how a quad samples
    SDL_Texture* picture_ = nullptr;  // a window's kept picture
    std::uint64_t pixelsRedrawn_ = 0;
    SurfacePtr surface_;
    SDL_Texture* scratch_ = nullptr;
    std::unique_ptr<Cache> cache_;
    std::unique_ptr<Frames> frames_;
};

// Draws a window through its surface with our own rasteriser, where the only
// OpenGL would be a software one: the picture is kept in a software target,
// and only the rectangles a frame changed are copied to the window and
// presented. No GL driver is ever loaded.
class WindowSurfaceTarget : public RenderTarget {
public:
    explicit WindowSurfaceTarget(SDL_Window* window);
    ~WindowSurfaceTarget() override;
    // A target for a window that can give a surface; null (with SDL's error) otherwise.
    static std::unique_ptr<WindowSurfaceTarget> open(SDL_Window* window);
    void begin(std::uint32_t clearRgb) override;
    void drawQuad(const Texture* tex, const QuadVertex (&corners)[4], std::uint32_t tintRgb,
                  float alpha) override;
    void end() override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    void setClip(const PixelRect* r) override;
    // The window lost what it showed (uncovered, say): the next frame shows it all.
    void exposed() { showAll_ = true; }
    // The kept picture (null before the first frame).
    SdlRenderTarget* picture() const { return picture_.get(); }
    // Window pixels copied and presented by the last frame.
    std::uint64_t pixelsPresented() const { return pixelsPresented_; }

private:
    SDL_Window* window_;
    std::unique_ptr<SdlRenderTarget> picture_;
    SDL_Surface* shown_ = nullptr;  // the window surface last presented to
    bool showAll_ = true;
    std::uint64_t pixelsPresented_ = 0;
};

class Painter {
public:
    explicit Painter(RenderTarget& target) : target_(target) {}
    RenderTarget& target() { return target_; }
    // Draws the whole stage stretched over the target, each axis by its own factor.
    // The viewport (target pixels) defaults to the whole target.
    void drawStage(Stage& stage, const Rect* viewport = nullptr);
    void drawTexture(const TexturePtr& tex, float w, float h, const Matrix& m, float alpha,
                     std::uint32_t tint);
    void drawSolid(float w, float h, const Matrix& m, float alpha, std::uint32_t rgb);
    // Brightness and hue of the filter in force (set while drawing a filtered subtree).
    float brightness() const { return brightness_; }
    void setBrightness(float b) { brightness_ = b; }
    float hue() const { return hue_; }
    void setHue(float h) { hue_ = h; }
    // Narrows the clip in force to `local` (a rectangle of the space that m
    // maps to target pixels) and hands it to the target; returns the clip it
    // replaced, for restoreClip.
    std::optional<PixelRect> narrowClip(const Rect& local, const Matrix& m);
    void restoreClip(const std::optional<PixelRect>& previous);

private:
    RenderTarget& target_;
    std::optional<PixelRect> clip_;
    float brightness_ = 0;
    float hue_ = 0;
};

}  // namespace engine
