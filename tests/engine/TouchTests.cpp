/*
 * Feeds synthetic touches through the harness and checks which object hears them and in which
 * phase. Quads are placed on the stage in units, listeners record what arrives, and the harness
 * turns taps, drags and single finger phases into touch events. Finger ids keep simultaneous
 * touches apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/Touch.hpp"

using namespace engine;

namespace {
std::shared_ptr<Quad> quadAt(float x, float y, float w, float h) {
    auto q = std::make_shared<Quad>(w, h, 0xff0000);
    q->setPosition(x, y);
    return q;
}
}  // namespace

TEST(Touches, TargetIsFixedWhenTheTouchBeginsAndPhasesComeInOrder) {
    Harness h;
    h.startEmpty();
    auto a = quadAt(0, 0, 100, 100), b = quadAt(200, 0, 100, 100);
    h.stage().addChild(a);
    h.stage().addChild(b);
    std::vector<TouchPhase> onA;
    int onB = 0;
    a->addEventListener(Event::TOUCH, [&](Event& e) {
        // Asking for touches on a yields null when an event holds none, hence the check before the
        // phase is read.
        auto* t = static_cast<TouchEvent&>(e).getTouch(a.get());
        if (t) onA.push_back(t->phase);
    });
    b->addEventListener(Event::TOUCH, [&](Event&) { ++onB; });
    // Begins on a, wanders over b, ends there: a keeps it.
    h.drag(50, 50, 250, 50, 3);
    EXPECT_EQ(onB, 0);
    // One Began, three Moved for the three drag steps and one Ended make five.
    ASSERT_EQ(onA.size(), 5u);
    EXPECT_EQ(onA.front(), TouchPhase::Began);
    EXPECT_EQ(onA[1], TouchPhase::Moved);
    EXPECT_EQ(onA.back(), TouchPhase::Ended);
}

TEST(Touches, TopmostVisibleTouchableObjectIsHit) {
    Harness h;
    h.startEmpty();
    // All three cover the same square, and later children lie on top. The hit test must therefore
    // pass over the untouchable and the hidden quad to reach the bottom one.
    auto bottom = quadAt(0, 0, 100, 100), hidden = quadAt(0, 0, 100, 100),
         untouchable = quadAt(0, 0, 100, 100);
    h.stage().addChild(bottom);
    h.stage().addChild(hidden);
    h.stage().addChild(untouchable);
    hidden->setVisible(false);
    untouchable->setTouchable(false);
    DisplayObject* target = nullptr;
    h.stage().addEventListener(Event::TOUCH, [&](Event& e) {
        if (auto* t = static_cast<TouchEvent&>(e).getTouch(nullptr, TouchPhase::Began))
            target = t->target.get();
    });
    h.tap(50, 50);
    EXPECT_EQ(target, bottom.get());

    // An untouchable container shuts off its whole subtree.
    auto box = make<Sprite>();
    // The quad itself stays touchable; only its parent is switched off. If the container let the
    // tap through, target would become this quad.
    box->addChild(quadAt(0, 0, 100, 100));
    box->setTouchable(false);
    h.stage().addChild(box);
    h.tap(50, 50);
    EXPECT_EQ(target, bottom.get());
}

TEST(Touches, TwoFingersKeepTheirOwnTargetsAndTheOtherIsStationary) {
    Harness h;
    h.startEmpty();
    auto a = quadAt(0, 0, 100, 100), b = quadAt(200, 0, 100, 100);
    h.stage().addChild(a);
    h.stage().addChild(b);
    std::vector<TouchPhase> bPhasesSeenByA;
    a->addEventListener(Event::TOUCH, [&](Event& e) {
        for (auto& t : static_cast<TouchEvent&>(e).touches())
            if (t.id == 2) bPhasesSeenByA.push_back(t.phase);
    });
    h.touch(250, 50, TouchPhase::Began, 2);
    h.touch(50, 50, TouchPhase::Began, 1);
    h.touch(60, 50, TouchPhase::Moved, 1);
    // Finger 2 began on b, so a did not hear that event. a hears finger 1 begin and move, and each
    // of those events also lists finger 2, which is resting: two Stationary entries.
    EXPECT_EQ(bPhasesSeenByA,
              (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Stationary}));
    h.touch(60, 50, TouchPhase::Ended, 1);
    h.touch(250, 50, TouchPhase::Ended, 2);
    // Ended touches must be forgotten, or the stage would go on counting fingers that have lifted.
    EXPECT_EQ(h.stage().activeTouches(), 0);
}
