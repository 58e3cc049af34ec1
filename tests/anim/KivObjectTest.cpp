// KivObject: building the clip, the end-of-animation event, destroy while a
// load or a conversion is under way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnimTestKit.hpp"
#include "Game/base/KivObject.hpp"
#include "engine/Harness.hpp"

namespace {

using animtest::TimelineDef;

class KivObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.package("ui/five.zip", {{"five", 5, false}, {"other", 2}});
        dir.package("ui/one.zip", {{"one", 1, false}});
        dir.package("ui/loops.zip", {{"loops", 3, true}});
        h.startEmpty();
    }

    std::shared_ptr<KivObject> make(const std::string& name, bool onStage = true) {
        auto kiv = std::make_shared<KivObject>(name);
        kiv->addEventListener(KivObject::END_ANIMATION, [this, k = kiv.get()](engine::Event& e) {
            ++ends;
            EXPECT_EQ(e.target(), k);
            EXPECT_FALSE(e.bubbles());
            endFrame = k->kivClip->currentFrame();
        });
        if (onStage) h.stage().addChild(kiv);
        return kiv;
    }
    bool built(const std::shared_ptr<KivObject>& kiv) {
        return h.stepUntil([&] { return kiv->kivClip != nullptr; }, 120);
    }

    animtest::AppDir dir;
    engine::Harness h{engine::HarnessOptions{.appDir = dir.str()}};
    int ends = 0;
    int endFrame = 0;
};

TEST_F(KivObjectTest, EndAnimationOnceAtTheFirstFrameThatShowsTheLast) {
    struct Case {
        const char* package;
        bool play;
        bool onStage;
        int expectedEnds;
    };
    const Case cases[] = {
        {"ui/five.zip", true, true, 1},   // N frames, played
        {"ui/five.zip", false, true, 0},  // stands at frame 1
        {"ui/one.zip", false, true, 1},   // one frame: at once
        {"ui/five.zip", true, false, 0},  // off the stage
        {"ui/loops.zip", true, true, 0},  // a looping clip never ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + (c.play ? " played" : "") +
                     (c.onStage ? "" : " off stage"));
        ends = endFrame = 0;
        auto kiv = make(c.package, c.onStage);
        if (c.play) kiv->playing();
        if (std::string(c.package) != "ui/loops.zip") kiv->isLoop(false);
        ASSERT_TRUE(built(kiv));
        const int total = kiv->kivClip->totalFrames();
        for (int i = 0; i < 300; ++i) {
            h.step();
            // The check runs right after the playhead moves in the same frame,
            // so the last frame is never on show without the event.
            EXPECT_EQ(ends > 0, c.expectedEnds > 0 && kiv->kivClip->currentFrame() == total)
                << "step " << i;
        }
        EXPECT_EQ(ends, c.expectedEnds);
        if (c.expectedEnds) {
            EXPECT_EQ(endFrame, total);
        }
        kiv->destroy();
        kiv->removeFromParent();
    }
}

TEST_F(KivObjectTest, EndAnimationAgainOnlyWhenReArmedAndReplayed) {
    auto kiv = make("ui/five.zip");
    kiv->isLoop(false);
    kiv->playing();
    ASSERT_TRUE(built(kiv));
    h.step(60);
    ASSERT_EQ(ends, 1);

    // Replayed without arming: silence.
    kiv->kivClip->gotoAndPlay(1);
    h.step(60);
    EXPECT_EQ(ends, 1);

    // Armed twice in a row still counts once per end.
    kiv->addEventEnterFrame();
    kiv->addEventEnterFrame();
    kiv->kivClip->gotoAndPlay(1);
    h.step(60);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(kiv->kivClip->currentFrame(), 5);
}

TEST_F(KivObjectTest, BuildStateFollowsTheFlagsGivenBeforeTheClipExists) {
    // Without playing: frame 1, still; playing afterwards changes nothing.
    auto still = make("ui/five.zip");
    ASSERT_TRUE(built(still));
    still->playing();
    h.step(30);
    EXPECT_EQ(still->kivClip->currentFrame(), 1);
    EXPECT_FALSE(still->kivClip->isPlaying());

    // A remembered frame wins over playing.
    auto framed = make("ui/five.zip");
    framed->setFrameAfterLoad(3);
    framed->playing();
    ASSERT_TRUE(built(framed));
    h.step(30);
    EXPECT_EQ(framed->kivClip->currentFrame(), 3);
    EXPECT_FALSE(framed->kivClip->isPlaying());

    // Played: it moves; touchable taken from the flag set before the build.
    auto played = make("ui/five.zip");
    played->playing();
    played->setTouchable(true);
    int calls = 0;
    played->addCallBack([&] { ++calls; });
    ASSERT_TRUE(built(played));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(played->kivClip->touchable());
    EXPECT_EQ(played->kivClip->linkage(), "five");  // the first timeline
    EXPECT_EQ(played->numChildren(), 1);
    h.step(30);
    EXPECT_GT(played->kivClip->currentFrame(), 1);

    // A callback stored after the build never runs.
    played->addCallBack([&] { ++calls; });
    h.step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(KivObjectTest, DestroyWhileLoadingOrConvertingDropsTheLateResult) {
    h.app().files().setHeld(true);
    int calls = 0;

    // While loading: the read has not even started.
    auto loading = make("ui/five.zip");
    loading->addCallBack([&] { ++calls; });
    loading->destroy();
    EXPECT_EQ(h.app().files().release(), 1);
    h.settle();

    // While converting: destroyed right after the bytes arrive, before the
    // converter's result can be delivered.
    auto converting = make("ui/five.zip");
    converting->addCallBack([&] { ++calls; });
    EXPECT_EQ(h.app().files().release(), 1);
    h.app().workers().waitIdle();  // the read is done, its completion queued
    h.app().mainQueue().post([&] { converting->destroy(); });
    h.settle();

    // The same steps without destroy do build, so the above did reach the converter.
    auto control = make("ui/five.zip");
    control->addCallBack([&] { ++calls; });
    EXPECT_EQ(h.app().files().release(), 1);
    h.app().workers().waitIdle();
    h.settle();
    h.step(10);

    for (auto* kiv : {loading.get(), converting.get()}) {
        EXPECT_EQ(kiv->kivClip, nullptr);
        EXPECT_EQ(kiv->kivBundle, nullptr);
        EXPECT_EQ(kiv->numChildren(), 0);
    }
    EXPECT_NE(control->kivClip, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(KivObjectTest, DestroyReleasesClipAndBundleAndMayBeCalledTwice) {
    auto kiv = make("ui/five.zip");
    ASSERT_TRUE(built(kiv));
    engine::anim::MovieClipPtr clip = kiv->kivClip;
    engine::anim::BundlePtr bundle = kiv->kivBundle;
    kiv->destroy();
    kiv->destroy();
    EXPECT_TRUE(clip->disposed());
    EXPECT_TRUE(bundle->disposed());
    EXPECT_EQ(kiv->numChildren(), 0);
    EXPECT_EQ(kiv->kivClip, nullptr);
    // Operations that need the clip now do nothing.
    kiv->goToAndStop(2);
    kiv->visibleKiv(true);
    kiv->addEventEnterFrame();
    h.step(5);
    EXPECT_EQ(ends, 0);
}

}  // namespace
