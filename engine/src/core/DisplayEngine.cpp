/*
 * Ties a stage to a viewport measured in pixels and drives it. start() builds the root through the
 * factory if there is none yet, advanceFrame() steps the stage and then the juggler by one fixed
 * time step, and render() paints the stage unless rendering is suspended or nothing has changed
 * since the last drawing. Touches get through only between start() and stop(), and those given in
 * pixels are first mapped to stage points.
 */
#include "engine/DisplayEngine.hpp"

namespace engine {

namespace {
DisplayEngine* gCurrent = nullptr;
}

DisplayEngine* DisplayEngine::current() {
    return gCurrent;
}

DisplayEngine::DisplayEngine(std::function<DisplayObjectPtr()> rootFactory, Rect viewport)
    : rootFactory_(std::move(rootFactory)),
      // The owner sets the game's stage size; until then a point is a pixel.
      stage_(std::make_shared<Stage>(viewport.width, viewport.height)),
      viewport_(viewport) {
    gCurrent = this;
}

DisplayEngine::~DisplayEngine() {
    juggler_.purge();
    stage_->removeChildren();
    if (gCurrent == this) gCurrent = nullptr;
}

float DisplayEngine::contentScaleFactor() const {
    return stage_->stageWidth() > 0 ? viewport_.width / stage_->stageWidth() : 1.0f;
}

void DisplayEngine::start() {
    started_ = true;
    suspended_ = false;
    if (!root_ && rootFactory_) {
        root_ = rootFactory_();
        if (root_) stage_->addChild(root_);
    }
    DisplayObject::markChanged();
}

void DisplayEngine::stop(bool suspendRendering) {
    // Cancel while touches are still known: once started_ is false, touch() ignores everything,
    // including the end of a finger already down.
    if (started_) stage_->cancelTouches();
    started_ = false;
    suspended_ = suspendRendering;
}

void DisplayEngine::advanceFrame() {
    if (!started_) return;
    ++frames_;
    stage_->advanceFrame(kFrameSeconds);
    juggler_.advanceTime(kFrameSeconds);
}

bool DisplayEngine::render(RenderTarget& target) {
    if (suspended_) return false;
    if (skipUnchanged_ && lastDrawn_ == DisplayObject::changeCount()) return false;
    Painter painter(target);
    painter.drawStage(*stage_, &viewport_);
    lastDrawn_ = DisplayObject::changeCount();
    // A target that kept its picture may have found nothing to draw.
    return target.lastFrameChanged;
}

void DisplayEngine::touchAtPixels(int id, TouchPhase phase, float px, float py) {
    if (viewport_.width <= 0 || viewport_.height <= 0) return;
    // With a viewport 640 pixels wide at x 100 and a stage 320 wide, px 420 gives (420 - 100) *
    // 320 / 640 = 160.
    const float x = (px - viewport_.x) * stage_->stageWidth() / viewport_.width;
    const float y = (py - viewport_.y) * stage_->stageHeight() / viewport_.height;
    touch(id, phase, x, y);
}

void DisplayEngine::touch(int id, TouchPhase phase, float x, float y) {
    if (!started_) return;
    if (!multitouch_ && id != 0 && phase == TouchPhase::Began && stage_->activeTouches() > 0)
        return;
    stage_->processTouch(id, phase, x, y);
}

}  // namespace engine
