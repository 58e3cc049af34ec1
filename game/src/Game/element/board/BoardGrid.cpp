// The board's grid: placing pieces (each placement stamped, so an old
// reference to a pooled piece can tell it stands for a new one), swaps,
// compaction of emptied cells and the refill from above.
#include <utility>

#include "Game/element/BoardGame.hpp"
#include "Game/logic/CreateMap.hpp"

// Borrows a piece, resets its state and puts it into the grid at its final cell. The cell must lie
// inside the grid, as it is indexed unchecked, and should be empty, since a piece already there is
// simply overwritten. Returns null once the board is torn down.
BoardGame::PiecePtr BoardGame::addPiece(int col, int row, int type) {
    if (torndown_) return nullptr;
    PiecePtr p = piecePool->borrowObject();
    p->setPosition(cellX(col), cellY(row));
    p->col = col;
    p->row = row;
    p->type = type;
    p->iSpecType = Piece::SPEC_NONE;
    // A pooled piece must not carry a fall or a touch from its last life.
    p->speed = 0;
    p->isFocus = false;
    p->isNewSpec = false;
    p->placement = ++nextPlacement_;
    mContain->addChild(p);
    p->keepClips();
    p->drawPiece();
    grid[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = p;
    // Added at the piece's first placement and kept for its life in this board's pool.
    if (isMe && !p->swapListener) {
        p->swapListener = p->addEventListener(Piece::SWAP_PIECE,
                                              [this](engine::Event& e) { animationSwapPiece(e); });
    }
    return p;
}

// Handles a drag on the user's board: it either fires a black hole or swaps the two cells, keeping
// the swap only if checkMatch accepts it.
void BoardGame::animationSwapPiece(engine::Event& event) {
    if (torndown_) return;
    auto* piece1 = dynamic_cast<Piece*>(event.currentTarget());
    const auto* data = std::any_cast<Piece::SwapData>(&event.data());
    if (!piece1 || !data || !onBoard(refOf(piece1))) return;
    // From the piece at column 3, row 4, "V" with index 4 picks (4, 4) and "H" with index 5 picks
    // (3, 5). An index beyond the edge yields null and the drag is dropped.
    Piece* piece2 = data->dataPiece.direct == "V" ? pieceAt(data->dataPiece.index, piece1->row)
                                                  : pieceAt(piece1->col, data->dataPiece.index);
    if (!piece2 || piece2 == piece1) return;
    if (piece1->isIce || piece1->isStone || piece2->isIce || piece2->isStone) return;
    numStep = 0;
    const bool hole1 = piece1->iSpecType == Piece::SPEC_BLACK_HOLE;
    const bool hole2 = piece2->iSpecType == Piece::SPEC_BLACK_HOLE;
    // A black hole dragged onto any other kind, or the reverse, fires with the other piece's type
    // and no swap takes place. Two black holes fall through to the normal swap.
    if (hole1 && !hole2) {
        activeSpecPiece(*piece1, piece2->type, timeDelaySpec);
        return;
    }
    if (hole2 && !hole1) {
        activeSpecPiece(*piece2, piece1->type, timeDelaySpec);
        return;
    }
    specPiece = refOf(piece1);
    specPiece2 = refOf(piece2);
    // The swap comes first because checkMatch takes no arguments and has to find the pieces
    // already in their new cells.
    swapPieces(*piece1, *piece2);
    if (checkMatch()) {
        isSwapping = true;
        return;
    }
    // Undo after 0.2 s, but only the same two pieces, still neighbours: one
    // removed or moved away meanwhile leaves the board as it is.
    const PieceRef a = refOf(piece1);
    const PieceRef b = refOf(piece2);
    later(Piece::MOVE_DELAY, [this, a, b] {
        if (!onBoard(a) || !onBoard(b)) return;
        const int dc = a.piece->col - b.piece->col;
        const int dr = a.piece->row - b.piece->row;
        // Side by side gives 1 and diagonal gives 2. Both pieces may have shifted together
        // meanwhile; they are then still swapped back, in their new cells.
        if (dc * dc + dr * dr != 1) return;
        swapPieces(*a.piece, *b.piece);
    });
}

// Exchanges the cells of two pieces in the grid and in their own col and row; their stage
// positions are untouched. Both must be in the grid, as their cells are indexed unchecked.
void BoardGame::swapPieces(Piece& piece1, Piece& piece2) {
    if (torndown_) return;
    // Fetched before col and row change, since those fields locate the slots; the copies also keep
    // both pieces owned while the slots are overwritten.
    PiecePtr a = grid[static_cast<std::size_t>(piece1.col)][static_cast<std::size_t>(piece1.row)];
    PiecePtr b = grid[static_cast<std::size_t>(piece2.col)][static_cast<std::size_t>(piece2.row)];
    std::swap(piece1.col, piece2.col);
    std::swap(piece1.row, piece2.row);
    grid[static_cast<std::size_t>(piece1.col)][static_cast<std::size_t>(piece1.row)] = a;
    grid[static_cast<std::size_t>(piece2.col)][static_cast<std::size_t>(piece2.row)] = b;
}

// Swaps without asking checkMatch and without an undo; an empty or outside cell, or the same cell
// twice, changes nothing.
void BoardGame::NPCSwapPiece(const CellRecord& p1, const CellRecord& p2) {
    if (torndown_) return;
    numStep = 0;
    Piece* piece1 = pieceAt(p1.col, p1.row);
    Piece* piece2 = pieceAt(p2.col, p2.row);
    if (!piece1 || !piece2 || piece1 == piece2) return;
    swapPieces(*piece1, *piece2);
    isSwapping = true;
}

// Types are compared modulo 6, so 1 and 7 count as the same.
BoardGame::PieceList BoardGame::getSameTypePiece(int type) const {
    PieceList out;
    for (int c = 0; c < COLL; ++c)
        for (int r = 0; r < ROWW; ++r)
            if (Piece* p = pieceAt(c, r); p && p->type % 6 == type % 6) out.push(p);
    return out;
}

// Gives null for a cell outside the grid, an empty one or a grid not yet built, so callers can
// pass unchecked coordinates. The grid keeps ownership of the piece.
Piece* BoardGame::pieceAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= static_cast<int>(grid.size())) return nullptr;
    const auto& column = grid[static_cast<std::size_t>(col)];
    if (row >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(row)].get();
}

// The cell test alone is not enough: a piece stamped 7, pooled and placed again in the same cell
// as 12 would pass it, but its stamp no longer matches.
bool BoardGame::onBoard(const PieceRef& ref) const {
    return ref.piece && pieceAt(ref.piece->col, ref.piece->row) == ref.piece &&
           ref.piece->placement == ref.placement;
}

bool BoardGame::gridComplete() const {
    if (static_cast<int>(grid.size()) != COLL) return false;
    for (const auto& column : grid) {
        if (static_cast<int>(column.size()) != ROWW) return false;
        for (const auto& p : column)
            if (!p) return false;
    }
    return true;
}

// Rows must be scanned downwards. A, gap, gap becomes gap, A, gap at row 1 and gap, gap, A at row
// 2; scanned upwards, A would stop at row 1 with a gap left below it.
void BoardGame::affectAboveAllMap() {
    for (int c = 0; c < COLL; ++c)
        for (int r = 0; r < ROWW; ++r)
            if (!pieceAt(c, r)) affectAbove2(c, r);
}

// Moves everything above the empty cell down by one row, nearest first, so each target slot is
// already vacant. Only the grid and row change, not the stage position.
void BoardGame::affectAbove2(int col, int row) {
    auto& column = grid[static_cast<std::size_t>(col)];
    for (int r = row - 1; r >= 0; --r) {
        PiecePtr& above = column[static_cast<std::size_t>(r)];
        if (!above) continue;
        above->row += 1;
        column[static_cast<std::size_t>(r + 1)] = std::move(above);
        above.reset();
    }
}

int BoardGame::randomType() const {
    return CreateMap::randomType(numPieces);
}

void BoardGame::addNewPieces() {
    if (torndown_) return;
    int m = 0;
    for (int c = 0; c < COLL; ++c) {
        // Filled from the bottom up, so in one column the lower cell gets the piece that starts
        // lower and the new pieces keep their order as they fall.
        for (int r = ROWW - 1; r >= 0; --r) {
            if (pieceAt(c, r)) continue;
            PiecePtr p = addPiece(c, r, randomType());
            // Counts across all columns, not per column; the y set below replaces the final
            // position that addPiece gave, while col and row already name the target cell.
            ++m;
            // Row -(m + 1): every new piece starts above all earlier ones.
            p->setY(static_cast<float>(offsetY - spacing - spacing * m));
            isDropping = true;
        }
    }
}

// Null when the chosen cell is empty, so callers must check.
Piece* BoardGame::randomCell() const {
    const int c = randInt(0, COLL - 1);
    const int r = randInt(0, ROWW - 1);
    return pieceAt(c, r);
}
