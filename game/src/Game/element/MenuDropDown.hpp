#pragma once
#include "engine/DisplayObject.hpp"
#include "engine/anim/MovieClip.hpp"

// The main menu: six buttons in one clip.
class MenuDropDown : public engine::Sprite {
public:
    MenuDropDown();
    ~MenuDropDown() override;

    static inline const std::string START_EVENT = "SE";
    static inline const std::string PVP_EVENT = "PVPE";

    engine::anim::MovieClipPtr mMenu;
    engine::DisplayObjectPtr btnStart, btnPvp, btnHero, btnSkill, btnHelp, btnLeadBoard;

private:
    void init();
    void onButton(const engine::DisplayObjectPtr& button, void (MenuDropDown::*handler)());
    void startHandler();
    void pvpHandler();
    void onShowLstHero();
    void loadListSkill();
    void loadHelp();
};
