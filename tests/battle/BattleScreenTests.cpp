// The battle screen: its set-up order, the 3 s before the start, raising a
// side, teardown at any moment, and a second battle on the same screen.
#include <algorithm>

#include "BattleFixture.hpp"
#include "Game/logic/LogicNPC.hpp"
#include "engine/TextField.hpp"
#include "engine/Timer.hpp"

namespace {

using Layers = std::vector<std::string>;

// Counts the children of the board's container, giving 0 when it is missing or hidden. A result of
// 0 therefore says nothing about the grid itself, which can already hold its pieces before the
// start.
int piecesShown(const BoardGame& b) {
    return b.mContain && b.mContain->visible() ? b.mContain->numChildren() : 0;
}

}  // namespace

TEST_F(BattleTest, ReadyAndVsStandAboveBothSidesForThreeSecondsThenTheBoardsStart) {
    screen->loadGameByLevel(1, "5");
    EXPECT_EQ(layers(), (Layers{"npc", "user", "ready", "vs"}));
    ASSERT_TRUE(screen->ready);
    EXPECT_FLOAT_EQ(screen->ready->x(), 280);
    EXPECT_FLOAT_EQ(screen->ready->y(), 150);
    EXPECT_FLOAT_EQ(screen->ready->scaleX(), static_cast<float>(Assets::contentScaleFactor()));
    ASSERT_TRUE(screen->mVS);
    EXPECT_EQ(screen->mVS->linkage(), "ui_vs");
    EXPECT_FLOAT_EQ(screen->mVS->x(), 377);
    EXPECT_FLOAT_EQ(screen->mVS->y(), 2);
    EXPECT_FALSE(GameConstants::PAUSE_GAME);
    EXPECT_EQ(UserInfo::petIdOp, 5);

    // At 60 frames a second, 178 frames are about 2.97 s, and the 3 more below bring the total to
    // 181, just past 180. The two steps bracket the start closely, so a change in the delay of a
    // few frames fails one half or the other.
    h.step(178);  // just short of 3 s
    EXPECT_EQ(layers(), (Layers{"npc", "user", "ready", "vs"}));
    EXPECT_TRUE(screen->startPending());
    EXPECT_EQ(piecesShown(*me().boardGame), 0);
    EXPECT_EQ(h.audio().playCount("fight"), 0);

    h.step(3);
    EXPECT_EQ(layers(), (Layers{"npc", "user", "vs"}));
    EXPECT_FALSE(screen->ready);
    EXPECT_FALSE(screen->startPending());
    // A full board is 8 columns by 8 rows, hence 64. Both sides are checked because the one
    // pending start has to show both boards.
    EXPECT_EQ(piecesShown(*me().boardGame), 64);
    EXPECT_EQ(piecesShown(*npc().boardGame), 64);
    EXPECT_EQ(h.audio().playCount("fight"), 1);
}

TEST_F(BattleTest, SetUpClearsThePauseOfTheLastBattleAndReadsTheOpponentId) {
    struct Case {
        int mode;
        const char* id;
        int petIdOp;
    };
    // The id arrives as text and must come out as a number with its sign kept: "-5" gives -5. The
    // two mode 1 rows cover a negative and a positive id, while the mode 0 row loads level 3
    // instead of 90.
    for (const Case& c : {Case{0, "37", 37}, Case{1, "-5", -5}, Case{1, "1", 1}}) {
        SCOPED_TRACE(c.id);
        Menu::gameMode = c.mode;
        PvpGame::idUserPVP = "3";
        // Set by hand to stand for a battle that was left while paused; without it the check after
        // the load would pass even if the load never touched the flag.
        GameConstants::PAUSE_GAME = true;
        screen->loadGameByLevel(c.mode ? 90 : 3, c.id);
        EXPECT_FALSE(GameConstants::PAUSE_GAME);
        EXPECT_EQ(UserInfo::petIdOp, c.petIdOp);
        EXPECT_EQ(me().curPetFight, c.id);
        EXPECT_EQ(npc().curPetFight, c.id);
        // Each side must point at the other side of this battle. The comparison is by address, so
        // a pointer kept from the previous round's battle would not do.
        EXPECT_EQ(me().opPlayer, &npc());
        EXPECT_EQ(npc().opPlayer, &me());
        // Ends the round so that the next one loads onto an empty screen. The fixture's TearDown
        // calls endLevel again after the last round, so it must stand being called on a battle
        // that has already ended.
        screen->endLevel();
    }
}

TEST_F(BattleTest, TeardownWithinTheFirstThreeSecondsLeavesNothingBehind) {
    for (double at : {1.0, 2.9}) {
        SCOPED_TRACE(at);
        const int fights = h.audio().playCount("fight");
        screen->loadGameByLevel(1, "5");
        h.advanceSeconds(at);
        ASSERT_TRUE(screen->startPending());
        // Weak pointers watch the objects without keeping them alive. They have to be taken before
        // endLevel, because afterwards the screen's own pointers are null and me() and npc() would
        // dereference them.
        std::weak_ptr<Player> user = screen->myPlayer, other = screen->npcPlayer;
        std::weak_ptr<BoardGame> board = me().boardGame, otherBoard = npc().boardGame;
        std::weak_ptr<engine::Image> ready = screen->ready;
        // With no NPC skills this stays empty, and an empty weak pointer counts as expired in the
        // last check.
        std::weak_ptr<Skill> skill = npc().aNpcLstSkill.empty() ? nullptr : npc().aNpcLstSkill[0];

        screen->endLevel();
        EXPECT_EQ(screen->numChildren(), 0);
        EXPECT_FALSE(screen->startPending());
        EXPECT_FALSE(screen->ready);
        EXPECT_FALSE(screen->myPlayer || screen->npcPlayer || screen->mVS);

        // Runs well past the moment the start was due: 1.0 + 5 and 2.9 + 5 both lie beyond 3 s, so
        // a start that was not cancelled would show up in the sound count.
        h.advanceSeconds(5);
        EXPECT_EQ(h.audio().playCount("fight"), fights) << "the start ran on a torn-down battle";
        EXPECT_EQ(screen->numChildren(), 0);
        EXPECT_EQ(juggler().size(), 0u) << "something is still scheduled";
        EXPECT_TRUE(user.expired());
        EXPECT_TRUE(other.expired());
        EXPECT_TRUE(board.expired());
        EXPECT_TRUE(otherBoard.expired());
        EXPECT_TRUE(ready.expired());
        EXPECT_TRUE(skill.expired());
    }
}

TEST_F(BattleTest, ASecondBattleOnTheSameScreenHasFreshSidesReadyAndVs) {
    screen->loadGameByLevel(1, "5");
    // Four seconds is past the start, so this teardown hits a running battle, unlike the test
    // above, which ends one still waiting.
    h.advanceSeconds(4);
    std::weak_ptr<Player> oldUser = screen->myPlayer, oldNpc = screen->npcPlayer;
    std::weak_ptr<engine::anim::MovieClip> oldVs = screen->mVS;
    screen->endLevel();
    EXPECT_EQ(screen->numChildren(), 0);

    screen->loadGameByLevel(2, "6");
    EXPECT_TRUE(oldUser.expired());
    EXPECT_TRUE(oldNpc.expired());
    EXPECT_TRUE(oldVs.expired());
    EXPECT_EQ(layers(), (Layers{"npc", "user", "ready", "vs"}));
    EXPECT_EQ(npc().curPetFight, "6");
    EXPECT_EQ(me().boardGame->pointUI->blood, me().boardGame->pointUI->maxBlood());
    h.advanceSeconds(3.1);
    EXPECT_EQ(layers(), (Layers{"npc", "user", "vs"}));

    // Set up again without a teardown: the running battle goes first.
    std::weak_ptr<Player> running = screen->myPlayer;
    // No frame is stepped between this load and the check, so the old user side must be released
    // by the time the call returns.
    screen->loadGameByLevel(1, "7");
    EXPECT_TRUE(running.expired());
    EXPECT_EQ(layers(), (Layers{"npc", "user", "ready", "vs"}));
}

TEST_F(BattleTest, TheAttackingSideIsRaisedAboveEverythingOnTheScreen) {
    screen->loadGameByLevel(1, "5");
    h.advanceSeconds(3.5);
    auto added = engine::make<engine::Sprite>();
    // layers() prints the name of any child it does not know, so this sprite appears as
    // "other:effect".
    added->setName("effect");
    screen->addChild(added);  // as a board adds its effects
    npc().changeStatusHero(1);
    // The order before was npc, user, vs, effect. Raising one side moves only that side to the
    // end; the others keep their relative order.
    EXPECT_EQ(layers(), (Layers{"user", "vs", "other:effect", "npc"}));
    me().changeStatusHero(2);
    EXPECT_EQ(layers(), (Layers{"vs", "other:effect", "npc", "user"}));
    // The user side is on top at this point, so the check fails if the call does nothing. The
    // argument false picks the NPC side.
    screen->setChildIndexPlayer(false);
    EXPECT_EQ(screen->getChildIndex(screen->npcPlayer.get()), screen->numChildren() - 1);
}

TEST_F(BattleTest, TouchesBeforeTheStartOnTheReadyImageAndAfterTheEndDoNoHarm) {
    screen->loadGameByLevel(1, "5");
    ASSERT_TRUE(charactersLoaded());
    BoardGame& board = *me().boardGame;
    // A snapshot of the piece types, column by column, compared with the same walk after the
    // touches. Every cell must hold a piece already, since each pointer is dereferenced.
    const std::string before = [&] {
        std::string s;
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r) s += std::to_string(board.pieceAt(c, r)->type);
        return s;
    }();
    // Drags all over the user board, over the ready image and on the NPC side.
    for (float x = 180; x < 620; x += 57)
        for (float y = 35; y < 470; y += 57) h.drag(x, y, x + 40, y, 3);
    // Bounds taken against no parent serve as stage coordinates for the tap. The ready image must
    // still exist here, as it is gone once the battle starts.
    const engine::Rect r = screen->ready->boundsIn(nullptr);
    h.tap(r.x + r.width / 2, r.y + r.height / 2);
    h.drag(700, 100, 700, 160, 3);
    EXPECT_FALSE(board.isSwapping);
    std::string after;
    for (int c = 0; c < 8; ++c)
        for (int r2 = 0; r2 < 8; ++r2) after += std::to_string(board.pieceAt(c, r2)->type);
    EXPECT_EQ(after, before) << "a piece moved before the start";
    // Confirms that all the touches above fell within the waiting time; otherwise the unchanged
    // board would prove nothing about touches before the start.
    ASSERT_TRUE(screen->startPending());

    h.advanceSeconds(3);
    ASSERT_FALSE(screen->startPending());
    screen->endLevel();
    for (float x = 10; x < 800; x += 90) h.drag(x, 240, x + 40, 240, 3);
    h.step(10);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(BattleTest, TeardownReleasesTheUserSideBeforeTheNpcSide) {
    screen->loadGameByLevel(1, "5");
    h.advanceSeconds(3.5);
    std::vector<std::string> order;
    // The listener holds the list by reference, so the list must outlive the teardown it records,
    // and the name by value, since the parameter is gone when watch returns.
    auto watch = [&](Player& side, const char* name) {
        // Each side's teardown takes its bars off it first.
        side.boardGame->pointUI->addEventListener(engine::Event::REMOVED,
                                                  [&order, name](engine::Event& e) {
                                                      // Only an event whose target is the bars themselves
                                                      // counts, so the removal of something inside them
                                                      // adds no entry.
                                                      if (dynamic_cast<PointUI*>(e.target()))
                                                          order.push_back(name);
                                                  });
    };
    watch(me(), "user");
    watch(npc(), "npc");
    screen->endLevel();
    EXPECT_EQ(order, (std::vector<std::string>{"user", "npc"}));
}

TEST_F(BattleTest, TheNpcSidesHealthAndTurnPaceFollowTheDifficultyOfTheBattle) {
    struct Case {
        const char* name;
        int mode, lv;
        const char* id;
        int npcHealth, userHealth;
        double turnMs;
        int iq;
    };
    // Both pet rows fit a turn time of 4000 - 50 * lv: 4000 - 1850 = 2150 and 4000 - 200 = 3800.
    // The health sums of the first row do not carry over to every row: at difficulty 4 the user
    // side expects 3000, not 500 + 250 * 4 = 1500, and the PvP row has fixed figures of its own.
    const Case cases[] = {
        {"pet 32 at its difficulty 37", 0, 37, "32", 1000 + 500 * 37, 500 + 250 * 37, 2150, 2},
        {"pet 3 at difficulty 4", 0, 4, "3", 3000, 3000, 3800, 1},
        {"PvP against hero -5", 1, 90, "-5", 15000, 15000, 200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu::gameMode = c.mode;
        PvpGame::idUserPVP = "3";
        screen->loadGameByLevel(c.lv, c.id);
        const PointUI& theirs = *npc().boardGame->pointUI;
        EXPECT_EQ(theirs.maxBlood(), c.npcHealth);
        EXPECT_EQ(theirs.blood, c.npcHealth);
        EXPECT_EQ(me().boardGame->pointUI->maxBlood(), c.userHealth);
        ASSERT_TRUE(npc().boardGame->logicNPC);
        EXPECT_FALSE(me().boardGame->logicNPC) << "the user side plays itself";
        h.advanceSeconds(3.1);  // the boards have started
        const LogicNPC& logic = *npc().boardGame->logicNPC;
        EXPECT_DOUBLE_EQ(logic.delayOneTurn(), c.turnMs);
        EXPECT_EQ(logic.iq(), c.iq);
        // Stops the test here if there is no timer, as the next line dereferences it. The timer
        // must run at the same pace that the logic reports.
        ASSERT_TRUE(logic.timer());
        EXPECT_DOUBLE_EQ(logic.timer()->delay(), c.turnMs);
        screen->endLevel();
    }
}

// Skill icons, bars, characters and the NPC board take no touches of their
// own; the battle screen takes them all the same, so that nothing lying under
// it (the lobby's buttons) is touched through them. Where it draws nothing,
// a touch goes on down.
TEST_F(BattleTest, TouchesOnWhatTheBattleDrawsNeverReachWhatLiesUnderIt) {
    Menu::gameMode = 1;
    PvpGame::idUserPVP = "58";
    // The choice must be in place before the load, which builds the skill bar; the checks below
    // need a first and a last icon.
    chooseSkills({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    screen->loadGameByLevel(90, "-3");
    ASSERT_TRUE(charactersLoaded());
    h.advanceSeconds(3);
    ASSERT_FALSE(screen->startPending());
    // A sheet the size of the stage, put at the very bottom, so any touch the battle screen lets
    // through lands on it and is counted.
    auto under = engine::make<engine::Quad>(800, 480, 0x000000);
    int reached = 0;
    under->addEventListener(engine::Event::TOUCH, [&](engine::Event&) { ++reached; });
    h.stage().addChildAt(under, 0);
    auto centre = [](const engine::DisplayObjectPtr& o) {
        const engine::Rect r = o->boundsIn(nullptr);
        return engine::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    PointUI& bars = *me().boardGame->pointUI;
    struct Case {
        const char* what;
        engine::Point at;
    };
    const Case drawn[] = {
        {"the user's first skill icon", centre(me().aLstSkill.at(0))},
        {"the user's last skill icon", centre(me().aLstSkill.back())},
        {"the NPC side's skill icon", centre(npc().aNpcLstSkill.at(0))},
        {"the user's health bar", {40, 8}},
        {"the armour icon", centre(bars.shield)},
        {"the VS badge", centre(screen->mVS)},
        {"the NPC board", {710, 100}},
        {"the user's hero", centre(me().mCharaContain)},
    };
    // The counter is cleared for each tap, so a failure names the one spot that let a touch
    // through.
    for (const Case& c : drawn) {
        reached = 0;
        h.tap(c.at.x, c.at.y);
        EXPECT_EQ(reached, 0) << c.what;
    }
    // Between the skill bar, the armour icon, the hero and the board; a
    // floating number passing there does not hold the touch back.
    auto number = engine::make<engine::TextField>(200, 50, "-120", "Wide Latin", 20, 0xff0000);
    number->setTouchable(false);
    number->setPosition(12, 243);
    screen->addChild(number);
    // The tap at (112, 268) less the field's position (12, 243) is (100, 25), the middle of the
    // 200 by 50 field. This makes sure the text really draws there, or the tap would not test it.
    ASSERT_TRUE(number->drawsAt({100, 25}));
    reached = 0;
    h.tap(112, 268);
    // One tap may raise more than one touch event, so the check asks for more than zero and not
    // for an exact count.
    EXPECT_GT(reached, 0) << "a touch where the battle draws nothing for good";
}
