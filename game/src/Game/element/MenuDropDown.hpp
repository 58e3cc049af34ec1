#pragma once
#include <memory>

#include "engine/DisplayObject.hpp"
#include "engine/Lifetime.hpp"
#include "engine/anim/MovieClip.hpp"

class Heroes;
class PopupSkill;

// The main menu: six buttons in one clip. The hero and skill popups it opens
// lie over it on the menu screen, at most one of each at a time.
class MenuDropDown : public engine::Sprite {
public:
    MenuDropDown();
    ~MenuDropDown() override;

    static inline const std::string START_EVENT = "SE";
    static inline const std::string PVP_EVENT = "PVPE";

    engine::anim::MovieClipPtr mMenu;
    engine::DisplayObjectPtr btnStart, btnPvp, btnHero, btnSkill, btnHelp, btnLeadBoard;

    // The open popups; none while closed.
    std::shared_ptr<Heroes> oHeroes;
    std::shared_ptr<PopupSkill> popup;

private:
    void init();
    void onButton(const engine::DisplayObjectPtr& button, void (MenuDropDown::*handler)());
    void startHandler();
    void pvpHandler();
    void onShowLstHero();
    void onClosePopupHero();
    void loadListSkill();
    void onClosePopup();
    void loadHelp();

    engine::ScopedListener heroCloseId_, skillCloseId_;
};
