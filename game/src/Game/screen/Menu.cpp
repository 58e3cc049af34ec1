#include "Game/screen/Menu.hpp"

#include "Game.hpp"
#include "Game/Constants/Constants.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/element/MenuDropDown.hpp"

Menu::Menu(std::shared_ptr<Game> g) : game(g) {
    menuDropDown = std::make_shared<MenuDropDown>();
    // Centred with the clip's size at this moment, cut to whole units.
    const int w = static_cast<int>(menuDropDown->width());
    const int h = static_cast<int>(menuDropDown->height());
    menuDropDown->setX(static_cast<float>((Constants::STAGE_WIDTH - w) >> 1));
    menuDropDown->setY(static_cast<float>((Constants::STAGE_HEIGHT - h) >> 1));
    addChild(menuDropDown);
    menuDropDown->addEventListener(MenuDropDown::START_EVENT,
                                   [this](engine::Event&) { startGameHandler(); });
    menuDropDown->addEventListener(MenuDropDown::PVP_EVENT,
                                   [this](engine::Event&) { pvpGameHandler(); });
}

Menu::~Menu() = default;

void Menu::startGameHandler() {
    // The level map arrives with the map screen; until then the menu stays.
}

void Menu::pvpGameHandler() {
    // The PvP lobby arrives with its screen; until then the menu stays.
}

void Menu::endLevel() {
    ++endLevelCount_;
    // No battle screen can run yet, so there is nothing to tear down.
    GameConstants::END_GAME = false;
}

void Menu::closeSingleModeGame() { addChild(menuDropDown); }

void Menu::closePVPGame() { addChild(menuDropDown); }
