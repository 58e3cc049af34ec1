// The end of a battle from the knock-out to the closed popup, and what the
// store on disk holds afterwards.
#include <algorithm>

#include "BattleScreenFixture.hpp"
#include "Game/base/KivObject.hpp"
#include "StoppableChannel.hpp"

namespace {

// One battle for ResultTest: the fields down to userLoses set it up, the rest say what it must
// leave behind. Lists are compared whole, so a duplicate or a changed order fails as well.
struct ResultCase {
    const char* name;
    int mode;      // 0 single, 1 PvP
    int progress;  // before the battle
    int pet;       // the opponent
    bool userLoses;
    // Afterwards:
    int lvMap;
    std::vector<int> pets;
    std::vector<int> skillBar;
    int icon;  // reward skill shown, 0 for none
    // Equals 7, the page set before the battle, wherever the result must not move the map.
    int mapPage;
    // Holds the progress before the battle, so a win from 4 to 5 still reports 4.
    std::vector<double> scores;  // sent to the leaderboard
};

using MusicChannel = testkit::StoppableChannel;

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// raw bytes, so it has to stay in the namespace of ResultCase.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultTest : public BattleEndTest, public ::testing::WithParamInterface<ResultCase> {};

}  // namespace

// Follows one battle along its clock: the knock-out at 0 s, the "ko" sound between 0.4 and 0.6 s,
// the result by 4.1 s, then the tap on the close button and the file on disk. The steps build on
// each other, so a new wait in between shifts all later times.
TEST_P(ResultTest, EndSequenceAndWhatTheStoreHolds) {
    const ResultCase& c = GetParam();
    // Scores and adverts are reported only with this flag on; TearDown puts the former value back.
    Game::isRelease = true;
    // A page that no case leaves by chance: only a progressing win moves it.
    LevelMap::curMapId = 7;
    startBattle(c.progress, c.pet, c.mode);
    ASSERT_NE(BoardGame::soundChanel, nullptr) << "the battle music started";
    // A channel that knows when it is stopped (the recording device's never play).
    auto music = std::make_shared<MusicChannel>();
    // Swapped in after startBattle, which has started the music by then; the end of the battle
    // must stop whatever channel stands here at that time.
    BoardGame::soundChanel = music;
    BoardGame& mine = *me.board;

    // No frame is stepped before the checks below: the loser, the pause, the score and the end
    // animation must all be settled within this call.
    knockOut(c.userLoses ? me : npc);
    EXPECT_EQ(GameConstants::TEAM_LOSE, c.userLoses ? "A" : "B");
    EXPECT_TRUE(GameConstants::PAUSE_GAME);
    // Only one side hears "end", yet its listener starts the end sequence on both boards. That is
    // why the sounds, the advert and the score are checked for being doubled.
    EXPECT_EQ(me.endsHeard + npc.endsHeard, 1);
    EXPECT_EQ(services->scores, c.scores);
    // The end animation stands on top of the battle screen, playing.
    ASSERT_TRUE(mine.endGameEff);
    EXPECT_EQ(mine.endGameEff->parent(), screen.get());
    // The highest child index is drawn last, thus above both boards.
    EXPECT_EQ(screen->getChildIndex(mine.endGameEff.get()), screen->numChildren() - 1);
    EXPECT_EQ(mine.endGameEff->x(), 50);
    EXPECT_EQ(mine.endGameEff->y(), -50);
    ASSERT_TRUE(mine.endGameEff->kivClip);
    EXPECT_TRUE(mine.endGameEff->kivClip->isPlaying());

    h.advanceSeconds(0.4);
    EXPECT_EQ(plays("ko"), 0);
    h.advanceSeconds(0.2);
    EXPECT_EQ(plays("ko"), 1) << "heard once, from the user side's board";
    EXPECT_TRUE(music->playing());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ads->loads, 0);

    // 0.4 + 0.2 + 3.5 = 4.1 s after the knock-out, just past the moment the result is due.
    h.advanceSeconds(3.5);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->parent(), screen.get());
    EXPECT_EQ(popup()->statusEnd, c.userLoses ? 0 : 1);
    EXPECT_EQ(mine.endGameEff, nullptr);
    EXPECT_EQ(BoardGame::soundChanel, nullptr);
    EXPECT_FALSE(music->playing());
    EXPECT_EQ(plays("battleLose"), c.userLoses ? 1 : 0);
    EXPECT_EQ(plays("levelComplete"), c.userLoses ? 0 : 1);
    // Progress and map page have already moved when the popup opens; they don't wait for it to be
    // closed.
    EXPECT_EQ(GameConstants::curLevelWin, c.lvMap);
    EXPECT_EQ(LevelMap::curMapId, c.mapPage);
    EXPECT_EQ(ads->loads, 1) << "one advert asked for with the result";

    // The win and loss clips and the close button come out of the popup's package, so they can be
    // looked at only once it has loaded.
    ASSERT_TRUE(untilPopupLoaded());
    ASSERT_TRUE(popup()->mWin && popup()->mLose);
    EXPECT_EQ(popup()->mWin->visible(), !c.userLoses);
    EXPECT_EQ(popup()->mLose->visible(), c.userLoses);
    EXPECT_EQ(popup()->mWin->isPlaying(), !c.userLoses);
    EXPECT_EQ(popup()->mLose->isPlaying(), c.userLoses);
    if (c.icon) {
        ASSERT_TRUE(popup()->iconPet);
        EXPECT_EQ(popup()->iconPet->linkage(), "ui_skill" + std::to_string(c.icon));
        EXPECT_EQ(popup()->iconPet->x(), 250);
        EXPECT_EQ(popup()->iconPet->y(), 120);
        EXPECT_EQ(popup()->getChildIndex(popup()->iconPet.get()), popup()->numChildren() - 1);
    } else {
        EXPECT_EQ(popup()->iconPet, nullptr);
    }

    tapClose();
    EXPECT_TRUE(GameConstants::END_GAME);
    EXPECT_EQ(popup(), nullptr);
    // The popup and the end animation were children of the screen too, so a count of 2 shows that
    // both are gone.
    EXPECT_EQ(screen->numChildren(), 2) << "only the two sides are left on the battle screen";

    const DiskStore disk = readDisk();
    EXPECT_EQ(disk.lvMap, c.lvMap);
    EXPECT_EQ(disk.pets, c.pets);
    EXPECT_EQ(disk.skillBar, c.skillBar);
    // Checked again after the close, since closing must not send the score or ask for an advert a
    // second time.
    EXPECT_EQ(services->scores, c.scores) << "one report per battle";
    EXPECT_EQ(ads->loads, 1);
}

// The next unbeaten pet is the progress plus 2: at 4 it is pet 6, and beating it gives 5, while
// pet 3 is long beaten and leaves 4. From 9, pet 11 gives 10 and also brings skill 1 and map page
// 2. The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Battles, ResultTest,
    ::testing::Values(ResultCase{"Loss", 0, 4, 6, true, 4, {}, {}, 0, 7, {4}},
                      ResultCase{"WinFrontierPet", 0, 4, 6, false, 5, {6}, {}, 0, 1, {4}},
                      ResultCase{"WinBeatenPet", 0, 4, 3, false, 4, {}, {}, 0, 7, {4}},
                      ResultCase{"WinChapterReward", 0, 9, 11, false, 10, {11}, {1}, 1, 2, {9}},
                      ResultCase{"PvpWin", 1, 4, 6, false, 4, {}, {}, 0, 7, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The debug build reports nothing; the release build reports single-mode
// battles only, with the progress before the win.
TEST_F(BattleEndTest, LeaderboardOnlyInReleaseSingleMode) {
    struct Case {
        bool release;
        int mode;
        std::vector<double> scores;
    };
    // The middle case parts the two rules: a release PvP battle sends no score but still asks for
    // an advert.
    for (const Case& c : {Case{false, 0, {}}, Case{true, 1, {}}, Case{true, 0, {2}}}) {
        SCOPED_TRACE(testing::Message() << "release " << c.release << " mode " << c.mode);
        Game::isRelease = c.release;
        // The recorders outlive each round, so they are emptied before the next battle.
        services->scores.clear();
        ads->loads = 0;
        startBattle(2, 4, c.mode);
        knockOut(npc);
        h.advanceSeconds(4.1);
        EXPECT_EQ(services->scores, c.scores);
        EXPECT_EQ(ads->loads, c.release ? 1 : 0) << "adverts in the release build only";
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board.reset();
        }
    }
}

// Two knock-outs in one frame: the first decides, the second changes nothing.
TEST_F(BattleEndTest, BothDieInOneFrameTheFirstDecides) {
    for (bool userFirst : {true, false}) {
        SCOPED_TRACE(userFirst ? "user side first" : "NPC side first");
        me.endsHeard = npc.endsHeard = 0;
        startBattle(4, 6);
        // Play counts run on through both rounds, so each round compares against its own starting
        // count.
        const int completes = plays("levelComplete");
        const int loses = plays("battleLose");
        knockOut(userFirst ? me : npc);
        knockOut(userFirst ? npc : me);
        EXPECT_EQ(GameConstants::TEAM_LOSE, userFirst ? "A" : "B");
        EXPECT_EQ(me.endsHeard + npc.endsHeard, 1);
        h.advanceSeconds(4.1);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->statusEnd, userFirst ? 0 : 1);
        EXPECT_EQ(plays("battleLose") - loses, userFirst ? 1 : 0);
        EXPECT_EQ(plays("levelComplete") - completes, userFirst ? 0 : 1);
        EXPECT_EQ(readDisk().lvMap, userFirst ? 4 : 5);
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board.reset();
        }
        EXPECT_EQ(screen->numChildren(), 2);
        // The round that is won leaves 5 in the store.
        Game::localData()->updateTable("lvMap", Game::localData()->tb_user, 4);
    }
}

// The beaten user side's hero attack still lands and brings the NPC side to
// 0: the battle stays lost and the frontier pet is not counted.
TEST_F(BattleEndTest, LateHeroHitOfTheLoserKeepsTheLoss) {
    startBattle(4, 6);
    PointUI& theirs = *npc.board->pointUI;
    // Takes all but one point: with 100 health and 20 armour, say, 119 goes and 1 health is left.
    // Any later hit is then enough to bring this side to 0.
    theirs.updateHealth(-(theirs.blood + theirs.amor() - 1));
    ASSERT_EQ(theirs.blood, 1);
    // The attack must be started before the knock-out, so that it is already under way when the
    // battle is lost.
    me.board->changeStatusHero(2);
    knockOut(me);
    h.advanceSeconds(2.1);
    EXPECT_LE(theirs.blood, 0) << "the hit landed";
    EXPECT_EQ(GameConstants::TEAM_LOSE, "A");
    EXPECT_EQ(me.endsHeard + npc.endsHeard, 1);
    // Together with the 2.1 s above this makes 4.1 s, when the result is open.
    h.advanceSeconds(2.0);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->statusEnd, 0);
    EXPECT_EQ(plays("levelComplete"), 0);
    EXPECT_EQ(GameConstants::curLevelWin, 4);
    EXPECT_EQ(readDisk().lvMap, 4);
    EXPECT_TRUE(readDisk().pets.empty());
}

// Hits, numbers and the popup that are still on their way when the battle
// is torn down touch nothing of it.
TEST_F(BattleEndTest, LateHitsAndNumbersAfterTeardown) {
    startBattle(4, 6);
    me.board->changeStatusHero(1);
    npc.board->changeStatusHero(2);
    knockOut(npc);
    h.advanceSeconds(1.3);  // the user side's hit has landed; its number is rising
    ASSERT_GT(me.view->numChildren(), 2) << "board, bars and the rising number";
    // Shared ownership keeps the health readable however the board is torn down.
    std::shared_ptr<PointUI> theirs = npc.board->pointUI;
    const int blood = theirs->blood;
    // The boards are ended and taken off their views but still held, so a late callback would find
    // a live object to act on and show up in the checks.
    for (EndSide* s : {&me, &npc}) {
        s->board->endLevel();
        s->board->removeFromParent();
    }
    // Reaches 6.3 s after the knock-out, well past the time the popup would have opened.
    h.advanceSeconds(5);
    EXPECT_EQ(theirs->blood, blood) << "no hit after teardown";
    EXPECT_EQ(popup(), nullptr) << "no popup after teardown";
    for (EndSide* s : {&me, &npc}) {
        EXPECT_EQ(s->view->numChildren(), 0);
        s->board.reset();
    }
    EXPECT_EQ(screen->numChildren(), 2);
}

TEST_F(BattleEndTest, TheResultComesFourSecondsAfterTheKnockOutNeitherSoonerNorLater) {
    for (const bool userLoses : {true, false}) {
        SCOPED_TRACE(userLoses ? "loss" : "win");
        startBattle(4, 6);
        knockOut(userLoses ? me : npc);
        // 3.95 s and then 4.05 s bracket the four-second mark from both sides.
        h.advanceSeconds(3.95);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(me.board->endGameEff) << "the end animation still plays";
        EXPECT_NE(BoardGame::soundChanel, nullptr) << "the battle music still plays";
        h.advanceSeconds(0.1);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->statusEnd, userLoses ? 0 : 1);
        EXPECT_EQ(BoardGame::soundChanel, nullptr);
        ASSERT_TRUE(untilPopupLoaded());
        tapClose();
        ASSERT_TRUE(GameConstants::END_GAME);
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board->removeFromParent();
            s->board.reset();
        }
        // The close has left END_GAME set, and startBattle does not clear it for the next round.
        GameConstants::reset();
    }
}

TEST_F(BattleEndTest, TheCloseButtonActsWhenTheTouchEndsNotWhenItBegins) {
    startBattle(4, 6);
    knockOut(npc);
    h.advanceSeconds(4.1);
    ASSERT_TRUE(untilPopupLoaded());
    // Taken as a copy before the touch, because the popup and its button are gone once the touch
    // ends.
    const engine::Rect r = popup()->btnClose->boundsIn(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    h.touch(x, y, engine::TouchPhase::Began);
    // Gives the popup a few frames to react to the finger being down, so an early close would be
    // seen.
    h.step(3);
    EXPECT_FALSE(GameConstants::END_GAME);
    EXPECT_NE(popup(), nullptr);
    h.touch(x, y, engine::TouchPhase::Ended);
    h.step();
    EXPECT_TRUE(GameConstants::END_GAME);
    EXPECT_EQ(popup(), nullptr);
}
