#include "Game/element/MenuDropDown.hpp"

#include "Game.hpp"
#include "Game/base/UI.hpp"
#include "engine/Touch.hpp"

MenuDropDown::MenuDropDown() { init(); }
MenuDropDown::~MenuDropDown() = default;

void MenuDropDown::init() {
    mMenu = UI::getUiByName("ui_menu", 0);
    if (!mMenu) return;
    mMenu->setTouchable(true);
    addChild(mMenu);
    auto list = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(mMenu->getChildByName("lstMenu"));
    if (!list) return;
    btnStart = list->getChildByName("btnStart");
    btnPvp = list->getChildByName("btnPvp");
    btnHero = list->getChildByName("btnHero");
    btnSkill = list->getChildByName("btnSkill");
    btnHelp = list->getChildByName("btnHelp");
    btnLeadBoard = list->getChildByName("btnLeadBoard");
    if (btnLeadBoard) btnLeadBoard->setVisible(false);
    onButton(btnStart, &MenuDropDown::startHandler);
    onButton(btnPvp, &MenuDropDown::pvpHandler);
    onButton(btnHero, &MenuDropDown::onShowLstHero);
    onButton(btnSkill, &MenuDropDown::loadListSkill);
    onButton(btnHelp, &MenuDropDown::loadHelp);
}

void MenuDropDown::onButton(const engine::DisplayObjectPtr& button, void (MenuDropDown::*handler)()) {
    if (!button) return;
    engine::DisplayObject* raw = button.get();
    button->addEventListener(engine::Event::TOUCH, [this, raw, handler](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Ended))
            (this->*handler)();
    });
}

void MenuDropDown::startHandler() { dispatchEventWith(START_EVENT); }
void MenuDropDown::pvpHandler() { dispatchEventWith(PVP_EVENT); }

// The hero and skill popups arrive with their screens.
void MenuDropDown::onShowLstHero() {}
void MenuDropDown::loadListSkill() {}

void MenuDropDown::loadHelp() { Game::showHelpGame(); }
