// Whole battles on the real battle screen: a scripted user side makes random
// matching swaps, the NPC side plays its own turns and both sides' skills
// fire, until one side is knocked out and the result popup has been closed;
// then the battle is torn down and nothing of it may be left on screen, in
// the pools or on the clocks.
#include <random>

#include "BattleFixture.hpp"
#include "Game/element/popup/PopupEndGame.hpp"
#include "Game/logic/LogicNPC.hpp"
#include "engine/Timer.hpp"

namespace {

struct Soak {
    const char* name;
    int mode;
    bool release;
    int lv;
    const char* opponent;
    const char* pvpRow;
};

// Everything a battle made that must be gone after its teardown.
struct Leftovers {
    std::vector<std::weak_ptr<engine::DisplayObject>> objects;
    std::vector<std::weak_ptr<engine::Timer>> timers;

    void take(Player& p) {
        objects.push_back(p.weak_from_this());
        objects.push_back(p.boardGame);
        objects.push_back(p.boardGame->pointUI);
        objects.push_back(p.mCharacter);
        objects.push_back(p.mHeroAtk1);
        objects.push_back(p.mHeroAtk2);
        for (auto* list : {&p.aLstSkill, &p.aNpcLstSkill})
            for (auto& s : *list) objects.push_back(s);
        objects.push_back(p.boardGame->grid[3][3]);
        timers.push_back(p.boardGame->timer);
        if (p.boardGame->logicNPC) timers.push_back(p.boardGame->logicNPC->timer());
    }
    int alive() const {
        int n = 0;
        for (const auto& w : objects) n += !w.expired();
        for (const auto& w : timers)
            if (auto t = w.lock()) n += t->running();
        return n;
    }
};

}  // namespace

TEST_F(BattleTest, WholeBattlesEndInAKnockOutAndLeaveNothingBehind) {
    const Soak soaks[] = {
        {"single, easy, debug skills", 0, false, 1, "5", ""},
        {"single, saved skills", 0, true, 12, "37", ""},
        {"single, hard, last chapter", 0, false, 40, "101", ""},
        {"pvp", 1, true, 90, "-5", "10"},
    };
    for (const Soak& s : soaks) {
        for (unsigned seed : {4242u, 7u, 99u}) {
            SCOPED_TRACE(std::string(s.name) + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            engine::Random::seed(seed);
            Menu::gameMode = s.mode;
            Game::isRelease = s.release;
            PvpGame::idUserPVP = s.pvpRow;
            chooseSkills({1, 3, 4, -1, -2, 10});
            const int onStage = h.stage().numChildren();
            screen->loadGameByLevel(s.lv, s.opponent);
            ASSERT_TRUE(charactersLoaded());
            Leftovers left;
            left.take(me());
            left.take(npc());
            h.advanceSeconds(3.1);
            ASSERT_FALSE(screen->startPending());

            // Up to 20 minutes of battle.
            int swaps = 0, frame = 0;
            for (; frame < 60 * 60 * 20 && !GameConstants::PAUSE_GAME; ++frame) {
                BoardGame& b = *me().boardGame;
                if (frame % 20 == 0 && !b.isSwapping && !b.isDropping && !b.isActiveSpec) {
                    const auto options = matchingSwaps(b);
                    if (!options.empty()) {
                        drag(options[rng() % options.size()]);
                        swaps += b.isSwapping;
                    }
                }
                h.step();
            }
            ASSERT_TRUE(GameConstants::PAUSE_GAME) << "no knock-out in 20 minutes";
            EXPECT_GT(swaps, 0);
            EXPECT_TRUE(me().endRelayed() != npc().endRelayed()) << "the end is relayed once";
            const bool userLost = GameConstants::TEAM_LOSE == "A";
            EXPECT_EQ(userLost, me().boardGame->pointUI->blood <= 0);

            // Hits still under way land, touches on the frozen board change
            // nothing; then the battle is taken down.
            for (int i = 0; i < 10; ++i) {
                const auto options = matchingSwaps(*me().boardGame);
                if (!options.empty()) drag(options[rng() % options.size()]);
                h.step(6);
            }
            // The result popup opens 4 s after the knock-out; its close
            // button hands the battle back, as the menu's poll then sees.
            BoardGame& mine = *me().boardGame;
            ASSERT_TRUE(h.stepUntil([&] { return mine.popup && mine.popup->closable(); }, 600));
            EXPECT_EQ(mine.popup->statusEnd, userLost ? 0 : 1);
            EXPECT_EQ(mine.popup->parent(), screen.get());
            const engine::Rect close = mine.popup->btnClose->boundsIn(nullptr);
            h.tap(close.x + close.width / 2, close.y + close.height / 2);
            ASSERT_TRUE(GameConstants::END_GAME);
            EXPECT_FALSE(mine.popup);
            h.step();
            screen->endLevel();
            GameConstants::END_GAME = false;
            h.step(5);
            EXPECT_EQ(screen->numChildren(), 0);
            EXPECT_EQ(h.stage().numChildren(), onStage) << "the battle left something on the stage";
            EXPECT_EQ(juggler().size(), 0u) << "something is still scheduled";
            EXPECT_EQ(left.alive(), 0) << "something of the battle outlived it";
            h.advanceWallMs(20000);
            h.step(5);
            EXPECT_EQ(screen->numChildren(), 0);
        }
    }
}
