// Saves the level map and the PvP lobby to build/screens/ for people to look
// at: map pages 1, 5 and 11, a page mid-turn, the lobby waiting, searching
// and in VS, and a battle over each.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/screen/InGame.hpp"
#include "MenuFixture.hpp"
#include "storage/LocalData.hpp"

namespace {
std::string shot(MenuBoot& b, const std::string& name) {
    const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(b.h.screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    return path;
}
}  // namespace

TEST(MenuPictures, LevelMapPages) {
    struct Case {
        int progress;
        const char* name;
    };
    // Page 1 and 5 with some pets open, page 11 after the last chapter.
    for (const Case c : {Case{4, "map_page1"}, Case{44, "map_page5"}, Case{100, "map_page11"}}) {
        MenuBoot b(c.progress);
        b.start();
        b.h.step(6);
        shot(b, c.name);
    }
}

TEST(MenuPictures, LevelMapMidTurn) {
    MenuBoot b(14);
    b.start();
    b.h.drag(600, MenuBoot::freeY, 500, MenuBoot::freeY, 3);
    b.h.step(24);  // 0.4 s: the next page on its way in
    b.h.settle();
    b.h.step();
    shot(b, "map_turn");
}

TEST(MenuPictures, PvpLobby) {
    MenuBoot b;
    b.pvp();
    ASSERT_TRUE(b.h.stepUntil([&] {
        auto l = b.menu()->pvpGame;
        return l && l->mCharacter && l->mCharacter->kivClip;
    }));
    b.h.step(6);
    shot(b, "pvp_waiting");
    auto lobby = b.menu()->pvpGame;
    b.tapOn(lobby->btnStartPVP);
    b.h.step(20);
    shot(b, "pvp_searching");
    ASSERT_TRUE(b.h.stepUntil([&] { return lobby->state() == PvpGame::State::Versus; }, 600));
    ASSERT_TRUE(b.h.stepUntil([&] { return lobby->mCharacterOp && lobby->mCharacterOp->kivClip; }));
    b.h.step(30);
    shot(b, "pvp_vs");
}

// A single-mode battle over its chapter's landscape: nothing of the map's
// own (banner, pets, back button) shows through.
TEST(MenuPictures, SingleModeBattleOverTheMap) {
    MenuBoot b(4, true);
    b.start();
    b.tapOn(b.pet(5));
    b.h.step();
    auto map = b.map();
    ASSERT_TRUE(map->inBattle());
    auto battle = std::dynamic_pointer_cast<InGame>(map->inGame->view());
    ASSERT_TRUE(battle);
    ASSERT_TRUE(b.h.stepUntil([&] { return !battle->startPending(); }, 400));
    b.h.step(40);
    EXPECT_FALSE(map->curMap->kivClip->getChildByName("banner")->visible());
    shot(b, "battle_single");
}

// A PvP battle with the lobby's Back where the battle draws nothing.
TEST(MenuPictures, PvpBattleWithBack) {
    MenuBoot b(1, true);
    UserInfo::lstSkillIdUserChosen = engine::store::Value::array();
    for (int id = 1; id <= 10; ++id)
        UserInfo::lstSkillIdUserChosen.push(Game::localData()->selectTable(
            "id", Game::localData()->tb_Skill_Info, engine::store::Value(id)));
    b.pvp();
    ASSERT_TRUE(b.h.stepUntil([&] {
        auto l = b.menu()->pvpGame;
        return l && l->state() == PvpGame::State::Waiting;
    }));
    auto lobby = b.menu()->pvpGame;
    b.tapOn(lobby->btnStartPVP);
    ASSERT_TRUE(b.h.stepUntil([&] { return lobby->state() == PvpGame::State::Battle; }, 900));
    auto battle = std::dynamic_pointer_cast<InGame>(lobby->inGame->view());
    ASSERT_TRUE(battle);
    ASSERT_TRUE(b.h.stepUntil([&] { return !battle->startPending(); }, 400));
    b.h.step(60);
    ASSERT_TRUE(lobby->btnBack->visible());
    shot(b, "pvp_battle");
}
