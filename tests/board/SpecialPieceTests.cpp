// Special pieces firing, their areas and chains, the black-hole pull, ice and stone, values.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/effect/Effect.hpp"

namespace {

// Direct children only; an effect deeper in the tree is not counted.
int effectsNamed(const engine::DisplayObjectContainer& parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent.children()) n += child->name() == name;
    return n;
}

// Tells only that no cell is empty, not which pieces fill them.
bool complete(const BoardGame& board) {
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            if (!board.pieceAt(c, r)) return false;
    return true;
}

}  // namespace

// The first bomb listed is the one destroyed, the others go off only if its chain reaches them.
// The removed count includes the bombs themselves.
struct AreaCase {
    const char* name;
    std::vector<std::pair<int, int>> bombs;
    int removed;
    int bombSounds;
};

// The counts are the cells of the joined 3 by 3 blocks, cut at the edges. Bombs at (2, 2) and (3,
// 2) cover columns 1 to 4 and rows 1 to 3, which is 12; a third at (3, 3) adds columns 2 to 4 of
// row 4, which makes 15.
TEST_F(BoardTest, ABombClearsTheBlockAroundItAndSetsOffTheBombsInIt) {
    const std::vector<AreaCase> cases = {
        {"in a corner", {{0, 0}}, 4, 1},
        {"at an edge", {{3, 0}}, 6, 1},
        {"inside", {{3, 3}}, 9, 1},
        {"next to another", {{2, 2}, {3, 2}}, 12, 2},
        // (3, 3) is in both other blocks; it fires once, from the chain.
        {"reached twice", {{2, 2}, {3, 2}, {3, 3}}, 15, 3},
    };
    BoardGame& board = user();
    for (const AreaCase& k : cases) {
        setGrid(board, "");
        for (auto [c, r] : k.bombs) board.pieceAt(c, r)->showSpecType(Piece::SPEC_BOMB);
        // Sounds are counted for each case alone, so those of the case before must go.
        h.audio().plays.clear();
        // The total runs on over the cases because they share one board, so each case compares the
        // difference.
        const auto before = removedTotal(board);
        board.destroyOnePiece(*board.pieceAt(k.bombs[0].first, k.bombs[0].second));
        EXPECT_EQ(removedTotal(board) - before, k.removed) << k.name;
        EXPECT_EQ(plays("Bomb"), k.bombSounds) << k.name;
        // Destroying leaves the cells empty until this call fills them. The half second then lets
        // the case play out before the next grid is set.
        board.addNewPieces();
        h.advanceSeconds(0.5);
    }
}

// A row of 8 and a column of 8 share the piece's own cell, hence 15 removals and 15 removal
// effects, but a single laser effect and sound.
TEST_F(BoardTest, AnIntersectPieceClearsItsRowAndColumnWithItsEffects) {
    BoardGame& board = user();
    setGrid(board, "");
    board.pieceAt(3, 4)->showSpecType(Piece::SPEC_INTERSECT);
    board.destroyOnePiece(*board.pieceAt(3, 4));
    EXPECT_EQ(removedTotal(board), 15);
    EXPECT_EQ(plays("Lazer"), 1);
    EXPECT_TRUE(board.isActiveSpec);
    EXPECT_EQ(effectsNamed(board, "effRemovePiece"), 15);
    EXPECT_EQ(effectsNamed(board, "effLazer"), 1);
    board.addNewPieces();
    // The two checks place the end of the freeze between 0.35 and 0.45 s after the piece fired,
    // longer than the 0.2 s of a swapped black hole.
    h.advanceSeconds(0.35);
    EXPECT_TRUE(board.isActiveSpec);
    h.advanceSeconds(0.1);
    EXPECT_FALSE(board.isActiveSpec);
    h.advanceSeconds(3);
    EXPECT_EQ(effectsNamed(board, "effRemovePiece"), 0);
    // Zero children alone would not show that the effects went back to their pools, so the pools
    // are checked as well.
    EXPECT_EQ(board.explosionPool->used(), 0);
    EXPECT_EQ(board.eff2HangPool->used(), 0);
}

TEST_F(BoardTest, TheNpcSideRemovesAndCountsWithoutEffectsOrSounds) {
    BoardGame& board = opponent();
    setGrid(board, "");
    board.pieceAt(3, 4)->showSpecType(Piece::SPEC_INTERSECT);
    // Taken after the grid is set, so an effect added by the removal would show as a higher count.
    const int children = board.numChildren();
    board.destroyOnePiece(*board.pieceAt(3, 4));
    EXPECT_EQ(removedTotal(board), 15);
    // Pieces of types 4 and 5 are worth at least 1 each, so a single one among the 15 makes this
    // sum positive.
    EXPECT_GT(board.removedValue[4] + board.removedValue[5], 0);
    EXPECT_EQ(board.numChildren(), children);
    EXPECT_TRUE(h.audio().plays.empty());
    board.addNewPieces();
}

struct IcedCase {
    const char* name;
    int kind;
    int removed;
};

// The counts are one below those of the bare specials, 8 for 9 and 14 for 15: the area goes, but
// the iced piece loses its ice and its special kind and keeps its cell.
TEST_F(BoardTest, AnIcedSpecialFiresItsWholeAreaAndStaysPlainWithoutIce) {
    const std::vector<IcedCase> cases = {
        {"bomb", Piece::SPEC_BOMB, 8},
        {"intersect", Piece::SPEC_INTERSECT, 14},
    };
    BoardGame& board = user();
    for (const IcedCase& k : cases) {
        setGrid(board, "");
        Piece* p = board.pieceAt(3, 3);
        p->showSpecType(k.kind);
        p->visibleIce(true);
        const auto before = removedTotal(board);
        board.destroyOnePiece(*p);
        EXPECT_EQ(removedTotal(board) - before, k.removed) << k.name;
        EXPECT_EQ(board.pieceAt(3, 3), p) << k.name;
        EXPECT_EQ(p->iSpecType, Piece::SPEC_NONE) << k.name;
        EXPECT_FALSE(p->isIce) << k.name;
        board.addNewPieces();
        h.advanceSeconds(0.5);
    }
}

// In these grids a digit is the type and the letter after it the state: H a black hole, B a bomb,
// i ice, s stone. The hole has type 1 but takes the type of its neighbour, 3.
TEST_F(BoardTest, ABlackHoleSwappedWithAManaPieceTakesEveryManaPieceAfterItsPull) {
    BoardGame& board = user();
    setGrid(board,
            "1H 3 1 3i 1 2 1 2\n"
            "2 1 2 1 3s 1 2 1\n"
            "1 2 1 2 1 2 3B 2");
    Piece* hole = board.pieceAt(0, 0);
    Piece* neighbour = board.pieceAt(1, 0);
    Piece* iced = board.pieceAt(3, 0);
    Piece* stone = board.pieceAt(4, 1);
    // Set above zero so that the reset shows: the step count is cleared although no two pieces
    // change places.
    board.numStep = 4;
    hole->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 1}});
    EXPECT_EQ(board.numStep, 0);
    EXPECT_EQ(board.pieceAt(0, 0), hole) << "no swap";
    EXPECT_EQ(board.pieceAt(1, 0), neighbour);
    EXPECT_EQ(plays("Hut"), 1);
    EXPECT_TRUE(board.isActiveSpec);
    EXPECT_EQ(removedTotal(board), 0) << "nothing goes before the pull ends";
    // The freeze ends at 0.2 s, before this check; the removals are checked 0.1 s later, when the
    // pull is over.
    h.advanceSeconds(0.25);
    EXPECT_FALSE(board.isActiveSpec) << "a swap's black hole freezes for 0.2 s";
    h.advanceSeconds(0.1);
    // The plain mana piece and the hole itself, and the mana bomb with its block.
    EXPECT_EQ(removedTotal(board), 11);
    // The piece at (1, 0) and the bomb at (6, 2) are the two of type 3 that go. The bomb's block
    // covers columns 5 to 7 and rows 1 to 3, so the total is 9 + 1 + the hole = 11.
    EXPECT_EQ(board.removedCount[3], 2);
    EXPECT_EQ(plays("Bomb"), 1);
    // Ice and stone take the hit in place of their piece, so these two lose the cover and stay.
    for (Piece* kept : {iced, stone}) {
        ASSERT_TRUE(board.onBoard(board.refOf(kept)));
        EXPECT_EQ(kept->type, 3);
        EXPECT_FALSE(kept->isIce || kept->isStone);
    }
    EXPECT_TRUE(complete(board));
    EXPECT_TRUE(board.isSwapping);
    EXPECT_FALSE(board.pulling());
}

// The hole's pull needs a plain partner to give it a type. With two holes the pieces change places
// and no pull sound is played.
TEST_F(BoardTest, TwoBlackHolesSwapLikePlainPieces) {
    BoardGame& board = user();
    setGrid(board, "1H 2H");
    Piece* a = board.pieceAt(0, 0);
    a->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"V", 1}});
    EXPECT_EQ(board.pieceAt(1, 0), a);
    EXPECT_EQ(plays("Hut"), 0);
}

// The count of type 2 tells the story: 2 when the match goes, 3 after the piece at (5, 3) is
// destroyed, and 5 when the pull ends and takes (0, 5) and the hole.
TEST_F(BoardTest, AMatchStepPullTakesOnlyThePiecesItListedAndCountsEachOnce) {
    BoardGame& board = user();
    setGrid(board,
            "2H 2 2\n"
            ".\n.\n"
            ". . . . . 2\n"
            ".\n"
            "2");
    Piece* oldAt20 = board.pieceAt(2, 0);
    board.findAndRemoveMatches();
    // The two others of the match went at once; the hole waits for its pull.
    EXPECT_EQ(board.removedCount[2], 2);
    EXPECT_TRUE(board.pulling());
    // The refill reused a removed piece for a freed cell: it is a new piece.
    Piece* newAt10 = board.pieceAt(1, 0);
    // The pool hands out the same object again, so an equal address does not mean the same piece.
    // The pull therefore has to tell a reused piece from the one it listed.
    EXPECT_EQ(newAt10, oldAt20);
    // Something else takes a listed piece meanwhile, and its cell is refilled.
    board.destroyOnePiece(*board.pieceAt(5, 3));
    board.addNewPieces();
    EXPECT_EQ(board.removedCount[2], 3);
    std::vector<BoardGame::PieceRef> newcomers = {board.refOf(board.pieceAt(1, 0)),
                                                  board.refOf(board.pieceAt(2, 0)),
                                                  board.refOf(board.pieceAt(5, 3))};
    // Giving the newcomers the pulled type makes them bait: a pull that looked for type 2 again at
    // its end would take them too.
    for (const auto& ref : newcomers) ref.piece->type = 2;
    h.advanceSeconds(0.35);
    EXPECT_FALSE(board.pulling());
    // (0, 5) and the hole; nothing twice, no newcomer.
    EXPECT_EQ(board.removedCount[2], 5);
    for (const auto& ref : newcomers) EXPECT_TRUE(board.onBoard(ref));
    EXPECT_EQ(newAt10->x(), board.cellX(1)) << "a reused piece is not dragged on toward the hole";
    EXPECT_TRUE(complete(board));
}

// The two pieces removed are those at (3, 0) and (1, 1). The hole is not a third, because its
// cover takes the hit.
TEST_F(BoardTest, ABlackHoleUnderIceOrStoneStillEndsItsPullAndKeepsItsPiece) {
    for (const char* cover : {"i", "s"}) {
        BoardGame& board = user();
        setGrid(board, std::string("2H") + cover + " . . 2\n. 2");
        Piece* hole = board.pieceAt(0, 0);
        const auto before = board.removedCount[2];
        board.destroyOnePiece(*hole);
        h.advanceSeconds(0.35);
        EXPECT_EQ(board.removedCount[2] - before, 2) << cover;
        EXPECT_EQ(board.pieceAt(0, 0), hole) << cover;
        EXPECT_FALSE(hole->isIce || hole->isStone) << cover;
        EXPECT_EQ(hole->iSpecType, Piece::SPEC_NONE) << cover;
        EXPECT_TRUE(complete(board)) << cover;
        h.advanceSeconds(0.5);
    }
}

// The first hit costs only the cover and counts as no removal; the second takes the piece.
TEST_F(BoardTest, IceAndStoneBreakAndStayWhenReached) {
    BoardGame& board = user();
    setGrid(board, "1i 2s 3");
    Piece* iced = board.pieceAt(0, 0);
    Piece* stone = board.pieceAt(1, 0);
    board.destroyOnePiece(*iced);
    board.destroyOnePiece(*stone);
    EXPECT_EQ(removedTotal(board), 0);
    // The first five characters are three cells with a space between them, and no cover letter
    // follows a digit any more.
    EXPECT_EQ(rowText(board, 0).substr(0, 5), "1 2 3");
    board.destroyOnePiece(*iced);
    EXPECT_EQ(board.removedCount[1], 1);
    board.addNewPieces();
}

// Both bounds are inclusive.
struct ValueCase {
    int type;
    int lo, hi;
};

TEST_F(BoardTest, PieceValuesByType) {
    const std::vector<ValueCase> cases = {{1, 100, 200}, {2, 10, 15}, {3, 5, 10},
                                          {4, 1, 5},     {5, 5, 10},  {6, 0, 0}};
    for (const ValueCase& k : cases) {
        // Starting values outside the possible range, so the first draw replaces both.
        int lo = 1 << 30, hi = -1;
        // Both ends have to turn up exactly. If the 101 values of type 1 are equally likely, 3000
        // draws miss a given end about once in 10 trillion runs.
        for (int i = 0; i < 3000; ++i) {
            const int v = BoardGame::getValPointByType(k.type);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, k.lo) << k.type;
        EXPECT_EQ(hi, k.hi) << k.type;
    }
    BoardGame& board = user();
    setGrid(board, "1 1 1");
    board.findAndRemoveMatches();
    EXPECT_TRUE(board.isSword);
    // Three pieces of type 1 are worth 100 to 200 each, so their sum lies between 300 and 600.
    EXPECT_GE(board.swordVal, 300);
    EXPECT_LE(board.swordVal, 600);
    EXPECT_EQ(board.swordVal, board.removedValue[1]);
}
