// Touch drags, the two kinds of swap, and the per-frame motion of the pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "engine/Touch.hpp"

namespace {

// Builds the record that NPCSwapPiece takes from what the cell holds now; the cell must not be
// empty.
CellRecord rec(const BoardGame& b, int c, int r) {
    return {c, r, b.pieceAt(c, r)->type};
}

}  // namespace

struct DragCase {
    const char* name;
    int col, row;
    std::vector<std::pair<float, float>> moves;  // stage offsets from where the touch began
    const char* request;                         // "V4": column 4, "H2": row 2, "" none
};

// Each move is measured from where the touch began, so small steps add up: 10, 15, then 22 passes
// the limit. The horizontal offset is tested first, which is why (30, 40) asks for column 4
// although the drag is longer downward.
TEST_F(BoardTest, ADragOfMoreThanTwentyUnitsAsksForOneSwapHorizontalFirst) {
    const std::vector<DragCase> cases = {
        {"exactly 20 across", 3, 3, {{20, 0}}, ""},
        {"21 to the right", 3, 3, {{21, 0}}, "V4"},
        {"21 to the left", 3, 3, {{-21, 0}}, "V2"},
        {"down", 3, 3, {{0, 21}}, "H4"},
        {"up", 3, 3, {{0, -21}}, "H2"},
        {"diagonal: the horizontal neighbour", 3, 3, {{30, 40}}, "V4"},
        {"slowly past the threshold", 3, 3, {{10, 5}, {15, 10}, {22, 12}}, "V4"},
        {"left off the board uses the touch up", 0, 3, {{-30, 0}, {40, 0}}, ""},
        {"down off the board", 2, 7, {{0, 25}}, ""},
        {"one request a touch", 3, 3, {{25, 0}, {-25, 0}, {0, 60}}, "V4"},
    };
    BoardGame& board = user(true);
    for (const DragCase& k : cases) {
        setGrid(board, DEAD);
        Piece* p = board.pieceAt(k.col, k.row);
        std::vector<std::string> seen;
        // The listener sees the request itself, whatever the board then does with it. It refers to
        // locals of this loop body and so must be removed before the body ends.
        const auto id = p->addEventListener(Piece::SWAP_PIECE, [&](engine::Event& e) {
            // This cast throws if the event carries any other type, so a changed payload cannot
            // pass unnoticed.
            const auto& d = std::any_cast<const Piece::SwapData&>(e.data());
            seen.push_back(d.dataPiece.direct + std::to_string(d.dataPiece.index));
        });
        const float x = board.cellX(k.col) + 28;
        const float y = board.cellY(k.row) + 28;
        h.touch(x, y, engine::TouchPhase::Began);
        for (auto [dx, dy] : k.moves) h.touch(x + dx, y + dy, engine::TouchPhase::Moved);
        h.touch(x + k.moves.back().first, y + k.moves.back().second, engine::TouchPhase::Ended);
        p->removeEventListener(id);
        const std::string got = seen.empty() ? "" : seen[0];
        EXPECT_EQ(got, k.request) << k.name;
        // Checking the first request alone would let a second one from the same touch slip
        // through.
        EXPECT_LE(seen.size(), 1u) << k.name;
        // A swap without a match is undone after 0.2 s; without the wait that would fall into the
        // next case's grid.
        h.advanceSeconds(0.3);  // let a swap back pass
    }
}

TEST_F(BoardTest, TheNpcSideBoardTakesNoTouches) {
    BoardGame& board = opponent(true);
    setGrid(board, DEAD);
    const std::string before = gridText(board);
    // This board stands 500 units to the right on the stage, so the touch lands on a real piece,
    // and the drag of 40 is long enough to ask for a swap.
    const float x = 500 + board.cellX(3) + 28, y = board.cellY(3) + 28;
    h.drag(x, y, x + 40, y);
    EXPECT_EQ(gridText(board), before);
}

struct RefusalCase {
    const char* name;
    const char* grid;
};

// Without the cover, each swap would bring three 1s together in columns 1 to 3 and be kept. So it
// is the ice or stone, on whichever side, that stops it.
TEST_F(BoardTest, ASwapWithIceOrStoneOnEitherSideChangesNothing) {
    const std::vector<RefusalCase> cases = {
        {"iced piece", "1i 2 1 1"},
        {"stone piece", "1s 2 1 1"},
        {"iced neighbour", "1 2i 1 1"},
        {"stone neighbour", "1 2s 1 1"},
    };
    BoardGame& board = user();
    for (const RefusalCase& k : cases) {
        setGrid(board, k.grid);
        // An accepted swap clears this count, so a value other than zero shows that the refusal
        // came before the reset.
        board.numStep = 5;
        const std::string before = gridText(board);
        board.pieceAt(0, 0)->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 1}});
        EXPECT_EQ(gridText(board), before) << k.name;
        EXPECT_EQ(board.numStep, 5) << k.name;
        EXPECT_FALSE(board.isSwapping) << k.name;
    }
}

// The grid changes at once and the pieces glide after it. isSwapping stays false for a swap that
// makes no match, and the step count is not given back when the pieces return.
TEST_F(BoardTest, ASwapWithoutAMatchGlidesThereAndBackAfterAFifthOfASecond) {
    BoardGame& board = user(true);
    setGrid(board, DEAD);
    Piece* a = board.pieceAt(3, 3);
    Piece* b = board.pieceAt(4, 3);
    board.numStep = 3;
    a->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 4}});
    EXPECT_EQ(board.pieceAt(4, 3), a);
    EXPECT_EQ(board.numStep, 0);
    EXPECT_FALSE(board.isSwapping);
    // Ten units a frame make 50 after five frames, and the sixth covers the last 7. With the 0.15
    // s below, the time passes the 0.2 s of the swap back.
    h.step(6);
    EXPECT_EQ(a->x(), board.cellX(4)) << "six frames cover the 57 units";
    h.advanceSeconds(0.15);
    EXPECT_EQ(board.pieceAt(3, 3), a);
    EXPECT_EQ(board.pieceAt(4, 3), b);
    h.advanceSeconds(0.5);
    EXPECT_EQ(a->x(), board.cellX(3));
    EXPECT_EQ(removedTotal(board), 0);
    EXPECT_EQ(board.numStep, 0);
}

// The pending swap back may run only if both cells still hold the pieces that were swapped.
// Comparing addresses is not enough, as the pool can return the same object as a new piece.
TEST_F(BoardTest, TheSwapBackLeavesAPairThatBrokeUpMeanwhile) {
    BoardGame& board = user();
    setGrid(board, DEAD);
    Piece* a = board.pieceAt(3, 3);
    Piece* b = board.pieceAt(4, 3);
    a->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 4}});
    // A skill takes a away and the pool hands the same piece out again for its cell.
    board.destroyOnePiece(*a);
    board.addNewPieces();
    // The case needs the pool to give back this very object; with another one the check below
    // would prove nothing.
    ASSERT_EQ(board.pieceAt(4, 3), a);
    h.advanceSeconds(0.3);
    EXPECT_EQ(board.pieceAt(4, 3), a) << "the newcomer stays";
    EXPECT_EQ(board.pieceAt(3, 3), b);
}

TEST_F(BoardTest, TheNpcPlaysItsMoveOneTurnDelayAfterTheStart) {
    std::string grid = DEAD;
    // Each cell takes two characters, the digit and a separator, so column 7 of row 0 is at index
    // 14.
    grid[14] = '2';  // (7, 0): the one move, (5, 1) up into (5, 0)
    BoardGame& board = build(npc, false, 90);
    setGrid(board, grid);
    // A match already on the grid would add removals that are not the NPC's doing.
    ASSERT_FALSE(board.checkMatch());
    board.startGame();
    h.advanceMs(150);
    EXPECT_EQ(removedTotal(board), 0);
    h.advanceMs(300);
    // At least three, because the refill may bring further matches.
    EXPECT_GE(board.removedCount[2], 3);
}

// The test for a match looks at the whole board, so the 4s in row 0 keep a swap made in row 6.
TEST_F(BoardTest, ASwapIsKeptWhileAnyMatchStandsAndTheNextSettleClearsIt) {
    BoardGame& board = user(true);
    std::string grid = DEAD;
    grid.replace(0, 5, "4 4 4");  // row 0: 4 4 4 4 5 ... a match elsewhere
    setGrid(board, grid);
    Piece* a = board.pieceAt(3, 6);
    a->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 4}});
    EXPECT_TRUE(board.isSwapping);
    h.step(12);
    EXPECT_EQ(board.pieceAt(4, 6), a);
    EXPECT_EQ(board.removedCount[4], 3);
    EXPECT_EQ(board.specPiece.piece, a);
}

// Unlike the player's swap, this one is kept without a match and leaves specPiece empty. A full
// second is well beyond the 0.2 s after which a player's swap would go back.
TEST_F(BoardTest, AnNpcSwapIsNeverUndone) {
    BoardGame& board = opponent();
    setGrid(board, DEAD);
    Piece* a = board.pieceAt(2, 2);
    board.numStep = 4;
    board.NPCSwapPiece(rec(board, 2, 2), rec(board, 2, 3));
    EXPECT_EQ(board.pieceAt(2, 3), a);
    EXPECT_TRUE(board.isSwapping);
    EXPECT_EQ(board.numStep, 0);
    EXPECT_EQ(board.specPiece.piece, nullptr);
    h.advanceSeconds(1);
    EXPECT_EQ(board.pieceAt(2, 3), a);
}

// The order is by column first and by row within a column: 00 and 05 come before 14. Type 7 finds
// the same 12 pieces as type 1, since 7 modulo 6 is 1.
TEST_F(BoardTest, SameTypePiecesComeColumnByColumn) {
    BoardGame& board = user();
    setGrid(board, DEAD);
    std::string cells;
    for (const Piece* p : board.getSameTypePiece(1)) {
        EXPECT_EQ(p->type, 1);
        cells += std::to_string(p->col) + std::to_string(p->row) + " ";
    }
    EXPECT_EQ(cells, "00 05 14 23 32 37 41 46 50 55 64 73 ");
    EXPECT_EQ(board.getSameTypePiece(7).size(), 12) << "types compare modulo 6";
}

// ---------------------------------------------------------------- motion

struct MotionCase {
    // Both lists need the same length: the loop counts by ys and reads xs at the same index.
    const char* name;
    float dx, dy;               // where the piece starts, from its cell
    std::vector<float> xs, ys;  // offsets after each frame
};

// A fall gains 5 units of speed a frame, starting at 0: steps of 0, 5, 10, 15 and 20 make 50 of
// the 57, and the next step of 25 is cut off at the cell. Rising and sideways moves are a steady
// 10. In the last case the piece lands in frame 3 and glides only from frame 4.
TEST_F(BoardTest, PiecesFallAcceleratingAndGlideTenUnitsAFrameVerticalFirst) {
    const std::vector<MotionCase> cases = {
        {"a fall of 57", 0, -57, {0, 0, 0, 0, 0, 0}, {-57, -52, -42, -27, -7, 0}},
        {"rising 57", 0, 57, {0, 0, 0, 0, 0, 0}, {47, 37, 27, 17, 7, 0}},
        {"sideways 57", -57, 0, {-47, -37, -27, -17, -7, 0}, {0, 0, 0, 0, 0, 0}},
        {"above and beside: the fall first", 20, -10, {20, 20, 20, 10, 0}, {-10, -5, 0, 0, 0}},
    };
    BoardGame& board = user();
    for (const MotionCase& k : cases) {
        setGrid(board, DEAD);
        Piece* p = board.pieceAt(3, 3);
        const float tx = board.cellX(3), ty = board.cellY(3);
        p->setPosition(tx + k.dx, ty + k.dy);
        for (std::size_t f = 0; f < k.ys.size(); ++f) {
            board.movePieces();
            EXPECT_EQ(p->x() - tx, k.xs[f]) << k.name << " frame " << f + 1;
            EXPECT_EQ(p->y() - ty, k.ys[f]) << k.name << " frame " << f + 1;
        }
        // A speed left over would make the next fall start fast instead of at 0.
        EXPECT_EQ(p->speed, 0) << k.name;
    }
}

TEST_F(BoardTest, TheFirstFrameOfAFallMovesNothingYetHoldsBackTheMatchStep) {
    BoardGame& board = user();
    setGrid(board, "1 1 1");
    board.pieceAt(7, 7)->setY(board.cellY(7) - 57);
    board.isDropping = true;
    // The frame count alternates between 0 and 1, and the settle step runs on the return to 0.
    // Starting at 1 makes the very next call a settle frame.
    board.thread = 1;
    board.movePieces();  // a settle frame, with a fall of 0 units
    EXPECT_EQ(board.pieceAt(7, 7)->y(), board.cellY(7) - 57);
    EXPECT_TRUE(board.isDropping);
    EXPECT_EQ(removedTotal(board), 0);
    // The piece lands on the sixth frame of its fall, counting the one above, and the settle frame
    // after it runs the match step.
    for (int i = 0; i < 8; ++i) board.movePieces();
    EXPECT_EQ(board.removedCount[1], 3);
}

// A freeze and a pause both have to hold the count at 1. If it restarted or ran on, the settle
// step would come at another frame than the one after the release.
TEST_F(BoardTest, AFreezeStopsMotionAndTheFrameCountWhichCarriesOn) {
    BoardGame& board = user();
    setGrid(board, DEAD);
    Piece* p = board.pieceAt(3, 3);
    p->setX(board.cellX(3) - 30);
    board.movePieces();
    ASSERT_EQ(board.thread, 1);
    const auto settles = board.settleSteps();
    board.isActiveSpec = true;
    for (int i = 0; i < 3; ++i) board.movePieces();
    EXPECT_EQ(board.thread, 1);
    EXPECT_EQ(p->x(), board.cellX(3) - 20);
    GameConstants::PAUSE_GAME = true;
    board.isActiveSpec = false;
    board.movePieces();
    EXPECT_EQ(board.thread, 1) << "the pause holds it too";
    GameConstants::PAUSE_GAME = false;
    board.movePieces();
    EXPECT_EQ(board.thread, 0);
    EXPECT_EQ(board.settleSteps(), settles + 1);
}

// Both boards get the same grid and one settle frame. The player's piece is still in the first,
// motionless frame of its fall, which holds back the match step, while the NPC's has already
// landed.
TEST_F(BoardTest, TheNpcBoardAgainstTheLastPetsDropsAtOnceButStillGlidesSideways) {
    GameConstants::curLevelWin = 95;
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    for (BoardGame* b : {&mine, &theirs}) {
        setGrid(*b, "1 1 1");
        b->pieceAt(7, 7)->setY(b->cellY(7) - 114);
        b->isDropping = true;
        b->thread = 1;
        b->movePieces();
    }
    EXPECT_EQ(theirs.pieceAt(7, 7)->y(), theirs.cellY(7));
    EXPECT_EQ(theirs.removedCount[1], 3) << "landed at once, so the settle step ran the match step";
    EXPECT_EQ(mine.removedCount[1], 0);
    EXPECT_EQ(mine.pieceAt(7, 7)->y(), mine.cellY(7) - 114);

    setGrid(theirs, "");
    theirs.pieceAt(6, 6)->setX(theirs.cellX(6) - 57);
    for (int f = 1; f <= 6; ++f) {
        theirs.movePieces();
        // Leaves 47, 37, 27, 17 and 7 units, then 0, since the sixth step would overshoot by 3.
        EXPECT_EQ(theirs.pieceAt(6, 6)->x(), theirs.cellX(6) - std::max(0, 57 - 10 * f));
    }
}
