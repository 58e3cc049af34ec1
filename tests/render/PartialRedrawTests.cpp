// The software target redraws only what changed between frames. These runs
// draw the game's own screens frame after frame both ways (only the changes,
// and everything) and demand the same pixels every time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/MenuDropDown.hpp"
#include "Game/screen/Menu.hpp"
#include "GameFixture.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"

namespace {

// Two software targets of one size: one redraws changes, one draws whole frames.
class TwinTargets {
public:
    TwinTargets(int w, int h)
        : partial_(engine::SdlRenderTarget::software(w, h)),
          whole_(engine::SdlRenderTarget::software(w, h)) {
        whole_->setPartialRedraw(false);
    }

    // Draws the stage to both and names the first pixel where they differ ("" when none).
    std::string draw(engine::Stage& stage) {
        const engine::Rect vp{0, 0, float(partial_->pixelWidth()), float(partial_->pixelHeight())};
        engine::Painter(*partial_).drawStage(stage, &vp);
        engine::Painter(*whole_).drawStage(stage, &vp);
        ++frames_;
        redrawn_ += partial_->pixelsRedrawn();
        return firstDifference();
    }
    // Draws n frames, stepping the harness before each; stops at the first difference.
    std::string run(engine::Harness& h, int n, const char* what) {
        for (int i = 0; i < n; ++i) {
            h.step();
            std::string d = draw(h.stage());
            if (!d.empty()) return std::string(what) + " frame " + std::to_string(i) + ": " + d;
        }
        return "";
    }
    // Share of the pixels of every frame drawn so far that were drawn again.
    double redrawnShare() const {
        const double all = double(frames_) * partial_->pixelWidth() * partial_->pixelHeight();
        return all > 0 ? double(redrawn_) / all : 0;
    }
    engine::SdlRenderTarget& partial() { return *partial_; }

private:
    std::string firstDifference() const {
        SDL_Surface* a = partial_->surface();
        SDL_Surface* b = whole_->surface();
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
            const auto* rb = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
            if (std::memcmp(ra, rb, std::size_t(a->w) * 4) == 0) continue;
            for (int x = 0; x < a->w; ++x) {
                if (ra[x] == rb[x]) continue;
                std::ostringstream out;
                out << "pixel " << x << "," << y << " is " << std::hex << ra[x] << ", whole frame "
                    << rb[x];
                return out.str();
            }
        }
        return "";
    }
    std::unique_ptr<engine::SdlRenderTarget> partial_, whole_;
    long frames_ = 0;
    std::uint64_t redrawn_ = 0;
};

}  // namespace

TEST(PartialRedraw, StillFramesDrawNothingAndEveryChangeIsDrawn) {
    engine::Harness h;
    h.startEmpty();
    auto tex = engine::Texture::fromColor(20, 20, 0xff3366cc);
    auto back = engine::make<engine::Quad>(800, 480, 0x203040);
    auto a = engine::make<engine::Image>(tex), b = engine::make<engine::Image>(tex);
    auto c = engine::make<engine::Quad>(30, 30, 0xffcc00);
    h.stage().addChild(back);
    h.stage().addChild(a);
    h.stage().addChild(b);
    a->setPosition(100, 100);
    b->setPosition(110, 105);
    TwinTargets t(800, 480);
    ASSERT_EQ(t.draw(h.stage()), "");
    EXPECT_EQ(t.draw(h.stage()), "");
    EXPECT_EQ(t.partial().pixelsRedrawn(), 0u);

    // Each change alone: moved, restacked, faded, tinted, scaled, rotated,
    // shown, hidden, added and taken away again, a new clear colour.
    const std::function<void()> changes[] = {
        [&] { a->setPosition(300.5f, 200.25f); },
        [&] { h.stage().swapChildren(a, b); },
        [&] { b->setAlpha(0.5f); },
        [&] { a->setColor(0x80ff80); },
        [&] { b->setScale(2.7f); },
        [&] { a->setRotation(0.6f); },
        [&] { b->setVisible(false); },
        [&] { b->setVisible(true); },
        [&] { h.stage().addChildAt(c, 1); },
        [&] { c->setPosition(790, 470); },
        [&] { c->removeFromParent(); },
        [&] { h.stage().setColor(0x112233); },
        [&] { back->setVisible(false); },
    };
    int i = 0;
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(t.draw(h.stage()), "") << "change " << i;
        ++i;
    }
    // Small changes cost their own area, not the screen.
    a->setPosition(301.5f, 200.25f);
    EXPECT_EQ(t.draw(h.stage()), "");
    EXPECT_GT(t.partial().pixelsRedrawn(), 0u);
    EXPECT_LT(t.partial().pixelsRedrawn(), 800u * 480u / 10);
}

TEST(PartialRedraw, HelpPagesAndMenuMatchWholeFrames) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    TwinTargets t(800, 480);
    EXPECT_EQ(t.run(b.h, 150, "help page one"), "");
    // The animation of the first page moves only part of the screen.
    EXPECT_LT(t.redrawnShare(), 0.5);
    for (int page = 2; page <= 4; ++page) {
        ASSERT_TRUE(Game::current()->help().btnNext);
        b.tapOn(Game::current()->help().btnNext);
        const std::string what = page < 4 ? "help page " + std::to_string(page) : "menu";
        EXPECT_EQ(t.run(b.h, 90, what.c_str()), "");
    }
    ASSERT_FALSE(b.helpShowing());
    auto menu = b.game()->menu();
    ASSERT_TRUE(menu && menu->menuDropDown && menu->menuDropDown->btnHelp);
    b.tapOn(menu->menuDropDown->btnHelp);
    EXPECT_EQ(t.run(b.h, 60, "help again"), "");
}

TEST(PartialRedraw, HelpPageAtFactorTwoMatchesWholeFrames) {
    GameBoot b("", false, std::nullopt, 1600, 960);
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    TwinTargets t(1600, 960);
    EXPECT_EQ(t.run(b.h, 60, "help page one"), "");
}

class PartialRedrawBoard : public BoardTest {};

TEST_F(PartialRedrawBoard, BattleBoardsMidCascadeMatchWholeFrames) {
    BoardGame& mine = user(true);
    BoardGame& theirs = opponent(true);
    placeAsInBattle(mine, theirs);
    TwinTargets t(800, 480);
    for (int frame = 0; frame < 240; ++frame) {
        // Keep both boards busy: a fresh clear whenever one comes to rest.
        for (BoardGame* board : {&mine, &theirs}) {
            board->pointUI->blood = 1 << 30;
            if (!board->isDropping && !board->isSwapping && !board->pulling())
                (frame % 2 ? board->clear2HangCheo() : board->clear1Horizal());
        }
        GameConstants::PAUSE_GAME = false;
        h.step();
        ASSERT_EQ(t.draw(h.stage()), "") << "cascade frame " << frame;
    }
}

// A window (SDL's software renderer on the dummy video driver) keeps its
// picture in a texture between frames; it shows what a window drawn whole shows.
TEST(PartialRedraw, AWindowShowsWhatWholeFramesShow) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* windows[2] = {SDL_CreateWindow("partial", 0, 0, 800, 480, SDL_WINDOW_HIDDEN),
                              SDL_CreateWindow("whole", 0, 0, 800, 480, SDL_WINDOW_HIDDEN)};
    ASSERT_TRUE(windows[0] && windows[1]) << SDL_GetError();
    {
        engine::SdlRenderTarget shown(SDL_CreateRenderer(windows[0], -1, SDL_RENDERER_SOFTWARE),
                                      true);
        engine::SdlRenderTarget whole(SDL_CreateRenderer(windows[1], -1, SDL_RENDERER_SOFTWARE),
                                      true);
        ASSERT_TRUE(shown.renderer() && whole.renderer()) << SDL_GetError();
        ASSERT_TRUE(shown.partialRedraw());
        whole.setPartialRedraw(false);
        const engine::Rect vp{0, 0, 800, 480};
        std::vector<std::uint32_t> a(800 * 480), w(800 * 480);
        int drawn = 0;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 60) b.tapOn(Game::current()->help().btnNext);
            b.h.step();
            engine::Painter(shown).drawStage(b.h.stage(), &vp);
            engine::Painter(whole).drawStage(b.h.stage(), &vp);
            drawn += shown.lastFrameChanged;
            ASSERT_EQ(SDL_RenderReadPixels(shown.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                           a.data(), 800 * 4),
                      0)
                << SDL_GetError();
            ASSERT_EQ(SDL_RenderReadPixels(whole.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                           w.data(), 800 * 4),
                      0)
                << SDL_GetError();
            for (std::size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(a[i], w[i])
                    << "frame " << frame << " pixel " << i % 800 << "," << i / 800;
        }
        // Frames in which the animation did not move show nothing anew.
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, 90);
    }
    for (SDL_Window* win : windows) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
