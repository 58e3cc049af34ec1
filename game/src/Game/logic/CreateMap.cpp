#include "Game/logic/CreateMap.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Game/element/BoardGame.hpp"
#include "Game/element/board/MatchScan.hpp"
#include "engine/Random.hpp"

int CreateMap::randomType(int numPieces) {
    // floor + 1 rather than ceil: a draw of exactly 0 must not give type 0.
    const int t = static_cast<int>(std::floor(engine::Random::next() * numPieces)) + 1;
    return std::clamp(t, 1, numPieces);
}

CreateMap::CreateMap(Grid& grid, int numPieces)
    : CreateMap(grid, numPieces, [numPieces] { return randomType(numPieces); }) {}

CreateMap::CreateMap(Grid& grid, int numPieces, std::function<int()> draw)
    : grid_(grid),
      numPieces_(numPieces),
      draw_(std::move(draw)),
      cols_(BoardGame::COLL),
      rows_(BoardGame::ROWW) {
    // With a single type every pass would find a match again: the loop would never end.
    if (numPieces < 2) throw std::invalid_argument("CreateMap needs at least 2 piece types");
    grid_.assign(static_cast<std::size_t>(cols_), {});
    for (int c = 0; c < cols_; ++c) {
        auto& column = grid_[static_cast<std::size_t>(c)];
        column.resize(static_cast<std::size_t>(rows_));
        for (int r = 0; r < rows_; ++r)
            column[static_cast<std::size_t>(r)] = CellRecord{c, r, draw_()};
    }
    while (checkMathOneCase()) {
    }
}

namespace {

// The grid as the shared match scan reads it.
struct RecordCells {
    const CreateMap::Grid& grid;
    int cols_;
    int rows_;
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    int typeAt(int col, int row) const {
        return grid[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)].type;
    }
};

}  // namespace

bool CreateMap::checkMathOneCase() {
    // A cell in a horizontal and a vertical match is marked once, so it is removed once.
    std::vector<std::vector<bool>> matched(static_cast<std::size_t>(cols_),
                                           std::vector<bool>(static_cast<std::size_t>(rows_)));
    bool any = false;
    matchscan::scan(RecordCells{grid_, cols_, rows_}, [&](int col, int row, int len, bool across) {
        for (int k = 0; k < len; ++k)
            matched[static_cast<std::size_t>(across ? col + k : col)]
                   [static_cast<std::size_t>(across ? row : row + k)] = true;
        any = true;
        return true;
    });
    if (!any) return false;

    // Each column keeps its other records, in their order, at the bottom, and
    // the new records fill it from the lowest empty cell upward.
    for (int c = 0; c < cols_; ++c) {
        auto& column = grid_[static_cast<std::size_t>(c)];
        const auto& gone = matched[static_cast<std::size_t>(c)];
        int write = rows_ - 1;
        for (int r = rows_ - 1; r >= 0; --r) {
            if (gone[static_cast<std::size_t>(r)]) continue;
            CellRecord rec = column[static_cast<std::size_t>(r)];
            rec.row = write;
            column[static_cast<std::size_t>(write--)] = rec;
        }
        for (int r = write; r >= 0; --r)
            column[static_cast<std::size_t>(r)] = CellRecord{c, r, draw_()};
    }
    return true;
}
