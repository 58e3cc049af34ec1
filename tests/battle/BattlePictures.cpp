// Saves pictures of a battle into build/screens/: the set-up with the ready
// image and the VS clip, the middle of a battle with bars, skill icons part
// way through their periods, effects and floating numbers, and hero attacks
// drawn over the other side, and both boards mid-cascade.
#include <filesystem>

#include "BattleFixture.hpp"
#include "engine/Image.hpp"
#include "engine/TextField.hpp"

class BattlePicture : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The root's background lies under every screen.
        auto backdrop = engine::make<engine::Image>(Assets::getTexture("Background"));
        if (!backdrop->texture()) backdrop->setSize(800, 480);
        backdrop->setWidth(800);
        backdrop->setHeight(480);
        h.stage().addChildAt(backdrop, 0);
    }
    std::string save(const std::string& name) {
        const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(h.screenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
        return path;
    }
    // Frames stepped with both sides kept alive.
    void play(int frames) {
        for (int f = 0; f < frames; ++f) {
            h.step();
            me().boardGame->pointUI->blood = me().boardGame->pointUI->maxBlood();
            npc().boardGame->pointUI->blood = npc().boardGame->pointUI->maxBlood();
        }
    }
    // A swap on the user board that makes a match, where there is one.
    bool swapSomething() {
        const auto swaps = matchingSwaps(*me().boardGame);
        if (swaps.empty()) return false;
        drag(swaps[swaps.size() / 2]);
        return me().boardGame->isSwapping;
    }
};

TEST_F(BattlePicture, SetUpWithReadyAndVs) {
    screen->loadGameByLevel(3, "23");
    ASSERT_TRUE(charactersLoaded());
    play(30);
    ASSERT_TRUE(screen->ready);
    ASSERT_TRUE(screen->startPending());
    save("battle_setup.png");
}

TEST_F(BattlePicture, MidBattleAndHeroAttacks) {
    Game::isRelease = false;  // all twelve skills on the user side
    screen->loadGameByLevel(5, "101");
    ASSERT_TRUE(charactersLoaded());
    play(60 * 9);
    EXPECT_TRUE(swapSomething());
    play(8);
    // A sword blow and point gains under way on both sides.
    for (Player* p : {static_cast<Player*>(&me()), static_cast<Player*>(&npc())}) {
        p->boardGame->swordVal = 120;
        p->boardGame->isSword = true;
    }
    play(14);
    int numbers = 0;
    for (const auto& c : screen->children())
        numbers += bool(std::dynamic_pointer_cast<engine::TextField>(c));
    EXPECT_GT(numbers, 0);
    save("battle_mid.png");

    // The user hero attacks over the NPC side, then the NPC's boss over the user side.
    me().changeStatusHero(2);
    play(24);
    save("battle_attack_user.png");
    play(90);
    npc().changeStatusHero(1);
    play(20);
    EXPECT_EQ(screen->children().back(), screen->npcPlayer);
    save("battle_attack_npc.png");
}

// Both boards mid-cascade, new pieces on their way in from above: they show
// only on their trays, sliding in from the top edge.
TEST_F(BattlePicture, CascadeMidFallOnBothBoards) {
    screen->loadGameByLevel(5, "23");
    ASSERT_TRUE(charactersLoaded());
    play(60 * 4);
    // A piece that has come part of the way in over the tray's top edge.
    auto falling = [](const BoardGame& b) {
        for (const auto& col : b.grid)
            for (const auto& p : col)
                if (p && p->y() < 0 && p->y() > -BoardGame::HEIGHT_PIECE + 10) return true;
        return false;
    };
    me().boardGame->clear1Horizal();
    npc().boardGame->clear1Horizal();
    bool both = false;
    for (int f = 0; f < 60 && !both; ++f) {
        play(1);
        both = falling(*me().boardGame) && falling(*npc().boardGame);
    }
    ASSERT_TRUE(both);
    save("battle_cascade.png");
}
