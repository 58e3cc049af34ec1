#include "Game/base/PieceUI.hpp"

#include <cstdio>

PieceUI::PieceUI(std::function<void()> cb)
    : callBack_(std::make_shared<std::function<void()>>(std::move(cb))) {
    auto callBack = callBack_;
    kivUI = std::make_shared<KivObject>(PACKAGE);
    kivUI->addCallBack([callBack] {
        if (callBack && *callBack) (*callBack)();
    });
}

engine::anim::MovieClipPtr PieceUI::getUiByName(const std::string& name) {
    if (!kivUI || !kivUI->kivBundle) {
        std::fprintf(stderr, "PieceUI: %s asked for before %s is ready\n", name.c_str(), PACKAGE);
        return nullptr;
    }
    engine::anim::MovieClipPtr clip = kivUI->kivBundle->createClip(name);
    if (!clip) {
        std::fprintf(stderr, "PieceUI: %s has no timeline %s\n", PACKAGE, name.c_str());
        return nullptr;
    }
    clip->setTouchable(false);
    return clip;
}
