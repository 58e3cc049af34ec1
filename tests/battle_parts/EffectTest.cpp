/*
 * Plays clips on a headless stage and checks when an Effect shows its clip, hides it and calls
 * back. Each test gets a fresh stage from the fixture, makes its effects there, starts a play and
 * then lets time pass only by stepping frames. The clip counts as shown while it is a child of its
 * Effect, so the end of a play takes the clip off while the Effect stays on the stage.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "Game/element/effect/Effect.hpp"
#include "GamePlayStage.hpp"

namespace {

class EffectTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on clips that did
    // not load.
    void SetUp() override { ASSERT_TRUE(stage.loaded) << "shared UI packages did not load"; }

    // The default type 1 picks the play package, the one the stage loads.
    std::shared_ptr<Effect> onStage(const char* name, int typeUI = 1) {
        auto eff = std::make_shared<Effect>(name, typeUI);
        stage.h.stage().addChild(eff);
        return eff;
    }
    // A null clip, as after destroy, counts as not shown.
    bool shown(const Effect& eff) const { return eff.mEffect && eff.mEffect->parent() == &eff; }

    GamePlayStage stage;
};

TEST_F(EffectTest, PlaysOnceToTheLastFrameThenHidesAndCallsBackWithItsArgument) {
    auto eff = onStage("effSword");
    ASSERT_TRUE(eff->mEffect);
    EXPECT_FALSE(shown(*eff));  // not shown before a play
    const int total = eff->mEffect->totalFrames();
    // lastSeen below must lie above 1 and under total, which takes at least three frames.
    ASSERT_GT(total, 2);

    std::vector<std::any> calls;
    int frameAtCall = 0;
    // Starts opposite to the expected value, so that a callback that never ran cannot pass the
    // check.
    bool shownAtCall = true;
    // The state is recorded inside the callback, because after the step nobody could tell whether
    // hiding or calling came first.
    eff->playEffect(
        [&](const std::any& p) {
            calls.push_back(p);
            frameAtCall = eff->mEffect->currentFrame();
            shownAtCall = shown(*eff);
        },
        std::any(eff.get()));
    EXPECT_TRUE(shown(*eff));
    EXPECT_EQ(eff->mEffect->currentFrame(), 1);

    int lastSeen = 0;
    const int frames = stage.framesUntil([&] {
        // Runs after each step. While no call has come the clip must be shown and short of its
        // last frame, so reaching that frame, hiding and calling all fall into one step.
        if (calls.empty()) {
            EXPECT_TRUE(shown(*eff));
            EXPECT_LT(eff->mEffect->currentFrame(), total);
            lastSeen = eff->mEffect->currentFrame();
        }
        return !calls.empty();
    });
    ASSERT_GT(frames, 0) << "the play never ended";
    EXPECT_GT(lastSeen, 1);  // it really went through its frames
    EXPECT_EQ(frameAtCall, total);
    EXPECT_FALSE(shownAtCall);  // hidden before its owner hears of the end
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::any_cast<Effect*>(calls[0]), eff.get());

    stage.h.step(60);
    EXPECT_EQ(calls.size(), 1u);                 // once only
    EXPECT_EQ(eff->parent(), &stage.h.stage());  // the Effect itself stays put
}

TEST_F(EffectTest, AOneFrameClipEndsOnTheFirstFrameAfterThePlay) {
    auto eff = onStage("shield");
    ASSERT_EQ(eff->mEffect->totalFrames(), 1);
    int calls = 0;
    eff->playEffect([&](const std::any&) { ++calls; });
    // The clip already stands on its last frame, yet playEffect itself must not call back; the end
    // is noticed in the next step.
    EXPECT_EQ(calls, 0);
    stage.h.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectTest, APlayWithoutCallbackStillHidesTheClipAtTheEnd) {
    auto eff = onStage("effPoint");
    eff->playEffect();
    // More than 1 rules out both a clip hidden at once and the -1 of a play that never ends.
    EXPECT_GT(stage.framesUntil([&] { return !shown(*eff); }), 1);
    EXPECT_EQ(eff->mEffect->currentFrame(), eff->mEffect->totalFrames());
}

TEST_F(EffectTest, ARestartBeforeTheEndReplacesTheCallback) {
    auto eff = onStage("effSword");
    int first = 0, second = 0;
    eff->playEffect([&](const std::any&) { ++first; });
    stage.h.step(10);
    // The clip must have left frame 1, or the check after the restart would prove no rewind.
    ASSERT_GT(eff->mEffect->currentFrame(), 1);
    eff->playEffect([&](const std::any&) { ++second; });
    EXPECT_EQ(eff->mEffect->currentFrame(), 1);
    ASSERT_GT(stage.framesUntil([&] { return second > 0; }), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EffectTest, TheCallbackMayPlayTheSameEffectAgain) {
    auto eff = onStage("effPoint");
    int ends = 0;
    // A named std::function lets the callback pass itself on. It is captured by reference, so it
    // has to outlive both plays.
    std::function<void(const std::any&)> again = [&](const std::any&) {
        if (++ends < 2) eff->playEffect(again);
    };
    eff->playEffect(again);
    ASSERT_GT(stage.framesUntil([&] { return ends == 2; }), 0);
    EXPECT_FALSE(shown(*eff));
}

TEST_F(EffectTest, ALoopRepeatsUntilStoppedAndStaysShownWhenStopped) {
    auto eff = onStage("pieceBuzz");
    const int total = eff->mEffect->totalFrames();
    eff->playLoop();
    EXPECT_TRUE(shown(*eff));
    // Past its last frame it starts again, still shown.
    int highest = 0;
    // Holds only once the last frame was seen and an earlier one follows; a clip halted at its end
    // would run into the frame limit.
    ASSERT_GT(stage.framesUntil([&] {
        const int f = eff->mEffect->currentFrame();
        highest = std::max(highest, f);
        return highest == total && f < total;
    }),
              0);
    EXPECT_TRUE(shown(*eff));

    eff->stop();
    const int frozen = eff->mEffect->currentFrame();
    stage.h.step(30);
    EXPECT_EQ(eff->mEffect->currentFrame(), frozen);
    EXPECT_TRUE(shown(*eff));
}

TEST_F(EffectTest, ALoopDropsAOneTimePlayUnderWay) {
    auto eff = onStage("effSword");
    int calls = 0;
    eff->playEffect([&](const std::any&) { ++calls; });
    stage.h.step(3);
    eff->playLoop();
    stage.h.step(120);  // several rounds of the clip
    // The loop has passed the last frame by now, so a callback kept from the one-time play would
    // have fired.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(shown(*eff));
}

TEST_F(EffectTest, MirroringActsOnTheClipAndIsUndoneByScaleOne) {
    auto eff = onStage("effPoint");
    eff->_scaleX(-1);
    // The second call shows that the value is set and not multiplied: -1 times -1 would give 1.
    eff->_scaleX(-1);
    EXPECT_FLOAT_EQ(eff->mEffect->scaleX(), -1.f);
    EXPECT_FLOAT_EQ(eff->scaleX(), 1.f);
    eff->_scaleX(1);
    EXPECT_FLOAT_EQ(eff->mEffect->scaleX(), 1.f);
}

TEST_F(EffectTest, ALowerFrameRateMakesThePlayLastLonger) {
    auto normal = onStage("effSword");
    auto slow = onStage("effSword");
    slow->setFps(10);
    EXPECT_FLOAT_EQ(slow->mEffect->fps(), 10.f);
    bool normalDone = false, slowDone = false;
    normal->playEffect([&](const std::any&) { normalDone = true; });
    slow->playEffect([&](const std::any&) { slowDone = true; });
    const int normalFrames = stage.framesUntil([&] { return normalDone; });
    ASSERT_GT(normalFrames, 0);
    EXPECT_FALSE(slowDone);
    // Both clips share the stage, so the slow one has already played for normalFrames when the
    // second wait starts.
    const int slowFrames = normalFrames + stage.framesUntil([&] { return slowDone; });
    // From frame 1 to the last at 24 and at 10 clip frames a second, on 60 steps a second.
    const int steps = slow->mEffect->totalFrames() - 1;
    // Ten clip steps, for example, take 25 stage frames at 24 and 60 at 10.
    EXPECT_NEAR(normalFrames, steps * 60.0 / 24, 2);
    EXPECT_NEAR(slowFrames, steps * 60.0 / 10, 2);
}

TEST_F(EffectTest, DestroyWhilePlayingOnceMeansNoCallback) {
    auto eff = onStage("effSword");
    int calls = 0;
    eff->playEffect([&](const std::any&) { ++calls; });
    stage.h.step(5);
    eff->destroy();
    EXPECT_EQ(eff->mEffect, nullptr);
    EXPECT_EQ(eff->numChildren(), 0);
    stage.h.step(120);
    EXPECT_EQ(calls, 0);
    eff->destroy();  // a second call does nothing
    // With the clip gone, a new play must neither crash nor call back.
    eff->playEffect([&](const std::any&) { ++calls; });
    stage.h.step(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(EffectTest, TypeZeroAsksTheMenuPackageAndAnyOtherThePlayPackage) {
    // Only the play package is loaded here, so a clip from the menu package is missing.
    EXPECT_EQ(std::make_shared<Effect>("effSword", 0)->mEffect, nullptr);
    for (int typeUI : {1, 2, -1}) {
        // The constructor already makes the clip; neither a stage nor a play is needed.
        auto eff = std::make_shared<Effect>("effSword", typeUI);
        ASSERT_TRUE(eff->mEffect) << typeUI;
        EXPECT_EQ(eff->mEffect->linkage(), "effSword");
        EXPECT_FALSE(eff->mEffect->touchable());
    }
}

}  // namespace
