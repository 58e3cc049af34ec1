// Pooled pieces keep their clips and overlays from life to life: what they
// show must still be exactly their type, kind, ice and stone.
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/effect/Effect.hpp"

namespace {

// Counts by linkage prefix, so ice, stone and effect children add nothing. A clip left over from
// an earlier type would make the count two.
int clipsShown(const Piece& p) {
    int n = 0;
    for (const auto& c : p.children()) {
        const auto* clip = dynamic_cast<const engine::anim::MovieClip*>(c.get());
        n += clip && clip->linkage().starts_with("diamond");
    }
    return n;
}

// A piece can hold on to an overlay it no longer displays, so a pointer that is set proves
// nothing; the parent tells whether it is on show.
bool shows(const Piece& p, const engine::DisplayObjectPtr& child) {
    return child && child->parent() == &p;
}

}  // namespace

TEST_F(BoardTest, APieceShownAgainAndAgainShowsOnlyItsTypeKindIceAndStone) {
    struct Look {
        const char* token;
        int type, kind;
        bool ice, stone;
    };
    // The order switches kind, ice and stone on and off between neighbours, and ends on the plain
    // look it began with, so leftovers of the earlier looks would show.
    const std::vector<Look> looks = {
        {"1", 1, Piece::SPEC_NONE, false, false},
        {"2B", 2, Piece::SPEC_BOMB, false, false},
        {"1i", 1, Piece::SPEC_NONE, true, false},
        {"3Xs", 3, Piece::SPEC_INTERSECT, false, true},
        {"2Hi", 2, Piece::SPEC_BLACK_HOLE, true, false},
        {"1", 1, Piece::SPEC_NONE, false, false},
    };
    BoardGame& board = user();
    // Taken once and used for all looks, which relies on setGrid dressing the same piece anew and
    // not putting another one in the cell.
    Piece& p = *board.pieceAt(0, 0);
    // In the second round the piece has already worn each look once, so it runs with whatever
    // clips and overlays the first round left.
    for (int round = 0; round < 2; ++round) {
        for (const Look& k : looks) {
            const std::string at = std::string(k.token) + " round " + std::to_string(round);
            setGrid(board, k.token);
            ASSERT_TRUE(p.pieceImg) << at;
            EXPECT_EQ(p.pieceImg->linkage(), "diamond" + std::to_string(k.type)) << at;
            EXPECT_EQ(clipsShown(p), 1) << at;
            EXPECT_EQ(p.getChildIndex(p.pieceImg.get()), 0) << at;
            if (k.kind == Piece::SPEC_NONE) {
                // Stricter than for ice and stone: a plain piece must hold no effect at all, not
                // just hide it.
                EXPECT_FALSE(p.effect) << at;
            } else {
                ASSERT_TRUE(p.effect) << at;
                EXPECT_TRUE(shows(p, p.effect)) << at;
                // An overlay used again has to be running, not standing where its last use
                // stopped.
                EXPECT_TRUE(p.effect->mEffect && p.effect->mEffect->isPlaying()) << at;
            }
            int overlays = 0;
            // Looks at the children themselves, because an old overlay that p.effect no longer
            // points to would otherwise go unnoticed.
            for (const auto& c : p.children())
                overlays += dynamic_cast<Effect*>(c.get()) != nullptr;
            EXPECT_EQ(overlays, k.kind == Piece::SPEC_NONE ? 0 : 1) << at;
            EXPECT_EQ(shows(p, p.icePiece), k.ice) << at;
            EXPECT_EQ(shows(p, p.stonePiece), k.stone) << at;
            // Ice and stone stay above the overlay.
            if (k.ice && p.effect) {
                EXPECT_GT(p.getChildIndex(p.icePiece.get()), p.getChildIndex(p.effect.get())) << at;
            }
        }
    }
}

TEST_F(BoardTest, APieceBackFromThePoolShowsItsNewTypeAndNothingOfItsLastLife) {
    BoardGame& board = user();
    setGrid(board, "2B 2 2\n1i");
    // The bomb fires; the pool lends the removed pieces again for the refill.
    board.findAndRemoveMatches();
    ASSERT_GE(removedTotal(board), 3);
    // Gives the effects, the fall and any further matches time to finish; only then are all 64
    // pieces compared with their own fields.
    h.step(90);
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            const Piece& p = *board.pieceAt(c, r);
            const std::string at = "(" + std::to_string(c) + "," + std::to_string(r) + ")";
            ASSERT_TRUE(p.pieceImg) << at;
            EXPECT_EQ(p.pieceImg->linkage(), "diamond" + std::to_string(p.type)) << at;
            EXPECT_EQ(clipsShown(p), 1) << at;
            // The expected look comes from the piece's own fields, since the types of the refill
            // are random.
            EXPECT_EQ(static_cast<bool>(p.effect), p.iSpecType != Piece::SPEC_NONE) << at;
            EXPECT_EQ(shows(p, p.icePiece), p.isIce) << at;
        }
    }
}
