#pragma once
// The hero popup: eleven heroes, the first from the start and one more for
// every completed chapter. A detail button tells how a hero is won; a choose
// button saves the hero at once and closes the popup.
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Touch.hpp"
#include "engine/anim/MovieClip.hpp"

class KivObject;

class Heroes : public engine::Sprite {
public:
    // Dispatched on the popup itself (plain, no data) after a choice, on the
    // list's close button, and when its package cannot be loaded.
    static inline const std::string CLOSE_POPUP = "clpuhr";
    static constexpr int HERO_COUNT = 11;

    Heroes();
    ~Heroes() override;

    // Drops the listeners and the package; the opener then disposes the popup.
    void destroy();

    // Hero id of button N: 1 for the first hero, -(N + 1) for the others.
    static int heroIdOf(int n);
    // The detail text of button N.
    static std::string detailTextOf(int n);

    std::shared_ptr<KivObject> mHeroes;
    engine::anim::MovieClipPtr mDetail;
    engine::anim::MovieClipPtr mLstHero;

private:
    void loadComplete();
    void loadFailed();
    void setVisibleHeroByOwner();
    void onTouchAllLayout(engine::TouchEvent& e);
    void onClickDetail(const std::string& name);
    void onClickChoosen(const std::string& name);
    void onCloseDetail();
    void onCloseHeroes();
    engine::ListenerId listenEnd(const engine::DisplayObjectPtr& button, void (Heroes::*handler)());

    engine::DisplayObjectPtr lstClose_, detailClose_;
    engine::ListenerId lstCloseId_ = 0, detailCloseId_ = 0, touchId_ = 0;
    // Guards deferred work; ended on destroy.
    engine::Lifetime lifetime_;
};
