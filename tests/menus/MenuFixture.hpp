#pragma once
// The real start-up on the headless harness with a stand-in battle screen,
// so that the map, the lobby and the menu can be driven without a battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/element/MenuDropDown.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/screen/PvpGame.hpp"
#include "GameFixture.hpp"
#include "engine/Image.hpp"

// Records what the map or the lobby asked of it.
class FakeBattle : public BattleScreen {
public:
    struct Load {
        int lv;
        std::string idPet;
    };
    engine::DisplayObjectPtr view() override { return view_; }
    void loadGameByLevel(int lv, const std::string& idPet) override {
        loads.push_back({lv, idPet});
    }
    void endLevel() override { ++ends; }

    std::shared_ptr<engine::Sprite> view_ = std::make_shared<engine::Sprite>();
    std::vector<Load> loads;
    int ends = 0;
};

struct MenuBoot : GameBoot {
    // progress: GameConstants::curLevelWin once the menu is up and the help closed.
    // realBattle: the game's own battle screen instead of the stand-in.
    explicit MenuBoot(int progress = 1, bool realBattle = false) {
        if (!realBattle)
            Menu::newBattleScreen = [this] {
                auto b = std::make_shared<FakeBattle>();
                battles.push_back(b);
                return b;
            };
        EXPECT_TRUE(untilMenu());
        closeHelp();
        GameConstants::curLevelWin = progress;
        h.step();
    }
    ~MenuBoot() { Menu::newBattleScreen = nullptr; }

    void closeHelp() {
        ASSERT_TRUE(h.stepUntil([this] { return helpShowing(); }));
        for (int i = 0; i < 3 && Game::current()->help().btnNext; ++i) {
            tapOn(Game::current()->help().btnNext);
            h.step();
        }
        ASSERT_FALSE(Game::current()->help().helpKiv);
    }

    std::shared_ptr<Menu> menu() { return game()->menu(); }
    std::shared_ptr<LevelMap> map() { return menu()->levelMap; }

    // The page is loaded and its turn is over.
    bool pageReady() {
        auto m = map();
        return m->curMap && m->curMap->kivClip && !m->isChangePage;
    }
    void waitPage() {
        ASSERT_TRUE(h.stepUntil([this] { return pageReady(); }, 240));
    }

    // Start, as the main menu's button sends it, then the page in.
    void start() {
        menu()->menuDropDown->dispatchEventWith(MenuDropDown::START_EVENT);
        waitPage();
    }
    void pvp() { menu()->menuDropDown->dispatchEventWith(MenuDropDown::PVP_EVENT); }

    engine::DisplayObjectPtr pet(int id) {
        auto m = map();
        if (!m->curMap || !m->curMap->kivClip) return nullptr;
        return m->curMap->kivClip->getChildByName("pet" + std::to_string(id));
    }
    // A point of the page that no pet covers.
    static constexpr float freeY = 470;

    int musicPlays() { return h.audio().playCount("home1"); }

    std::vector<std::shared_ptr<FakeBattle>> battles;
};
