/*
 * Loads the two shared UI packages one after the other, then runs the caller's function. Both stay
 * in statics, from which clips are made by name.
 */
#include "Game/base/UI.hpp"

UI::UI(std::function<void()> cb)
    : callBack_(std::make_shared<std::function<void()>>(std::move(cb))) {
    // The chain holds the callback itself, so the start-up need not keep this object.
    auto callBack = callBack_;
    kivUI = std::make_shared<KivObject>(PACKAGE_UI);
    kivUI->addCallBack([callBack] { loadUIComplete(callBack); });
}

void UI::loadUIComplete(std::shared_ptr<std::function<void()>> cb) {
    // Package 1 is created only here, so its pointer is null until package 0 has reported back.
    kivUIGamePlay = std::make_shared<KivObject>(PACKAGE_GAMEPLAY);
    kivUIGamePlay->addCallBack([cb] { loadUIGamPlayComplete(cb); });
}

void UI::loadUIGamPlayComplete(std::shared_ptr<std::function<void()>> cb) {
    // An empty function is allowed and skipped.
    if (cb && *cb) (*cb)();
}

engine::anim::MovieClipPtr UI::getUiByName(const std::string& name, int typeUI, bool touchable) {
    return typeUI == 0 ? KivObject::newClip(kivUI, PACKAGE_UI, name, touchable, "UI")
                       : KivObject::newClip(kivUIGamePlay, PACKAGE_GAMEPLAY, name, touchable, "UI");
}
