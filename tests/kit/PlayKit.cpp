/*
 * Finds what a player could touch or swap, by searching the live display tree from the top down
 * and by trying neighbouring swaps on the live board.
 */
#include "PlayKit.hpp"

#include <utility>

#include "Game/element/BoardGame.hpp"
#include "Game/element/Piece.hpp"

namespace testkit {

engine::DisplayObjectPtr findShown(engine::DisplayObject* from, const std::string& name) {
    auto* c = dynamic_cast<engine::DisplayObjectContainer*>(from);
    if (!c || !from->visible()) return nullptr;
    // Later children are drawn on top, so the walk runs backwards. A child's own name is checked
    // before its children are searched.
    for (int i = c->numChildren() - 1; i >= 0; --i) {
        engine::DisplayObjectPtr k = c->getChildAt(i);
        if (!k->visible()) continue;
        if (k->name() == name) return k;
        if (auto f = findShown(k.get(), name)) return f;
    }
    return nullptr;
}

std::vector<Swap> matchingSwaps(BoardGame& b) {
    std::vector<Swap> out;
    auto freePiece = [](const Piece* p) { return p && !p->isIce && !p->isStone; };
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            for (const Swap s : {Swap{c, r, c + 1, r}, Swap{c, r, c, r + 1}}) {
                if (s.c2 > 7 || s.r2 > 7) continue;
                Piece* a = b.pieceAt(s.c, s.r);
                Piece* d = b.pieceAt(s.c2, s.r2);
                if (!freePiece(a) || !freePiece(d) || a->type == d->type) continue;
                // The two types trade places just for checkMatch() and go back before the result
                // is used, so the board ends unchanged.
                std::swap(a->type, d->type);
                const bool match = b.checkMatch();
                std::swap(a->type, d->type);
                if (match) out.push_back(s);
            }
        }
    }
    return out;
}

}  // namespace testkit
