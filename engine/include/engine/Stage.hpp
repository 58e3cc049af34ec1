#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/Touch.hpp"

namespace engine {

// The root of the display tree, with a logical size in units.
class Stage : public DisplayObjectContainer {
public:
    Stage(float width, float height);
    ~Stage() override;
    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setStageSize(float w, float h);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);

    // Sends one enter-frame event to every object on the stage, in display
    // order (the stage first). Those that join during it wait for the next.
    void advanceFrame(double passedSeconds);
    // A touch in stage units; the target is fixed at Began.
    void processTouch(int id, TouchPhase phase, float x, float y);
    // Forgets every active touch without telling anyone (the application goes to the back).
    void cancelTouches();
    int activeTouches() const { return static_cast<int>(touches_.size()); }

    DisplayObject* hitTest(Point p) override;

private:
    friend class DisplayObject;
    float width_, height_;
    // Objects on the stage with enter-frame listeners, in display order,
    // linked through the objects themselves as they join and leave.
    DisplayObject* frameHead_ = nullptr;
    std::uint32_t color_ = 0x000000;
    std::vector<DisplayObjectPtr> frameList_;
    std::map<int, Touch> touches_;
};

// Sent with every enter-frame; holds the seconds since the last frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passed) : Event(EventType::EnterFrame), passed_(passed) {}
    double passedTime() const { return passed_; }

private:
    double passed_;
};

}  // namespace engine
