/*
 * Feeds hand-written grids to the matchscan functions and compares the runs they report. The
 * templates need just cols, rows and typeAt, so a small Cells struct stands in for a real board.
 * Runs come back through a callback whose return value decides whether the scan goes on, and the
 * helpers built on the same grid must agree with it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "Game/element/board/MatchScan.hpp"

namespace {

// One row of eight cells, or a whole 8 x 8 grid of types.
struct Cells {
    std::vector<std::vector<int>> types;  // types[row][col]
    int cols() const { return static_cast<int>(types[0].size()); }
    int rows() const { return static_cast<int>(types.size()); }
    int typeAt(int col, int row) const { return types[row][col]; }
};

using Runs = std::vector<std::pair<int, int>>;  // start, length

Runs runsOf(const std::vector<int>& line) {
    Runs out;
    // The callback returns true so that the scan goes on to later runs of the line; false would
    // end it at the first.
    matchscan::scanLine(Cells{{line}}, 0, true, [&](int col, int, int len, bool) {
        out.push_back({col, len});
        return true;
    });
    return out;
}

TEST(MatchScan, FindsEachLineOfThreeAlikeOnceAndWhole) {
    struct Case {
        const char* what;
        std::vector<int> line;
        Runs runs;
    };
    // In the last case 6, 12, 6 counts as a run although each is 0 modulo 6: only a plain 0 is
    // shut out, and that has to be tested before the modulo.
    const Case cases[] = {
        {"eight alike", {1, 1, 1, 1, 1, 1, 1, 1}, {{0, 8}}},
        {"two threes", {1, 1, 1, 2, 1, 1, 1, 2}, {{0, 3}, {4, 3}}},
        {"a four after a pair", {2, 2, 3, 3, 3, 3, 4, 5}, {{2, 4}}},
        {"pairs only", {1, 1, 2, 2, 1, 1, 2, 2}, {}},
        {"at the very end", {1, 2, 1, 2, 1, 3, 3, 3}, {{5, 3}}},
        // A cell of type 0 (stone, or no piece) is alike nothing, not even another 0.
        {"broken by a 0", {1, 1, 0, 1, 1, 1, 0, 0}, {{3, 3}}},
        {"three 0s", {0, 0, 0, 2, 3, 2, 3, 2}, {}},
        // Types compare modulo 6.
        {"1 and 7 alike", {1, 7, 1, 2, 6, 12, 6, 3}, {{0, 3}, {4, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(runsOf(c.line), c.runs) << c.what;
}

TEST(MatchScan, ScansRowsFirstThenColumnsAndStopsWhenAsked) {
    // A cross: row 1 across columns 0..2, column 1 down rows 0..2.
    Cells grid{std::vector<std::vector<int>>(8, std::vector<int>(8))};
    // The fill gives types 2 to 5, and direct neighbours differ, so the 1s written below form the
    // only runs.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) grid.types[r][c] = 2 + (c + r) % 4;
    for (int k = 0; k < 3; ++k) {
        grid.types[1][k] = 1;
        grid.types[k][1] = 1;
    }
    std::vector<std::vector<int>> found;
    matchscan::scan(grid, [&](int col, int row, int len, bool across) {
        found.push_back({col, row, len, across ? 1 : 0});
        return true;
    });
    const std::vector<std::vector<int>> want = {{0, 1, 3, 1}, {1, 0, 3, 0}};
    EXPECT_EQ(found, want);
    EXPECT_TRUE(matchscan::anyMatch(grid));
    // Both lines hold the crossing cell; the mask holds it once.
    EXPECT_EQ(std::popcount(matchscan::matchedCells(grid)), 5);
    // The length includes the cell itself, so (0, 0), a 2 beside a 1, gives 1.
    EXPECT_EQ(matchscan::runThrough(grid, 1, 1, true), 3);
    EXPECT_EQ(matchscan::runThrough(grid, 1, 1, false), 3);
    EXPECT_EQ(matchscan::runThrough(grid, 0, 0, true), 1);

    int calls = 0;
    // The first call returns false because 1 < 1 fails, so the column run goes unreported and scan
    // itself returns false.
    EXPECT_FALSE(matchscan::scan(grid, [&](int, int, int, bool) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
    // Overwriting one end of each line leaves two 1s per line, and the new 4s pair up with just
    // one neighbouring 4 each.
    grid.types[1][0] = 4;
    grid.types[0][1] = 4;
    EXPECT_FALSE(matchscan::anyMatch(grid));
    EXPECT_EQ(matchscan::matchedCells(grid), 0u);
}

}  // namespace
