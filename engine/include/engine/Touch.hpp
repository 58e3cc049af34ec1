#pragma once
// Touches: each finger (or the mouse) is one touch whose target is fixed when
// it begins and kept until it ends.
#include <vector>

#include "engine/DisplayObject.hpp"

namespace engine {

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;  // stage units
    float previousGlobalX = 0, previousGlobalY = 0;
    DisplayObjectPtr target;
    int tapCount = 1;

    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    // Movement since the last event, in the given space.
    Point movement(const DisplayObject* space) const;
    bool isTouching(const DisplayObject* obj) const;
};

// Sent bubbling from a touch's target; holds every touch currently active
// (the ones that did not change this time are Stationary).
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches)
        : Event(Event::TOUCH, true), touches_(std::move(touches)) {}
    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch on `obj` (its target is obj or inside it), optionally in a phase.
    const Touch* getTouch(const DisplayObject* obj, std::optional<TouchPhase> phase = {}) const;
    std::vector<const Touch*> getTouches(const DisplayObject* obj,
                                         std::optional<TouchPhase> phase = {}) const;

private:
    std::vector<Touch> touches_;
};

// A touch listener for a button: calls fn when a touch on `target` ends (buttons
// act on touch end and ignore the other phases).
template <class F>
Listener whenTouchEnds(const DisplayObject* target, F fn) {
    return [target, fn = std::move(fn)](Event& e) mutable {
        if (static_cast<TouchEvent&>(e).getTouch(target, TouchPhase::Ended)) fn();
    };
}

}  // namespace engine
