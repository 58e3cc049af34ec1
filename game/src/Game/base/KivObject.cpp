/*
 * Turns a package name into a playing clip in stages: loadZip or loadRemote fetches the bytes,
 * onLoaded hands them to the converter, and onConverted stores the bundle for initKivClip to build
 * the clip from. Settings made before that moment are only stored, and initKivClip applies them
 * just before it calls the owner back. Failures on the way end in failed(). The load and
 * conversion callbacks are guarded by lifetime_, so after destroy() they no longer reach the
 * object.
 */
#include "Game/base/KivObject.hpp"

#include <any>
#include <cstdio>
#include <exception>

#include "engine/Application.hpp"
#include "engine/net/NetEnvironment.hpp"
#include "net/loader/LocalCacheLoader.hpp"
#include "net/loader/LocalCacheNetStream.hpp"
#include "net/loader/LocalCacheSettings.hpp"
#include "net/loader/LocalCacheURLLoader.hpp"
#include "net/loader/NetClassFactory.hpp"

KivObject::KivObject(const std::string& name, bool touchable)
    : packageName_(name), touchabled_(touchable) {
    loadZip();
}

KivObject::~KivObject() {
    lifetime_.end();
    // The end check captures this object without a guard, and the clip may be held elsewhere and
    // outlive it, so the listener has to come off here.
    disarmEndCheck();
}

void KivObject::loadZip() {
    if (packageName_.find("http://") != std::string::npos) {
        loadRemote();
        return;
    }
    engine::FileLoader* files = engine::FileLoader::current();
    // A current FileLoader takes precedence; the application's own is the fallback.
    if (!files && engine::Application::current()) files = &engine::Application::current()->files();
    if (!files) {
        std::fprintf(stderr, "KivObject: %s: no file loader to read it with\n",
                     packageName_.c_str());
        failed();
        return;
    }
    loader_ = files->load(
        packageName_, lifetime_.guard([this](engine::LoadResult r) { onLoaded(std::move(r)); }));
}

void KivObject::loadRemote() {
    // loadZip runs inside the constructor, so an exception is turned into an ordinary failed load
    // here and does not escape from making the object.
    try {
        LocalCacheSettings::setWORKING_DIRECTORY(engine::net::applicationStorageDirectory());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KivObject: cannot load package %s: %s\n", packageName_.c_str(),
                     e.what());
        failed();
        return;
    }
    NetClassFactory::initialize(NetClassFactory::loaderClass<LocalCacheLoader>(),
                                NetClassFactory::loaderClass<LocalCacheURLLoader>(),
                                NetClassFactory::netStreamClass<LocalCacheNetStream>());
    remote_ = NetClassFactory::createLoader();
    if (!remote_) return;
    // The downloaded bytes are wrapped as a successful LoadResult, so both routes continue through
    // onLoaded.
    remote_->addEventListener(engine::Event::COMPLETE, lifetime_.guard([this](engine::Event&) {
        if (!remote_) return;
        engine::LoadResult r;
        r.ok = true;
        r.bytes = remote_->data();
        onLoaded(std::move(r));
    }));
    // The line says which package it was; the owner hears of it too.
    auto onFailure = lifetime_.guard([this](engine::Event& e) {
        // The pointer form of any_cast gives null when the event carries no string, where the
        // value form would throw.
        const std::string* why = std::any_cast<std::string>(&e.data());
        std::fprintf(stderr, "KivObject: cannot read package %s: %s\n", packageName_.c_str(),
                     why && !why->empty() ? why->c_str() : "load failed");
        failed();
    });
    remote_->addEventListener(engine::Event::IO_ERROR, onFailure);
    remote_->addEventListener(engine::Event::SECURITY_ERROR, onFailure);
    engine::net::URLRequest request(packageName_);
    // Started last, with the listeners in place, so an event sent straight from load is not
    // missed.
    remote_->load(request);
}

void KivObject::onLoaded(engine::LoadResult result) {
    // The remote loader is done with (it keeps itself alive through its own dispatch).
    remote_.reset();
    if (!result.ok) {
        std::fprintf(stderr, "KivObject: cannot read package %s\n", result.error.c_str());
        loader_.reset();
        failed();
        return;
    }
    engine::Application* app = engine::Application::current();
    if (!app) {
        std::fprintf(stderr, "KivObject: %s: no application to convert it on\n",
                     packageName_.c_str());
        failed();
        return;
    }
    engine::anim::ZipConverter converter(app->workers());
    // The token is kept while the conversion runs so destroy() can let go of it; success and
    // failure both clear it.
    converter_ = converter.convert(
        std::move(result.bytes),
        lifetime_.guard([this](engine::anim::BundlePtr bundle) { onConverted(std::move(bundle)); }),
        lifetime_.guard([this](const std::string& error) {
            converter_.reset();
            loader_.reset();
            std::fprintf(stderr, "KivObject: %s\n", error.c_str());
            failed();
        }),
        packageName_);
}

void KivObject::onConverted(engine::anim::BundlePtr bundle) {
    converter_.reset();
    loader_.reset();
    kivBundle = std::move(bundle);
    initKivClip();
}

void KivObject::initKivClip() {
    if (kivClip) {
        // Must come before the reset: disarmEndCheck needs the old clip to remove its listener
        // from.
        disarmEndCheck();
        kivClip->dispose();
        kivClip.reset();
    }
    removeChildren();
    kivClip = kivBundle->createClip(static_cast<int>(currentAssetIndex_));
    if (!kivClip) {
        std::fprintf(stderr, "KivObject: package %s refused: it holds no timeline\n",
                     packageName_.c_str());
        // With the bundle gone and failed_ set, newClip returns null quietly for this package.
        kivBundle->dispose();
        kivBundle.reset();
        failed();
        return;
    }
    kivClip->setAlpha(0.99f);
    addChild(kivClip);
    kivClip->setTouchable(touchabled_);
    kivClip->setLoop(loop_);
    if (!loop_) armEndCheck();
    // A stored frame wins over playing(): after setFrameAfterLoad(3) the clip stands at frame 3
    // even if playing() was called. Zero means no frame was chosen.
    if (frame_ != 0)
        kivClip->gotoAndStop(frame_);
    else if (isPlaying_)
        kivClip->play();
    else
        kivClip->stop();
    if (callBack_) {
        // A copy: the callback may replace itself or end this object.
        auto cb = callBack_;
        cb();
    }
}

// Dropping the previous listener first means at most one check is armed, so one pass to the end
// cannot announce itself twice.
void KivObject::armEndCheck() {
    disarmEndCheck();
    endCheck_ = kivClip->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        if (!kivClip) return;
        kivClip->setTouchable(touchabled_);
        // Frames count from 1, so a clip of 12 frames ends when currentFrame is 12. The check is
        // disarmed before the event goes out: a listener that calls addEventEnterFrame arms a
        // fresh one, which disarming afterwards would remove again.
        if (kivClip->currentFrame() == kivClip->totalFrames()) {
            disarmEndCheck();
            dispatchEventWith(END_ANIMATION);
        }
    });
}

// An id of 0 means nothing is armed, so calling this repeatedly is harmless. It needs kivClip
// still set, so callers run it before they drop the clip.
void KivObject::disarmEndCheck() {
    if (kivClip && endCheck_) kivClip->removeEventListener(endCheck_);
    endCheck_ = 0;
}

void KivObject::addCallBack(std::function<void()> callBack) {
    // Stored only: a callback added after the clip was built is not called for that clip.
    callBack_ = std::move(callBack);
}

void KivObject::addErrorCallBack(std::function<void()> callBack) {
    errorCallBack_ = std::move(callBack);
}

void KivObject::failed() {
    failed_ = true;
    // A copy, called last: the owner may end this object from it.
    auto cb = std::move(errorCallBack_);
    // A moved-from std::function has no promised content, so it is emptied explicitly to keep a
    // second failure from calling it again.
    errorCallBack_ = nullptr;
    if (cb) cb();
}

void KivObject::playing() {
    // Read when the clip is built; on a clip that already exists it changes nothing.
    isPlaying_ = true;
}

void KivObject::isLoop(bool val) {
    loop_ = val;
}

void KivObject::setTouchable(bool val) {
    touchabled_ = val;
    if (kivClip) kivClip->setTouchable(val);
}

void KivObject::addEventEnterFrame() {
    if (kivClip) armEndCheck();
}

void KivObject::destroy() {
    // Late load or conversion results find no one to deliver to.
    lifetime_.end();
    loader_.reset();
    converter_.reset();
    if (remote_) {
        remote_->close();
        remote_.reset();
    }
    // The clip goes before the bundle it was made from. Both pointers end up null, so later calls
    // such as goToAndStop or visibleKiv do nothing.
    if (kivClip) {
        disarmEndCheck();
        kivClip->stop();
        removeChild(kivClip.get());
        kivClip->dispose();
    }
    if (kivBundle) kivBundle->dispose();
    kivClip.reset();
    kivBundle.reset();
}

void KivObject::setFrameAfterLoad(int frame) {
    frame_ = frame;
}

void KivObject::goToAndStop(int frame) {
    if (kivClip) kivClip->gotoAndStop(frame);
}

// Hiding takes the clip out of the tree and rewinds it to frame 1, so the next show plays from the
// start. Showing twice does not add it twice.
void KivObject::visibleKiv(bool val) {
    if (!kivClip) return;
    if (val) {
        if (kivClip->parent() != this) addChild(kivClip);
        kivClip->play();
    } else {
        if (kivClip->parent() == this) removeChild(kivClip.get());
        kivClip->gotoAndStop(1);
    }
}

void KivObject::_scaleX(int val) {
    if (!kivClip) return;
    // Zero is ignored, as it would flatten the clip to nothing; -1 mirrors it.
    if (val != 0) kivClip->setScaleX(static_cast<float>(val));
}

void KivObject::_scaleY(int val) {
    if (!kivClip) return;
    if (val != 0) kivClip->setScaleY(static_cast<float>(val));
}

// Acts on the living clip, where isLoop stores the flag for one still to be built. Before the clip
// exists the call is dropped and loop_ stays as it was.
void KivObject::addLoop(bool val) {
    if (!kivClip) return;
    loop_ = val;
    kivClip->setLoop(val);
    if (!val) armEndCheck();
}

engine::anim::MovieClipPtr KivObject::newClip(const std::shared_ptr<KivObject>& kiv,
                                              const char* package, const std::string& linkage,
                                              bool touchable, const char* who) {
    // A board asks for every one of its pieces: each failure of one package is
    // said once, and not at all once the package's own load has said why.
    if (!kiv || !kiv->kivBundle) {
        if (kiv && (kiv->failed_ || kiv->saidNotReady_)) return nullptr;
        if (kiv) kiv->saidNotReady_ = true;
        std::fprintf(stderr, "%s: %s asked for before %s is ready (said once)\n", who,
                     linkage.c_str(), package);
        return nullptr;
    }
    // Each call makes a separate clip from the shared bundle, so kivClip itself is not touched.
    engine::anim::MovieClipPtr clip = kiv->kivBundle->createClip(linkage);
    if (!clip) {
        // insert reports true only the first time a name goes in, which limits the line to one for
        // each missing timeline.
        if (kiv->saidMissing_.insert(linkage).second)
            std::fprintf(stderr, "%s: %s has no timeline %s\n", who, package, linkage.c_str());
        return nullptr;
    }
    clip->setTouchable(touchable);
    return clip;
}
