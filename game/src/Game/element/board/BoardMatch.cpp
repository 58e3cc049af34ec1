// Match detection and the move test (read only), and the match step with
// its cascade sounds, crossing pieces and long matches.
#include <string>
#include <vector>

#include "Game/element/BoardGame.hpp"
#include "Game/element/board/BoardFx.hpp"
#include "Game/element/board/MatchScan.hpp"

namespace {

// The move test's shapes: the must offset, then each one-of offset with the
// cell the third piece has to move into.
struct Candidate {
    BoardGame::Offset piece;
    BoardGame::Offset into;
};
struct Shape {
    BoardGame::Offset must;
    std::vector<Candidate> oneOf;
};
// Two shapes hold a pair side by side and two a pair with a gap, along a row and down a column.
// Offsets count from the start piece. Example: start (3,4) with its twin at (4,4), and a third at
// (2,3); moving that one into (2,4) lines up columns 2 to 4. The must offsets point only right or
// down because every cell gets its turn as start.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {{1, 0},
         {{{-2, 0}, {-1, 0}},
          {{-1, -1}, {-1, 0}},
          {{-1, 1}, {-1, 0}},
          {{2, -1}, {2, 0}},
          {{2, 1}, {2, 0}},
          {{3, 0}, {2, 0}}}},
        {{2, 0}, {{{1, -1}, {1, 0}}, {{1, 1}, {1, 0}}}},
        {{0, 1},
         {{{0, -2}, {0, -1}},
          {{-1, -1}, {0, -1}},
          {{1, -1}, {0, -1}},
          {{-1, 2}, {0, 2}},
          {{1, 2}, {0, 2}},
          {{0, 3}, {0, 2}}}},
        {{0, 2}, {{{-1, 1}, {0, 1}}, {{1, 1}, {0, 1}}}},
    };
    return all;
}

}  // namespace

// The board as the shared match scan reads it: a stone piece, like a cell
// without a piece, is in no line.
struct BoardGame::Cells {
    const BoardGame& board;
    int cols() const { return COLL; }
    int rows() const { return ROWW; }
    int typeAt(int col, int row) const {
        const Piece* p = board.pieceAt(col, row);
        return board.checkPieceExceptions(p) ? p->type : 0;
    }
};

MatchLine BoardGame::getMatchHoriz(int col, int row) const {
    return matchFrom(col, row, true);
}

MatchLine BoardGame::getMatchVert(int col, int row) const {
    return matchFrom(col, row, false);
}

MatchLine BoardGame::matchFrom(int col, int row, bool horizontal) const {
    MatchLine line;
    line.horizontal = horizontal;
    // The run is counted from this cell onward, right or down; pieces before it are not looked at.
    const int len = matchscan::runFrom(Cells{*this}, col, row, horizontal);
    for (int k = 0; k < len; ++k)
        line.push(horizontal ? pieceAt(col + k, row) : pieceAt(col, row + k));
    return line;
}

bool BoardGame::lookForMatches(MatchList& out) const {
    out.clear();
    // False means the grid has gaps and could not be scanned. A full grid without matches returns
    // true with an empty list, so callers must tell the two apart.
    if (!gridComplete()) return false;
    matchscan::scan(Cells{*this}, [&](int col, int row, int, bool horizontal) {
        out.push(matchFrom(col, row, horizontal));
        return true;
    });
    return true;
}

bool BoardGame::checkMatch() const {
    return gridComplete() && matchscan::anyMatch(Cells{*this});
}

bool BoardGame::matchType(int col, int row, int type) const {
    // Pattern offsets may point off the board, such as start column 0 with offset -2; those cells
    // simply do not match.
    if (col < 0 || row < 0 || col >= COLL || row >= ROWW) return false;
    return matchscan::alike(Cells{*this}.typeAt(col, row), type);
}

// Every mustHave cell and at least one needOne cell must share the start's type, so an empty
// needOne always gives false.
bool BoardGame::matchPattern(int col, int row, const std::vector<Offset>& mustHave,
                             const std::vector<Offset>& needOne) const {
    const Piece* start = pieceAt(col, row);
    if (!checkPieceExceptions(start)) return false;
    for (const Offset& o : mustHave)
        if (!matchType(col + o.col, row + o.row, start->type)) return false;
    for (const Offset& o : needOne)
        if (matchType(col + o.col, row + o.row, start->type)) return true;
    return false;
}

bool BoardGame::swappable(const Piece* p) const {
    // The NPC side swaps anything; the user side's swap refuses stone (and
    // ice, which the move test deliberately overlooks).
    return p && (!isMe || !p->isStone);
}

bool BoardGame::lookForPossibles() const {
    // A grid with gaps counts as having a move, so onTimerHandler does not announce a dead board
    // while pieces are missing.
    if (!gridComplete()) return true;
    for (int c = 0; c < COLL; ++c) {
        for (int r = 0; r < ROWW; ++r) {
            const Piece* start = pieceAt(c, r);
            if (!checkPieceExceptions(start)) continue;
            const int type = start->type;
            for (const Shape& shape : shapes()) {
                if (!matchType(c + shape.must.col, r + shape.must.row, type)) continue;
                // The shape fits once a third piece of its kind stands by; it
                // is a move only when that piece can really be swapped in.
                for (const Candidate& k : shape.oneOf) {
                    if (!matchType(c + k.piece.col, r + k.piece.row, type)) continue;
                    // The into cell lies on the board whenever the third piece and the start do,
                    // since it takes its column and row from those two or lies between them.
                    if (swappable(pieceAt(c + k.into.col, r + k.into.row))) return true;
                }
            }
        }
    }
    return false;
}

void BoardGame::findAndRemoveMatches() {
    if (torndown_) return;
    MatchList matches;
    if (!lookForMatches(matches)) return;
    if (!matches.empty()) {
        if (timer) {
            timer->reset();
            timer->start();
        }
        // The sound number stops at 6, while the text uses the count before this step: numStep 2
        // plays "Match3" and shows "GOOD".
        const int step = numStep + 1;
        playsound("Match" + std::to_string(step > 6 ? 6 : step));
        showEffText(numStep);
        ++numStep;
    }
    // Order matters. Crossing pieces are taken out first, so a row of 4 that loses one to a column
    // counts as 3 in check4Piece and makes no bomb. Both calls must precede the removal, which
    // spares the pieces they mark with isNewSpec.
    crossingPieces(matches);
    check4Piece(matches);
    for (const MatchLine& line : matches) {
        for (Piece* listed : line) {
            Piece* p = pieceAt(listed->col, listed->row);
            // Destroying an earlier piece may have fired a special one that emptied this cell, so
            // the listed piece is touched only if it still stands there.
            if (!p || p != listed) continue;
            if (p->isNewSpec) {
                // The mark spares the piece once; at the next match it is destroyed, and so fires,
                // like any special piece.
                p->isNewSpec = false;
                continue;
            }
            destroyOnePiece(*p);
        }
    }
    refillAndScore();
}

void BoardGame::crossingPieces(MatchList& matches) {
    for (int i = 0; i < matches.size(); ++i) {
        MatchLine& earlier = matches[i];
        for (int k = 0; k < earlier.size();) {
            Piece* p = earlier[k];
            bool crossing = false;
            // Only later lines are searched, so a shared piece stays in the last line that holds
            // it. Left in both, a new special piece would lose its mark on the first visit and
            // fire on the second.
            for (int j = i + 1; j < matches.size() && !crossing; ++j)
                crossing = matches[j].contains(p);
            if (!crossing) {
                ++k;
                continue;
            }
            // A piece that is already special keeps its kind and is not marked, so it fires in
            // this step.
            if (p->iSpecType == Piece::SPEC_NONE) {
                p->isNewSpec = true;
                p->showSpecType(Piece::SPEC_INTERSECT);
            }
            // k stays put, because the next piece has slid into this place.
            earlier.erase(k);
        }
    }
}

void BoardGame::check4Piece(MatchList& matches) {
    auto remembered = [this](const Piece* p, const PieceRef& ref) {
        return ref.piece == p && onBoard(ref);
    };
    for (MatchLine& line : matches) {
        if (line.size() <= 3) continue;
        Piece* chosen = nullptr;
        for (Piece* p : line) {
            if (p->iSpecType != Piece::SPEC_NONE) continue;
            if (remembered(p, specPiece) || remembered(p, specPiece2)) {
                chosen = p;
                // Both references are dropped once either is used, so a later cascade step cannot
                // choose by them again.
                specPiece = {};
                specPiece2 = {};
                break;
            }
        }
        if (!chosen) {
            // Near the middle comes first. Index 3 is valid because the line holds at least 4
            // pieces here.
            for (int i : {2, 1, 3, 0}) {
                if (line[i]->iSpecType == Piece::SPEC_NONE) {
                    chosen = line[i];
                    break;
                }
            }
        }
        if (chosen) {
            chosen->isNewSpec = true;
            // A line of exactly 4 gives a bomb, 5 or more a black hole.
            chosen->showSpecType(line.size() == 4 ? Piece::SPEC_BOMB : Piece::SPEC_BLACK_HOLE);
        }
        // Only the first line longer than 3 is handled, so one step makes at most one such piece,
        // even when no piece in that line could be chosen.
        return;
    }
}

void BoardGame::playsound(const std::string& name, int loop) {
    fx_->sound(name, loop);
}

void BoardGame::showEffText(int id) {
    switch (id) {
        case -1:
            showEffectEat("GO");
            playsound("Go");
            break;
        case -2:
            showEffectEat("NO MORE MOVE");
            playsound("NoMove");
            break;
        case 2:
        case 3:
        case 4:
            showEffectEat("GOOD");
            playsound("Good");
            break;
        case 5:
            showEffectEat("EXCELLENT");
            playsound("Exellen");
            break;
        case 6:
            showEffectEat("SPECTACULAR");
            later(0.3, [this] { playsound("Spectacular"); });
            break;
        default:
            // Ids 0 and 1 also end up in this branch and show nothing, so short cascades stay
            // without a text.
            if (id >= 7) {
                showEffectEat("UNBELIEVALBE");
                later(0.6, [this] { playsound("Unbeileivable"); });
            }
            break;
    }
}
