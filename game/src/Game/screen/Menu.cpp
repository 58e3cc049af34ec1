#include "Game/screen/Menu.hpp"

#include "Game.hpp"
#include "Game/Constants/Constants.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/element/MenuDropDown.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/PvpGame.hpp"
#include "engine/Memory.hpp"

namespace {
// The game's own battle screen behind the seam.
class InGameScreen : public BattleScreen {
public:
    engine::DisplayObjectPtr view() override { return screen_; }
    void loadGameByLevel(int lv, const std::string& idPet) override {
        screen_->loadGameByLevel(lv, idPet);
    }
    void endLevel() override { screen_->endLevel(); }

private:
    std::shared_ptr<InGame> screen_ = std::make_shared<InGame>();
};
}  // namespace

BattleScreenPtr Menu::makeBattleScreen() {
    if (newBattleScreen) return newBattleScreen();
    return std::make_shared<InGameScreen>();
}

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
    levelMap = std::make_shared<LevelMap>(game, this);
}

Menu::~Menu() {
    if (pvpGame) pvpGame->destroy();
}

void Menu::startGameHandler() {
    // The main menu is only reachable with no map or lobby open; a stray event is ignored.
    if (!menuDropDown || menuDropDown->parent() != this) return;
    removeChild(menuDropDown);
    gameMode = 0;
    addChild(levelMap);
    levelMap->loadListLevel();
}

void Menu::pvpGameHandler() {
    if (!menuDropDown || menuDropDown->parent() != this) return;
    removeChild(menuDropDown);
    gameMode = 1;
    pvpGame = std::make_shared<PvpGame>(this);
    addChild(pvpGame);
}

void Menu::endLevel() {
    ++endLevelCount_;
    if (gameMode != 0) {
        if (pvpGame && pvpGame->inGame) {
            pvpGame->endPVP();
            engine::memory::handBackFreed();
            return;
        }
    } else if (levelMap && levelMap->inBattle()) {
        levelMap->endLevel();
        addChild(levelMap);
        levelMap->changeScreen(LevelMap::NAME);
        // The battle's boards, sides and packages are gone: give their pages back.
        engine::memory::handBackFreed();
        return;
    }
    // No battle to take down: the flag alone goes.
    GameConstants::END_GAME = false;
}

void Menu::closeSingleModeGame() {
    if (levelMap && levelMap->parent() == this) removeChild(levelMap);
    addChild(menuDropDown);
}

void Menu::closePVPGame() {
    // The lobby may be calling from its own handler: it stays alive until that returns.
    std::shared_ptr<PvpGame> lobby = std::move(pvpGame);
    pvpGame.reset();
    if (lobby) {
        if (lobby->parent() == this) removeChild(lobby);
        lobby->dispose();
    }
    addChild(menuDropDown);
}
