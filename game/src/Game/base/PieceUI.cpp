/*
 * Loads the piece package into a shared static, reports to an optional callback and makes named
 * clips from that package.
 */
#include "Game/base/PieceUI.hpp"

PieceUI::PieceUI(std::function<void()> cb)
    : callBack_(std::make_shared<std::function<void()>>(std::move(cb))) {
    // The lambda holds this copy, not the object.
    auto callBack = callBack_;
    kivUI = std::make_shared<KivObject>(PACKAGE);
    kivUI->addCallBack([callBack] {
        if (callBack && *callBack) (*callBack)();
    });
}

engine::anim::MovieClipPtr PieceUI::getUiByName(const std::string& name) {
    return KivObject::newClip(kivUI, PACKAGE, name, false, "PieceUI");
}
