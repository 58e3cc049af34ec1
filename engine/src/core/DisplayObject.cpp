#include "engine/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Render.hpp"
#include "engine/Stage.hpp"

namespace engine {

std::uint64_t DisplayObject::changeCount_ = 1;

DisplayObject::DisplayObject() { markChanged(); }
DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    set(alpha_, v);
}

void DisplayObject::setVisible(bool v) { set(visible_, v); }

void DisplayObject::setFilter(std::optional<ColorMatrixFilter> f) {
    filter_ = f;
    markChanged();
}

void DisplayObject::setTransformationMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    pivotX_ = pivotY_ = 0;
    // Flash-style decomposition: exact for any affine matrix.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    float skY = std::atan2(m.b, m.a);
    float skX = std::atan2(-m.c, m.d);
    // Keep a mirror as a negative horizontal scale rather than two half-turns.
    float det = m.a * m.d - m.b * m.c;
    if (det < 0) {
        sx = -sx;
        skY = std::atan2(-m.b, -m.a);
    }
    scaleX_ = sx;
    scaleY_ = sy;
    if (std::fabs(skX - skY) < 1e-5f) {
        rotation_ = skY;
        skewX_ = skewY_ = 0;
    } else {
        rotation_ = 0;
        skewX_ = skX;
        skewY_ = skY;
    }
    markChanged();
}

Matrix DisplayObject::transformationMatrix() const {
    const float ax = rotation_ + skewX_, ay = rotation_ + skewY_;
    Matrix m;
    if (ax == 0 && ay == 0) {
        m = {scaleX_, 0, 0, scaleY_, x_, y_};
    } else {
        m = {scaleX_ * std::cos(ay), scaleX_ * std::sin(ay), -scaleY_ * std::sin(ax),
             scaleY_ * std::cos(ax), x_,                     y_};
    }
    if (pivotX_ != 0 || pivotY_ != 0) {
        m.tx -= m.a * pivotX_ + m.c * pivotY_;
        m.ty -= m.b * pivotX_ + m.d * pivotY_;
    }
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
    // Own space -> root space.
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == target) return toRoot;
        toRoot = o->transformationMatrix().concat(toRoot);
    }
    if (!target) return toRoot;
    Matrix targetToRoot = target->transformationMatrixTo(nullptr);
    return targetToRoot.inverted().concat(toRoot);
}

Rect DisplayObject::boundsIn(const DisplayObject* target) const {
    Rect local = localBounds();
    return transformationMatrixTo(target).transformRect(local);
}

Rect DisplayObject::bounds() const {
    return transformationMatrix().transformRect(localBounds());
}

void DisplayObject::setWidth(float w) {
    float cur = localBounds().width;
    if (cur <= 0) return;
    setScaleX(w / cur * (scaleX_ < 0 ? -1.0f : 1.0f));
}

void DisplayObject::setHeight(float h) {
    float cur = localBounds().height;
    if (cur <= 0) return;
    setScaleY(h / cur * (scaleY_ < 0 ? -1.0f : 1.0f));
}

Point DisplayObject::localToGlobal(Point p) const { return transformationMatrixTo(nullptr).apply(p); }

Point DisplayObject::globalToLocal(Point p) const {
    return transformationMatrixTo(nullptr).inverted().apply(p);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* r = root();
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(r));
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::dispose() {
    disposed_ = true;
    removeAllEventListeners();
}

void DisplayObject::render(Painter&, const Matrix&, float) {}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

std::shared_ptr<void> DisplayObject::keepAlive() {
    // Objects not held by a shared pointer (rare: stack objects in tests) are not kept.
    return weak_from_this().lock();
}

// ---------------------------------------------------------------- container

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

static void broadcast(DisplayObject* obj, const char* type) {
    Event e(type);
    obj->dispatchEvent(e);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(obj)) {
        // Children may change during the listeners; walk a copy.
        auto kids = c->children();
        for (auto& k : kids) broadcast(k.get(), type);
    }
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    index = std::clamp(index, 0, numChildren());
    if (child->parent_ == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markChanged();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (onStage()) {
        child->onStageChanged(true);
        broadcast(child.get(), Event::ADDED_TO_STAGE);
    }
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child, bool dispose) {
    return removeChild(child.get(), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    bool wasOnStage = onStage();
    if (wasOnStage) broadcast(child.get(), Event::REMOVED_FROM_STAGE);
    // A listener may already have moved it.
    int now = getChildIndex(child.get());
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
        markChanged();
        if (wasOnStage) child->onStageChanged(false);
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!children_.empty()) removeChildAt(numChildren() - 1, dispose);
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, child);
    markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) return;
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
    markChanged();
}

Rect DisplayObjectContainer::localBounds() const {
    Rect r;
    bool any = false;
    for (const auto& c : children_) {
        Rect b = c->bounds();
        if (!any) {
            r = b;
            any = true;
        } else {
            float l = std::min(r.x, b.x), t = std::min(r.y, b.y);
            float rr = std::max(r.x + r.width, b.x + b.width);
            float bb = std::max(r.y + r.height, b.y + b.height);
            r = {l, t, rr - l, bb - t};
        }
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto& c = children_[static_cast<std::size_t>(i)];
        Point p = c->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    auto kids = children_;
    for (auto& c : kids) c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::render(Painter& painter, const Matrix& m, float alpha) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || c->alpha() <= 0.0f || c->scaleX() == 0 || c->scaleY() == 0) continue;
        Matrix cm = m.concat(c->transformationMatrix());
        const float prevBrightness = painter.brightness(), prevHue = painter.hue();
        if (c->filter()) {
            painter.setBrightness(c->filter()->brightness);
            painter.setHue(c->filter()->hue);
        }
        c->render(painter, cm, alpha * c->alpha());
        painter.setBrightness(prevBrightness);
        painter.setHue(prevHue);
    }
}

void DisplayObjectContainer::onStageChanged(bool added) {
    for (auto& c : children_) c->onStageChanged(added);
}

}  // namespace engine
