#pragma once
// A battle screen on the headless harness: the three shared packages loaded,
// the sounds registered, a seeded local database in the harness's own data
// directory, and an empty InGame on the stage as the level map would hold it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Assets.hpp"
#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/Skill.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/screen/PvpGame.hpp"
#include "PlayKit.hpp"
#include "SharedPackages.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Stage.hpp"
#include "storage/LocalData.hpp"

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::reset();
        UserInfo::reset();
        Menu::gameMode = 0;
        PvpGame::idUserPVP.clear();
        savedRelease_ = Game::isRelease;
        Game::isRelease = true;
        h.startEmpty();
        engine::Random::seed(777);
        loadPackages();
        Assets::prepareSounds();
        // A root off the stage holds the database the hooks reach.
        root = std::make_shared<Game>();
        root->services().localData = std::make_unique<LocalData>(h.dataDir());
        screen = engine::make<InGame>();
        h.stage().addChild(screen);
    }
    void TearDown() override {
        screen->endLevel();
        screen->removeFromParent();
        root.reset();
        Game::isRelease = savedRelease_;
        Menu::gameMode = 0;
        PvpGame::idUserPVP.clear();
        UserInfo::reset();
        GameConstants::reset();
    }

    void loadPackages() {
        ASSERT_TRUE(testkit::loadSharedPackages(h));
        h.settle();
    }

    // The skill bar of the release configuration: these seeded skills, in order.
    void chooseSkills(const std::vector<int>& ids) {
        UserInfo::lstSkillIdUserChosen = engine::store::Value::array();
        for (int id : ids)
            UserInfo::lstSkillIdUserChosen.push(Game::localData()->selectTable(
                "id", Game::localData()->tb_Skill_Info, engine::store::Value(id)));
    }

    // Steps until every character package of both sides has loaded.
    bool charactersLoaded(int maxFrames = 600) {
        auto loaded = [](const Player* p) {
            return p && p->mCharacter && p->mCharacter->kivClip && p->mHeroAtk1 &&
                   p->mHeroAtk1->kivClip && p->mHeroAtk2 && p->mHeroAtk2->kivClip;
        };
        return h.stepUntil(
            [&] { return loaded(screen->myPlayer.get()) && loaded(screen->npcPlayer.get()); },
            maxFrames);
    }

    // The screen's children, bottom to top, as short names.
    std::vector<std::string> layers() const {
        std::vector<std::string> out;
        for (const auto& c : screen->children()) {
            if (c == screen->myPlayer)
                out.push_back("user");
            else if (c == screen->npcPlayer)
                out.push_back("npc");
            else if (c == screen->ready)
                out.push_back("ready");
            else if (c == screen->mVS)
                out.push_back("vs");
            else
                out.push_back("other:" + c->name());
        }
        return out;
    }

    using Swap = testkit::Swap;
    static std::vector<Swap> matchingSwaps(BoardGame& b) { return testkit::matchingSwaps(b); }
    // Drags the first piece of the swap toward the second, as a finger would.
    void drag(const Swap& s) {
        const BoardGame& b = *me().boardGame;
        auto stageAt = [&](int c, int r) {
            return b.localToGlobal({b.cellX(c) + 28, b.cellY(r) + 28});
        };
        const engine::Point from = stageAt(s.c, s.r), to = stageAt(s.c2, s.r2);
        const float dx = to.x > from.x ? 30.f : 0.f, dy = to.y > from.y ? 30.f : 0.f;
        h.drag(from.x, from.y, from.x + dx, from.y + dy, 3);
    }

    MyPlayer& me() { return *screen->myPlayer; }
    NpcPlayer& npc() { return *screen->npcPlayer; }
    engine::Juggler& juggler() { return h.engine().juggler(); }

    engine::Harness h;
    std::shared_ptr<Game> root;
    std::shared_ptr<InGame> screen;

private:
    bool savedRelease_ = true;
};
