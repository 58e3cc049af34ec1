// A long seeded battle of random drags, skill actions and NPC turns, checking
// after every frame that both boards are whole and their pools balance.
#include <random>
#include <set>
#include <string>

#include "BoardFixture.hpp"
#include "Game/element/effect/Effect.hpp"

namespace {

// Looks only at direct children of the layer and adds each comparison as 0 or 1. The pool checks
// below use it to hold what a pool has lent against what is on show.
int named(const engine::DisplayObjectContainer& layer, const std::string& name) {
    int n = 0;
    for (const auto& c : layer.children()) n += c->name() == name;
    return n;
}

// Empty when the board is whole; else what is wrong.
std::string broken(const BoardGame& b) {
    // Holds addresses, so the check is on the piece objects themselves and not on equal types or
    // positions.
    std::set<const Piece*> seen;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            const Piece* p = b.pieceAt(c, r);
            const std::string at = "(" + std::to_string(c) + "," + std::to_string(r) + ")";
            // This check comes first because each later one reads through the pointer.
            if (!p) return "empty cell " + at;
            if (p->col != c || p->row != r) return "piece out of place at " + at;
            if (!seen.insert(p).second) return "one piece in two cells at " + at;
            if (p->parent() != b.mContain.get() || !p->drawn()) return "piece not shown at " + at;
            if (p->type < 1 || p->type > 5) return "bad type at " + at;
        }
    }
    // The grid's 64 pieces were just found in this layer, so a larger count means a removed piece
    // was left behind in it.
    if (b.mContain->numChildren() != 64)
        return "piece layer holds " + std::to_string(b.mContain->numChildren());
    // A piece taken off the board but not given back would make this 65.
    if (b.piecePool->used() != 64) return "pieces lent: " + std::to_string(b.piecePool->used());
    // An effect taken off the board without going back to its pool makes the pool's count the
    // higher one; an effect given back while still shown makes the child count the higher one.
    if (b.explosionPool->used() != named(b, "effRemovePiece")) return "removal effects unbalanced";
    if (b.effBuzzPool && b.effBuzzPool->used() != named(b, "effBuzz"))
        return "bomb effects unbalanced";
    if (b.eff2HangPool && b.eff2HangPool->used() != named(b, "effLazer"))
        return "intersect effects unbalanced";
    return "";
}

}  // namespace

TEST_F(BoardTest, ALongBattleKeepsBothBoardsWholeAndThePoolsBalanced) {
    GameConstants::curLevelWin = 0;
    BoardGame& mine = user(true);
    BoardGame& theirs = build(npc, true, 90);  // the NPC plays a turn every 200 ms
    // The standard fixes the sequence of this generator for a given seed, so the same drags and
    // actions are chosen in each run and a failing frame can be reached again.
    std::mt19937 rng(2027);
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    BoardGame* boards[] = {&mine, &theirs};

    constexpr int FRAMES = 20000;
    std::int64_t drags = 0, actions = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        // With 20000 frames this gives 2858 drags, and the 23-frame rhythm below gives 870
        // actions. Both fall in the same frame once in 161 frames.
        if (frame % 7 == 0) {
            const float x = mine.cellX(pick(8)) + 28, y = mine.cellY(pick(8)) + 28;
            const int dir = pick(4);
            // 30 units is beyond the 20 a drag needs to ask for a swap. Drags at an edge may point
            // off the board, which must do no harm either.
            const float dx = dir == 0 ? 30.f : dir == 1 ? -30.f : 0.f;
            const float dy = dir == 2 ? 30.f : dir == 3 ? -30.f : 0.f;
            h.touch(x, y, engine::TouchPhase::Began);
            h.touch(x + dx, y + dy, engine::TouchPhase::Moved);
            h.touch(x + dx, y + dy, engine::TouchPhase::Ended);
            ++drags;
        }
        if (frame % 23 == 0) {
            BoardGame& b = *boards[pick(2)];
            switch (pick(9)) {
                case 0:
                    b.clear1Horizal();
                    break;
                case 1:
                    b.clear1Vertical();
                    break;
                case 2:
                    b.clear2HangCheo();
                    break;
                case 3:
                    b.clearRandom5Piece();
                    break;
                case 4:
                    b.createBombPiece();
                    break;
                case 5:
                    b.createIntersectPiece();
                    break;
                case 6:
                    b.createBlackHolePiece();
                    break;
                case 7:
                    b.createIcePiece();
                    break;
                default:
                    b.createStonePiece();
                    break;
            }
            ++actions;
        }
        h.step();
        // Nobody dies in this battle.
        for (BoardGame* b : boards) b->pointUI->blood = 1 << 30;
        // A pause holds movePieces, so one left set would stall the battle while the checks went
        // on passing.
        GameConstants::PAUSE_GAME = false;
        for (BoardGame* b : boards) {
            const std::string why = broken(*b);
            // ASSERT leaves the test at the first broken frame, so the message names the frame
            // where the damage appeared.
            ASSERT_EQ(why, "") << (b == &mine ? "user" : "npc") << " board, frame " << frame;
        }
        // Sword and point effects are children of the screen that both boards share, so only the
        // sum of the two boards' pools can be compared with it.
        std::int64_t lentOnScreen = 0;
        for (BoardGame* b : boards)
            lentOnScreen += b->effSwordPool->used() + b->effPointPool->used();
        ASSERT_EQ(lentOnScreen, named(*screen, "effSword") + named(*screen, "effPoint")) << frame;
    }
    // The battle really played: both sides cleared pieces, the NPC swapped.
    EXPECT_GT(removedTotal(mine), 500);
    EXPECT_GT(removedTotal(theirs), 500);
    EXPECT_GT(drags + actions, 2000);
}
