#include "Game/element/effect/Effect.hpp"

#include <utility>

#include "Game/base/UI.hpp"

Effect::Effect(const std::string& effType, int typeUI) : effType_(effType) {
    mEffect = UI::getUiByName(effType, typeUI);
    if (mEffect) mEffect->setTouchable(false);
    // Room for the clip, and the frame listener made now: a pooled effect's
    // first play takes no heap either.
    reserveChildren(1);
    listen();
}

Effect::~Effect() {
    release();
}

void Effect::playEffect(Callback callBack, std::any param) {
    if (destroyed_) return;
    paramCb = std::move(param);
    if (mEffect) {
        addChild(mEffect);
        // Held at the last frame, so a fast clip cannot wrap past its end unseen.
        mEffect->setLoop(false);
        mEffect->gotoAndPlay(1);
    }
    cb = std::move(callBack);
    watch();
}

void Effect::playLoop() {
    if (destroyed_ || !mEffect) return;
    // A loop runs until stop() or destroy(): a one-time play still under way
    // must not take the clip away at its end.
    unwatch();
    cb = nullptr;
    paramCb.reset();
    mEffect->setLoop(true);
    mEffect->gotoAndPlay(1);
    addChild(mEffect);
}

void Effect::stop() {
    if (mEffect) mEffect->stop();
}

void Effect::setFps(int val) {
    if (mEffect) mEffect->setFps(static_cast<float>(val));
}

void Effect::_scaleX(double number) {
    if (mEffect) mEffect->setScaleX(static_cast<float>(number));
}

void Effect::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    release();
    if (mEffect) {
        if (mEffect->parent() == this) removeChild(mEffect);
        mEffect->dispose();
        mEffect.reset();
    }
    cb = nullptr;
    paramCb.reset();
}

void Effect::watch() {
    watching_ = true;
    listen();
}

void Effect::listen() {
    if (watch_ || destroyed_) return;
    watched_ = mEffect ? static_cast<engine::EventDispatcher*>(mEffect.get()) : this;
    watch_ = watched_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        if (watching_) onFrame();
    });
}

void Effect::unwatch() {
    watching_ = false;
}

void Effect::release() {
    unwatch();
    if (watched_ && watch_) watched_->removeEventListener(watch_);
    watched_ = nullptr;
    watch_ = 0;
}

void Effect::onFrame() {
    if (mEffect && mEffect->currentFrame() != mEffect->totalFrames()) return;
    unwatch();
    if (mEffect && mEffect->parent() == this) removeChild(mEffect);
    // Taken out first: the callback may start the next play of this effect.
    Callback done = std::move(cb);
    std::any param = std::move(paramCb);
    cb = nullptr;
    paramCb.reset();
    if (done) done(param);
}
