/*
 * Runs delayed calls and tweens on time handed in by the caller. delayCall() and tween() queue an
 * item and return its id; advanceTime() steps the live items, and callbacks fire from inside that
 * step. Items made meanwhile wait in pending_ and join items_ when the step ends, so they first
 * see time on the next one. Removing only clears an item's alive flag; advanceTime() erases dead
 * items after its loop.
 */
#include "engine/Juggler.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Four parabolas, each reaching 1 where it ends: at t = 2/2.75 the second gives 7.5625 *
// (0.5/2.75)^2 + 0.75 = 1. Their low points rise from 0.75 to 0.9375 and 0.984375.
float outBounce(float t) {
    const float s = 7.5625f, p = 2.75f;
    if (t < 1 / p) return s * t * t;
    if (t < 2 / p) {
        t -= 1.5f / p;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / p) {
        t -= 2.25f / p;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / p;
    return s * t * t + 0.984375f;
}
float inElastic(float t) {
    // The ends are returned exactly; the formula alone gives about -0.0005 at t = 0.
    if (t == 0 || t == 1) return t;
    const float p = 0.3f, s = p / 4;
    float inv = t - 1;
    return -1.0f * std::pow(2.0f, 10.0f * inv) *
           std::sin((inv - s) * (2.0f * std::numbers::pi_v<float>) / p);
}
float outElastic(float t) {
    if (t == 0 || t == 1) return t;
    const float p = 0.3f, s = p / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * std::numbers::pi_v<float>) / p) +
           1;
}
constexpr float kBack = 1.70158f;
// Squeezes one curve into each half of the time. With easeIn and easeOut, t = 0.25 gives 0.5 *
// 0.5^3 = 0.0625 and t = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
float combine(float (*in)(float), float (*out)(float), float t) {
    return t < 0.5f ? 0.5f * in(t * 2) : 0.5f * out((t - 0.5f) * 2) + 0.5f;
}
float easeIn(float t) {
    return t * t * t;
}
float easeOut(float t) {
    float i = 1 - t;
    return 1 - i * i * i;
}
float inBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}
float outBack(float t) {
    float i = t - 1;
    return i * i * ((kBack + 1) * i + kBack) + 1;
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
}  // namespace

// Only the input is clamped. The back and elastic curves leave 0..1 on their way: inBack(0.5) is
// about -0.088, so a tweened value can pass its start or its goal.
float transitionValue(Transition tr, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (tr) {
        case Transition::Linear:
            return t;
        case Transition::EaseIn:
            return easeIn(t);
        case Transition::EaseOut:
            return easeOut(t);
        case Transition::EaseInOut:
            return combine(easeIn, easeOut, t);
        case Transition::EaseOutIn:
            return combine(easeOut, easeIn, t);
        case Transition::EaseInBack:
            return inBack(t);
        case Transition::EaseOutBack:
            return outBack(t);
        case Transition::EaseInOutBack:
            return combine(inBack, outBack, t);
        case Transition::EaseInElastic:
            return inElastic(t);
        case Transition::EaseOutElastic:
            return outElastic(t);
        case Transition::EaseInOutElastic:
            return combine(inElastic, outElastic, t);
        case Transition::EaseInBounce:
            return inBounce(t);
        case Transition::EaseOutBounce:
            return outBounce(t);
        case Transition::EaseInOutBounce:
            return combine(inBounce, outBounce, t);
    }
    return t;
}

JugglerId Juggler::delayCall(double delay, std::function<void()> fn, int repeatCount,
                             std::function<void()> onLeave, std::weak_ptr<void> owner) {
    Item it{};
    it.id = nextId_++;
    it.isTween = false;
    it.delay = delay;
    it.interval = delay;
    // 0 means repeat without end, and a negative count is turned into that too.
    it.repeatCount = std::max(0, repeatCount);
    it.fn = std::move(fn);
    it.onLeave = std::move(onLeave);
    // An empty weak pointer also reads as expired, so this flag tells a call without an owner from
    // one whose owner has gone.
    it.hasOwner = !owner.expired();
    it.owner = std::move(owner);
    it.alive = true;
    (advancing_ ? pending_ : items_).push_back(std::move(it));
    return nextId_ - 1;
}

JugglerId Juggler::tween(const DisplayObjectPtr& target, double duration, const TweenProps& props,
                         TweenOptions options) {
    Item it{};
    it.id = nextId_++;
    it.isTween = true;
    it.delay = options.delay;
    it.duration = std::max(0.0, duration);
    it.target = target;
    it.to = props;
    it.started = false;
    it.options = std::move(options);
    it.alive = true;
    (advancing_ ? pending_ : items_).push_back(std::move(it));
    return nextId_ - 1;
}

// Looks in pending_ as well, where an item made by a callback in the current step still sits. An
// item on its last run is already dead, so removing it from its own callback returns false.
bool Juggler::remove(JugglerId id) {
    for (auto* list : {&items_, &pending_}) {
        for (auto& it : *list) {
            if (it.id == id && it.alive) {
                it.alive = false;
                return true;
            }
        }
    }
    return false;
}

// Stops the target's tweens where they stand, without calling onComplete; delayed calls are left
// alone.
void Juggler::removeTweens(const DisplayObject* target) {
    for (auto* list : {&items_, &pending_})
        for (auto& it : *list)
            if (it.isTween && it.target.lock().get() == target) it.alive = false;
}

bool Juggler::contains(JugglerId id) const {
    for (auto* list : {&items_, &pending_})
        for (auto& it : *list)
            if (it.id == id && it.alive) return true;
    return false;
}

std::size_t Juggler::size() const {
    std::size_t n = 0;
    for (auto* list : {&items_, &pending_})
        for (auto& it : *list) n += it.alive ? 1 : 0;
    return n;
}

void Juggler::purge() {
    for (auto& it : items_) it.alive = false;
    for (auto& it : pending_) it.alive = false;
}

void Juggler::advanceTime(double dt) {
    elapsed_ += dt;
    advancing_ = true;
    // Index loop: callbacks can only append to pending_, never reallocate items_.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].alive) advanceItem(items_[i], dt);
    }
    advancing_ = false;
    std::erase_if(items_, [](const Item& it) { return !it.alive; });
    for (auto& p : pending_) items_.push_back(std::move(p));
    pending_.clear();
}

// Sets only the properties asked for in to. Each of those must be filled in from, which
// advanceItem() sees to when the tween starts.
static void applyProps(DisplayObject& o, const TweenProps& from, const TweenProps& to, float r) {
    auto mix = [r](float a, float b) { return a + (b - a) * r; };
    if (to.x) o.setX(mix(*from.x, *to.x));
    if (to.y) o.setY(mix(*from.y, *to.y));
    if (to.alpha) o.setAlpha(mix(*from.alpha, *to.alpha));
    if (to.scaleX) o.setScaleX(mix(*from.scaleX, *to.scaleX));
    if (to.scaleY) o.setScaleY(mix(*from.scaleY, *to.scaleY));
    if (to.rotation) o.setRotation(mix(*from.rotation, *to.rotation));
}

void Juggler::advanceItem(Item& it, double dt) {
    if (!it.isTween) {
        if (it.hasOwner && it.owner.expired()) {
            it.alive = false;
            return;
        }
        it.delay -= dt;
        // A long step fires several calls: interval 0.5 and dt 1.2 take delay to -0.7, -0.2, then
        // 0.3, which is two calls. The small tolerance keeps rounding from putting a due call off
        // by a frame.
        while (it.alive && it.delay <= 1e-9) {
            auto fn = it.fn;  // the call may remove itself or add more
            ++it.done;
            bool last = it.repeatCount != 0 && it.done >= it.repeatCount;
            if (last) it.alive = false;
            if (fn) fn();
            if (last) {
                if (it.onLeave) {
                    auto leave = it.onLeave;
                    leave();
                }
                return;
            }
            // Removed by its own callback: no further calls, and no onLeave.
            if (!it.alive) return;
            if (it.interval <= 0) {
                it.delay = 0;
                return;  // zero interval: once per frame
            }
            it.delay += it.interval;
        }
        return;
    }
    auto target = it.target.lock();
    if (!target || target->disposed()) {
        it.alive = false;
        return;
    }
    double left = dt;
    if (it.delay > 0) {
        it.delay -= left;
        if (it.delay > 0) return;
        // Time beyond the delay counts towards the tween: delay 0.1 and dt 0.25 leave 0.15.
        left = -it.delay;
        it.delay = 0;
    }
    // Start values are read once the delay is over, not when the tween was made, so changes in
    // between are respected.
    if (!it.started) {
        it.started = true;
        it.from.x = target->x();
        it.from.y = target->y();
        it.from.alpha = target->alpha();
        it.from.scaleX = target->scaleX();
        it.from.scaleY = target->scaleY();
        it.from.rotation = target->rotation();
    }
    it.time += left;
    const bool done = it.time >= it.duration;
    const float ratio =
        it.duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, it.time / it.duration));
    applyProps(*target, it.from, it.to, transitionValue(it.options.transition, ratio));
    if (it.options.onUpdate) {
        auto up = it.options.onUpdate;
        up();
    }
    // onUpdate may have removed the tween, and then onComplete is not called.
    if (done && it.alive) {
        it.alive = false;
        if (it.options.onComplete) {
            auto cb = it.options.onComplete;
            cb();
        }
    }
}

}  // namespace engine
