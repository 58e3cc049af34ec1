#pragma once
// Boards set from text grids, for tests and benchmarks alike.
//
// A grid is up to 8 lines of up to 8 tokens, row 0 first. A token is a type
// digit followed by any of: B bomb, X intersect, H black hole, i ice, s stone
// ("2B", "3i", "1s"). "." (and any cell left out) is filler: types 4 and 5 in
// pairs that never line up three alike on their own.
#include <string>

class BoardGame;

namespace testkit {

inline int fillerType(int col, int row) {
    return 4 + (col / 2 + row) % 2;
}

// Sets every cell of the board from the text; the pieces stand in their cells
// and the board is still. Returns what was wrong with the text (empty: nothing).
std::string setBoardFromText(BoardGame& board, const std::string& text);

}  // namespace testkit
