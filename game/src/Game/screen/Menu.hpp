#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"

class Game;
class MenuDropDown;
class LevelMap;
class PvpGame;

// The battle screen as the level map and the PvP lobby drive it: set a
// battle up, show it, tear it down. The map and the lobby know no more of
// the battle than this.
class BattleScreen {
public:
    virtual ~BattleScreen() = default;
    // The screen's display object, added over the map or the lobby.
    virtual engine::DisplayObjectPtr view() = 0;
    virtual void loadGameByLevel(int lv, const std::string& idPet) = 0;
    virtual void endLevel() = 0;
};
using BattleScreenPtr = std::shared_ptr<BattleScreen>;

// The first screen and the root of everything outside a battle: the main
// menu, and the screens it opens.
class Menu : public engine::Sprite {
public:
    explicit Menu(std::shared_ptr<Game> game);
    ~Menu() override;

    static inline int gameMode = 0;
    static inline const std::string NAME = "Menu";

    // Makes a battle screen; the game's own InGame unless a test puts another here.
    static inline std::function<BattleScreenPtr()> newBattleScreen;
    static BattleScreenPtr makeBattleScreen();

    // Returns from a finished battle; the teardown clears GameConstants::END_GAME.
    void endLevel();
    void closeSingleModeGame();
    void closePVPGame();

    std::weak_ptr<Game> game;
    std::shared_ptr<MenuDropDown> menuDropDown;
    std::shared_ptr<LevelMap> levelMap;
    std::shared_ptr<PvpGame> pvpGame;
    int endLevelCount() const { return endLevelCount_; }

private:
    void startGameHandler();
    void pvpGameHandler();
    int endLevelCount_ = 0;
};
