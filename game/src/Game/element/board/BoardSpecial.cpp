// Special pieces and their areas, the freeze while one fires, the removal
// of a piece with its value, the black-hole pull and the score display.
#include <algorithm>

#include "Game/data/EffectName.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardFx.hpp"

void BoardGame::freezeFor(double seconds) {
    if (isActiveSpec) return;
    isActiveSpec = true;
    later(seconds, [this] { isActiveSpec = false; });
}

void BoardGame::activeSpecPiece(Piece& p, int type, double timeDelay) {
    if (torndown_) return;
    if (!onBoard(refOf(&p))) return;
    const int kind = p.iSpecType;
    if (type == 0 && kind == Piece::SPEC_BLACK_HOLE) type = p.type;
    freezeFor(timeDelay);
    PieceList area;
    switch (kind) {
        case Piece::SPEC_BOMB:
            area = getAroundPiece(p);
            fx_->pieceEffect(kind, p.x(), p.y());
            playsound("Bomb");
            break;
        case Piece::SPEC_INTERSECT: {
            area = getHorizalPiece(p);
            for (Piece* q : getVerticalPiece(p)) area.push(q);
            fx_->pieceEffect(kind, p.x(), p.y());
            playsound("Lazer");
            break;
        }
        case Piece::SPEC_BLACK_HOLE:
            area = getSameTypePiece(type);
            area.push(&p);
            playsound("Hut");
            break;
        default:
            break;
    }
    p.iSpecType = Piece::SPEC_NONE;
    p.isNewSpec = false;
    if (kind == Piece::SPEC_BLACK_HOLE) {
        activeSpecPiece5Piece(p, area);
    } else {
        removeAllPieceInArray(area);
    }
}

BoardGame::PieceList BoardGame::getAroundPiece(const Piece& p) const {
    PieceList out;
    out.push(const_cast<Piece*>(&p));
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (dc != 0 || dr != 0) out.push(pieceAt(p.col + dc, p.row + dr));
    return out;
}

BoardGame::PieceList BoardGame::getHorizalPiece(const Piece& p) const {
    PieceList out;
    for (int c = 0; c < COLL; ++c) out.push(pieceAt(c, p.row));
    return out;
}

BoardGame::PieceList BoardGame::getVerticalPiece(const Piece& p) const {
    PieceList out;
    for (int r = 0; r < ROWW; ++r) out.push(pieceAt(p.col, r));
    return out;
}

void BoardGame::removeAllPieceInArray(const PieceList& list) {
    if (torndown_) return;
    // One firing reaches a piece once, even one it lists twice (an
    // intersect's own cell, a black hole of the type it takes): a second
    // visit would remove an iced piece whose ice the first one broke.
    for (int i = 0; i < list.size(); ++i) {
        bool seen = false;
        for (int j = 0; j < i && !seen; ++j) seen = list[j] == list[i];
        if (!seen) destroyOnePiece(*list[i]);
    }
}

void BoardGame::destroyOnePiece(Piece& p) {
    // A listed piece that has left its cell meanwhile is not touched.
    if (torndown_ || pieceAt(p.col, p.row) != &p) return;
    if (p.iSpecType != Piece::SPEC_NONE) {
        activeSpecPiece(p);
    } else if (p.isIce) {
        p.visibleIce(false);
    } else if (p.isStone) {
        p.visibleStone(false);
    } else {
        removeOnePiece(p);
    }
}

void BoardGame::removeOnePiece(Piece& p) {
    if (torndown_) return;
    if (pieceAt(p.col, p.row) != &p) return;
    PiecePtr held =
        std::move(grid[static_cast<std::size_t>(p.col)][static_cast<std::size_t>(p.row)]);
    grid[static_cast<std::size_t>(p.col)][static_cast<std::size_t>(p.row)].reset();
    const float x = p.x();
    const float y = p.y();
    if (mContain) mContain->removeChild(held);
    // The swap listener stays: the piece is this board's for its whole life in the pool.
    p.destroy();
    piecePool->returnObject(held);

    const int value = getValPointByType(p.type);
    if (int* total = totalOf(p.type)) *total += value;
    if (p.type == Piece::TYPE_SWORD) isSword = true;
    const std::size_t slot = p.type >= 1 && p.type <= 5 ? static_cast<std::size_t>(p.type) : 0;
    ++removedCount[slot];
    removedValue[slot] += value;
    fx_->removeEffect(x, y);
}

int* BoardGame::totalOf(int type) {
    switch (type) {
        case Piece::TYPE_SWORD:
            return &swordVal;
        case Piece::TYPE_BLOOD:
            return &bloodVal;
        case Piece::TYPE_MANA:
            return &manaVal;
        case Piece::TYPE_LIMIT:
            return &limitVal;
        case Piece::TYPE_AMOR:
            return &amorVal;
        default:
            return nullptr;
    }
}

int BoardGame::getValPointByType(int type) {
    switch (type) {
        case Piece::TYPE_SWORD:
            return randInt(100, 200);
        case Piece::TYPE_BLOOD:
            return randInt(10, 15);
        case Piece::TYPE_MANA:
            return randInt(5, 10);
        case Piece::TYPE_LIMIT:
            return randInt(1, 5);
        case Piece::TYPE_AMOR:
            return randInt(5, 10);
        default:
            return 0;
    }
}

void BoardGame::activeSpecPiece5Piece(Piece& p, const PieceList& list) {
    // A pull kept from an earlier one: its list keeps its room.
    Pull* pull = nullptr;
    for (auto& kept : pullStore_)
        if (!kept->busy) pull = kept.get();
    if (!pull) pull = pullStore_.emplace_back(std::make_unique<Pull>()).get();
    pull->busy = true;
    pull->area.clear();
    const float tx = p.x();
    const float ty = p.y();
    engine::Juggler* j = juggler();
    for (Piece* q : list) {
        pull->area.push_back(refOf(q));
        const bool pulled = q->iSpecType == Piece::SPEC_NONE && !q->isIce && !q->isStone;
        if (pulled && j) {
            engine::TweenOptions options;
            options.transition = engine::Transition::EaseInBack;
            j->tween(q->self(), PULL_TIME, engine::TweenProps{}.toX(tx).toY(ty),
                     std::move(options));
        }
    }
    // The pull ends on the board's own clock, not on the hole's tween, so a
    // hole under ice or stone (which is not moved) still ends its pull. The
    // board keeps the pull, and no delayed call outlives the board.
    ++pulls_;
    later(PULL_TIME, [this, pull] { endOfPull(*pull); });
}

void BoardGame::endOfPull(Pull& pull) {
    if (pulls_ > 0) --pulls_;
    // Only the pieces still standing as they were listed: one removed
    // meanwhile, or a pooled piece now placed in a freed cell, is left alone.
    const auto& area = pull.area;
    for (std::size_t i = 0; i < area.size(); ++i) {
        if (std::find(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(i), area[i]) !=
            area.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        if (onBoard(area[i])) destroyOnePiece(*area[i].piece);
    }
    pull.busy = false;
    showEffectScore();
    affectAboveAllMap();
    addNewPieces();
    isSwapping = true;
}

void BoardGame::showEffectScore() {
    if (pointUI) {
        pointUI->updateHealth(bloodVal);
        pointUI->updateMana(manaVal);
        pointUI->updateLimit(limitVal);
        pointUI->updateAmor(amorVal);
    }
    if (torndown_) return;
    if (bloodVal > 0) playSkillCharacter(EffectName::effPoint, 2);
    if (manaVal > 0) playSkillCharacter(EffectName::effPoint, 3);
    if (limitVal > 0) playSkillCharacter(EffectName::effPoint, 4);
    if (amorVal > 0) playSkillCharacter(EffectName::effPoint, 5);
    bloodVal = manaVal = limitVal = amorVal = 0;
}
