/*
 * Draws one board piece and turns a drag on it into a request to swap. The clips of the usual
 * types, the special overlays, ice and stone are built once and kept by the piece, so drawing it
 * again after the pool lends it out mostly means attaching and detaching children. drawPiece opens
 * a round of use and destroy closes it, with a drawn flag between them that decides whether
 * touches count; dispose frees the kept clips for good. The piece never changes the grid itself: a
 * drag ends in an event carrying the target column or row.
 */
#include "Game/element/Piece.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/effect/Effect.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

namespace {

// Null means the kind has no overlay. showSpecType stops on it, so overlayOf is reached only with
// a kind that has a name.
const char* overlayName(int specType) {
    switch (specType) {
        case Piece::SPEC_INTERSECT:
            return "piece4Huong";
        case Piece::SPEC_BOMB:
            return "pieceBuzz";
        case Piece::SPEC_BLACK_HOLE:
            return "pieceHut";
        default:
            return nullptr;
    }
}

void dropClip(engine::DisplayObjectContainer& owner, engine::anim::MovieClipPtr& clip) {
    if (!clip) return;
    if (clip->parent() == &owner) owner.removeChild(clip);
    clip->dispose();
    clip.reset();
}

}  // namespace

Piece::Piece() {
    // The clip, the overlay, ice and stone: room for all of them at once.
    reserveChildren(4);
    // One listener for the piece's whole life: the pool lends the same piece
    // many times, and touches count only while it is drawn.
    touchListener_ =
        addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { touchPiece(e); });
}

Piece::~Piece() = default;

// Types 1 to KEPT_TYPES - 1 give the same clip at each call; any other type gets a new one, which
// drawPiece or destroy must dispose. A failed load leaves the slot null, so the next call tries
// again.
engine::anim::MovieClipPtr Piece::clipOf(int pieceType) {
    const bool kept = pieceType >= 1 && pieceType < KEPT_TYPES;
    if (kept && clips_[static_cast<std::size_t>(pieceType)])
        return clips_[static_cast<std::size_t>(pieceType)];
    engine::anim::MovieClipPtr clip = PieceUI::getUiByName("diamond" + std::to_string(pieceType));
    if (clip) clip->setTouchable(true);
    if (kept) clips_[static_cast<std::size_t>(pieceType)] = clip;
    return clip;
}

// The kind indexes specials_ unchecked, so callers must pass one within its range.
std::shared_ptr<Effect>& Piece::overlayOf(int specType) {
    std::shared_ptr<Effect>& kept = specials_[static_cast<std::size_t>(specType)];
    if (kept && kept->mEffect) return kept;
    // Without its package the overlay shows nothing; it is built again next time.
    kept = std::make_shared<Effect>(overlayName(specType));
    kept->setTouchable(false);
    kept->setPosition(BoardGame::WIDTH_PIECE / 2.0f, BoardGame::HEIGHT_PIECE / 2.0f);
    return kept;
}

// Fills only the gaps, so it can be called repeatedly. The two packages are tested separately:
// piece clips can be ready while the overlays still wait.
void Piece::keepClips() {
    // Only from loaded packages: before that a piece asks again when drawn.
    auto ready = [](const std::shared_ptr<KivObject>& k) { return k && k->kivBundle; };
    if (ready(PieceUI::kivUI))
        for (int t = 1; t < KEPT_TYPES; ++t)
            if (!clips_[static_cast<std::size_t>(t)]) clipOf(t);
    if (!ready(UI::kivUIGamePlay)) return;
    for (int k = SPEC_INTERSECT; k < KEPT_KINDS; ++k) {
        const auto& kept = specials_[static_cast<std::size_t>(k)];
        if (!kept || !kept->mEffect) overlayOf(k);
    }
}

void Piece::drawPiece() {
    engine::anim::MovieClipPtr next = clipOf(type);
    if (pieceImg && pieceImg != next) {
        // A kept clip waits off the piece; any other goes.
        if (pieceImg->parent() == this) removeChild(pieceImg);
        // A kept clip must not be disposed here, because clipOf will hand it out again.
        const bool keptOld = std::find(clips_.begin(), clips_.end(), pieceImg) != clips_.end();
        if (!keptOld) pieceImg->dispose();
    }
    pieceImg = std::move(next);
    // Index 0 keeps the piece's picture beneath its overlay, ice and stone.
    if (pieceImg && (pieceImg->parent() != this || getChildIndex(pieceImg.get()) != 0))
        addChildAt(pieceImg, 0);
    // Set even when no clip could be loaded: hitTest works on the cell's square, not on the
    // picture.
    drawn_ = true;
}

// Drops only the reference to what is showing; specials_ still holds the overlay for its next use.
void Piece::hideSpecial() {
    if (!effect) return;
    effect->removeFromParent();
    effect->stop();
    effect.reset();
}

void Piece::showSpecType(int specType) {
    iSpecType = specType;
    // A piece that fired keeps its overlay until it is removed; a new kind replaces it.
    hideSpecial();
    const char* name = overlayName(specType);
    if (!name) return;
    effect = overlayOf(specType);
    effect->playLoop();
    addChild(effect);
    // Ice and stone stay on top of the overlay.
    if (icePiece) addChild(icePiece);
    if (stonePiece) addChild(stonePiece);
}

// The flag changes even if the clip cannot be loaded, so the rules do not depend on the artwork.
void Piece::visibleIce(bool val) {
    isIce = val;
    showOverlay(val, icePiece, keptIce_, "ui_ice");
}

void Piece::visibleStone(bool val) {
    isStone = val;
    showOverlay(val, stonePiece, keptStone_, "ui_stone");
}

// `clip` is what shows now, `kept` what stays for reuse. The linkage is read only when showing
// with nothing kept, which is why destroy can pass null.
void Piece::showOverlay(bool val, engine::anim::MovieClipPtr& clip,
                        engine::anim::MovieClipPtr& kept, const char* linkage) {
    if (!val) {
        // Broken ice or stone waits off the piece for its next time.
        if (clip && clip->parent() == this) removeChild(clip);
        clip.reset();
        return;
    }
    if (!kept) kept = UI::getUiByName(linkage, 0);
    clip = kept;
    if (clip) {
        clip->setTouchable(false);
        addChild(clip);
    }
}

// One glide at a time: a new call removes the one under way. Without a display engine nothing
// moves and callBack is not run.
void Piece::moveTo(float x, float y, std::function<void()> callBack) {
    auto* engine = engine::DisplayEngine::current();
    if (!engine) return;
    if (moveTween_) engine->juggler().remove(moveTween_);
    isMoving = true;
    engine::TweenOptions options;
    options.transition = engine::Transition::EaseOut;
    std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
    options.onComplete = [this, weak, cb = std::move(callBack)] {
        if (weak.expired()) return;
        // Cleared before the callback, which may start another moveTo; clearing afterwards would
        // wipe the new glide's handle and moving flag.
        moveTween_ = 0;
        isMoving = false;
        if (cb) cb();
    };
    moveTween_ = engine->juggler().tween(
        self(), MOVE_DELAY, engine::TweenProps{}.toX(x).toY(y).toAlpha(1), std::move(options));
}

// Takes off everything shown but keeps the reusable clips. Each part is checked first, so calling
// it on an undrawn piece does no harm.
void Piece::destroy() {
    showOverlay(false, icePiece, keptIce_, nullptr);
    showOverlay(false, stonePiece, keptStone_, nullptr);
    hideSpecial();
    if (pieceImg) {
        if (pieceImg->parent() == this) removeChild(pieceImg);
        if (std::find(clips_.begin(), clips_.end(), pieceImg) == clips_.end()) pieceImg->dispose();
        pieceImg.reset();
    }
    drawn_ = false;
    if (auto* engine = engine::DisplayEngine::current()) {
        if (moveTween_) engine->juggler().remove(moveTween_);
        // A black-hole pull may still be gliding the piece.
        engine->juggler().removeTweens(this);
    }
    moveTween_ = 0;
}

// destroy goes first, so that nothing freed below is still attached or being moved.
void Piece::dispose() {
    destroy();
    for (auto& clip : clips_) {
        if (clip) clip->dispose();
        clip.reset();
    }
    for (auto* kept : {&keptIce_, &keptStone_}) dropClip(*this, *kept);
    for (auto& kept : specials_) {
        if (!kept) continue;
        kept->destroy();
        kept->dispose();
        kept.reset();
    }
    removeEventListener(touchListener_);
    touchListener_ = 0;
    swapListener = 0;
    engine::Sprite::dispose();
}

// The target is the whole 56 x 56 square, whatever the picture's shape. With cells 57 apart, the
// one-unit gap between neighbours belongs to neither.
engine::DisplayObject* Piece::hitTest(engine::Point local) {
    if (!visible() || !touchable() || !drawn_) return nullptr;
    const bool inside = local.x >= 0 && local.y >= 0 && local.x < BoardGame::WIDTH_PIECE &&
                        local.y < BoardGame::HEIGHT_PIECE;
    return inside ? this : nullptr;
}

void Piece::touchPiece(engine::Event& event) {
    if (isMoving || !drawn_) return;
    auto* touchEvent = dynamic_cast<engine::TouchEvent*>(&event);
    if (!touchEvent) return;
    // Several fingers: the first touch on this piece is the one that counts.
    const engine::Touch* touch = touchEvent->getTouch(this);
    if (!touch) return;
    if (touch->phase == engine::TouchPhase::Began) {
        // Arms the drag. Passing the threshold disarms it, so one press gives at most one request.
        isFocus = true;
        lastTouchX = touch->globalX;
        lastTouchY = touch->globalY;
        return;
    }
    if (touch->phase != engine::TouchPhase::Moved || !isFocus) return;
    const float dX = touch->globalX - lastTouchX;
    const float dY = touch->globalY - lastTouchY;
    // Sideways is tested first, so a diagonal drag past both thresholds counts as sideways.
    // Dragging left from column 3 gives direct -1 and index 2; from column 0 the index is -1, and
    // the drag is spent without a request.
    if (std::fabs(dX) > delta) {
        isFocus = false;
        direct = dX > 0 ? 1 : -1;
        const int index = col + direct;
        if (index >= 0 && index < BoardGame::COLL) request("V", index);
    } else if (std::fabs(dY) > delta) {
        isFocus = false;
        direct = dY > 0 ? 1 : -1;
        const int index = row + direct;
        if (index >= 0 && index < BoardGame::ROWW) request("H", index);
    }
}

// "V" comes with a target column and "H" with a target row, so the letter does not name the
// direction of the drag.
void Piece::request(const char* directName, int index) {
    SwapData data{DataPiece{directName, index}};
    dispatchEventWith(SWAP_PIECE, false, std::any(std::move(data)));
}
