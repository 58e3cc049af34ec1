// A window drawn on its surface by our own rasteriser presents only what a
// frame changed; what it shows must still be the whole-frame picture, at
// every size the window takes. Runs on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "GameFixture.hpp"
#include "GlProbe.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"

namespace {

// A hidden window on the dummy driver, and a whole-frame software target to hold it to.
class SurfaceWindow {
public:
    // The driver hint has to be set before the video subsystem starts, since SDL picks its driver
    // during that call. If SDL fails to start, the constructor returns early with video_ still
    // false and no window, so the destructor has nothing to undo and ok() stays false.
    SurfaceWindow(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        video_ = true;
        window_ = SDL_CreateWindow("surface", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        shown_ = engine::WindowSurfaceTarget::open(window_);
    }
    // Takes things down in reverse order: the target was opened on the window, so it goes first,
    // and the window goes before the subsystem that made it.
    ~SurfaceWindow() {
        shown_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // shown() dereferences the pointer without a check, so a test must assert ok() before it draws
    // or asks for a size.
    bool ok() const { return shown_ != nullptr; }
    engine::WindowSurfaceTarget& shown() { return *shown_; }
    // The help page test reads the target's size straight after this, with no event handled in
    // between, so the target has to learn the new size from the window itself.
    void resize(int w, int h) { SDL_SetWindowSize(window_, w, h); }

    // Draws the stage on the window and whole; names the first window pixel
    // that differs from the whole frame ("" when none).
    std::string draw(engine::Stage& stage) {
        const int w = shown_->pixelWidth(), h = shown_->pixelHeight();
        // The reference frame is made on the first draw and again whenever the window's size has
        // changed. With partial redraw off it carries nothing over from earlier frames, so a stale
        // area in the window cannot also be present here.
        if (!whole_ || whole_->pixelWidth() != w || whole_->pixelHeight() != h) {
            whole_ = engine::SdlRenderTarget::software(w, h);
            whole_->setPartialRedraw(false);
        }
        const engine::Rect vp{0, 0, float(w), float(h)};
        // Both targets draw the same stage with no step between them, so any difference comes from
        // the drawing and not from an animation that moved on.
        engine::Painter(*shown_).drawStage(stage, &vp);
        engine::Painter(*whole_).drawStage(stage, &vp);
        // Fetched anew on each draw, because SDL invalidates a window's surface when the window is
        // resized.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        SDL_Surface* o = whole_->surface();
        if (!s || s->w != o->w || s->h != o->h) return "the window surface is not the frame's size";
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, r2, g2, b2;
                // The two surfaces may order their channels differently, so each pixel is decoded
                // through its own format before comparing. Alpha is left out of the comparison.
                SDL_GetRGB(pixel(s, x, y), s->format, &r, &g, &b);
                SDL_GetRGB(pixel(o, x, y), o->format, &r2, &g2, &b2);
                if (r == r2 && g == g2 && b == b2) continue;
                std::ostringstream out;
                out << "pixel " << x << "," << y << " is " << int(r) << "," << int(g) << ","
                    << int(b) << ", whole frame " << int(r2) << "," << int(g2) << "," << int(b2);
                return out.str();
            }
        }
        return "";
    }

private:
    static Uint32 pixel(SDL_Surface* s, int x, int y) {
        // Rows are pitch bytes apart, which can be more than the width times the pixel size.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 v = 0;
        std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        return v;
    }
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::WindowSurfaceTarget> shown_;
    // Null until the first draw(), which knows the size to give it.
    std::unique_ptr<engine::SdlRenderTarget> whole_;
};

}  // namespace

// The steps depend on their order: what each draw presents is judged against the picture the draw
// before it left in the window.
TEST(WindowSurface, PresentsOnlyChangesAndShowsTheWholeFrame) {
    engine::Harness h;
    h.startEmpty();
    auto back = engine::make<engine::Quad>(800, 480, 0x203040);
    auto a = engine::make<engine::Image>(engine::Texture::fromColor(20, 20, 0xff3366cc));
    h.stage().addChild(back);
    h.stage().addChild(a);
    a->setPosition(100, 100);
    SurfaceWindow win(800, 480);
    ASSERT_TRUE(win.ok()) << SDL_GetError();
    const std::uint64_t all = 800u * 480u;

    ASSERT_EQ(win.draw(h.stage()), "");
    EXPECT_TRUE(win.shown().lastFrameChanged);
    EXPECT_EQ(win.shown().pixelsPresented(), all) << "the first frame is shown whole";

    EXPECT_EQ(win.draw(h.stage()), "");
    EXPECT_FALSE(win.shown().lastFrameChanged) << "a still frame presents nothing";
    EXPECT_EQ(win.shown().pixelsPresented(), 0u);

    a->setPosition(400.5f, 300.25f);
    EXPECT_EQ(win.draw(h.stage()), "");
    EXPECT_TRUE(win.shown().lastFrameChanged);
    EXPECT_GT(win.shown().pixelsPresented(), 0u);
    // The limit is 384000 / 10 = 38400 pixels. The 20 by 20 image leaves 400 pixels behind and
    // touches about 21 by 21 = 441 at its new place. One rectangle around both places would be
    // about 321 by 221 = 70941 pixels, so it would fail here.
    EXPECT_LT(win.shown().pixelsPresented(), all / 10) << "a small move presents its own area";

    // Uncovered, the window is shown whole again though nothing changed.
    win.shown().exposed();
    EXPECT_EQ(win.draw(h.stage()), "");
    EXPECT_EQ(win.shown().pixelsPresented(), all);

    // A new clear colour changes every pixel.
    h.stage().setColor(0x112233);
    // The backdrop is as large as the window and would cover the clear colour if it stayed
    // visible.
    back->setVisible(false);
    EXPECT_EQ(win.draw(h.stage()), "");
    EXPECT_EQ(win.shown().pixelsPresented(), all);
}

// One window lives through all four sizes, so each resize starts from a target that already holds
// a picture of another size.
TEST(WindowSurface, HelpPagesMatchWholeFramesAcrossResizes) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    SurfaceWindow win(800, 480);
    ASSERT_TRUE(win.ok()) << SDL_GetError();
    struct Size {
        int w, h;
    };
    // The steps grow both sides, then narrow and heighten, then shrink both.
    const Size sizes[] = {{800, 480}, {1024, 768}, {720, 1280}, {640, 360}};
    int frames = 0, presented = 0;
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        win.resize(s.w, s.h);
        EXPECT_EQ(win.shown().pixelWidth(), s.w);
        EXPECT_EQ(win.shown().pixelHeight(), s.h);
        for (int frame = 0; frame < 40; ++frame) {
            // One tap per size, after 30 frames on the same page, so the remaining ten frames also
            // cover what the tap changes.
            if (frame == 30 && Game::current()->help().btnNext)
                b.tapOn(Game::current()->help().btnNext);
            b.h.step();
            ASSERT_EQ(win.draw(b.h.stage()), "") << "frame " << frame;
            ++frames;
            // The flag adds 0 or 1, so this counts the frames that presented something.
            presented += win.shown().lastFrameChanged;
            // At 800x480 the resize changes nothing, and frame 0 is whole because it is the
            // window's first. At the later sizes it is whole because of the resize.
            if (frame == 0) {
                EXPECT_EQ(win.shown().pixelsPresented(), std::uint64_t(s.w) * s.h)
                    << "a resized window is shown whole";
            }
        }
    }
    // Frames in which the animation did not move present nothing.
    EXPECT_GT(presented, 0);
    // Strictly fewer than the 160 frames drawn: at least one must have been still.
    EXPECT_LT(presented, frames);
}

TEST(GlProbe, TellsSoftwareRasterisersFromGpus) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // A GPU driver built on LLVM is still a GPU.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    // Expectations rather than assertions, so one wrong row does not hide the others, and the
    // renderer string names the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(engine::glprobe::isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}
