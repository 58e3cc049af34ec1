// Finding matches and the move test; nothing here changes the board.
#include <string>
#include <vector>

#include "BoardFixture.hpp"

namespace {

// "h0:0-2" is a horizontal match in row 0 over columns 0 to 2; "v3:1-3" a
// vertical one in column 3 over rows 1 to 3.
std::string describe(const MatchList& matches) {
    // An empty list gives an empty string, which is how the cases write "no match". Lines keep the
    // order of the list, so a comparison of the text also checks the scan order.
    std::string out;
    for (const MatchLine& line : matches) {
        if (!out.empty()) out += ' ';
        // Only the two ends are read, so the result is right only for a line that holds at least
        // one piece and stores its pieces in order along the row or column.
        const Piece* a = line[0];
        const Piece* b = line[line.size() - 1];
        out += line.horizontal ? "h" + std::to_string(a->row) + ":" + std::to_string(a->col) + "-" +
                                     std::to_string(b->col)
                               : "v" + std::to_string(a->col) + ":" + std::to_string(a->row) + "-" +
                                     std::to_string(b->row);
    }
    return out;
}

// A board on which no move fits anywhere, type (col + row) mod 5 + 1, with
// some cells replaced by tokens.
struct Cell {
    int col, row;
    std::string token;
};
std::string deadWith(const std::vector<Cell>& cells) {
    std::vector<std::vector<std::string>> g(8, std::vector<std::string>(8));
    // Equal types lie on diagonals, so any three neighbouring cells in a row or column hold three
    // different types. A swap brings in one piece, which makes two alike at most, never three.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) g[r][c] = std::to_string((c + r) % 5 + 1);
    // Cell gives the column first while g is indexed by row first. {7, 0, "2"} turns the 3 at the
    // right end of row 0 into a 2, beside the 2 already in column 6.
    for (const Cell& k : cells) g[k.row][k.col] = k.token;
    std::string out;
    for (auto& row : g) {
        for (auto& t : row) out += t + " ";
        out += "\n";
    }
    return out;
}

}  // namespace

struct MatchCase {
    const char* name;
    const char* grid;
    const char* matches;
};

TEST_F(BoardTest, TheScanListsEachMatchOnceHorizontalFirst) {
    // Cells a grid leaves out or marks "." must bring no match of their own, since the expected
    // text names only the lines written here. In "1 1 1s 1 1 1 2 3" the stone cuts off the pair
    // before it, so the match is columns 3 to 5, not 0 to 5.
    const std::vector<MatchCase> cases = {
        {"a row of eight", "1 1 1 1 1 1 1 1", "h0:0-7"},
        {"two matches in one row", "1 1 1 2 1 1 1 2", "h0:0-2 h0:4-6"},
        {"stone inside a line", "1 1 1s 1 1 1 2 3", "h0:3-5"},
        {"stone never starts a line", "1s 1 1 1 2 3 2 3", "h0:1-3"},
        {"ice and specials match by type", "1i 1B 1H 2 3 2 3 2", "h0:0-2"},
        {"pairs are no match", "1 1 2 2 1 1 2 2", ""},
        {"L", "1 1 1\n1\n1", "h0:0-2 v0:0-2"},
        {"T", "1 1 1\n. 1\n. 1", "h0:0-2 v1:0-2"},
        {"plus", ". 1\n1 1 1\n. 1", "h1:0-2 v1:0-2"},
        {"a column starting at row 5", ". . 2\n. . 3\n. . 1\n. . 2\n. . 3\n. . 1\n. . 1\n. . 1",
         "v2:5-7"},
    };
    BoardGame& board = user();
    for (const MatchCase& k : cases) {
        setGrid(board, k.grid);
        MatchList found;
        // The result tells whether the scan could run, not whether it found something: "pairs are
        // no match" expects true with an empty list.
        ASSERT_TRUE(board.lookForMatches(found)) << k.name;
        EXPECT_EQ(describe(found), k.matches) << k.name;
        EXPECT_EQ(board.checkMatch(), !found.empty()) << k.name;
        for (const MatchLine& line : found)
            for (const Piece* p : line) EXPECT_FALSE(p->isStone) << k.name;
    }
    // A crossing piece lies in both lines.
    setGrid(board, "1 1 1\n1\n1");
    MatchList found;
    board.lookForMatches(found);
    // Has to stop the test here, because the next line indexes both entries.
    ASSERT_EQ(found.size(), 2);
    // Horizontal lines come first, so found[0][0] is the corner at (0, 0), which also begins the
    // vertical line found[1].
    EXPECT_TRUE(found[1].contains(found[0][0]));
}

TEST_F(BoardTest, AScanOfAGridWithAnEmptyCellFailsInsteadOfReadingIt) {
    BoardGame& board = user();
    setGrid(board, "1 1 1");
    // The hole is far from the match in row 0, yet the whole scan has to fail: a caller gets no
    // partial result to rely on.
    board.removeOnePiece(*board.pieceAt(5, 5));
    MatchList found;
    EXPECT_FALSE(board.lookForMatches(found));
    EXPECT_FALSE(board.checkMatch());
    // Refilling the hole is all it takes to make the grid scannable again.
    board.addNewPieces();
    EXPECT_TRUE(board.lookForMatches(found));
}

struct MoveCase {
    const char* name;
    std::vector<Cell> cells;
    // Expected answers of lookForPossibles for the same grid on each side. They differ only where
    // a stone sits in the cell the third piece must enter: the user's side rejects that move, the
    // NPC's accepts it.
    bool userSide;
    bool npcSide;
};

TEST_F(BoardTest, TheMoveTestFindsOnlySwapsTheSideCanMake) {
    // With {7, 0, "2"} the pair is columns 6 and 7 of row 0, and the third 2 is at (5, 1), one
    // step below the gap at (5, 0). In the last case that gap is stone, but the 1 set at (7, 4)
    // pairs with (6, 4), and the 1 at (5, 5) can move up to (5, 4).
    const std::vector<MoveCase> cases = {
        {"no shape fits", {}, false, false},
        {"a pair at the right edge, completed diagonally from column 5", {{7, 0, "2"}}, true, true},
        {"the third piece iced still counts", {{7, 0, "2"}, {5, 1, "2i"}}, true, true},
        {"a stone third piece cannot complete it", {{7, 0, "2"}, {5, 1, "2s"}}, false, false},
        {"the cell to move into is stone", {{7, 0, "2"}, {5, 0, "1s"}}, false, true},
        {"the search goes on past a stone-blocked candidate",
         {{7, 0, "2"}, {5, 0, "1s"}, {7, 4, "1"}},
         true,
         true},
    };
    BoardGame& mine = user();
    BoardGame& theirs = opponent();
    for (const MoveCase& k : cases) {
        const std::string grid = deadWith(k.cells);
        setGrid(mine, grid);
        setGrid(theirs, grid);
        // A grid that already held a match would make the answers below meaningless, so this is
        // checked before the search.
        ASSERT_FALSE(mine.checkMatch()) << k.name;
        EXPECT_EQ(mine.lookForPossibles(), k.userSide) << k.name;
        EXPECT_EQ(theirs.lookForPossibles(), k.npcSide) << k.name;
    }
}

TEST_F(BoardTest, MatchPatternNeedsTheMustCellAndOneOfTheOthers) {
    BoardGame& board = user();
    setGrid(board, deadWith({{7, 0, "2"}}));
    // Offsets are column and row steps from the start cell. From (6, 0), a 2, the must cell is (7,
    // 0), also a 2. Among the others (5, 1) holds a 2, and that one hit is enough although several
    // of the rest fall outside the board.
    const std::vector<BoardGame::Offset> must = {{1, 0}};
    const std::vector<BoardGame::Offset> oneOf = {{-2, 0}, {-1, -1}, {-1, 1},
                                                  {2, -1}, {2, 1},   {3, 0}};
    EXPECT_TRUE(board.matchPattern(6, 0, must, oneOf));
    EXPECT_FALSE(board.matchPattern(6, 0, must, {{2, 1}, {3, 0}}));  // off the board
    // The start cell (5, 0) is a 1 and its must cell (6, 0) a 2, so the others cannot save it.
    EXPECT_FALSE(board.matchPattern(5, 0, must, oneOf));
    // Columns just before and just past the board have to answer false instead of being looked up.
    EXPECT_FALSE(board.matchType(-1, 0, 2));
    EXPECT_FALSE(board.matchType(8, 0, 3));
}
