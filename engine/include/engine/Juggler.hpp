#pragma once
// The juggler runs delayed calls and tweens on the display clock, which only
// moves while the display engine runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayObject.hpp"

namespace engine {

using JugglerId = std::uint64_t;

enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutIn,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
};

// Progress curve of a transition at t in [0, 1].
float transitionValue(Transition t, float ratio);

struct TweenProps {
    std::optional<float> x, y, alpha, scaleX, scaleY, rotation;
    TweenProps& toX(float v) {
        x = v;
        return *this;
    }
    TweenProps& toY(float v) {
        y = v;
        return *this;
    }
    TweenProps& toAlpha(float v) {
        alpha = v;
        return *this;
    }
    TweenProps& toScale(float v) {
        scaleX = scaleY = v;
        return *this;
    }
    TweenProps& toScaleX(float v) {
        scaleX = v;
        return *this;
    }
    TweenProps& toScaleY(float v) {
        scaleY = v;
        return *this;
    }
    TweenProps& toRotation(float v) {
        rotation = v;
        return *this;
    }
};

struct TweenOptions {
    Transition transition = Transition::Linear;
    float delay = 0;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class Juggler {
public:
    // fn runs after `delay` seconds, `repeatCount` times (0: for ever) at that
    // interval. onLeave runs once the call has left the clock after its last
    // repeat. With an owner, the call is dropped once the owner is gone.
    JugglerId delayCall(double delay, std::function<void()> fn, int repeatCount = 1,
                        std::function<void()> onLeave = {}, std::weak_ptr<void> owner = {});
    JugglerId tween(const DisplayObjectPtr& target, double duration, const TweenProps& props,
                    TweenOptions options = {});
    // Removes a pending call or tween; no callback of it runs any more.
    bool remove(JugglerId id);
    void removeTweens(const DisplayObject* target);
    bool contains(JugglerId id) const;
    void purge();

    void advanceTime(double seconds);
    double elapsed() const { return elapsed_; }
    std::size_t size() const;

private:
    struct Item {
        JugglerId id;
        bool isTween;
        double delay;  // seconds before start (tweens) / before next call
        double interval;
        double duration;
        double time;
        int repeatCount;
        int done;
        std::function<void()> fn;
        std::function<void()> onLeave;
        std::weak_ptr<void> owner;
        bool hasOwner;
        // tween state
        std::weak_ptr<DisplayObject> target;
        TweenProps to;
        TweenProps from;
        bool started;
        TweenOptions options;
        bool alive;
    };
    void advanceItem(Item& it, double dt);
    std::vector<Item> items_;
    std::vector<Item> pending_;
    JugglerId nextId_ = 1;
    double elapsed_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
