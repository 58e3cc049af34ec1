#include "Game/element/board/BoardFx.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "AssetParticle.hpp"
#include "Game/data/EffectName.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/utilities/Utilities.hpp"

// The board's pooled effects: each one lent out is tracked, so the teardown
// can take back what still plays.

void BoardGame::giveBack(Effect* played) {
    const auto it = std::find_if(lent_.begin(), lent_.end(),
                                 [played](const auto& e) { return e.get() == played; });
    if (!played || it == lent_.end()) return;
    const std::shared_ptr<Effect> eff = std::move(*it);
    lent_.erase(it);
    eff->removeFromParent();
    if (torndown_) return;
    const std::string& name = eff->name();
    PoolObject<Effect>* pool = nullptr;
    if (name == EffectName::EffRemovePiece)
        pool = explosionPool.get();
    else if (name == EffectName::effSword)
        pool = effSwordPool.get();
    else if (name == EffectName::effPoint)
        pool = effPointPool.get();
    else if (name == AssetParticle::EffBom)
        pool = effBuzzPool.get();
    else if (name == AssetParticle::Eff4Huong)
        pool = eff2HangPool.get();
    if (pool) pool->returnObject(eff);
}

// Shows a pooled effect once on that layer; it goes back to its pool at its end.
void BoardGame::lend(const std::shared_ptr<Effect>& eff, engine::DisplayObjectContainer& layer,
                     float x, float y) {
    eff->setTouchable(false);
    eff->setPosition(x, y);
    layer.addChild(eff);
    lent_.push_back(eff);
    // The callback is the board's one, made once; the effect names itself in
    // the argument. Both are small enough to be copied without the heap.
    if (!giveBack_)
        giveBack_ = [this](const std::any& played) {
            if (auto* const* e = std::any_cast<Effect*>(&played)) giveBack(*e);
        };
    eff->playEffect(giveBack_, std::any(eff.get()));
}

void UserBoardFx::prepare() {
    board_.effBuzzPool =
        std::make_unique<PoolObject<Effect>>(false, 5, 0, std::string(AssetParticle::EffBom));
    board_.eff2HangPool =
        std::make_unique<PoolObject<Effect>>(false, 5, 0, std::string(AssetParticle::Eff4Huong));
    board_.eff1Hor = engine::make<Effect>("eff1Hor");
    board_.eff1Ver = engine::make<Effect>("eff1Ver");
    board_.eff2Cheo = engine::make<Effect>("eff2Cheo");
}

void UserBoardFx::startMusic() {
    sound("fight", 0);
    board_.soundIndex = BoardGame::randInt(1, 6);
    try {
        BoardGame::soundChanel =
            Utilities::playSoundChanel("battle" + std::to_string(board_.soundIndex), 999);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "BoardGame: %s\n", e.what());
    }
}

void UserBoardFx::sound(const std::string& name, int loop) {
    try {
        Utilities::playSound(name, loop);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "BoardGame: %s\n", e.what());
    }
}

void UserBoardFx::pieceEffect(int kind, float x, float y) {
    // A black hole shows nothing of its own.
    const bool intersect = kind == Piece::SPEC_INTERSECT;
    if (!intersect && kind != Piece::SPEC_BOMB) return;
    PoolObject<Effect>* pool = intersect ? board_.eff2HangPool.get() : board_.effBuzzPool.get();
    std::shared_ptr<Effect> eff = pool ? pool->borrowObject() : nullptr;
    if (!eff) return;
    eff->setName(intersect ? AssetParticle::Eff4Huong : AssetParticle::EffBom);
    board_.lend(eff, board_, x + BoardGame::offsetX, y + BoardGame::offsetY);
}

void UserBoardFx::removeEffect(float x, float y) {
    std::shared_ptr<Effect> eff =
        board_.explosionPool ? board_.explosionPool->borrowObject() : nullptr;
    if (!eff) return;
    eff->setName(EffectName::EffRemovePiece);
    board_.lend(eff, board_, x, y);
}

void UserBoardFx::lineEffect(const std::shared_ptr<Effect>& eff, float x, float y) {
    if (!eff) return;
    eff->setTouchable(false);
    eff->setPosition(x, y);
    board_.addChild(eff);
    // The single effects are the board's own: at their end they only leave
    // the board. The effect itself calls back, so it is there to name.
    eff->playEffect(
        [](const std::any& played) {
            if (auto* const* e = std::any_cast<Effect*>(&played)) (*e)->removeFromParent();
        },
        std::any(eff.get()));
}
