/*
 * Boots Main on a harness and checks the started engine, the pause on deactivation and the back
 * key, with application events sent by hand.
 */
#include <gtest/gtest.h>

#include "Main.hpp"
#include "engine/Harness.hpp"

using namespace engine;

namespace {
// Member order matters: main is built last because it takes the application from h and its factory
// returns root, and it is destroyed first.
struct Booted {
    Harness h{{.screenWidth = 1280, .screenHeight = 720}};
    std::shared_ptr<Sprite> root = make<Sprite>();
    Main main{h.app(), [this] { return root; }};
};
}  // namespace

TEST(Main, StartsTheEngineWithTheRootOnAStretchedViewport) {
    Booted b;
    EXPECT_TRUE(b.main.displayEngine().isStarted());
    EXPECT_TRUE(b.root->onStage());
    EXPECT_EQ(b.main.displayEngine().viewport().width, 1280);
    EXPECT_TRUE(b.main.displayEngine().skipUnchangedFrames());
    EXPECT_TRUE(b.h.app().keepAwake());
}

TEST(Main, DeactivationStopsTheDisplayClockWhileWallTimersTick) {
    Booted b;
    int calls = 0, ticks = 0;
    b.main.displayEngine().juggler().delayCall(0.5, [&] { ++calls; });
    auto timer = Timer::create(100);
    timer->onTick([&] { ++ticks; });
    timer->start();

    b.h.app().notifyDeactivate();
    EXPECT_FALSE(b.h.app().keepAwake());
    b.h.step(120);  // two seconds pass
    EXPECT_EQ(calls, 0);
    // Two seconds hold 20 ticks of 100 ms; 19 allows for rounding in the step lengths.
    EXPECT_GE(ticks, 19);
    const double clockAtPause = b.main.displayEngine().juggler().elapsed();

    b.h.app().notifyActivate();
    EXPECT_EQ(b.main.displayEngine().juggler().elapsed(), clockAtPause);
    // At 60 steps a second, 31 steps are about 0.517 s, just past the 0.5 s delay. The call fires
    // only if the paused time was not counted.
    b.h.step(31);
    EXPECT_EQ(calls, 1);
}

TEST(Main, BackKeyQuitsAtOnceAndOtherKeysDoNothing) {
    Booted b;
    b.h.app().notifyKeyDown('a');
    EXPECT_FALSE(b.h.app().exitRequested());
    b.h.app().notifyKeyDown(KeyboardEvent::BACK);
    EXPECT_TRUE(b.h.app().exitRequested());
}
