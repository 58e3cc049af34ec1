/*
 * Implements the display tree: containers hold their children by shared pointer, and children
 * point back with a plain one. Local matrices are built from parts or from a kept matrix, and
 * world matrices are cached and checked by stamps up the parent chain. Objects below the stage
 * that have enter-frame listeners are threaded into one linked list in display order, while
 * framesBelow_ counts the listed objects of a subtree, so a change to the tree has to keep list
 * and counts in step. Rendering walks children from first to last, hit tests from last to first.
 */
#include "engine/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Render.hpp"
#include "engine/Stage.hpp"

namespace engine {

std::uint64_t DisplayObject::changeCount_ = 1;
std::uint64_t DisplayObject::stampCounter_ = 0;

DisplayObject::DisplayObject() {
    markChanged();
}
DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    set(alpha_, v);
}

void DisplayObject::setVisible(bool v) {
    set(visible_, v);
}

void DisplayObject::setFilter(std::optional<ColorMatrixFilter> f) {
    filter_ = f;
    markChanged();
}

void DisplayObject::setTransformationMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    pivotX_ = pivotY_ = 0;
    keptMatrix_ = true;
    keptA_ = m.a;
    keptB_ = m.b;
    keptC_ = m.c;
    keptD_ = m.d;
    partsValid_ = false;
    transformChanged();
}

void DisplayObject::decompose() const {
    // Flash-style decomposition: exact for any affine matrix.
    const float a = keptA_, b = keptB_, c = keptC_, d = keptD_;
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    float skY = std::atan2(b, a);
    float skX = std::atan2(-c, d);
    // Keep a mirror as a negative horizontal scale rather than two half-turns.
    float det = a * d - b * c;
    // The flip {-1, 0, 0, 1} has determinant -1. Without this branch it would come out as scaleX 1
    // with a skewY of pi; with it, scaleX is -1 and the angles are 0.
    if (det < 0) {
        sx = -sx;
        skY = std::atan2(-b, -a);
    }
    parts_.scaleX = sx;
    parts_.scaleY = sy;
    // Equal skews are a plain rotation. updateLocal() adds the rotation to each skew, so both ways
    // of storing the angles give the same matrix.
    if (std::fabs(skX - skY) < 1e-5f) {
        parts_.rotation = skY;
        parts_.skewX = parts_.skewY = 0;
    } else {
        parts_.rotation = 0;
        parts_.skewX = skX;
        parts_.skewY = skY;
    }
    partsValid_ = true;
}

void DisplayObject::setPart(float Parts::*field, float v) {
    if (parts().*field == v) return;
    // From here on the parts are the truth, as after any other setter.
    keptMatrix_ = false;
    parts_.*field = v;
    transformChanged();
}

void DisplayObject::updateLocal() const {
    Matrix m;
    if (keptMatrix_) {
        m = {keptA_, keptB_, keptC_, keptD_, x_, y_};
    } else {
        const Parts& p = parts_;
        const float ax = p.rotation + p.skewX, ay = p.rotation + p.skewY;
        if (ax == 0 && ay == 0) {
            m = {p.scaleX, 0, 0, p.scaleY, x_, y_};
        } else {
            m = {p.scaleX * std::cos(ay),
                 p.scaleX * std::sin(ay),
                 -p.scaleY * std::sin(ax),
                 p.scaleY * std::cos(ax),
                 x_,
                 y_};
        }
    }
    // The pivot has to land on (x_, y_). With scale 2, pivot (10, 0) and x_ 100, tx becomes 100 -
    // 2 * 10 = 80, and local x 10 then maps to 80 + 20 = 100.
    if (pivotX_ != 0 || pivotY_ != 0) {
        m.tx -= m.a * pivotX_ + m.c * pivotY_;
        m.ty -= m.b * pivotX_ + m.d * pivotY_;
    }
    local_ = m;
    localValid_ = true;
}

// True when one axis is squashed to nothing: the object covers no area and its matrix has no
// inverse. The kept matrix is tested directly, so no decomposition is needed.
bool DisplayObject::collapsed() const {
    if (keptMatrix_) return (keptA_ == 0 && keptB_ == 0) || (keptC_ == 0 && keptD_ == 0);
    return parts_.scaleX == 0 || parts_.scaleY == 0;
}

// Multiplies again only when the parent, the parent's world stamp or the local stamp differs from
// what the cached product was built from. A new product takes a new stamp, which makes the
// children's cached matrices stale without visiting them. The parent's worldMatrix() has to run
// before its worldStamp_ is read, because that call refreshes the stamp.
const Matrix& DisplayObject::worldMatrix() const {
    const Matrix& local = transformationMatrix();
    if (!parent_) {
        worldStamp_ = localStamp_;
        return local;
    }
    const Matrix& up = parent_->worldMatrix();
    if (worldParent_ != parent_ || worldFromParent_ != parent_->worldStamp_ ||
        worldFromLocal_ != localStamp_) {
        world_ = up.concat(local);
        worldParent_ = parent_;
        worldFromParent_ = parent_->worldStamp_;
        worldFromLocal_ = localStamp_;
        worldStamp_ = ++stampCounter_;
    }
    return world_;
}

// A null target means the space outside the root. When the target is no ancestor, both objects are
// taken to that outer space and the target's way there is inverted, so the two need a common root
// for the result to mean anything.
Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
    if (!target) return worldMatrix();
    // Own space -> root space, stopping early at an ancestor target.
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == target) return toRoot;
        toRoot = o->transformationMatrix().concat(toRoot);
    }
    Matrix targetToRoot = target->worldMatrix();
    return targetToRoot.inverted().concat(toRoot);
}

Rect DisplayObject::boundsIn(const DisplayObject* target) const {
    Rect local = localBounds();
    return transformationMatrixTo(target).transformRect(local);
}

Rect DisplayObject::bounds() const {
    return transformationMatrix().transformRect(localBounds());
}

// Measures against the unscaled local width, not the rotated bounds. With a local width of 50 and
// scaleX -1, setWidth(100) gives scaleX -2, so a mirror survives. An object without width is left
// alone, since no factor could widen it.
void DisplayObject::setWidth(float w) {
    float cur = localBounds().width;
    if (cur <= 0) return;
    setScaleX(w / cur * (scaleX() < 0 ? -1.0f : 1.0f));
}

void DisplayObject::setHeight(float h) {
    float cur = localBounds().height;
    if (cur <= 0) return;
    setScaleY(h / cur * (scaleY() < 0 ? -1.0f : 1.0f));
}

Point DisplayObject::localToGlobal(Point p) const {
    return transformationMatrixTo(nullptr).apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return transformationMatrixTo(nullptr).inverted().apply(p);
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

bool DisplayObject::drawsAt(Point local) {
    return visible_ && alpha_ > 0 && !collapsed() && localBounds().contains(local);
}

// Dropping the listeners also takes the object out of the stage's frame list, through
// enterFrameListenersChanged(). The object stays in its parent.
void DisplayObject::dispose() {
    disposed_ = true;
    removeAllEventListeners();
}

void DisplayObject::render(Painter&, const Matrix&, float) {}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

std::shared_ptr<void> DisplayObject::keepAlive() {
    // Objects not held by a shared pointer (rare: stack objects in tests) are not kept.
    return weak_from_this().lock();
}

// ------------------------------------------------- the stage's frame list

void DisplayObject::listAfter(DisplayObject* prev) {
    // A null prev puts the object at the head of the list. stage_ must be set by now, since the
    // head lives there.
    DisplayObject* next = prev ? prev->frameNext_ : stage_->frameHead_;
    framePrev_ = prev;
    frameNext_ = next;
    if (prev)
        prev->frameNext_ = this;
    else
        stage_->frameHead_ = this;
    if (next) next->framePrev_ = this;
    inFrameList_ = true;
}

void DisplayObject::unlist() {
    // The head is reached through stage_, so an object has to be unlisted before its stage_ is
    // cleared, as leaveList() does.
    if (framePrev_)
        framePrev_->frameNext_ = frameNext_;
    else
        stage_->frameHead_ = frameNext_;
    if (frameNext_) frameNext_->framePrev_ = framePrev_;
    framePrev_ = frameNext_ = nullptr;
    inFrameList_ = false;
}

// Needs framesBelow_ > 0 on s. A container is listed ahead of its children, so the last entry lies
// in the last child whose subtree has one; if no child has, it is s itself.
DisplayObject* DisplayObject::lastListed(DisplayObject* s) {
    for (;;) {
        DisplayObject* down = nullptr;
        if (s->isContainer_) {
            const auto& kids = static_cast<DisplayObjectContainer*>(s)->children_;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                if ((*it)->framesBelow_ > 0) {
                    down = it->get();
                    break;
                }
            }
        }
        if (!down) return s;
        s = down;
    }
}

// A null result means nothing is listed ahead, and listAfter() then makes the object the new head.
// The object must already be among its parent's children, because the search starts from its index
// there.
DisplayObject* DisplayObject::listedBefore() const {
    // The last listed object before this one in display order: in an
    // earlier sibling's subtree, or an ancestor, level by level upwards.
    for (const DisplayObject* node = this; node->parent_; node = node->parent_) {
        DisplayObjectContainer* p = node->parent_;
        const auto& kids = p->children_;
        int i = p->getChildIndex(node);
        for (int j = i - 1; j >= 0; --j) {
            DisplayObject* k = kids[static_cast<std::size_t>(j)].get();
            if (k->framesBelow_ > 0) return lastListed(k);
        }
        if (p->inFrameList_) return p;
    }
    return nullptr;
}

// prev is a reference that moves along with the walk, so each listed object goes right behind the
// one before it without a new search. For a listening container with two listening leaf children
// the result is 3, which is also stored in its framesBelow_.
int DisplayObject::joinList(DisplayObject* o, Stage* st, DisplayObject*& prev) {
    o->stage_ = st;
    int n = 0;
    if (o->enterFrameListeners() > 0) {
        o->listAfter(prev);
        prev = o;
        n = 1;
    }
    if (o->isContainer_)
        for (const auto& k : static_cast<DisplayObjectContainer*>(o)->children_)
            n += joinList(k.get(), st, prev);
    o->framesBelow_ = n;
    return n;
}

// With leaveStage false the subtree leaves only the list and keeps its stage_, which suits a move
// within one parent. Ancestor counts are not touched here: leaveStage() subtracts the returned
// number, while a reorder brings the same entries back.
int DisplayObject::leaveList(DisplayObject* o, bool leaveStage) {
    int n = 0;
    if (o->inFrameList_) {
        o->unlist();
        n = 1;
    }
    if (o->isContainer_)
        for (const auto& k : static_cast<DisplayObjectContainer*>(o)->children_)
            n += leaveList(k.get(), leaveStage);
    o->framesBelow_ = 0;
    if (leaveStage) o->stage_ = nullptr;
    return n;
}

// Call this once the object is in its parent's children and parent_ is set: both the search for
// the list position and the count update climb from there.
void DisplayObject::joinStage(Stage* st) {
    DisplayObject* prev = listedBefore();
    const int n = joinList(this, st, prev);
    for (DisplayObject* p = parent_; p; p = p->parent_) p->framesBelow_ += n;
}

// Must run while parent_ is still set, or the ancestors would go on counting entries that are
// gone.
void DisplayObject::leaveStage() {
    const int n = leaveList(this, true);
    for (DisplayObject* p = parent_; p; p = p->parent_) p->framesBelow_ -= n;
}

void DisplayObject::enterFrameListenersChanged() {
    // The stage hears its own enter-frame first, outside the list.
    if (!stage_ || static_cast<DisplayObject*>(stage_) == this) return;
    const bool want = enterFrameListeners() > 0;
    // Without this test an object already in the list would be linked in a second time and counted
    // twice.
    if (want == inFrameList_) return;
    int d = 1;
    if (want) {
        listAfter(listedBefore());
    } else {
        unlist();
        d = -1;
    }
    // Starts at the object itself, because framesBelow_ includes its own entry.
    for (DisplayObject* o = this; o; o = o->parent_) o->framesBelow_ += d;
}

// ---------------------------------------------------------------- container

DisplayObjectContainer::DisplayObjectContainer() {
    isContainer_ = true;
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children can outlive the container through other shared pointers, and their plain parent_
    // would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    // Negative indexes count from the end: with 3 children, -1 becomes 2, while -4 becomes -1 and
    // yields null.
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

void DisplayObjectContainer::broadcast(DisplayObject* obj, EventType type) {
    {
        Event e(type);
        obj->dispatchEvent(e);
    }
    if (!obj->isContainer_) return;
    // Children may change during the listeners: walk a copy, kept on one
    // stack shared by every (nested) broadcast so it is allocated once.
    static std::vector<DisplayObjectPtr> copies;
    const auto& kids = static_cast<DisplayObjectContainer*>(obj)->children_;
    const std::size_t base = copies.size();
    copies.insert(copies.end(), kids.begin(), kids.end());
    const std::size_t end = copies.size();
    // Goes by index because a nested broadcast appends to copies and may move its storage. It
    // shrinks the vector back to its own base afterwards, so the entries from base to end stay in
    // place and keep these children alive.
    for (std::size_t i = base; i < end; ++i) broadcast(copies[i].get(), type);
    copies.resize(base);
}

// Adding a child that is already here only moves it, with no events. Otherwise the child is
// inserted, given its parent and entered in the frame list before Added goes out, so listeners see
// the finished tree.
DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    index = std::clamp(index, 0, numChildren());
    if (child->parent_ == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped again because the removal sends events, and their listeners may have changed this
    // container's children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (stage_) child->joinStage(stage_);
    markChanged();
    Event added(EventType::Added, true);
    child->dispatchEvent(added);
    if (onStage()) {
        child->onStageChanged(true);
        broadcast(child.get(), EventType::AddedToStage);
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
    // Both events go out while the child is still attached, so that Removed can bubble up to the
    // ancestors. The local shared pointer keeps the child alive past the erase.
    Event removed(EventType::Removed, true);
    child->dispatchEvent(removed);
    bool wasOnStage = onStage();
    if (wasOnStage) broadcast(child.get(), EventType::RemovedFromStage);
    // A listener may already have moved it.
    int now = getChildIndex(child.get());
    if (now >= 0) {
        if (child->stage_) child->leaveStage();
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
    // The index is the place after the move: in A, B, C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    // The frame list follows display order: take the subtree out and back in.
    const bool listed = child->framesBelow_ > 0;
    if (listed) leaveList(child.get(), false);
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, child);
    if (listed) relist(child.get());
    markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) return;
    const bool listedA = a->framesBelow_ > 0, listedB = b->framesBelow_ > 0;
    // Both subtrees leave the list before the swap, so that each is put back by the new order and
    // not the old one.
    if (listedA) leaveList(a.get(), false);
    if (listedB) leaveList(b.get(), false);
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
    if (listedA) relist(a.get());
    if (listedB) relist(b.get());
    markChanged();
}

Rect DisplayObjectContainer::localBounds() const {
    Rect r;
    bool any = false;
    for (const auto& c : children_) {
        Rect b = c->bounds();
        // The first child sets the rectangle, so the container's own origin is not drawn into it:
        // children spanning x 50 to 60 and 80 to 100 give x 50 and width 50. Invisible children
        // count too.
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

// Later children are drawn on top, so the search runs from the last one and the first hit wins.
// Each child tests the point in its own space. The container is not a hit itself: a point between
// its children finds nothing.
DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable() || clippedAway(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto& c = children_[static_cast<std::size_t>(i)];
        Point p = c->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    // The copy keeps the loop valid and the children alive should a child's clean-up change
    // children_.
    auto kids = children_;
    for (auto& c : kids) c->dispose();
    DisplayObject::dispose();
}

// Asks whether something is painted at the point, so touchable plays no part, unlike in hitTest().
bool DisplayObjectContainer::drawsAt(Point local) {
    if (!visible() || alpha() <= 0 || collapsed() || clippedAway(local)) return false;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto& c = children_[static_cast<std::size_t>(i)];
        if (c->drawsAt(c->transformationMatrix().inverted().apply(local))) return true;
    }
    return false;
}

void DisplayObjectContainer::setClipRect(std::optional<Rect> r) {
    if (r == clipRect_) return;
    clipRect_ = r;
    markChanged();
}

void DisplayObjectContainer::render(Painter& painter, const Matrix& m, float alpha) {
    std::optional<PixelRect> outer;
    // outer holds the clip in force before this container; putting it back keeps the narrower one
    // from cutting off siblings drawn later.
    if (clipRect_) outer = painter.narrowClip(*clipRect_, m);
    renderChildren(painter, m, alpha);
    if (clipRect_) painter.restoreClip(outer);
}

void DisplayObjectContainer::renderChildren(Painter& painter, const Matrix& m, float alpha) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || c->alpha() <= 0.0f || c->collapsed()) continue;
        Matrix cm = m.concat(c->transformationMatrix());
        // A filter's values are set as they stand, not combined with the inherited ones, and a
        // child without a filter keeps its parent's. Alpha multiplies instead: 0.5 inside 0.5
        // draws at 0.25. Restoring the old values keeps a filter from reaching the next sibling.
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
