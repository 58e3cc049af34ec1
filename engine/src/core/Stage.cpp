#include "engine/Stage.hpp"

namespace engine {

Stage::Stage(float width, float height) : width_(width), height_(height) {
    stage_ = this;
}

Stage::~Stage() {
    // Children that outlive the stage must not point at it.
    for (const auto& c : children()) leaveList(c.get(), true);
}

void Stage::setStageSize(float w, float h) {
    width_ = w;
    height_ = h;
    markChanged();
}

void Stage::setColor(std::uint32_t rgb) {
    set(color_, rgb);
}

void Stage::advanceFrame(double passed) {
    frameList_.clear();
    for (DisplayObject* o = frameHead_; o; o = o->frameNext_) frameList_.push_back(o->self());
    EnterFrameEvent e(passed);
    if (enterFrameListeners() > 0) invokeListeners(e);
    for (auto& o : frameList_) {
        // Removed from the stage by an earlier listener of this frame: skip.
        if (!o->onStage()) continue;
        EnterFrameEvent ev(passed);
        o->dispatchEvent(ev);
    }
    frameList_.clear();
}

DisplayObject* Stage::hitTest(Point p) {
    if (p.x < 0 || p.y < 0 || p.x > width_ || p.y > height_) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(p);
    return hit ? hit : this;
}

void Stage::processTouch(int id, TouchPhase phase, float x, float y) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        if (it != touches_.end()) return;  // already down
        Touch t;
        t.id = id;
        t.phase = TouchPhase::Began;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        DisplayObject* hit = hitTest({x, y});
        t.target = hit ? hit->self() : nullptr;
        it = touches_.emplace(id, t).first;
    } else {
        if (it == touches_.end()) return;  // moves without a press: hover, ignored
        Touch& t = it->second;
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
        t.globalX = x;
        t.globalY = y;
        t.phase = phase;
    }
    // Everyone else is stationary in this event.
    std::vector<Touch> all;
    all.reserve(touches_.size());
    for (auto& [tid, t] : touches_) {
        Touch copy = t;
        if (tid != id) copy.phase = TouchPhase::Stationary;
        all.push_back(copy);
    }
    DisplayObjectPtr target = it->second.target;
    if (phase == TouchPhase::Ended) touches_.erase(it);
    if (!target) return;
    TouchEvent e(std::move(all));
    target->dispatchEvent(e);
}

void Stage::cancelTouches() {
    // Dropped, not ended: buttons act on a touch's end, and a finger resting
    // on one when the application goes to the back has not pressed it. Its
    // later moves and lift find no touch and are ignored.
    touches_.clear();
}

// -------------------------------------------------------------------- touch

Point Touch::location(const DisplayObject* space) const {
    return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::previousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousGlobalX, previousGlobalY})
                 : Point{previousGlobalX, previousGlobalY};
}

Point Touch::movement(const DisplayObject* space) const {
    Point a = location(space), b = previousLocation(space);
    return {a.x - b.x, a.y - b.y};
}

bool Touch::isTouching(const DisplayObject* obj) const {
    for (const DisplayObject* o = target.get(); o; o = o->parent())
        if (o == obj) return true;
    return false;
}

const Touch* TouchEvent::getTouch(const DisplayObject* obj, std::optional<TouchPhase> phase) const {
    for (const auto& t : touches_) {
        if (phase && t.phase != *phase) continue;
        if (!obj || t.isTouching(obj)) return &t;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* obj,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : touches_) {
        if (phase && t.phase != *phase) continue;
        if (!obj || t.isTouching(obj)) out.push_back(&t);
    }
    return out;
}

}  // namespace engine
