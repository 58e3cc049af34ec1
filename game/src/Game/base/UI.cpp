#include "Game/base/UI.hpp"

#include <cstdio>

UI::UI(std::function<void()> cb)
    : callBack_(std::make_shared<std::function<void()>>(std::move(cb))) {
    // The chain holds the callback itself, so the start-up need not keep this object.
    auto callBack = callBack_;
    kivUI = std::make_shared<KivObject>(PACKAGE_UI);
    kivUI->addCallBack([callBack] { loadUIComplete(callBack); });
}

void UI::loadUIComplete(std::shared_ptr<std::function<void()>> cb) {
    kivUIGamePlay = std::make_shared<KivObject>(PACKAGE_GAMEPLAY);
    kivUIGamePlay->addCallBack([cb] { loadUIGamPlayComplete(cb); });
}

void UI::loadUIGamPlayComplete(std::shared_ptr<std::function<void()>> cb) {
    if (cb && *cb) (*cb)();
}

engine::anim::MovieClipPtr UI::getUiByName(const std::string& name, int typeUI, bool touchable) {
    const std::shared_ptr<KivObject>& kiv = typeUI == 0 ? kivUI : kivUIGamePlay;
    const char* package = typeUI == 0 ? PACKAGE_UI : PACKAGE_GAMEPLAY;
    if (!kiv || !kiv->kivBundle) {
        std::fprintf(stderr, "UI: %s asked for before %s is ready\n", name.c_str(), package);
        return nullptr;
    }
    engine::anim::MovieClipPtr clip = kiv->kivBundle->createClip(name);
    if (!clip) {
        std::fprintf(stderr, "UI: %s has no timeline %s\n", package, name.c_str());
        return nullptr;
    }
    clip->setTouchable(touchable);
    return clip;
}
