// Clip rectangles of the display tree: the painter hands each clipped
// subtree's rectangle to the target, the GPU path scissors with it, and a
// board mid-cascade draws nothing outside its tray on the software target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "BoardFixture.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"

namespace {

// Keeps the clip in force for every quad it is handed.
class RecordingTarget : public engine::RenderTarget {
public:
    void begin(std::uint32_t) override { clips.clear(); }
    void drawQuad(const engine::Texture*, const engine::QuadVertex (&)[4], std::uint32_t,
                  float) override {
        const engine::PixelRect* c = clip();
        clips.push_back(c ? std::optional<engine::PixelRect>(*c) : std::nullopt);
    }
    void end() override {}
    int pixelWidth() const override { return 1600; }
    int pixelHeight() const override { return 960; }
    std::vector<std::optional<engine::PixelRect>> clips;
};

}  // namespace

TEST(Clip, ThePainterHandsEachClippedSubtreeItsRectangleInTargetPixels) {
    engine::Harness h;
    h.startEmpty();
    auto outer = engine::make<engine::Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(0.5f);
    outer->setClipRect(engine::Rect{0, 0, 200, 100});
    auto inner = engine::make<engine::Sprite>();
    inner->setPosition(150, 40);
    inner->setClipRect(engine::Rect{0, 0, 200, 200});
    auto a = engine::make<engine::Quad>(400, 400, 0xff0000);
    auto b = engine::make<engine::Quad>(400, 400, 0x00ff00);
    auto c = engine::make<engine::Quad>(10, 10, 0x0000ff);
    inner->addChild(b);
    outer->addChild(a);
    outer->addChild(inner);
    h.stage().addChild(outer);
    h.stage().addChild(c);
    RecordingTarget t;
    engine::Painter(t).drawStage(h.stage());
    // The stage is drawn at twice its size: 800 x 480 over 1600 x 960 pixels.
    ASSERT_EQ(t.clips.size(), 3u);
    ASSERT_TRUE(t.clips[0] && t.clips[1]);
    EXPECT_EQ(*t.clips[0], (engine::PixelRect{200, 100, 200, 100}));
    // The inner clip meets the outer one.
    EXPECT_EQ(*t.clips[1], (engine::PixelRect{350, 140, 50, 60}));
    EXPECT_FALSE(t.clips[2]) << "the clip ends with its subtree";

    // Touches and the drawn test stop at the clip too.
    EXPECT_EQ(outer->hitTest({20, 20}), a.get());
    EXPECT_EQ(outer->hitTest({190, 70}), b.get());
    EXPECT_EQ(outer->hitTest({20, 120}), nullptr) << "the quad lies there, clipped away";
    EXPECT_EQ(outer->hitTest({190, 30}), a.get()) << "under the inner sprite, outside its clip";
    EXPECT_TRUE(outer->drawsAt({20, 20}));
    EXPECT_FALSE(outer->drawsAt({20, 120}));
}

// A window on SDL's software renderer takes the GPU path (SDL_Render
// calls, no surface of our own): the scissor keeps a quad inside its clip,
// in whole frames and in partial redraws alike.
TEST(Clip, TheGpuPathScissorsAClippedQuad) {
    // Of the stage's size, so that a unit is a pixel.
    constexpr int W = 800, H = 480;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("clip", 0, 0, W, H, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(win) << SDL_GetError();
    for (bool partial : {false, true}) {
        engine::SdlRenderTarget t(SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE), true);
        ASSERT_TRUE(t.renderer()) << SDL_GetError();
        ASSERT_FALSE(t.surface());
        t.setPartialRedraw(partial);
        engine::Harness h;
        h.startEmpty();
        h.stage().setColor(0x000000);
        auto box = engine::make<engine::Sprite>();
        box->setPosition(50, 20);
        box->setClipRect(engine::Rect{0, 0, 60, 40});
        auto quad = engine::make<engine::Quad>(300, 300, 0xffffff);
        quad->setPosition(-100, -100);
        box->addChild(quad);
        h.stage().addChild(box);
        const engine::Rect vp{0, 0, W, H};
        std::vector<std::uint32_t> px(std::size_t(W * H));
        for (int frame = 0; frame < 2; ++frame) {
            // The second frame moves the quad: a partial redraw draws only that change.
            quad->setX(-100.0f + frame);
            engine::Painter(t).drawStage(h.stage(), &vp);
            ASSERT_EQ(SDL_RenderReadPixels(t.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                                           W * 4),
                      0)
                << SDL_GetError();
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const bool inside = x >= 50 && x < 110 && y >= 20 && y < 60;
                    const std::uint32_t v = px[std::size_t(y * W + x)];
                    const bool white = (v & 0x00ffffffu) == 0x00ffffffu;
                    ASSERT_EQ(white, inside) << (partial ? "partial" : "whole") << " frame "
                                             << frame << " pixel " << x << "," << y;
                }
        }
    }
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

class BoardClip : public BoardTest {};

// Both boards placed as the battle screen places them, kept busy with line
// clears: while pieces fall in from above, nothing of either board shows
// outside its tray, in partial redraws as in whole frames.
TEST_F(BoardClip, ACascadeDrawsNothingOutsideTheTray) {
    BoardGame& mine = user(true);
    BoardGame& theirs = opponent(true);
    placeAsInBattle(mine, theirs);
    auto with = engine::SdlRenderTarget::software(800, 480);
    auto without = engine::SdlRenderTarget::software(800, 480);
    without->setPartialRedraw(false);
    const engine::Rect vp{0, 0, 800, 480};
    auto tray = [](const BoardGame& b) {
        return engine::Rect{b.x(), b.y(), BoardGame::TRAY_SIZE * b.scaleX(),
                            BoardGame::TRAY_SIZE * b.scaleY()};
    };
    int fallingFrames = 0;
    for (int frame = 0; frame < 160; ++frame) {
        for (BoardGame* board : {&mine, &theirs}) {
            board->pointUI->blood = 1 << 30;
            if (!board->isDropping && !board->isSwapping && !board->pulling())
                board->clear1Horizal();
        }
        GameConstants::PAUSE_GAME = false;
        h.step();
        bool above = false;
        for (BoardGame* board : {&mine, &theirs})
            for (const auto& col : board->grid)
                for (const auto& p : col) above = above || (p && p->y() < 0);
        if (!above) continue;
        ++fallingFrames;
        engine::Painter(*with).drawStage(h.stage(), &vp);
        mine.setVisible(false);
        theirs.setVisible(false);
        engine::Painter(*without).drawStage(h.stage(), &vp);
        mine.setVisible(true);
        theirs.setVisible(true);
        const engine::Rect a = tray(mine), b = tray(theirs);
        SDL_Surface* s1 = with->surface();
        SDL_Surface* s2 = without->surface();
        for (int y = 0; y < 480; ++y) {
            const auto* r1 = static_cast<const std::uint32_t*>(s1->pixels) + y * s1->pitch / 4;
            const auto* r2 = static_cast<const std::uint32_t*>(s2->pixels) + y * s2->pitch / 4;
            for (int x = 0; x < 800; ++x) {
                const engine::Point c{x + 0.5f, y + 0.5f};
                if (a.contains(c) || b.contains(c)) continue;
                ASSERT_EQ(r1[x], r2[x])
                    << "frame " << frame << ": the board shows at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(fallingFrames, 10) << "pieces fell in from above the trays";
}
