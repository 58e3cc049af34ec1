// What each side shows of its blows and gains (effects, floating numbers,
// their places, ranges and colours), the hero hits against armour, a second
// attack 1 while mana is still full, and where the skills' draws land.
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/effect/Effect.hpp"
#include "ScriptedRandom.hpp"
#include "engine/TextField.hpp"

using testkit::ScriptedRandom;

namespace {

// Runs the step in which a pending sword blow is struck. Callers set swordVal and isSword first;
// the number, the effect and the loss of health can then be checked without advancing time.
void settle(BoardGame& board) {
    board.thread = 1;
    board.movePieces();
}

// Looks at direct children only and returns raw pointers the layer owns. They hold until the layer
// lets a number go, so call this again after advancing time.
std::vector<engine::TextField*> numbersOn(const engine::DisplayObjectContainer& layer) {
    std::vector<engine::TextField*> out;
    for (const auto& child : layer.children())
        if (auto* t = dynamic_cast<engine::TextField*>(child.get())) out.push_back(t);
    return out;
}

// The reals that make randRange(0, 7) give column c, then row r.
// Both sides back to full health without armour, the battle running.
void freshBars(BoardGame& a, BoardGame& b) {
    GameConstants::reset();
    for (BoardGame* board : {&a, &b}) {
        PointUI& p = *board->pointUI;
        // updateAmor takes a change, not a target, so adding the negative of the present armour
        // brings it to 0.
        p.updateAmor(-p.amor());
        // Written straight to the field: going through updateHealth could send another "die" on
        // the way up from a dead side. The bar and its text are not redrawn.
        p.blood = p.maxBlood();
    }
}

// Each try at a cell uses up two reals, so a script for n misses needs 2 * n reals before those of
// the cell that is meant to be hit.
std::vector<double> cellDraws(int c, int r) {
    return {ScriptedRandom::drawing(c, 0, 7), ScriptedRandom::drawing(r, 0, 7)};
}

}  // namespace

// One blow or gain and how it should look. An empty effect name skips the effect checks, so effX
// and effY mean nothing for hero hits.
struct ShowCase {
    const char* name;
    bool npcSide;
    enum { Sword, Gain, HeroHit } what;
    const char* grid;  // Gain: a match of the gained kind
    const char* effect;
    float effX, effY;
    std::uint32_t colour;
    float xLowest, xHighest;  // the number's x at the lowest and the highest draw
};

TEST_F(BoardTest, EachSideShowsItsBlowsAndGainsInItsOwnPlacesRangesAndColours) {
    const char* mana = "3 3 3";
    const std::vector<ShowCase> cases = {
        {"user sword", false, ShowCase::Sword, "", "effSword", 320, 50, 0xFF0000, 500, 550},
        {"npc sword", true, ShowCase::Sword, "", "effSword", 450, 50, 0xFF0000, 0, 100},
        {"user mana", false, ShowCase::Gain, mana, "effPoint", 0, 250, 0x4DCE4A, 0, 0},
        {"npc blood", true, ShowCase::Gain, "2 2 2", "effPoint", 785, 250, 0xFF5B5B, 550, 600},
        {"npc mana", true, ShowCase::Gain, mana, "effPoint", 785, 250, 0x4DCE4A, 550, 600},
        {"npc limit", true, ShowCase::Gain, "4 4 4", "effPoint", 785, 250, 0xEB6900, 550, 600},
        {"npc armour", true, ShowCase::Gain, "5 5 5", "effPoint", 785, 250, 0x888888, 550, 600},
        {"user hero hit", false, ShowCase::HeroHit, "", "", 0, 0, 0xFF5B5B, 550, 550},
        {"npc hero hit", true, ShowCase::HeroHit, "", "", 0, 0, 0xFF5B5B, 550, 550},
    };
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    for (const ShowCase& k : cases) {
        // The two extreme draws pin both ends of each random range; equal x bounds, as for the
        // user's mana, mean that x does not depend on the draw.
        for (const double r : {ScriptedRandom::LOWEST, ScriptedRandom::highest()}) {
            const bool lowest = r == ScriptedRandom::LOWEST;
            SCOPED_TRACE(std::string(k.name) + (lowest ? ", lowest draw" : ", highest draw"));
            freshBars(mine, theirs);
            BoardGame& board = k.npcSide ? theirs : mine;
            TestSide& side = k.npcSide ? npc : me;
            // Only a gain needs a match on the board. Exactly one number is expected below, so the
            // other kinds must not start from a grid that yields gains of its own.
            setGrid(board, k.what == ShowCase::Gain ? k.grid : DEAD);
            // A hero hit's number stands on the side's own view, the others on the battle screen.
            engine::DisplayObjectContainer& layer =
                k.what == ShowCase::HeroHit
                    ? static_cast<engine::DisplayObjectContainer&>(*side.view)
                    : *screen;
            {
                // With no scripted reals, every draw in this block is answered by r.
                ScriptedRandom draws({}, r);
                if (k.what == ShowCase::Sword) {
                    board.swordVal = 40;
                    board.isSword = true;
                    settle(board);
                } else if (k.what == ShowCase::Gain) {
                    board.findAndRemoveMatches();
                } else {
                    board.changeStatusHero(1);
                    // A hero hit lands some time into the attack, so the stage is stepped until
                    // its number appears. Swords and gains show theirs within the call.
                    ASSERT_TRUE(h.stepUntil([&] { return !numbersOn(layer).empty(); }, 120));
                }
            }
            const auto numbers = numbersOn(layer);
            ASSERT_EQ(numbers.size(), 1u);
            const engine::TextField& number = *numbers[0];
            EXPECT_EQ(number.color(), k.colour);
            EXPECT_EQ(number.x(), lowest ? k.xLowest : k.xHighest);
            EXPECT_EQ(number.y(), lowest ? 250 : 300);
            if (k.what == ShowCase::Sword) {
                EXPECT_EQ(number.text(), "-40");
            } else if (k.what == ShowCase::HeroHit) {
                // Hero attack 1 does 500 to 1000, and the number shows the drawn value.
                EXPECT_EQ(number.text(), lowest ? "-500" : "-1000");
            }
            if (*k.effect) {
                auto eff = std::dynamic_pointer_cast<Effect>(screen->getChildByName(k.effect));
                ASSERT_TRUE(eff);
                EXPECT_EQ(eff->x(), k.effX);
                EXPECT_EQ(eff->y(), k.effY);
                ASSERT_TRUE(eff->mEffect);
                EXPECT_EQ(eff->mEffect->scaleX(), k.npcSide ? -1 : 1) << "mirrored on the NPC side";
                EXPECT_NE(eff->mEffect->fps(), 10) << "full speed while the opponent lives";
            }
            // Gives the number time to fade; one left over would break the count of exactly one in
            // the next round.
            h.advanceSeconds(2);
            ASSERT_TRUE(numbersOn(layer).empty());
        }
    }

    // The killing blow plays its sword effect at 10 frames a second.
    for (const bool npcStrikes : {false, true}) {
        SCOPED_TRACE(npcStrikes ? "npc kills" : "user kills");
        BoardGame& board = npcStrikes ? theirs : mine;
        PointUI& victim = *(npcStrikes ? mine : theirs).pointUI;
        // Needed in the second round above all: the first ends with a dead side, and the battle
        // has to be running again.
        freshBars(mine, theirs);
        setGrid(board, DEAD);
        // Armour takes its share first, so a blow of health plus armour lands on exactly 0, which
        // already counts as dead.
        board.swordVal = victim.blood + victim.amor();
        board.isSword = true;
        settle(board);
        ASSERT_LT(victim.blood, 1);
        auto eff = std::dynamic_pointer_cast<Effect>(screen->getChildByName("effSword"));
        ASSERT_TRUE(eff && eff->mEffect);
        EXPECT_EQ(eff->mEffect->fps(), 10);
        h.advanceSeconds(2);
    }
}

TEST_F(BoardTest, AHeroHitShowsTheBlowBeforeArmourAndArmourTakesItsShareFirst) {
    struct Case {
        int armour;
        int healthLost, armourAfter;
    };
    // The lowest draw: hero attack 1 hits for 500.
    const Case cases[] = {{0, 500, 0}, {300, 200, 0}, {700, 0, 200}};
    BoardGame& mine = user();
    PointUI& theirs = *opponent().pointUI;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armour);
        // Passes the difference to the target, since the case before may have left armour over.
        theirs.updateAmor(c.armour - theirs.amor());
        ASSERT_EQ(theirs.amor(), c.armour);
        const int health = theirs.blood;
        {
            ScriptedRandom draws({}, ScriptedRandom::LOWEST);
            mine.changeStatusHero(1);
            // Long enough for the blow to land and short enough for its number to be still on
            // show.
            h.advanceSeconds(1.25);
        }
        // With 300 armour, 500 - 300 = 200 reaches health; with 700, nothing does and 200 armour
        // is left. The number reads -500 in each case because it shows the blow before armour.
        EXPECT_EQ(health - theirs.blood, c.healthLost);
        EXPECT_EQ(theirs.amor(), c.armourAfter);
        const auto numbers = numbersOn(*me.view);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->text(), "-500");
        h.advanceSeconds(2);
    }
}

TEST_F(BoardTest, ASecondSwordStepWhileAttackOneWaitsRunsAttackOneTwice) {
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    setGrid(mine, DEAD);
    // With both limit and mana full, one sword step sets off attack 2 at once and queues attack 1
    // behind it.
    mine.pointUI->updateLimit(100);
    mine.pointUI->updateMana(300);
    mine.swordVal = 10;
    mine.isSword = true;
    settle(mine);
    EXPECT_EQ(me.heroAttacks, std::vector<int>{2});
    h.advanceSeconds(1);  // attack 1 still waits behind attack 2
    // The queued attack has not spent the mana yet. The test rests on this: the next sword step
    // sees full mana as well and starts an attack 1 of its own.
    ASSERT_EQ(mine.pointUI->mana, 300);
    mine.swordVal = 10;
    mine.isSword = true;
    // Read after the first sword but before the second, so the total below holds one sword blow of
    // 10 and all the hero hits.
    const int health = theirs.pointUI->blood;
    settle(mine);
    h.advanceSeconds(0.1);
    EXPECT_EQ(me.heroAttacks, (std::vector<int>{2, 1}));
    EXPECT_EQ(mine.pointUI->mana, 0);
    // The queued attack starts on its own clock and does not check the mana again: it runs
    // although the second step has already spent it.
    h.advanceSeconds(1);  // 2 s after the first step: its attack 1 starts too
    EXPECT_EQ(me.heroAttacks, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(mine.pointUI->mana, 0);
    h.advanceSeconds(3);
    // Both attack 1 hits and the attack 2 hit landed, besides the second sword.
    EXPECT_GE(health - theirs.pointUI->blood, 10 + 1000 + 2 * 500);
}

TEST_F(BoardTest, TheBombDrawsUntilItFindsACellTheOthersGiveUpAfterNine) {
    struct Case {
        const char* name;
        void (BoardGame::*op)();
        int misses;  // draws of a taken cell before the free one
        const char* expected;
    };
    // Eight misses leave a ninth try, which finds the cell and marks it; after nine misses the
    // piece stays a plain 4. The bomb has no such limit and still gets there after 30.
    const Case cases[] = {
        {"bomb after 9", &BoardGame::createBombPiece, 9, "4B"},
        {"bomb after 30", &BoardGame::createBombPiece, 30, "4B"},
        {"intersect after 8", &BoardGame::createIntersectPiece, 8, "4X"},
        {"intersect after 9", &BoardGame::createIntersectPiece, 9, "4"},
        {"black hole after 9", &BoardGame::createBlackHolePiece, 9, "4"},
        {"ice after 9", &BoardGame::createIcePiece, 9, "4"},
        {"stone after 9", &BoardGame::createStonePiece, 9, "4"},
    };
    BoardGame& board = user();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set up afresh for each case, as a successful call marks the one free cell.
        setGrid(board, oneFreeCell());
        std::vector<double> reals;
        for (int i = 0; i < k.misses; ++i) {
            // Walks along the rows: i = 9 gives column 1 of row 1, and i = 29 gives column 5 of
            // row 3. The modulo 5 keeps to rows 0 to 4, so row 5 is not hit early.
            const int c = i % 8, r = (i / 8) % 5;  // never (5, 5)
            for (double d : cellDraws(c, r)) reals.push_back(d);
        }
        for (double d : cellDraws(5, 5)) reals.push_back(d);
        ScriptedRandom draws(reals, ScriptedRandom::LOWEST);
        (board.*k.op)();
        EXPECT_EQ(token(board.pieceAt(5, 5)), k.expected);
    }
}

TEST_F(BoardTest, LineClearEffectsStandOverTheirLine) {
    struct Case {
        int line;
        bool row;
        float x, y;
    };
    // Lines lie 57 apart, starting at 20: row 3 is at 20 + 3 * 57 = 191 and column 6 at 20 + 6 *
    // 57 = 362. The other coordinate stays at 248, as the effect spans the whole line.
    const Case cases[] = {
        {0, true, 248, 20},  {3, true, 248, 191},  {7, true, 248, 419},
        {0, false, 20, 248}, {6, false, 362, 248},
    };
    BoardGame& board = user();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row ? "row " : "column ") + std::to_string(c.line));
        setGrid(board, "");
        {
            // A single scripted draw picks the line to clear.
            ScriptedRandom draws({ScriptedRandom::drawing(c.line, 0, 7)});
            c.row ? board.clear1Horizal() : board.clear1Vertical();
        }
        const std::shared_ptr<Effect>& eff = c.row ? board.eff1Hor : board.eff1Ver;
        ASSERT_TRUE(eff);
        // The effect is a child of the board, so the positions below are in the board's own
        // coordinates.
        EXPECT_EQ(eff->parent(), &board);
        EXPECT_EQ(eff->x(), c.x);
        EXPECT_EQ(eff->y(), c.y);
        // Lets this clear play on before the next case lays a new grid.
        h.advanceSeconds(0.5);
    }
}
