// The settle step's hero-attack phase, the score display, the skill actions,
// the no-move check and the teardown.
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/effect/Effect.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/utilities/MyMath.hpp"
#include "engine/TextField.hpp"

namespace {

// Reads direct children only and keeps their order, so a number nested inside another container
// would not be listed.
std::vector<std::string> texts(const engine::DisplayObjectContainer& layer) {
    std::vector<std::string> out;
    for (const auto& child : layer.children())
        if (auto* t = dynamic_cast<engine::TextField*>(child.get())) out.push_back(t->text());
    return out;
}

// Runs one settle frame on a board at rest.
void settle(BoardGame& board) {
    board.thread = 1;
    board.movePieces();
}

// The next draws of the random source, without using them up.
std::vector<int> peekDraws(int n, std::uint64_t seed) {
    // Seeding before and after makes the board draw these same values next. It holds only as long
    // as nothing else draws in between and the board asks for the same range, 0 to 7.
    engine::Random::seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(MyMath::randRange(0, 7)));
    engine::Random::seed(seed);
    return out;
}

}  // namespace

// Armour absorbs what it can and health pays the rest. A sword of 180 against 50 armour leaves 0
// armour and costs 130 health; against 250 it leaves 70 and costs nothing, but "-0" is still
// shown.
struct SwordCase {
    int sword, armour;
    int armourAfter, healthLost;
    const char* shown;
};

TEST_F(BoardTest, SwordDamageAtTheEndOfACascadeGoesThroughTheOpponentsArmourFirst) {
    const std::vector<SwordCase> cases = {
        {180, 250, 70, 0, "-0"},
        {180, 50, 0, 130, "-130"},
        {180, 180, 0, 0, "-0"},
    };
    for (const SwordCase& k : cases) {
        BoardGame& mine = user();
        BoardGame& theirs = opponent();
        setGrid(mine, DEAD);
        // The call takes a change, not a new value, so the current armour is subtracted. After the
        // first case leaves 70, the second passes -20 to get 50.
        theirs.pointUI->updateAmor(k.armour - theirs.pointUI->amor());
        const int health = theirs.pointUI->blood;
        mine.swordVal = k.sword;
        mine.isSword = true;
        mine.isDropping = true;  // a cascade still falling: no damage yet
        // Moves one piece off its cell, so the board is not at rest and the damage must wait.
        mine.pieceAt(0, 0)->setY(-100);
        settle(mine);
        EXPECT_EQ(theirs.pointUI->blood, health) << k.sword;
        // Puts all pieces back on their cells; the sword damage set above is still pending and
        // falls due in the next settle.
        setGrid(mine, DEAD);
        settle(mine);
        EXPECT_EQ(theirs.pointUI->amor(), k.armourAfter);
        EXPECT_EQ(health - theirs.pointUI->blood, k.healthLost);
        EXPECT_FALSE(mine.isSword);
        EXPECT_EQ(mine.swordVal, 0);
        const auto shown = texts(*screen);
        // Exactly one, so a number shown twice fails. This needs the screen cleared of the
        // previous case's numbers, which the wait at the end of the loop sees to.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), k.shown), 1) << k.shown;
        auto sword = screen->getChildByName("effSword");
        ASSERT_TRUE(sword);
        EXPECT_EQ(sword->x(), 320);
        h.advanceSeconds(2);
        EXPECT_TRUE(texts(*screen).empty()) << "the numbers rise and go";
        EXPECT_FALSE(screen->getChildByName("effSword"));
        // The effect must go back to its pool and not merely leave the screen, or each cascade
        // would use up another one.
        EXPECT_EQ(mine.effSwordPool->used(), 0);
    }
}

TEST_F(BoardTest, FullBarsLaunchTheHeroAttacksOnlyWithSwordDamage) {
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    setGrid(mine, DEAD);
    mine.pointUI->updateLimit(100);
    mine.pointUI->updateMana(300);
    // Several settles, so that a launch delayed by a frame or two would be caught as well.
    for (int i = 0; i < 4; ++i) settle(mine);
    EXPECT_TRUE(me.heroAttacks.empty()) << "no sword damage, no hero attack";

    const int health = theirs.pointUI->blood;
    mine.swordVal = 100;
    mine.isSword = true;
    settle(mine);
    // Both bars are full, but only hero attack 2 starts at once and empties the limit bar. The
    // mana is kept until attack 1 really starts.
    EXPECT_EQ(me.heroAttacks, std::vector<int>{2});
    EXPECT_EQ(mine.pointUI->limit, 0);
    EXPECT_EQ(mine.pointUI->mana, 300);
    const int afterSword = theirs.pointUI->blood;
    EXPECT_EQ(health - afterSword, 100);
    // Stops just short of the 2 s hit, so the next short advance shows that the damage comes at
    // that moment and not earlier.
    h.advanceSeconds(1.95);
    EXPECT_EQ(theirs.pointUI->blood, afterSword);
    h.advanceSeconds(0.1);  // 2 s: hero attack 2 lands, hero attack 1 starts
    // Measured from the health left after the sword, so each hit is judged on its own. The damage
    // is random, hence a range.
    const int hit2 = afterSword - theirs.pointUI->blood;
    EXPECT_GE(hit2, 1000);
    EXPECT_LE(hit2, 1500);
    EXPECT_EQ(me.heroAttacks, (std::vector<int>{2, 1}));
    EXPECT_EQ(mine.pointUI->mana, 0);
    const int afterHit2 = theirs.pointUI->blood;
    h.advanceSeconds(1.25);  // 3.2 s
    const int hit1 = afterHit2 - theirs.pointUI->blood;
    EXPECT_GE(hit1, 500);
    EXPECT_LE(hit1, 1000);
}

TEST_F(BoardTest, TheScoreDisplayHandsTheGainsToTheBarsAndShowsOnlyWhatWasGained) {
    BoardGame& mine = user();
    setGrid(mine, DEAD);
    mine.findAndRemoveMatches();  // nothing found, nothing to show
    EXPECT_TRUE(texts(*screen).empty());
    setGrid(mine, "3 3 3");
    mine.findAndRemoveMatches();
    // The gain for three pieces is random, from 15 to 30, so the text is compared with the mana
    // that really arrived.
    EXPECT_GE(mine.pointUI->mana, 15);
    EXPECT_LE(mine.pointUI->mana, 30);
    // Handing the gain over clears it; otherwise the next display would add it to the bar again.
    EXPECT_EQ(mine.manaVal, 0);
    // Compares the whole list, so a zero shown for a gain that did not happen would fail here.
    EXPECT_EQ(texts(*screen), std::vector<std::string>{std::to_string(mine.pointUI->mana)});
    auto point = screen->getChildByName("effPoint");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x(), 0);
    EXPECT_EQ(point->y(), 250);
}

TEST_F(BoardTest, TheFirstDeathEndsTheBattleOnce) {
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    int ends = 0;
    npc.view->addEventListener(GameEvent::END_GAME, [&](engine::Event&) { ++ends; });
    setGrid(mine, DEAD);
    mine.swordVal = 1000000;
    mine.isSword = true;
    settle(mine);
    EXPECT_EQ(GameConstants::TEAM_LOSE, "B");
    EXPECT_TRUE(GameConstants::PAUSE_GAME);
    EXPECT_EQ(ends, 1);
    // Further losses on either side, even one that would kill the user's hero, must change neither
    // the loser nor the number of end events.
    theirs.pointUI->updateHealth(-10);
    mine.pointUI->updateHealth(-100000);
    EXPECT_EQ(GameConstants::TEAM_LOSE, "B");
    EXPECT_EQ(ends, 1);
}

// ---------------------------------------------------------------- skill actions

TEST_F(BoardTest, LineClearsDestroyTheirCellsFreezeBrieflyAndRefill) {
    BoardGame& board = user();
    setGrid(board, "");
    board.clear2HangCheo();
    EXPECT_EQ(removedTotal(board), 16);
    // The flag is up right after the clear and must be down again a quarter of a second later.
    EXPECT_TRUE(board.isActiveSpec);
    EXPECT_EQ(board.eff2Cheo->parent(), &board);
    EXPECT_EQ(board.eff2Cheo->x(), 248);
    h.advanceSeconds(0.25);
    EXPECT_FALSE(board.isActiveSpec);

    // A column holding a bomb: the bomb's block goes too.
    const int c = peekDraws(1, 99)[0];
    setGrid(board, "");
    board.pieceAt(c, 3)->showSpecType(Piece::SPEC_BOMB);
    const auto before = removedTotal(board);
    // Seeded again right before the call, because filling the grid may draw too and would shift
    // the column away from c.
    engine::Random::seed(99);
    board.clear1Vertical();
    // The bomb in row 3 clears the cells around it, but those in its own column are already among
    // the eight. An edge column adds three, giving 11; an inner one adds six, giving 14.
    const int neighbours = (c > 0 ? 3 : 0) + (c < 7 ? 3 : 0);
    EXPECT_EQ(removedTotal(board) - before, 8 + neighbours);
    EXPECT_EQ(plays("Bomb"), 1);
    EXPECT_EQ(board.eff1Ver->x(), 57 * c + 20);
    EXPECT_EQ(board.eff1Ver->y(), 248);
    h.advanceSeconds(0.5);

    // A row of ice: every piece loses its ice and stays.
    const int r = peekDraws(1, 7)[0];
    setGrid(board, "");
    for (int col = 0; col < 8; ++col) board.pieceAt(col, r)->visibleIce(true);
    const std::string iced = rowText(board, r);
    const auto before2 = removedTotal(board);
    engine::Random::seed(7);
    board.clear1Horizal();
    EXPECT_EQ(removedTotal(board), before2);
    // Only the ice marks are taken out of the old text, so the comparison also proves that no
    // piece changed its type or place.
    std::string plain = iced;
    std::erase(plain, 'i');
    EXPECT_EQ(rowText(board, r), plain);
}

TEST_F(BoardTest, FiveRandomCellsAreDrawnOneAfterAnother) {
    BoardGame& board = user();
    setGrid(board, "");
    // Every piece iced: a cell drawn twice loses its ice, then its piece.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) board.pieceAt(c, r)->visibleIce(true);
    // Ten draws make five cells, a column and then a row for each. Nothing random may run between
    // this and the clear.
    const auto draws = peekDraws(10, 3);
    std::map<std::pair<int, int>, int> hits;
    for (int i = 0; i < 5; ++i) ++hits[{draws[2 * i], draws[2 * i + 1]}];
    int twice = 0, once = 0;
    // A cell drawn three times still counts once under twice, since its piece can be removed only
    // once.
    for (auto& [cell, n] : hits) (n >= 2 ? twice : once)++;
    board.clearRandom5Piece();
    // The first hit on a cell takes just the ice, so only cells drawn again lose a piece.
    EXPECT_EQ(removedTotal(board), twice);
    int unIced = 0;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) unIced += !board.pieceAt(c, r)->isIce;
    EXPECT_EQ(unIced, once + twice) << "the removed cells are refilled without ice";
}

TEST_F(BoardTest, TheNpcSidesClearsShowNoEffectButCount) {
    BoardGame& board = opponent();
    setGrid(board, "");
    // The user's side adds the effect as a child of the board, so an unchanged count shows that
    // nothing was put on display here.
    const int children = board.numChildren();
    board.clear2HangCheo();
    EXPECT_EQ(removedTotal(board), 16);
    EXPECT_EQ(board.numChildren(), children);
    EXPECT_FALSE(board.eff2Cheo);
}

struct MakeCase {
    const char* name;
    void (BoardGame::*op)();
    const char* expected;  // the token the one qualifying cell gets
};

TEST_F(BoardTest, SkillsMakeTheirPieceOnlyOnAPlainCellWithoutIceOrStone) {
    const std::vector<MakeCase> cases = {
        {"bomb", &BoardGame::createBombPiece, "4B"},
        {"intersect", &BoardGame::createIntersectPiece, "4X"},
        {"black hole", &BoardGame::createBlackHolePiece, "4H"},
        {"ice", &BoardGame::createIcePiece, "4i"},
        {"stone", &BoardGame::createStonePiece, "4s"},
    };
    BoardGame& board = user();
    for (const MakeCase& k : cases) {
        setGrid(board, oneFreeCell());  // so any change lands on (5, 5)
        const std::string before = gridText(board);
        // One call may miss the single free cell, so it is repeated, with a limit so that a skill
        // that never succeeds fails the test instead of hanging it.
        int attempts = 0;
        while (board.pieceAt(5, 5)->iSpecType == 0 && !board.pieceAt(5, 5)->isIce &&
               !board.pieceAt(5, 5)->isStone && attempts++ < 200)
            (board.*k.op)();
        EXPECT_EQ(token(board.pieceAt(5, 5)), k.expected) << k.name;
        std::string after = gridText(board);
        // Turns the changed token back into the plain 4, after which the whole grid must read as
        // before; any second change would show.
        after.replace(after.find(k.expected), std::string(k.expected).size(), "4");
        EXPECT_EQ(after, before) << k.name << ": nothing else changed";

        // With no cell to take, nothing changes (and the bomb does not draw for ever).
        setGrid(board, oneFreeCell());
        // Stone on the last free cell leaves none that qualifies, so the call has to give up by
        // itself.
        board.pieceAt(5, 5)->visibleStone(true);
        const std::string full = gridText(board);
        (board.*k.op)();
        EXPECT_EQ(gridText(board), full) << k.name;
    }
}

// ---------------------------------------------------------------- no-move check

TEST_F(BoardTest, ADeadBoardSaysSoAndThreeSecondsLaterFiresARandomBlackHole) {
    BoardGame& board = user();
    setGrid(board, DEAD);
    h.advanceWallMs(4900);
    EXPECT_EQ(plays("NoMove"), 0);
    h.advanceWallMs(200);
    EXPECT_EQ(plays("NoMove"), 1);
    // The hole is due three seconds after the sound: nothing may have fired at 2.9 s, and by 3.1 s
    // it has.
    h.advanceSeconds(2.9);
    EXPECT_EQ(plays("Hut"), 0);
    EXPECT_EQ(removedTotal(board), 0);
    h.advanceSeconds(0.2);
    EXPECT_EQ(plays("Hut"), 1);
    // The pull removes its pieces over time, so counting right after the sound would be too early.
    h.advanceSeconds(0.4);
    // Every piece of the hole's type went: twelve to fourteen on this board.
    EXPECT_GE(removedTotal(board), 12);
    EXPECT_LE(removedTotal(board), 14);
    EXPECT_TRUE(board.isSwapping);

    // A board with a move: the check stays quiet, paused battle or not.
    setGrid(board, "1 1 . 1");
    GameConstants::PAUSE_GAME = true;
    h.advanceWallMs(5100);
    // Plays add up over the whole test, so 1 means no new sound. Moving the 1 from column 3 to
    // column 2 completes a match here, so the board is not dead.
    EXPECT_EQ(plays("NoMove"), 1);
    setGrid(board, DEAD);
    h.advanceWallMs(5100);
    EXPECT_EQ(plays("NoMove"), 2) << "the check ignores the pause";
}

// ---------------------------------------------------------------- teardown

TEST_F(BoardTest, TeardownLeavesNothingBehindAndDropsEveryLateCall) {
    BoardGame& mine = user(true);
    BoardGame& theirs = opponent(true);
    setGrid(mine, DEAD);
    // Pending: a swap back, a hero attack, a pull with its freeze, effects on
    // the board and the battle screen.
    mine.pieceAt(3, 3)->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 4}});
    mine.changeStatusHero(2);
    mine.pieceAt(0, 0)->showSpecType(Piece::SPEC_BLACK_HOLE);
    mine.destroyOnePiece(*mine.pieceAt(0, 0));
    mine.pieceAt(5, 5)->showSpecType(Piece::SPEC_BOMB);
    mine.destroyOnePiece(*mine.pieceAt(5, 5));
    mine.addNewPieces();
    mine.clear2HangCheo();
    // Makes sure the pull is really under way, or the teardown would be tested with less pending
    // than intended.
    ASSERT_TRUE(mine.pulling());
    const int health = theirs.pointUI->blood;
    // Counts what lies on the battle screen besides the two sides' own views, which are expected
    // to outlive the teardown.
    const int screenChildren = [&] {
        int n = 0;
        for (const auto& c : screen->children()) n += c != me.view && c != npc.view;
        return n;
    }();
    // Without effects on show, the empty screen and board after endLevel would prove nothing.
    EXPECT_GT(screenChildren + mine.numChildren(), 2);

    mine.endLevel();
    mine.endLevel();  // twice is harmless
    EXPECT_EQ(mine.numChildren(), 0);
    EXPECT_TRUE(me.view->children().size() == 1) << "the bars went, the board stays for its owner";
    EXPECT_FALSE(mine.timer);
    EXPECT_FALSE(mine.piecePool);
    EXPECT_TRUE(mine.grid.empty());
    for (const auto& c : screen->children()) EXPECT_TRUE(c == me.view || c == npc.view);
    // Frame time and wall time are advanced separately: delayed calls such as the hero hit run on
    // the first, the no-move timer on the second. Both go far past anything still pending.
    h.advanceSeconds(5);
    h.advanceWallMs(10000);
    EXPECT_EQ(theirs.pointUI->blood, health) << "the late hero hit is dropped";
    EXPECT_TRUE(mine.grid.empty());
    // The rest of the battle goes on.
    setGrid(theirs, "1 1 1");
    // Marks the board as falling although all pieces are in place, so its next settle treats this
    // as a cascade and looks for matches. The three that go show that the other side still runs.
    theirs.isDropping = true;
    const auto swords = theirs.removedCount[1];
    h.step(4);
    EXPECT_EQ(theirs.removedCount[1] - swords, 3);
}
