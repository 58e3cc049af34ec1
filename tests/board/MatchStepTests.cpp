// The match step: crossing pieces, long matches, removal, compaction, refill and sounds.
#include <string>
#include <vector>

#include "BoardFixture.hpp"

namespace {

struct At {
    int col, row;
};

// Reads each of the 64 cells without a null check, so call it only on a full board, such as after
// a step has refilled it.
int specialsOnBoard(const BoardGame& board) {
    int n = 0;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) n += board.pieceAt(c, r)->iSpecType != Piece::SPEC_NONE;
    return n;
}

}  // namespace

TEST_F(BoardTest, AnLKeepsItsCornerAsAnIntersectPieceAndRemovesTheOthers) {
    BoardGame& board = user();
    setGrid(board, "1 1 1\n1\n1");
    // Held by pointer because the piece changes its cell during the step; looking up (0, 0)
    // afterwards would give a refill.
    Piece* corner = board.pieceAt(0, 0);
    board.findAndRemoveMatches();
    // The L covers five cells, three and three sharing the corner. The corner stays, so four are
    // counted, under the index of their type.
    EXPECT_EQ(board.removedCount[1], 4);
    ASSERT_TRUE(board.onBoard(board.refOf(corner)));
    EXPECT_EQ(corner->iSpecType, Piece::SPEC_INTERSECT);
    EXPECT_FALSE(corner->isNewSpec);
    EXPECT_EQ(corner->row, 2);  // the two below it went, so it fell two cells
    EXPECT_EQ(specialsOnBoard(board), 1);
}

struct LongCase {
    const char* name;
    const char* grid;
    // Either entry may lie outside the match. With {5, 0} and {0, 0} on a four in columns 0 to 3,
    // the first is passed over and the second becomes the bomb.
    std::vector<At> remembered;  // the touched piece, then its neighbour
    // The cell before the step; the test follows the piece that stands there, wherever it ends up.
    At special;
    int kind;
    // The pieces kept as specials do not count. The crossed five covers seven cells, keeps the
    // crossing piece and one bomb, and so removes five; two fours cover eight cells, keep one bomb
    // and remove seven.
    int removed;
};

TEST_F(BoardTest, ALongMatchMakesOneSpecialPieceWhereTheRulesPutIt) {
    const char* FIVE_CROSSED = "1 1 1 1 1\n. . 1\n. . 1";
    const std::vector<LongCase> cases = {
        {"four: its 3rd piece", "1 1 1 1", {}, {2, 0}, Piece::SPEC_BOMB, 3},
        {"four: the swapped piece", "1 1 1 1", {{3, 0}, {3, 1}}, {3, 0}, Piece::SPEC_BOMB, 3},
        {"four: the swap's other piece", "1 1 1 1", {{5, 0}, {0, 0}}, {0, 0}, Piece::SPEC_BOMB, 3},
        {"five: its 3rd piece", "1 1 1 1 1", {}, {2, 0}, Piece::SPEC_BLACK_HOLE, 4},
        {"five crossed at its middle: 3rd of the four left",
         FIVE_CROSSED,
         {},
         {3, 0},
         Piece::SPEC_BOMB,
         5},
        {"five crossed at its middle: the swapped piece",
         FIVE_CROSSED,
         {{0, 0}, {0, 1}},
         {0, 0},
         Piece::SPEC_BOMB,
         5},
        {"two long matches: only the first", "1 1 1 1\n2 2 2 2", {}, {2, 0}, Piece::SPEC_BOMB, 7},
    };
    BoardGame& board = user();
    for (const LongCase& k : cases) {
        setGrid(board, k.grid);
        // Must come after setGrid, since the references name pieces of this grid. An empty
        // reference means no remembered swap, and the choice then falls to the 3rd piece.
        board.specPiece = k.remembered.size() > 0
                              ? board.refOf(board.pieceAt(k.remembered[0].col, k.remembered[0].row))
                              : BoardGame::PieceRef{};
        board.specPiece2 =
            k.remembered.size() > 1
                ? board.refOf(board.pieceAt(k.remembered[1].col, k.remembered[1].row))
                : BoardGame::PieceRef{};
        Piece* expected = board.pieceAt(k.special.col, k.special.row);
        const auto before = removedTotal(board);
        board.findAndRemoveMatches();
        ASSERT_TRUE(board.onBoard(board.refOf(expected))) << k.name;
        EXPECT_EQ(expected->iSpecType, k.kind) << k.name;
        EXPECT_EQ(removedTotal(board) - before, k.removed) << k.name;
        // A long match uses the pair up, so an old swap cannot steer where a later special piece
        // goes.
        if (!k.remembered.empty()) {
            EXPECT_EQ(board.specPiece.piece, nullptr) << k.name << ": the pair is forgotten";
        }
    }
}

TEST_F(BoardTest, ThePairOfASwapThatMadeAShortMatchWaitsForALaterLongMatch) {
    BoardGame& board = user();
    setGrid(board, "1 1 1\n. . . 2 2 2 2");
    // This piece is in no match, so the choice has to come from the second one. That is the last
    // of the four in columns 3 to 6; without the pair the bomb would be at its 3rd piece, (5, 1).
    board.specPiece = board.refOf(board.pieceAt(4, 4));
    board.specPiece2 = board.refOf(board.pieceAt(6, 1));
    Piece* second = board.pieceAt(6, 1);
    // Rows 0 and 1 both match: the row-1 four is the first long one, and holds the pair's second
    // piece.
    board.findAndRemoveMatches();
    EXPECT_EQ(second->iSpecType, Piece::SPEC_BOMB);

    setGrid(board, "1 1 1");
    // The three in row 0 does not touch (7, 7), so the piece is still on the board afterwards and
    // a changed reference could only mean that the step cleared it.
    const BoardGame::PieceRef kept = board.refOf(board.pieceAt(7, 7));
    board.specPiece = kept;
    board.findAndRemoveMatches();
    EXPECT_EQ(board.specPiece, kept);
}

TEST_F(BoardTest, OnTheNpcSideAFiveMakesItsBlackHoleAtTheThirdPiece) {
    BoardGame& board = opponent();
    setGrid(board, "3 3 3 3 3");
    Piece* third = board.pieceAt(2, 0);
    board.findAndRemoveMatches();
    EXPECT_EQ(third->iSpecType, Piece::SPEC_BLACK_HOLE);
    EXPECT_EQ(board.removedCount[3], 4);
}

TEST_F(BoardTest, AnIcedPieceInAMatchLosesItsIceAndStays) {
    BoardGame& board = user();
    setGrid(board, "2 2i 2");
    Piece* iced = board.pieceAt(1, 0);
    board.findAndRemoveMatches();
    // Three pieces match but only the two plain ones are counted: the ice takes the hit for the
    // middle one.
    EXPECT_EQ(board.removedCount[2], 2);
    ASSERT_TRUE(board.onBoard(board.refOf(iced)));
    EXPECT_FALSE(iced->isIce);
    EXPECT_EQ(iced->icePiece, nullptr);
}

struct SoundCase {
    int numStep;
    const char* match;
    const char* praise;  // "" for none
    double delay;
};

TEST_F(BoardTest, EachCascadeStepPlaysItsMatchSoundAndPraise) {
    // The step number before the call picks the sounds. Match sounds go up by one per step and
    // stop at Match6, reached at 5; the praise stays the same from 7 on, so 9 must sound like 7.
    const std::vector<SoundCase> cases = {
        {0, "Match1", "", 0},
        {1, "Match2", "", 0},
        {2, "Match3", "Good", 0},
        {4, "Match5", "Good", 0},
        {5, "Match6", "Exellen", 0},
        {6, "Match6", "Spectacular", 0.3},
        {7, "Match6", "Unbeileivable", 0.6},
        {9, "Match6", "Unbeileivable", 0.6},
    };
    const char* praises[] = {"Good", "Exellen", "Spectacular", "Unbeileivable"};
    BoardGame& board = user();
    for (const SoundCase& k : cases) {
        setGrid(board, "1 1 1");
        // Set by hand to stand for a cascade already this deep, so that one short match is enough
        // for each case.
        board.numStep = k.numStep;
        // Without this, plays[0] would be the first sound of an earlier case.
        h.audio().plays.clear();
        board.findAndRemoveMatches();
        EXPECT_EQ(board.numStep, k.numStep + 1);
        ASSERT_FALSE(h.audio().plays.empty()) << k.numStep;
        EXPECT_EQ(h.audio().plays[0].key, k.match) << k.numStep;
        // Looks just before and just after the due time: for 0.3 s there must be no praise at 0.25
        // s and one at 0.35 s.
        if (k.delay > 0) {
            h.advanceSeconds(k.delay - 0.05);
            EXPECT_EQ(plays(k.praise), 0) << k.numStep;
            h.advanceSeconds(0.1);
        }
        // Counts each praise, so a wrong extra one fails as well as a missing one. With "" for
        // none, all four must be zero.
        for (const char* p : praises)
            EXPECT_EQ(plays(p), std::string(k.praise) == p ? 1 : 0) << k.numStep;
    }

    BoardGame& silent = opponent();
    setGrid(silent, "1 1 1");
    h.audio().plays.clear();
    // On the user's side this step number gives a match sound at once and a praise after 0.6 s.
    // The full second waited below shows that the late one is missing too.
    silent.numStep = 7;
    silent.findAndRemoveMatches();
    h.advanceSeconds(1);
    EXPECT_TRUE(h.audio().plays.empty());
    EXPECT_EQ(silent.removedCount[1], 3);
}

TEST_F(BoardTest, OnlyAStepWithAMatchRestartsTheNoMoveCountdownAndCountsACascadeStep) {
    BoardGame& board = user();
    setGrid(board, "");
    h.advanceWallMs(3000);
    board.numStep = 3;
    board.findAndRemoveMatches();  // nothing to find
    EXPECT_EQ(board.numStep, 3);
    // 3000 and 2100 ms make 5100 in all. The check has come due once, which it could not have if
    // the step without a match had restarted the countdown.
    h.advanceWallMs(2100);
    EXPECT_EQ(board.timer->currentCount(), 1);

    setGrid(board, "1 1 1");
    board.findAndRemoveMatches();
    EXPECT_EQ(board.timer->currentCount(), 0);
    // The match step set the count back to zero, so a whole new countdown runs: nothing at 4900
    // ms, one tick by 5100 ms.
    h.advanceWallMs(4900);
    EXPECT_EQ(board.timer->currentCount(), 0);
    h.advanceWallMs(200);
    EXPECT_EQ(board.timer->currentCount(), 1);
}

TEST_F(BoardTest, NewPiecesStartHigherTheLaterTheyAreMade) {
    BoardGame& board = user();
    setGrid(board, "");
    for (At a : {At{0, 1}, At{0, 0}, At{3, 0}}) board.removeOnePiece(*board.pieceAt(a.col, a.row));
    board.addNewPieces();
    EXPECT_TRUE(board.isDropping);
    // Each new piece starts 57 higher than the one made before it: -104, -161, -218. The distance
    // keeps growing from column 0 to column 3 instead of starting again, so pieces made later also
    // arrive later.
    EXPECT_EQ(board.pieceAt(0, 1)->y(), -104);
    EXPECT_EQ(board.pieceAt(0, 0)->y(), -161);
    EXPECT_EQ(board.pieceAt(3, 0)->y(), -218);
    // Only the height is out of place; a new piece already stands over its own column.
    EXPECT_EQ(board.pieceAt(3, 0)->x(), board.cellX(3));
    for (At a : {At{0, 1}, At{0, 0}, At{3, 0}}) {
        const int t = board.pieceAt(a.col, a.row)->type;
        EXPECT_TRUE(t >= 1 && t <= 5) << t;
    }
}

TEST_F(BoardTest, CompactionLetsEachColumnFallInOrder) {
    BoardGame& board = user();
    setGrid(board, "1\n2\n3\n1 1 1");
    Piece* top = board.pieceAt(0, 0);
    Piece* second = board.pieceAt(0, 1);
    board.findAndRemoveMatches();
    // The match is in row 3, so the 1, 2 and 3 above it in column 0 each move down one row and
    // keep their order.
    EXPECT_EQ(board.pieceAt(0, 1), top);
    EXPECT_EQ(board.pieceAt(0, 2), second);
    // The grid entry changes at once while the drawn position stays behind, so between a step and
    // the end of the fall the two disagree.
    EXPECT_EQ(top->y(), board.cellY(0));  // it glides down in the frame loop
    EXPECT_EQ(rowText(board, 4).substr(0, 5), "4 4 5");
}
