// Skill actions on the board (special pieces, ice, stone, line clears) and
// the no-move check with its rescue.
#include "Game/element/BoardGame.hpp"
#include "Game/element/board/BoardFx.hpp"

// Changes the board for skills and for a board without moves. The create methods share this draw:
// random cells are tried until a plain piece turns up, which becomes iced (-1), stone (-2) or the
// special kind given. A positive tries limits the draws, so nine misses change nothing, while zero
// or less draws until it hits. The clear methods destroy their cells and end in refillAndScore,
// and the line clears also hold isActiveSpec for LINE_FREEZE.
void BoardGame::makeSpecial(int tries, int kind) {
    auto qualifies = [](const Piece* p) {
        return p && p->iSpecType == Piece::SPEC_NONE && !p->isIce && !p->isStone;
    };
    if (tries <= 0) {
        // The bomb draws until it hits; make sure something can be hit.
        bool any = false;
        for (const auto& column : grid)
            for (const auto& p : column) any = any || qualifies(p.get());
        if (!any) return;
    }
    for (int i = 0; tries <= 0 || i < tries; ++i) {
        Piece* p = randomCell();
        if (!qualifies(p)) continue;
        switch (kind) {
            case -1:
                p->visibleIce(true);
                break;
            case -2:
                p->visibleStone(true);
                break;
            default:
                p->showSpecType(kind);
                break;
        }
        return;
    }
}

void BoardGame::createBombPiece() {
    if (!torndown_) makeSpecial(0, Piece::SPEC_BOMB);
}

void BoardGame::createIntersectPiece() {
    if (!torndown_) makeSpecial(9, Piece::SPEC_INTERSECT);
}

void BoardGame::createBlackHolePiece() {
    if (!torndown_) makeSpecial(9, Piece::SPEC_BLACK_HOLE);
}

void BoardGame::createIcePiece() {
    if (!torndown_) makeSpecial(9, -1);
}

void BoardGame::createStonePiece() {
    if (!torndown_) makeSpecial(9, -2);
}

void BoardGame::clearCells(const PieceList& cells) {
    // Pieces already removed by a special one fired earlier in the list are skipped inside
    // destroyOnePiece, and an iced or stone piece only loses its cover.
    for (Piece* p : cells) destroyOnePiece(*p);
    refillAndScore();
}

void BoardGame::refillAndScore() {
    affectAboveAllMap();
    addNewPieces();
    // Must follow the removals: it hands their totals to the bars and zeroes them.
    showEffectScore();
}

void BoardGame::clearLine(const std::shared_ptr<Effect>& eff, float effX, float effY,
                          const PieceList& cells) {
    fx_->lineEffect(eff, effX, effY);
    // Always a fresh freeze: it may end an earlier, longer one sooner.
    isActiveSpec = true;
    later(LINE_FREEZE, [this] { isActiveSpec = false; });
    clearCells(cells);
}

void BoardGame::clear1Vertical() {
    if (torndown_ || !gridComplete()) return;
    const int c = randInt(0, COLL - 1);
    PieceList cells;
    for (int r = 0; r < ROWW; ++r) cells.push(pieceAt(c, r));
    // The effect's place is read while the pieces still stand; the full grid checked above makes
    // these pointers valid.
    clearLine(eff1Ver, pieceAt(c, 0)->x() + offsetX, pieceAt(c, 4)->y() + offsetY, cells);
}

void BoardGame::clear1Horizal() {
    if (torndown_ || !gridComplete()) return;
    const int r = randInt(0, ROWW - 1);
    PieceList cells;
    for (int c = 0; c < COLL; ++c) cells.push(pieceAt(c, r));
    clearLine(eff1Hor, pieceAt(4, r)->x() + offsetX, pieceAt(0, r)->y() + offsetY, cells);
}

void BoardGame::clear2HangCheo() {
    if (torndown_ || !gridComplete()) return;
    PieceList cells;
    // One index serves as column and row, which needs a square board. With 8 columns the diagonals
    // share no cell, so 16 are listed.
    for (int i = 0; i < COLL; ++i) {
        cells.push(pieceAt(i, i));
        cells.push(pieceAt(i, ROWW - 1 - i));
    }
    clearLine(eff2Cheo, pieceAt(4, 4)->x() + offsetX, pieceAt(4, 4)->y() + offsetY, cells);
}

void BoardGame::clearRandom5Piece() {
    if (torndown_ || !gridComplete()) return;
    // Drawn one after another: a cell drawn again finds what the first draw left.
    for (int i = 0; i < 5; ++i)
        if (Piece* p = randomCell()) destroyOnePiece(*p);
    refillAndScore();
}

void BoardGame::onTimerHandler() {
    if (torndown_ || lookForPossibles()) return;
    showEffText(-2);
    later(3.0, [this] { rescue(); });
}

void BoardGame::rescue() {
    if (torndown_) return;
    Piece* p = randomCell();
    if (!p) return;
    // activeSpecPiece takes the kind from this field, so it must be set first. The hole then pulls
    // in the pieces of its own type, which opens the board for new ones.
    p->iSpecType = Piece::SPEC_BLACK_HOLE;
    activeSpecPiece(*p);
}
