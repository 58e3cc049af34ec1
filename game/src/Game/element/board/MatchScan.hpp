#pragma once
// The line-of-three scan shared by the board, the starting grid and the NPC
// side's trial swaps. Each reads its cells through an accessor with
//   int cols() const;
//   int rows() const;
//   int typeAt(int col, int row) const;  // 0: a cell that can be in no match
// The board answers 0 for a stone piece (and for a cell without a piece).
//
// Rows are scanned from the top, each from the left, with start cells 0 to
// cols - 3; then columns from the left, each from the top. A line runs from a
// start cell while the next cell is alike the start cell; three or more make
// a match, and the scan of that line goes on after its last cell, so each
// match is found once, whole, and matches of one direction never overlap.
#include <bit>
#include <cstdint>

namespace matchscan {

// The one definition of "alike": two real types, equal modulo 6 (plain
// equality for the types 1 to 6 that are ever in play).
constexpr bool alike(int a, int b) {
    return a > 0 && b > 0 && a % 6 == b % 6;
}

// Length of the line that starts at (col, row) and runs right or down.
template <class Cells>
int runFrom(const Cells& cells, int col, int row, bool horizontal) {
    const int start = cells.typeAt(col, row);
    const int room = horizontal ? cells.cols() - col : cells.rows() - row;
    int len = 1;
    while (len < room &&
           alike(start, horizontal ? cells.typeAt(col + len, row) : cells.typeAt(col, row + len)))
        ++len;
    return len;
}

// Length of the line of cells alike (col, row) that passes through it along
// its row or column: the cell is in a match of that direction when it is 3 or more.
template <class Cells>
int runThrough(const Cells& cells, int col, int row, bool horizontal) {
    const int type = cells.typeAt(col, row);
    const int dc = horizontal ? 1 : 0;
    const int dr = horizontal ? 0 : 1;
    int len = 1;
    for (int c = col - dc, r = row - dr; c >= 0 && r >= 0 && alike(type, cells.typeAt(c, r));
         c -= dc, r -= dr)
        ++len;
    for (int c = col + dc, r = row + dr;
         c < cells.cols() && r < cells.rows() && alike(type, cells.typeAt(c, r)); c += dc, r += dr)
        ++len;
    return len;
}

// The matches of one row (horizontal) or one column, in order:
// onMatch(col, row, length, horizontal) for each; it answers false to stop
// the scan, and then so does this.
template <class Cells, class OnMatch>
bool scanLine(const Cells& cells, int line, bool horizontal, OnMatch&& onMatch) {
    const int cellsInLine = horizontal ? cells.cols() : cells.rows();
    for (int i = 0; i < cellsInLine - 2;) {
        const int col = horizontal ? i : line;
        const int row = horizontal ? line : i;
        const int len = runFrom(cells, col, row, horizontal);
        if (len > 2 && !onMatch(col, row, len, horizontal)) return false;
        // Alike is an equivalence, so a shorter line's later cells start
        // shorter lines still: the scan may go on after it as after a match.
        i += len;
    }
    return true;
}

// Every match of the board: all rows, then all columns.
template <class Cells, class OnMatch>
bool scan(const Cells& cells, OnMatch&& onMatch) {
    for (int r = 0; r < cells.rows(); ++r)
        if (!scanLine(cells, r, true, onMatch)) return false;
    for (int c = 0; c < cells.cols(); ++c)
        if (!scanLine(cells, c, false, onMatch)) return false;
    return true;
}

template <class Cells>
bool anyMatch(const Cells& cells) {
    return !scan(cells, [](int, int, int, bool) { return false; });
}

// Matched cells as one bit a cell, bit col * rows + row (boards of up to 64 cells).
inline std::uint64_t cellBit(int col, int row, int rows) {
    return std::uint64_t{1} << (col * rows + row);
}

template <class Cells>
std::uint64_t lineMask(const Cells& cells, int line, bool horizontal) {
    std::uint64_t mask = 0;
    scanLine(cells, line, horizontal, [&](int col, int row, int len, bool across) {
        for (int k = 0; k < len; ++k)
            mask |=
                across ? cellBit(col + k, row, cells.rows()) : cellBit(col, row + k, cells.rows());
        return true;
    });
    return mask;
}

template <class Cells>
std::uint64_t matchedCells(const Cells& cells) {
    std::uint64_t mask = 0;
    for (int r = 0; r < cells.rows(); ++r) mask |= lineMask(cells, r, true);
    for (int c = 0; c < cells.cols(); ++c) mask |= lineMask(cells, c, false);
    return mask;
}

// Calls fn(col, row) for each cell of the mask, column by column.
template <class Fn>
void forEachCell(std::uint64_t mask, int rows, Fn&& fn) {
    while (mask) {
        const int bit = std::countr_zero(mask);
        fn(bit / rows, bit % rows);
        mask &= mask - 1;
    }
}

}  // namespace matchscan
