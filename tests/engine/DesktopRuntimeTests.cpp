// The desktop runtime: the stage stretched over whatever drawable area the
// window really has, and touches forgotten when the application goes to the back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "../startup/GameFixture.hpp"
#include "Game/element/MenuDropDown.hpp"
#include "Game/screen/Menu.hpp"
#include "Main.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"

using namespace engine;

namespace {

constexpr std::uint32_t kRed = 0xff0000, kBlue = 0x0000ff;

// The entry object over a test root that sizes the stage as the game does:
// a red stage with a blue 40 x 40 corner at its bottom right.
struct Fitted {
    explicit Fitted(int w, int h) : h(HarnessOptions{.screenWidth = w, .screenHeight = h}) {}
    Harness h;
    std::shared_ptr<Quad> corner;
    int cornerTouches = 0;
    Main main{h.app(), [this] {
                  DisplayEngine::current()->stage().setStageSize(800, 480);
                  auto root = make<Sprite>();
                  root->addChild(make<Quad>(800, 480, kRed));
                  corner = make<Quad>(40, 40, kBlue);
                  corner->setPosition(760, 440);
                  corner->addEventListener(Event::TOUCH, [this](Event& e) {
                      if (static_cast<TouchEvent&>(e).getTouch(corner.get(), TouchPhase::Began))
                          ++cornerTouches;
                  });
                  root->addChild(corner);
                  return root;
              }};

    // The colour at window pixel (x, y) when the engine draws onto a w x h window.
    std::uint32_t pixel(int w, int hgt, int x, int y) {
        auto target = SdlRenderTarget::software(w, hgt);
        Painter painter(*target);
        painter.drawStage(main.displayEngine().stage(), &main.displayEngine().viewport());
        SDL_Rect one{x, y, 1, 1};
        std::uint32_t rgb = 0;
        SDL_RenderReadPixels(target->renderer(), &one, SDL_PIXELFORMAT_RGB888, &rgb, 4);
        return rgb & 0xffffff;
    }

    // Every corner of the stage lands in the matching corner of the window.
    void expectFills(int w, int hgt) {
        const Rect& vp = main.displayEngine().viewport();
        EXPECT_EQ(vp.x, 0);
        EXPECT_EQ(vp.y, 0);
        EXPECT_EQ(vp.width, w);
        EXPECT_EQ(vp.height, hgt);
        EXPECT_EQ(main.displayEngine().stage().stageWidth(), 800);
        EXPECT_EQ(main.displayEngine().stage().stageHeight(), 480);
        EXPECT_EQ(pixel(w, hgt, 0, 0), kRed);
        EXPECT_EQ(pixel(w, hgt, w / 2, hgt / 2), kRed);
        EXPECT_EQ(pixel(w, hgt, w - 1, hgt - 1), kBlue) << "the stage's corner is cut off";
        EXPECT_EQ(pixel(w, hgt, w * 740 / 800, hgt * 420 / 480), kRed) << "not stretched per axis";
        // A touch at the window's last pixel reaches the stage's corner.
        const int before = cornerTouches;
        main.displayEngine().touchAtPixels(0, TouchPhase::Began, static_cast<float>(w - 1),
                                           static_cast<float>(hgt - 1));
        main.displayEngine().touchAtPixels(0, TouchPhase::Ended, static_cast<float>(w - 1),
                                           static_cast<float>(hgt - 1));
        EXPECT_EQ(cornerTouches, before + 1);
    }
};

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {
    {"16:9", 1280, 720},
    {"4:3", 1024, 768},
    {"21:9", 2560, 1080},
    {"portrait", 720, 1280},
};

}  // namespace

TEST(WindowFit, TheStageFillsWindowsOfEveryShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Fitted f(s.w, s.h);
        f.expectFills(s.w, s.h);
    }
}

TEST(WindowFit, TheStageFollowsTheWindowWhenItIsResized) {
    Fitted f(800, 480);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        f.h.app().notifyResize(s.w, s.h);
        EXPECT_EQ(f.h.app().fullScreenWidth(), s.w);
        f.expectFills(s.w, s.h);
    }
    // Nonsense sizes (a minimised window) leave the last good fit.
    f.h.app().notifyResize(0, 0);
    f.expectFills(720, 1280);
}

// ------------------------------------------------------------ deactivation

namespace {
int helpStep() {
    if (Game::current()->help().mStep1 && Game::current()->help().mStep1->visible()) return 1;
    if (Game::current()->help().mStep2 && Game::current()->help().mStep2->visible()) return 2;
    return Game::current()->help().mStep3 && Game::current()->help().mStep3->visible() ? 3 : 0;
}

Point middleOf(const DisplayObjectPtr& obj) {
    const Rect r = obj->boundsIn(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

TEST(Deactivation, AFingerHeldOnAButtonPressesNothing) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    ASSERT_EQ(helpStep(), 1);
    const Point next = middleOf(Game::current()->help().btnNext);

    // Held on Next when the application goes to the back, lifted after it came back.
    b.h.touch(next.x, next.y, TouchPhase::Began);
    b.h.app().notifyDeactivate();
    b.h.step(30);
    b.h.app().notifyActivate();
    b.h.touch(next.x, next.y, TouchPhase::Moved);
    b.h.touch(next.x, next.y, TouchPhase::Ended);
    b.h.step(5);
    EXPECT_EQ(helpStep(), 1);

    // Taps while in the back reach nothing either.
    b.h.app().notifyDeactivate();
    b.h.tap(next.x, next.y);
    b.h.step(5);
    b.h.app().notifyActivate();
    b.h.step(5);
    EXPECT_EQ(helpStep(), 1);

    // The button itself still works.
    b.h.tap(next.x, next.y);
    b.h.step();
    EXPECT_EQ(helpStep(), 2);

    // The help closed, a finger on the menu's help button: the help stays shut.
    b.tapOn(Game::current()->help().btnNext);
    b.h.step();
    b.tapOn(Game::current()->help().btnNext);
    b.h.step(5);
    ASSERT_EQ(helpStep(), 0);
    auto help = b.game()->menu()->menuDropDown->btnHelp;
    ASSERT_TRUE(help && help->visible());
    const Point p = middleOf(help);
    b.h.touch(p.x, p.y, TouchPhase::Began);
    b.h.app().notifyDeactivate();
    b.h.app().notifyActivate();
    b.h.touch(p.x, p.y, TouchPhase::Ended);
    b.h.step(30);
    EXPECT_EQ(helpStep(), 0);
    EXPECT_EQ(b.h.stage().activeTouches(), 0);
    b.tapOn(help);
    EXPECT_TRUE(b.h.stepUntil([&] { return helpStep() == 1; }));
}
