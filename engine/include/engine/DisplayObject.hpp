#pragma once
// The display tree: objects with position, scale, rotation, skew, alpha,
// visibility, a touchable flag, a name and a parent; containers own their
// children (shared ownership).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Geometry.hpp"

namespace engine {

class DisplayObjectContainer;
class Stage;
class Painter;

// Colour-matrix filter with two adjustments: a hue rotation by hue x half a
// turn (-1..1, grey stays grey), then each colour channel offset by
// brightness x full intensity (-1..1). Both 0 draw the colours unchanged.
struct ColorMatrixFilter {
    float brightness = 0;
    float hue = 0;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { setMoved(x_, v); }
    void setY(float v) { setMoved(y_, v); }
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { setMoved(pivotX_, v); }
    void setPivotY(float v) { setMoved(pivotY_, v); }
    float scaleX() const { return parts().scaleX; }
    float scaleY() const { return parts().scaleY; }
    void setScaleX(float v) { setPart(&Parts::scaleX, v); }
    void setScaleY(float v) { setPart(&Parts::scaleY, v); }
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    float rotation() const { return parts().rotation; }  // radians
    float skewX() const { return parts().skewX; }
    float skewY() const { return parts().skewY; }
    void setRotation(float v) { setPart(&Parts::rotation, v); }
    void setSkewX(float v) { setPart(&Parts::skewX, v); }
    void setSkewY(float v) { setPart(&Parts::skewY, v); }
    // Keeps the matrix as given (clip frames draw it unchanged); scale,
    // rotation and skew read back as its decomposition.
    void setTransformationMatrix(const Matrix& m);

    float alpha() const { return alpha_; }
    void setAlpha(float v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Replaces any filter; nullopt removes it.
    void setFilter(std::optional<ColorMatrixFilter> f);
    const std::optional<ColorMatrixFilter>& filter() const { return filter_; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    bool onStage() const { return stage_ != nullptr; }
    DisplayObject* root() const;
    void removeFromParent();

    // Local transform (own space to parent space), cached until it changes.
    const Matrix& transformationMatrix() const {
        if (!localValid_) updateLocal();
        return local_;
    }
    // Own space to root space, cached until this object or an ancestor moves.
    const Matrix& worldMatrix() const;
    // Transform from own space into the space of `target` (null: the stage / root).
    Matrix transformationMatrixTo(const DisplayObject* target) const;
    // Bounds of own content in own coordinates.
    virtual Rect localBounds() const { return {}; }
    // Bounds in the coordinate space of `target` (null: root space).
    Rect boundsIn(const DisplayObject* target) const;
    Rect bounds() const;  // in the parent's space
    float width() const { return bounds().width; }
    float height() const { return bounds().height; }
    // Sets the scale so the object measures this much in its parent's space.
    void setWidth(float w);
    void setHeight(float h);

    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Topmost visible, touchable object under a point in own coordinates.
    virtual DisplayObject* hitTest(Point local);
    // True where this object draws something at a point in own coordinates,
    // touchable or not (a text field only where its text lies).
    virtual bool drawsAt(Point local);

    // Releases textures and listeners; safe to call twice.
    virtual void dispose();
    bool disposed() const { return disposed_; }

    virtual void render(Painter& painter, const Matrix& m, float alpha);
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Bumped by every visual change anywhere; the renderer skips frames
    // in which it did not move.
    static std::uint64_t changeCount() { return changeCount_; }
    static void markChanged() { ++changeCount_; }

protected:
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<void> keepAlive() override;
    template <class T>
    void set(T& field, T v) {
        if (field != v) {
            field = v;
            markChanged();
        }
    }
    virtual void onStageChanged(bool /*added*/) {}
    void enterFrameListenersChanged() override;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    struct Parts {
        float scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0;
    };
    const Parts& parts() const {
        if (!partsValid_) decompose();
        return parts_;
    }
    void setMoved(float& field, float v) {
        if (field != v) {
            field = v;
            transformChanged();
        }
    }
    void setPart(float Parts::*field, float v);
    void transformChanged() {
        localValid_ = false;
        localStamp_ = ++stampCounter_;
        markChanged();
    }
    void updateLocal() const;
    void decompose() const;
    // Zero scale on either axis: nothing to draw.
    bool collapsed() const;
    // The stage's frame list (see the fields below).
    void listAfter(DisplayObject* prev);
    void unlist();
    DisplayObject* listedBefore() const;
    static DisplayObject* lastListed(DisplayObject* subtree);
    static int joinList(DisplayObject* o, Stage* st, DisplayObject*& prev);
    static int leaveList(DisplayObject* o, bool leaveStage);
    static void relist(DisplayObject* o) {
        DisplayObject* prev = o->listedBefore();
        joinList(o, o->stage_, prev);
    }
    void joinStage(Stage* st);
    void leaveStage();

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    // Scale, rotation and skew; from a kept matrix they are worked out only when asked.
    mutable Parts parts_;
    mutable bool partsValid_ = true;
    // A kept matrix's linear part (a, b, c, d); position stays in x_, y_.
    bool keptMatrix_ = false;
    float keptA_ = 1, keptB_ = 0, keptC_ = 0, keptD_ = 1;
    mutable bool localValid_ = true;
    mutable Matrix local_;
    std::uint64_t localStamp_ = 0;
    mutable Matrix world_;
    mutable std::uint64_t worldStamp_ = 0;  // bumped when world_ is worked out again
    mutable std::uint64_t worldFromLocal_ = ~0ull;
    mutable std::uint64_t worldFromParent_ = ~0ull;
    mutable const DisplayObject* worldParent_ = nullptr;
    static std::uint64_t stampCounter_;

    // The stage this object is on (kept as it joins and leaves), and its
    // place in the stage's list of enter-frame holders, in display order.
    Stage* stage_ = nullptr;
    DisplayObject* framePrev_ = nullptr;
    DisplayObject* frameNext_ = nullptr;
    bool inFrameList_ = false;
    bool isContainer_ = false;
    int framesBelow_ = 0;  // listed objects in this subtree, self included
    float alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool disposed_ = false;
    std::string name_;
    std::optional<ColorMatrixFilter> filter_;
    DisplayObjectContainer* parent_ = nullptr;
    static std::uint64_t changeCount_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    // First child with that name, or null.
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool contains(const DisplayObject* obj) const;        // self or a descendant

    // Adding a child that has a parent moves it; adding an own child moves it to the top.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Room for n children, so that adding up to that many takes no heap.
    void reserveChildren(std::size_t n) { children_.reserve(n); }

    // The children are drawn and touched only inside this rectangle of own
    // space (nullopt: everywhere). Bounds are not clipped.
    void setClipRect(std::optional<Rect> r);
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    bool drawsAt(Point local) override;
    void dispose() override;
    void render(Painter& painter, const Matrix& m, float alpha) override;

protected:
    void onStageChanged(bool added) override;

private:
    friend class DisplayObject;
    static void broadcast(DisplayObject* obj, EventType type);
    bool clippedAway(Point local) const { return clipRect_ && !clipRect_->contains(local); }
    void renderChildren(Painter& painter, const Matrix& m, float alpha);
    std::vector<DisplayObjectPtr> children_;
    std::optional<Rect> clipRect_;
};

// A plain container; the base of most of the game's screens.
class Sprite : public DisplayObjectContainer {};

using SpritePtr = std::shared_ptr<Sprite>;

// Makes a display object of class T held by a shared pointer.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace engine
