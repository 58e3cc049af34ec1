// The one way callbacks of a gone owner are dropped (Lifetime), and listener
// registrations that remove themselves (ScopedListener).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Async.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"

using namespace engine;

namespace {

struct Counts {
    int calls = 0, tweens = 0, completions = 0;
    std::string lastResult;
};

// An owner handing out a delayed call, a tween end and a queued completion,
// all guarded by its lifetime. The counts live outside it, so a late call shows.
struct Owner {
    Lifetime lifetime;

    void handOut(Juggler& j, MainQueue& q, const DisplayObjectPtr& target, Counts& k) {
        j.delayCall(
            0.5, [&k] { ++k.calls; }, 1, {}, lifetime.token());
        TweenOptions o;
        o.onComplete = lifetime.guard([&k] { ++k.tweens; });
        j.tween(target, 0.5, TweenProps{}.toX(10), o);
        auto done = lifetime.guard([&k](const std::string& r) {
            ++k.completions;
            k.lastResult = r;
        });
        q.post([done]() mutable { done("loaded"); });
    }
};

}  // namespace

TEST(Lifetime, EveryGuardedCallbackRunsWhileTheOwnerLivesAndNoneAfterItGoes) {
    enum class Ending { None, End, Destroy };
    struct Case {
        const char* name;
        Ending ending;
        bool runs;
    };
    const Case cases[] = {
        {"alive", Ending::None, true},
        {"ended", Ending::End, false},
        {"destroyed", Ending::Destroy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Juggler j;
        MainQueue q;
        auto target = std::make_shared<Sprite>();
        Counts k;
        std::optional<Owner> owner(std::in_place);
        owner->handOut(j, q, target, k);
        if (c.ending == Ending::End) {
            owner->lifetime.end();
            EXPECT_FALSE(owner->lifetime.alive());
        }
        if (c.ending == Ending::Destroy) owner.reset();
        j.advanceTime(1);
        q.drain();
        EXPECT_EQ(k.calls, c.runs ? 1 : 0);
        EXPECT_EQ(k.tweens, c.runs ? 1 : 0);
        EXPECT_EQ(k.completions, c.runs ? 1 : 0);
        EXPECT_EQ(k.lastResult, c.runs ? "loaded" : "");
        // The tween itself still moves its target: only the owner's callback is dropped.
        EXPECT_FLOAT_EQ(target->x(), 10);
        EXPECT_EQ(j.size(), 0u);
    }
}

TEST(Lifetime, AGuardedCallbackThatEndsItsOwnLifetimeStopsTheNextOnes) {
    Lifetime life;
    int runs = 0;
    auto first = life.guard([&] {
        ++runs;
        life.end();
    });
    auto second = life.guard([&] { ++runs; });
    first();
    second();
    first();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(life.token().expired());
    life.end();  // twice is harmless
}

TEST(ScopedListener, RemovesItsRegistrationWhenItGoesAndOnResetOnly) {
    auto obj = std::make_shared<Sprite>();
    int heard = 0;
    auto hear = [&](Event&) { ++heard; };
    {
        ScopedListener a(*obj, "ping", hear);
        ScopedListener moved(*obj, "ping", hear);
        ScopedListener b = std::move(moved);  // one registration, now b's
        EXPECT_FALSE(moved.active());
        obj->dispatchEventWith("ping");
        EXPECT_EQ(heard, 2);
        b.reset();
        EXPECT_FALSE(b.active());
        obj->dispatchEventWith("ping");
        EXPECT_EQ(heard, 3);
        EXPECT_TRUE(a.active());
        ScopedListener c(*obj, "ping", hear);
        c = ScopedListener();  // assigning over a registration removes it
        obj->dispatchEventWith("ping");
        EXPECT_EQ(heard, 4);
    }
    EXPECT_FALSE(obj->hasEventListener("ping"));
    obj->dispatchEventWith("ping");
    EXPECT_EQ(heard, 4);

    // A display object that goes first leaves a registration with nothing to do.
    auto gone = std::make_shared<Sprite>();
    ScopedListener late(*gone, "ping", hear);
    gone.reset();
    late.reset();

    // A dispatcher that is no display object (the application) is held as it is.
    EventDispatcher plain;
    {
        ScopedListener onPlain(plain, "ping", hear);
        plain.dispatchEventWith("ping");
        EXPECT_EQ(heard, 5);
    }
    EXPECT_FALSE(plain.hasEventListener("ping"));
}

TEST(Lifetime, ARenewedLifetimeRunsOnlyWhatItGuardsFromThenOn) {
    Lifetime life(Lifetime::Start::Later);
    int runs = 0;
    auto beforeStart = life.guard([&] { runs += 1; });
    beforeStart();
    EXPECT_FALSE(life.alive());
    life.renew();
    auto first = life.guard([&] { runs += 10; });
    first();
    life.end();
    life.renew();
    auto second = life.guard([&] { runs += 100; });
    beforeStart();
    first();
    second();
    EXPECT_EQ(runs, 110);
}
