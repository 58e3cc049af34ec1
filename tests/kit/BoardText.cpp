/*
 * Lays a text grid out on a live board. The text is split into rows of tokens, then the cells are
 * walked row by row, and each token becomes a type, a special kind and ice or stone flags set on
 * the piece already there. Last, the board is marked still.
 */
#include "BoardText.hpp"

#include <sstream>
#include <vector>

#include "Game/element/BoardGame.hpp"
#include "Game/element/Piece.hpp"

namespace testkit {

// A bad token or a missing piece ends the call at once: the cells before it are already changed
// and the board is not marked still, so a caller should stop on a non-empty result.
std::string setBoardFromText(BoardGame& board, const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        // Blank lines are dropped, so a text may begin with a line break without shifting row 0.
        if (!row.empty()) rows.push_back(row);
    }
    for (int r = 0; r < BoardGame::ROWW; ++r) {
        for (int c = 0; c < BoardGame::COLL; ++c) {
            std::string token = ".";
            if (r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()))
                token = rows[r][c];
            Piece* p = board.pieceAt(c, r);
            if (!p) return "no piece at " + std::to_string(c) + "," + std::to_string(r);
            int specialKind = Piece::SPEC_NONE;
            bool ice = false, stone = false;
            int type = fillerType(c, r);
            if (token != ".") {
                type = token[0] - '0';
                for (char f : token.substr(1)) {
                    if (f == 'B')
                        specialKind = Piece::SPEC_BOMB;
                    else if (f == 'X')
                        specialKind = Piece::SPEC_INTERSECT;
                    else if (f == 'H')
                        specialKind = Piece::SPEC_BLACK_HOLE;
                    else if (f == 'i')
                        ice = true;
                    else if (f == 's')
                        stone = true;
                    else
                        return "bad token " + token;
                }
            }
            p->type = type;
            p->drawPiece();
            p->showSpecType(specialKind);
            p->visibleIce(ice);
            p->visibleStone(stone);
            p->isNewSpec = false;
            p->speed = 0;
            p->setPosition(board.cellX(c), board.cellY(r));
        }
    }
    board.isDropping = false;
    board.isSwapping = false;
    board.thread = 0;
    return {};
}

}  // namespace testkit
