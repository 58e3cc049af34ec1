#pragma once
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"

class Game;
class MenuDropDown;

// The first screen and the root of everything outside a battle: the main
// menu, and the screens it opens.
class Menu : public engine::Sprite {
public:
    explicit Menu(std::shared_ptr<Game> game);
    ~Menu() override;

    static inline int gameMode = 0;
    static inline const std::string NAME = "Menu";

    // Returns from a finished battle; the teardown clears GameConstants::END_GAME.
    void endLevel();
    void closeSingleModeGame();
    void closePVPGame();

    std::weak_ptr<Game> game;
    std::shared_ptr<MenuDropDown> menuDropDown;
    int endLevelCount() const { return endLevelCount_; }

private:
    void startGameHandler();
    void pvpGameHandler();
    int endLevelCount_ = 0;
};
