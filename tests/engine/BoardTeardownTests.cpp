// A board's public operations after its teardown: a late refill, swap or
// skill from a caller that still holds the board must touch nothing it released.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardFixture.hpp"

namespace {

// One row of the operation table. The name labels a failure, and call gets the board after its
// level has ended, with two pieces taken from its grid beforehand. Rows that need no piece leave
// those parameters unnamed.
struct Late {
    const char* name;
    std::function<void(BoardGame&, Piece&, Piece&)> call;
};

}  // namespace

// Each row gets its own filled board, ends the level, runs one operation, and checks the state
// both at once and after more frames.
TEST_F(BoardTest, EveryOperationAfterTeardownIsANoOp) {
    const Late late[] = {
        {"addNewPieces", [](BoardGame& b, Piece&, Piece&) { b.addNewPieces(); }},
        {"addPiece", [](BoardGame& b, Piece&, Piece&) { EXPECT_FALSE(b.addPiece(0, 0, 1)); }},
        {"createMap", [](BoardGame& b, Piece&, Piece&) { b.createMap(8, 8, 5); }},
        {"initGame", [](BoardGame& b, Piece&, Piece&) { b.initGame(2); }},
        {"startGame", [](BoardGame& b, Piece&, Piece&) { b.startGame(); }},
        {"swapPieces", [](BoardGame& b, Piece& p, Piece& q) { b.swapPieces(p, q); }},
        {"NPCSwapPiece",
         [](BoardGame& b, Piece&, Piece&) {
             b.NPCSwapPiece({0, 0, 1}, {1, 0, 1});
         }},
        {"swap by touch",
         [](BoardGame&, Piece& p, Piece&) {
             // This goes in through the piece's own event and not a board method, so a listener
             // still attached to the piece would be caught too.
             p.dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 1}});
         }},
        {"findAndRemoveMatches", [](BoardGame& b, Piece&, Piece&) { b.findAndRemoveMatches(); }},
        {"movePieces", [](BoardGame& b, Piece&, Piece&) { b.movePieces(); }},
        {"activeSpecPiece", [](BoardGame& b, Piece& p, Piece&) { b.activeSpecPiece(p, 1); }},
        {"removeAllPieceInArray",
         [](BoardGame& b, Piece& p, Piece& q) {
             BoardGame::PieceList list;
             // The list takes plain pointers; the pieces stay alive through the shared p and q
             // held by the loop below.
             list.push(&p);
             list.push(&q);
             b.removeAllPieceInArray(list);
         }},
        {"removeOnePiece", [](BoardGame& b, Piece& p, Piece&) { b.removeOnePiece(p); }},
        {"destroyOnePiece", [](BoardGame& b, Piece& p, Piece&) { b.destroyOnePiece(p); }},
        {"skills",
         [](BoardGame& b, Piece&, Piece&) {
             b.createBombPiece();
             b.createIntersectPiece();
             b.createBlackHolePiece();
             b.createIcePiece();
             b.createStonePiece();
             b.clear1Vertical();
             b.clear1Horizal();
             b.clear2HangCheo();
             b.clearRandom5Piece();
         }},
        {"values and hero",
         [](BoardGame& b, Piece&, Piece&) {
             b.showEffectScore();
             b.changeStatusHero(1);
             b.onTimerHandler();
         }},
    };
    for (const Late& op : late) {
        SCOPED_TRACE(op.name);
        BoardGame& mine = user(true);
        setGrid(mine, DEAD);
        // A caller may still hold pieces of the board it is calling back.
        const BoardGame::PiecePtr p = mine.grid[0][0], q = mine.grid[1][0];
        // The pieces have to be fetched before this call, because the grid is expected to be empty
        // after it and grid[0][0] would no longer exist.
        mine.endLevel();

        op.call(mine, *p, *q);
        // Together these checks show that the operation did not refill the grid, add children, or
        // bring back the piece pool or the NPC logic.
        EXPECT_TRUE(mine.grid.empty());
        EXPECT_EQ(mine.numChildren(), 0);
        EXPECT_FALSE(mine.piecePool);
        EXPECT_FALSE(mine.logicNPC);
        // Work put off to a later frame, such as a timer or tween, would not show in the checks
        // above, so the board is checked again after 30 steps.
        h.step(30);
        EXPECT_TRUE(mine.grid.empty());
        EXPECT_EQ(mine.numChildren(), 0);
        // The board is dropped so that the next row does not start with this one's.
        me.board.reset();
    }
}
