#pragma once
// One piece of a board: the clip of its type, an optional looping overlay for
// its special kind, optional ice and stone overlays. On the user side's board
// a drag of more than 20 stage units asks the board for a swap with the
// neighbour in that direction ("swapPiece"). Every piece comes from the
// board's piece pool and goes back to it when it is removed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Event.hpp"
#include "engine/Juggler.hpp"
#include "engine/anim/MovieClip.hpp"

class Effect;

class Piece : public engine::Sprite {
public:
    static constexpr const char* SWAP_PIECE = "swapPiece";
    static constexpr double MOVE_DELAY = 0.2;

    static constexpr int TYPE_SWORD = 1;
    static constexpr int TYPE_BLOOD = 2;
    static constexpr int TYPE_MANA = 3;
    static constexpr int TYPE_LIMIT = 4;
    static constexpr int TYPE_AMOR = 5;

    static constexpr int SPEC_NONE = 0;
    static constexpr int SPEC_INTERSECT = 1;
    static constexpr int SPEC_BOMB = 2;
    static constexpr int SPEC_BLACK_HOLE = 3;

    // Drag threshold in stage units.
    static constexpr float delta = 20;

    // The data of a "swapPiece" request: direct "V" names the neighbour's
    // column in index (a horizontal drag), "H" its row (a vertical drag).
    struct DataPiece {
        std::string direct;
        int index = 0;
    };
    struct SwapData {
        DataPiece dataPiece;
    };

    Piece();
    ~Piece() override;

    int col = 0;
    int row = 0;
    int type = 0;
    int iSpecType = SPEC_NONE;
    bool isNewSpec = false;
    bool isIce = false;
    bool isStone = false;
    int speed = 0;
    bool isFocus = false;
    bool isMoving = false;
    float lastTouchX = 0;
    float lastTouchY = 0;
    int direct = 0;

    // Bumped by the board each time it places the piece, so a reference
    // taken earlier can tell that the pooled object now stands for a new piece.
    std::uint64_t placement = 0;
    // The board's "swapPiece" listener, kept while the piece belongs to that
    // board's pool, lent or not: a piece in the pool is not drawn and takes no touches.
    engine::ListenerId swapListener = 0;

    // The clip shown and the overlay of the special kind, or null. Both are
    // kept by the piece across its lives in the pool (one per type and per
    // kind), so a refill or a new special builds nothing once each was shown.
    engine::anim::MovieClipPtr pieceImg;
    std::shared_ptr<Effect> effect;
    engine::anim::MovieClipPtr icePiece;
    engine::anim::MovieClipPtr stonePiece;

    // Shows the clip "diamond" + type and takes touches again.
    void drawPiece();
    // Builds what the piece keeps and does not hold yet (a clip for every
    // type, an overlay for every special kind), so that no later life of the
    // piece builds any. Cheap once all are there.
    void keepClips();
    // Becomes special of that kind with its looping overlay (replacing any old one).
    void showSpecType(int specType);
    void visibleIce(bool val);
    void visibleStone(bool val);
    // Glides to (x, y) in MOVE_DELAY seconds, then calls callBack.
    void moveTo(float x, float y, std::function<void()> callBack = {});
    // Takes the clip, the overlays and the tween off; stops taking touches.
    // The fields stay as they are; the kept clips wait for the next drawPiece.
    void destroy();
    void dispose() override;

    // Whether the piece is drawn and takes touches (between drawPiece and destroy).
    bool drawn() const { return drawn_; }

    // The whole 56 x 56 square takes touches, with or without a clip.
    engine::DisplayObject* hitTest(engine::Point local) override;

private:
    void touchPiece(engine::Event& event);
    void request(const char* direct, int index);
    // The ice or stone overlay: added on top while val holds, else released.
    void showOverlay(bool val, engine::anim::MovieClipPtr& clip, engine::anim::MovieClipPtr& kept,
                     const char* linkage);
    // Takes the special overlay off; it stays kept for its kind.
    void hideSpecial();
    // The kept clip of a type (a new one each time for a type out of 1 to 5).
    engine::anim::MovieClipPtr clipOf(int pieceType);
    // The kept overlay of a special kind (1 to 3).
    std::shared_ptr<Effect>& overlayOf(int specType);

    // Kept clips by type (types 1 to 5) and overlays by special kind.
    static constexpr int KEPT_TYPES = 6;
    static constexpr int KEPT_KINDS = 4;
    std::array<engine::anim::MovieClipPtr, KEPT_TYPES> clips_;
    std::array<std::shared_ptr<Effect>, KEPT_KINDS> specials_;
    engine::anim::MovieClipPtr keptIce_, keptStone_;

    bool drawn_ = false;
    engine::ListenerId touchListener_ = 0;
    engine::JugglerId moveTween_ = 0;
};
