/*
 * Drives a Juggler by hand through advanceTime, so delayed calls and tweens are checked on
 * simulated seconds with no real clock. Callbacks write into locals captured by reference, and the
 * expectations read those locals after each advance. The curves that shape a tween are also
 * checked on their own, by value.
 */
#include <gtest/gtest.h>

#include "engine/Harness.hpp"
#include "engine/Juggler.hpp"

using namespace engine;

TEST(Juggler, RepeatCountThreeFiresThreeTimesThenLeaves) {
    Juggler j;
    int calls = 0, leaves = 0, callsAtLeave = -1;
    j.delayCall(
        0.1, [&] { ++calls; }, 3,
        [&] {
            ++leaves;
            callsAtLeave = calls;
        });
    for (int i = 0; i < 100; ++i) j.advanceTime(0.01);  // one second
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(leaves, 1);
    // The leave callback copied the counter when it ran, so 3 here means it came after the last
    // call.
    EXPECT_EQ(callsAtLeave, 3);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Juggler, RemovedCallsAndCallsOfAGoneOwnerNeverRun) {
    Juggler j;
    int ran = 0;
    JugglerId id = j.delayCall(0.2, [&] { ++ran; });
    auto owner = std::make_shared<int>(0);
    j.delayCall(
        0.2, [&] { ++ran; }, 1, {}, owner);
    EXPECT_TRUE(j.remove(id));
    // This drops the test's only reference, so the juggler must not keep the owner alive itself.
    owner.reset();
    j.advanceTime(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(j.remove(id));
}

TEST(Juggler, CallsAddedByACallWaitForTheNextAdvance) {
    Juggler j;
    int inner = 0;
    // With a delay of 0 the inner call is due at once, yet it must not run within the advance that
    // adds it.
    j.delayCall(0.1, [&] { j.delayCall(0, [&] { ++inner; }); });
    j.advanceTime(0.2);
    EXPECT_EQ(inner, 0);
    j.advanceTime(0.01);
    EXPECT_EQ(inner, 1);
}

TEST(Transitions, KnownValues) {
    EXPECT_FLOAT_EQ(transitionValue(Transition::EaseOut, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(transitionValue(Transition::Linear, 0.25f), 0.25f);
    for (Transition t : {Transition::EaseIn, Transition::EaseOut, Transition::EaseInOut,
                         Transition::EaseInBack, Transition::EaseOutBack, Transition::EaseOutBounce,
                         Transition::EaseOutElastic, Transition::EaseInOutBounce}) {
        EXPECT_NEAR(transitionValue(t, 0), 0, 1e-5) << int(t);
        EXPECT_NEAR(transitionValue(t, 1), 1, 1e-5) << int(t);
    }
    EXPECT_LT(transitionValue(Transition::EaseInBack, 0.2f), 0);  // backs up first
}

TEST(Juggler, TweenMovesToItsTargetAndReportsCompletion) {
    Juggler j;
    auto s = make<Sprite>();
    s->setX(0);
    bool done = false;
    TweenOptions o;
    o.transition = Transition::EaseOut;
    o.onComplete = [&] { done = true; };
    j.tween(s, 1.0, TweenProps{}.toX(100).toAlpha(0), o);
    j.advanceTime(0.5);
    // EaseOut at half time gives 1 - 0.5^3 = 0.875, so x is 87.5 on the way from 0 to 100.
    EXPECT_NEAR(s->x(), 87.5, 1e-3);
    EXPECT_FALSE(done);
    j.advanceTime(0.6);
    EXPECT_FLOAT_EQ(s->x(), 100);
    EXPECT_FLOAT_EQ(s->alpha(), 0);
    EXPECT_TRUE(done);
}
