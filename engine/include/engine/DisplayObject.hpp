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
    void setX(float v) { set(x_, v); }
    void setY(float v) { set(y_, v); }
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { set(pivotX_, v); }
    void setPivotY(float v) { set(pivotY_, v); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { set(scaleX_, v); }
    void setScaleY(float v) { set(scaleY_, v); }
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    float rotation() const { return rotation_; }  // radians
    void setRotation(float v) { set(rotation_, v); }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkewX(float v) { set(skewX_, v); }
    void setSkewY(float v) { set(skewY_, v); }
    // Decomposes an affine matrix into position, scale and skew.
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
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    DisplayObject* root() const;
    void removeFromParent();

    // Local transform (own space to parent space).
    Matrix transformationMatrix() const;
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

private:
    friend class DisplayObjectContainer;
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0;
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

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;
    void render(Painter& painter, const Matrix& m, float alpha) override;

protected:
    void onStageChanged(bool added) override;

private:
    std::vector<DisplayObjectPtr> children_;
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
