// The result popup against bad input: touches before its package is in, a
// close button touched twice, touches and deaths after the end, a package
// that is missing or broken, an end animation that arrives late or never.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BattleScreenFixture.hpp"
#include "Game/base/KivObject.hpp"

namespace {

// Taps over the whole stage, a grid of points.
void tapEverywhere(engine::Harness& h) {
    for (float y = 40; y < 480; y += 80)
        for (float x = 50; x < 800; x += 100) h.tap(x, y);
}

int linesWith(const std::string& text, const std::string& part, int* total = nullptr) {
    std::istringstream in(text);
    int n = 0, all = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        ++all;
        n += line.find(part) != std::string::npos;
    }
    if (total) *total = all;
    return n;
}

}  // namespace

TEST_F(BattleEndTest, BadTouchesNeitherCloseTwiceNorCountTheWinTwice) {
    startBattle(9, 11);
    h.app().files().setHeld(true);
    knockOut(npc);
    h.advanceSeconds(4.1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->closable());
    ASSERT_NE(popup()->iconPet, nullptr) << "the reward icon shows while the package loads";

    tapEverywhere(h);
    EXPECT_FALSE(GameConstants::END_GAME) << "nothing closes the popup before its button exists";
    ASSERT_NE(popup(), nullptr);

    h.app().files().release();
    h.app().files().setHeld(false);
    ASSERT_TRUE(untilPopupLoaded());
    const engine::Rect button = popup()->btnClose->boundsIn(nullptr);
    EXPECT_EQ(popup()->getChildIndex(popup()->iconPet.get()), popup()->numChildren() - 1)
        << "the icon stays above the package that came after it";

    // From here on nothing may be saved again: a mark in memory would reach the file.
    Game::localData()->db.set("unsavedMark", 1);
    const DiskStore before = readDisk();
    ASSERT_EQ(before.text.find("unsavedMark"), std::string::npos);

    const float bx = button.x + button.width / 2, by = button.y + button.height / 2;
    h.tap(bx, by);
    EXPECT_TRUE(GameConstants::END_GAME);
    EXPECT_EQ(popup(), nullptr);
    h.tap(bx, by);
    // The menu's teardown clears the flag on the next frame; no later touch sets it again.
    GameConstants::END_GAME = false;
    h.tap(bx, by);
    tapEverywhere(h);
    EXPECT_FALSE(GameConstants::END_GAME);

    // Deaths and end calls after the end start nothing.
    knockOut(me);
    knockOut(npc);
    me.board->showAnimationEndGame();
    npc.board->showAnimationEndGame();
    h.advanceSeconds(5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(me.endsHeard + npc.endsHeard, 1);
    EXPECT_EQ(GameConstants::TEAM_LOSE, "B");
    EXPECT_EQ(plays("ko"), 1);
    EXPECT_EQ(plays("levelComplete"), 1);
    EXPECT_EQ(ads->loads, 1);
    EXPECT_EQ(GameConstants::curLevelWin, 10);
    EXPECT_EQ(UserInfo::lstSkillIdUserChosen.size(), 1u);

    for (EndSide* s : {&me, &npc}) {
        s->board->endLevel();
        s->board->removeFromParent();
    }
    tapEverywhere(h);
    h.advanceSeconds(1);
    EXPECT_FALSE(GameConstants::END_GAME);

    const DiskStore after = readDisk();
    EXPECT_EQ(after.text, before.text) << "no second save";
    EXPECT_EQ(after.lvMap, 10);
    EXPECT_EQ(after.pets, std::vector<int>{11});
    EXPECT_EQ(after.skillBar, std::vector<int>{1});
}

// Without its package, or with a package that has no close button, the popup
// has nothing to close it by: one line says why, and the popup closes itself
// so the battle still ends; the win is saved.
TEST_F(BattleEndTest, MissingOrBrokenPopupPackage) {
    enum class Damage { Missing, Broken, NoCloseButton };
    for (Damage damage : {Damage::Missing, Damage::Broken, Damage::NoCloseButton}) {
        SCOPED_TRACE(damage == Damage::Missing  ? "missing package"
                     : damage == Damage::Broken ? "broken package"
                                                : "package without btnClose");
        startBattle(4, 6);
        const std::string realDir = h.app().files().appDir();
        const std::string appDir = h.dataDir() + "/app" + std::to_string(static_cast<int>(damage));
        const std::string popupFile = appDir + "/ui/popupEndGame.zip";
        std::filesystem::create_directories(appDir + "/ui");
        if (damage == Damage::Broken) std::ofstream(popupFile) << "PK\x03\x04 not a zip";
        // A good package of another popup: it loads, but has no btnClose of its own.
        if (damage == Damage::NoCloseButton)
            std::filesystem::copy_file(realDir + "/ui/Heroes.zip", popupFile);
        h.app().files().setAppDir(appDir);

        knockOut(npc);
        h.app().files().setHeld(true);
        testing::internal::CaptureStderr();
        h.advanceSeconds(4.1);
        ASSERT_NE(popup(), nullptr);
        std::weak_ptr<PopupEndGame> shown = me.board->popup;
        EXPECT_FALSE(GameConstants::END_GAME);
        h.app().files().release();
        h.app().files().setHeld(false);
        h.stepUntil([&] { return GameConstants::END_GAME; }, 120);
        const std::string err = testing::internal::GetCapturedStderr();
        int total = 0;
        EXPECT_EQ(linesWith(err, "popupEndGame.zip", &total), 1) << err;
        EXPECT_EQ(total, 1) << err;
        EXPECT_TRUE(GameConstants::END_GAME);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(shown.expired());
        EXPECT_EQ(readDisk().lvMap, 5) << "the win is saved all the same";

        tapEverywhere(h);
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board->removeFromParent();
            s->board.reset();
        }
        EXPECT_EQ(screen->numChildren(), 2);
        h.app().files().setAppDir(realDir);
        GameConstants::END_GAME = false;
        Game::localData()->updateTable("lvMap", Game::localData()->tb_user, 4);
    }
}

// A popup torn down with its battle while its package still loads leaves
// nothing behind, whether the package then arrives or fails.
TEST_F(BattleEndTest, TeardownWhilePopupPackageLoads) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "package fails later" : "package arrives later");
        startBattle(4, 6);
        h.app().files().setHeld(true);
        const std::string realDir = h.app().files().appDir();
        if (fails) h.app().files().setAppDir(h.dataDir() + "/no-app");
        knockOut(npc);
        h.advanceSeconds(4.1);
        std::weak_ptr<PopupEndGame> shown = me.board->popup;
        ASSERT_FALSE(shown.expired());
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board->removeFromParent();
            s->board.reset();
        }
        EXPECT_TRUE(shown.expired());
        h.app().files().release();
        h.app().files().setHeld(false);
        h.settle();
        h.step(10);
        EXPECT_FALSE(GameConstants::END_GAME);
        EXPECT_EQ(screen->numChildren(), 2);
        h.app().files().setAppDir(realDir);
        Game::localData()->updateTable("lvMap", Game::localData()->tb_user, 4);
    }
}

// The end animation is loaded while the battle starts; when the battle ends
// before it is in, it shows when it arrives, unless the popup is open by then.
TEST_F(BattleEndTest, EndAnimationArrivingLate) {
    struct Case {
        const char* name;
        double arrives;  // seconds after the knock-out; < 0: never
        bool shown;
    };
    for (const Case& c : {Case{"before the popup", 1.0, true}, Case{"after the popup", 4.5, false},
                          Case{"never", -1, false}}) {
        SCOPED_TRACE(c.name);
        h.app().files().setHeld(true);
        startBattle(4, 6);
        BoardGame& mine = *me.board;
        ASSERT_EQ(mine.endGameEff->kivClip, nullptr);
        knockOut(npc);
        std::shared_ptr<KivObject> anim = mine.endGameEff;
        EXPECT_EQ(anim->parent(), screen.get());

        bool sawIt = false;
        for (double t = 0; t < 5.0; t += 0.25) {
            if (c.arrives >= 0 && t >= c.arrives && t < c.arrives + 0.25) {
                h.app().files().release("endGame");
                h.settle();
            }
            h.advanceSeconds(0.25);
            h.settle();
            if (anim->kivClip && anim->parent() == screen.get()) {
                sawIt = true;
                EXPECT_EQ(anim->x(), 50);
                EXPECT_EQ(anim->y(), -50);
                EXPECT_TRUE(anim->kivClip->isPlaying() ||
                            anim->kivClip->currentFrame() == anim->kivClip->totalFrames());
            }
        }
        EXPECT_EQ(sawIt, c.shown);
        EXPECT_EQ(mine.endGameEff, nullptr);
        EXPECT_EQ(anim->parent(), nullptr);
        ASSERT_NE(popup(), nullptr) << "the popup never waits for the animation";

        h.app().files().release();
        h.app().files().setHeld(false);
        ASSERT_TRUE(untilPopupLoaded());
        EXPECT_EQ(anim->kivClip, nullptr) << "a late package is dropped";
        tapClose();
        EXPECT_TRUE(GameConstants::END_GAME);
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board->removeFromParent();
            s->board.reset();
        }
        GameConstants::END_GAME = false;
        Game::localData()->updateTable("lvMap", Game::localData()->tb_user, 4);
    }
}

// Nothing in the game sends the share event; were it sent, it would end the
// popup as the close button does.
TEST_F(BattleEndTest, ShareEventEndsThePopupLikeClose) {
    startBattle(4, 6);
    knockOut(npc);
    h.advanceSeconds(4.1);
    ASSERT_TRUE(untilPopupLoaded());
    std::weak_ptr<PopupEndGame> shown = me.board->popup;
    popup()->dispatchEventWith(PopupEndGame::SHARE_FACE);
    EXPECT_TRUE(GameConstants::END_GAME);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(screen->numChildren(), 2);
}
