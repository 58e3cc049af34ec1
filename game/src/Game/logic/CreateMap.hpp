#pragma once
// The starting arrangement of one board: an 8 x 8 grid of cell records with
// random types in which no line of three alike cells is left, so that a
// battle never opens with a match on the board.
#include <functional>
#include <vector>

#include "Game/logic/CellRecord.hpp"

class CreateMap {
public:
    using Grid = std::vector<std::vector<CellRecord>>;

    // Fills `grid` in place with BoardGame::COLL columns of BoardGame::ROWW
    // records and clears every match from it. Throws std::invalid_argument
    // for fewer than 2 types, with which no grid is ever free of matches.
    CreateMap(Grid& grid, int numPieces);
    // The same with the types drawn from `draw`: first the whole grid, column
    // 0 first and each column from the top, then every refill.
    CreateMap(Grid& grid, int numPieces, std::function<int()> draw);

    // A type from 1 to numPieces, all equally likely.
    static int randomType(int numPieces);

private:
    // One pass: scan, take the matched cells out, refill. False once nothing matched.
    bool checkMathOneCase();

    Grid& grid_;
    int numPieces_;
    std::function<int()> draw_;
    int cols_;
    int rows_;
};
