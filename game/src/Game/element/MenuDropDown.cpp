#include "Game/element/MenuDropDown.hpp"

#include "Game.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/popup/Heroes.hpp"
#include "Game/element/popup/PopupSkill.hpp"
#include "engine/Touch.hpp"

MenuDropDown::MenuDropDown() {
    init();
    // The popups belong to the main menu: a Start or PvP tapped while one was
    // still loading (and so not yet covering the menu) takes them along.
    addEventListener(engine::Event::REMOVED, [this](engine::Event& e) {
        if (e.target() != this) return;
        onClosePopupHero();
        onClosePopup();
    });
}

// Popups still open outlive the menu on the menu screen; the scoped listeners
// going with the menu keep them from calling back.
MenuDropDown::~MenuDropDown() = default;

void MenuDropDown::init() {
    mMenu = UI::getUiByName("ui_menu", 0);
    if (!mMenu) return;
    mMenu->setTouchable(true);
    addChild(mMenu);
    auto list =
        std::dynamic_pointer_cast<engine::DisplayObjectContainer>(mMenu->getChildByName("lstMenu"));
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

void MenuDropDown::onButton(const engine::DisplayObjectPtr& button,
                            void (MenuDropDown::*handler)()) {
    if (!button) return;
    button->addEventListener(
        engine::Event::TOUCH,
        engine::whenTouchEnds(button.get(), [this, handler] { (this->*handler)(); }));
}

void MenuDropDown::startHandler() {
    dispatchEventWith(START_EVENT);
}
void MenuDropDown::pvpHandler() {
    dispatchEventWith(PVP_EVENT);
}

void MenuDropDown::onShowLstHero() {
    // One hero popup at a time; the skill popup does not stand in its way.
    if (oHeroes || !parent()) return;
    Game::visibleArrowNoPosition(false);
    oHeroes = std::make_shared<Heroes>();
    heroCloseId_ = engine::ScopedListener(*oHeroes, Heroes::CLOSE_POPUP,
                                          [this](engine::Event&) { onClosePopupHero(); });
    parent()->addChild(oHeroes);
}

void MenuDropDown::onClosePopupHero() {
    if (!oHeroes) return;
    Game::visibleArrowNoPosition(true);
    std::shared_ptr<Heroes> closing = std::move(oHeroes);
    oHeroes.reset();
    heroCloseId_.reset();
    closing->removeFromParent();
    closing->destroy();
    closing->dispose();
}

void MenuDropDown::loadListSkill() {
    // One skill popup at a time; the hero popup does not stand in its way.
    if (popup || !parent()) return;
    popup = std::make_shared<PopupSkill>();
    skillCloseId_ = engine::ScopedListener(*popup, PopupSkill::CLOSE_POPUP,
                                           [this](engine::Event&) { onClosePopup(); });
    parent()->addChild(popup);
    Game::visibleArrowNoPosition(false);
}

void MenuDropDown::onClosePopup() {
    if (!popup) return;
    Game::visibleArrowNoPosition(true);
    std::shared_ptr<PopupSkill> closing = std::move(popup);
    popup.reset();
    // The popup hands back the skill bar itself, so this stores it unchanged;
    // one that never loaded hands back nothing and the saved bar stays.
    if (!closing->aSkillChosen.isNull()) {
        UserInfo::lstSkillIdUserChosen = closing->aSkillChosen;
        if (Game::localData()) Game::localData()->saveListSkillChosen();
    }
    skillCloseId_.reset();
    closing->removeFromParent();
    closing->destroy();
    closing->dispose();
}

void MenuDropDown::loadHelp() {
    Game::showHelpGame();
}
