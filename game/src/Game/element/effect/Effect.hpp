#pragma once
// One clip of a shared UI package, played once with an end callback, looped,
// stopped, slowed or mirrored. Most effects live in a board's pools and are
// played many times. The owner places the Effect and keeps it on the stage
// while a one-time play runs: the end is found on per-frame events.
//
// Without a clip (its package not loaded) the Effect shows nothing; a
// one-time play then ends on the first frame event, as a one-frame clip would.
#include <any>
#include <functional>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Event.hpp"
#include "engine/anim/MovieClip.hpp"

class Effect : public engine::Sprite {
public:
    using Callback = std::function<void(const std::any& paramCb)>;

    // typeUI 0: the clip comes from "ui/UI_Game.zip", any other value from "ui/UI_GamePlay.zip".
    explicit Effect(const std::string& effType, int typeUI = 1);
    ~Effect() override;

    // Plays once from frame 1, hides the clip at its last frame, then calls
    // callBack(paramCb). A new play before the end replaces the callback.
    void playEffect(Callback callBack = {}, std::any paramCb = {});
    // Plays from frame 1 and keeps repeating until stop() or destroy(); a
    // one-time play under way is dropped without its callback.
    void playLoop();
    // Freezes the clip where it is; it stays shown.
    void stop();
    void setFps(int val);
    // Horizontal scale of the clip (not of the Effect): -1 mirrors, 1 restores.
    void _scaleX(double number);
    // Drops the clip, the callback and its argument; no callback comes later.
    void destroy();

    // True while a one-time play waits for its end.
    bool isPlayingOnce() const { return watching_; }
    const std::string& effType() const { return effType_; }

    engine::anim::MovieClipPtr mEffect;
    Callback cb;
    std::any paramCb;

private:
    void watch();
    void unwatch();
    // Adds the frame listener once; it acts only while watching_ holds.
    void listen();
    // Takes the frame listener off for good.
    void release();
    void onFrame();

    std::string effType_;
    // Who carries the frame listener: the clip, or the Effect itself without
    // one. It is added when the Effect is made and kept, so a pooled
    // effect played again and again adds no listener; it acts only while
    // watching_ holds.
    engine::EventDispatcher* watched_ = nullptr;
    engine::ListenerId watch_ = 0;
    bool watching_ = false;
    bool destroyed_ = false;
};
