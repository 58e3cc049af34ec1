#pragma once
// A sprite that loads one animation package and shows its first timeline as
// a clip. The owner learns the clip exists through a callback; a clip that
// does not loop announces its last frame with the event "eAn".
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/Async.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/FileLoader.hpp"
#include "engine/Lifetime.hpp"
#include "engine/anim/Bundle.hpp"
#include "engine/anim/MovieClip.hpp"
#include "engine/net/URLLoader.hpp"

class KivObject : public engine::Sprite {
public:
    static constexpr const char* END_ANIMATION = "eAn";

    // Starts loading the package `name` (relative to the application directory) at once.
    explicit KivObject(const std::string& name, bool touchable = false);
    ~KivObject() override;

    engine::anim::BundlePtr kivBundle;
    engine::anim::MovieClipPtr kivClip;

    // Runs once, right after the clip is built; a later call replaces it.
    void addCallBack(std::function<void()> callBack);
    // Runs once when the package cannot be read or converted, after its line
    // on stderr; owners that wait for the clip can give up instead.
    void addErrorCallBack(std::function<void()> callBack);
    // The clip plays the moment it is built (else it stands at frame 1).
    void playing();
    // Loop flag of the clip to be built; false arms the end check.
    void isLoop(bool val);
    // Hides DisplayObject::setTouchable on purpose: the clip takes the flag too.
    void setTouchable(bool val);
    // Re-arms the end check on the clip (never registered twice).
    void addEventEnterFrame();
    // Ends the object; a load or conversion still running is dropped.
    void destroy();

    void setFrameAfterLoad(int frame);
    void goToAndStop(int frame);
    void visibleKiv(bool val);
    void _scaleX(int val);
    void _scaleY(int val);
    void addLoop(bool val);

    const std::string& packageName() const { return packageName_; }

    // A new clip of the timeline `linkage` of the loaded package. Null, with one
    // line on stderr naming `who`, when `kiv` is absent, still loading or lacks
    // it; said once for each package (and missing timeline), and not at all for
    // a package whose load failed, which has said so itself.
    static engine::anim::MovieClipPtr newClip(const std::shared_ptr<KivObject>& kiv,
                                              const char* package, const std::string& linkage,
                                              bool touchable, const char* who);
    bool touchabled() const { return touchabled_; }

private:
    void loadZip();
    // A name holding "http://" comes through the local cache loader.
    void loadRemote();
    void onLoaded(engine::LoadResult result);
    void onConverted(engine::anim::BundlePtr bundle);
    void initKivClip();
    void failed();
    void armEndCheck();
    void disarmEndCheck();

    std::string packageName_;
    unsigned currentAssetIndex_ = 0;
    bool loop_ = true;
    engine::CancelTokenPtr loader_;
    std::shared_ptr<engine::net::URLLoader> remote_;
    engine::CancelTokenPtr converter_;
    int frame_ = 0;
    bool isPlaying_ = false;
    std::function<void()> callBack_;
    std::function<void()> errorCallBack_;
    bool touchabled_ = false;
    // What newClip has said already: one line for each failure of the package.
    bool failed_ = false;
    bool saidNotReady_ = false;
    std::set<std::string> saidMissing_;
    engine::ListenerId endCheck_ = 0;
    // Guards every completion; ended on destroy so late results are dropped.
    engine::Lifetime lifetime_;
};
