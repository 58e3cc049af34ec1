#pragma once
// A plain cell of a board: its column (0 at the left), its row (0 at the top)
// and its piece type. The starting grid and the NPC side's trial swaps work
// on these instead of pieces; a grid of them is indexed grid[col][row].
struct CellRecord {
    int col = 0;
    int row = 0;
    int type = 0;

    bool operator==(const CellRecord&) const = default;
};
