#pragma once
// The display engine: one stage, its juggler on the display clock, touch
// input and drawing. It runs frames only while started.
#include <functional>
#include <memory>

#include "engine/Juggler.hpp"
#include "engine/Render.hpp"
#include "engine/Stage.hpp"

namespace engine {

class DisplayEngine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The engine makes the root itself when it first starts and adds it to its stage.
    DisplayEngine(std::function<DisplayObjectPtr()> rootFactory, Rect viewport);
    ~DisplayEngine();

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Juggler& juggler() { return juggler_; }
    const DisplayObjectPtr& root() const { return root_; }

    void start();
    // Stops frames, touches and the display clock; with suspendRendering nothing is drawn.
    void stop(bool suspendRendering = false);
    bool isStarted() const { return started_; }

    const Rect& viewport() const { return viewport_; }
    void setViewport(Rect r) {
        viewport_ = r;
        DisplayObject::markChanged();
    }
    // Viewport pixels per stage unit, across.
    float contentScaleFactor() const;
    void setSkipUnchangedFrames(bool v) { skipUnchanged_ = v; }
    bool skipUnchangedFrames() const { return skipUnchanged_; }
    void setMultitouchEnabled(bool v) { multitouch_ = v; }
    bool multitouchEnabled() const { return multitouch_; }

    // One fixed step: enter-frame to every object on the stage, then the juggler.
    void advanceFrame();
    // Draws when something changed since the last draw (or always, without skipping).
    // Returns whether it drew something new (a target that keeps its picture
    // may find that no pixel changed).
    bool render(RenderTarget& target);
    // A touch at viewport pixels, converted to stage units.
    void touchAtPixels(int id, TouchPhase phase, float px, float py);
    void touch(int id, TouchPhase phase, float stageX, float stageY);

    std::uint64_t framesAdvanced() const { return frames_; }

    static DisplayEngine* current();
    // The running engine's juggler; null when no engine runs.
    static Juggler* currentJuggler() {
        DisplayEngine* e = current();
        return e ? &e->juggler() : nullptr;
    }

private:
    std::function<DisplayObjectPtr()> rootFactory_;
    std::shared_ptr<Stage> stage_;
    DisplayObjectPtr root_;
    Juggler juggler_;
    Rect viewport_;
    bool started_ = false;
    bool suspended_ = false;
    bool skipUnchanged_ = false;
    bool multitouch_ = true;
    std::uint64_t lastDrawn_ = ~0ull;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
