#pragma once
// One side's board: an 8 x 8 grid of pieces over its tray, the pools of the
// pieces and effects it plays, the side's bars and, on the NPC side, the move
// maker. Every frame (unless frozen or paused) each piece moves one step
// toward its cell; every second such frame the settle step runs a match step
// once a fall or a swap has come to rest, and at the end of a cascade deals
// the sword damage and starts the hero attacks.
//
// Between two frames every cell holds exactly one piece whose col and row name
// that cell: a removal is always followed, in the same call, by compaction and
// refill.
//
// This class is the board's state and its public calls; the rules live in
// board/: BoardGrid (placement, swaps, compaction, refill), BoardMatch (the
// scan, the move test, the match step), BoardSpecial (special pieces, removal,
// values, pull, freeze), BoardHero (sword damage, hero attacks), BoardSkills
// (skill actions, no-move check) and BoardFx (what the user side shows and plays).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/base/PoolObject.hpp"
#include "Game/element/Piece.hpp"
#include "Game/element/board/MatchList.hpp"
#include "Game/element/effect/Effect.hpp"
#include "Game/logic/CellRecord.hpp"
#include "engine/Audio.hpp"
#include "engine/Event.hpp"
#include "engine/Image.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Timer.hpp"

namespace engine {
class TextField;
}

class BoardFx;
class BoardSide;
class Effect;
class KivObject;
class LogicNPC;
class PointUI;
class PopupEndGame;

class BoardGame : public engine::Sprite {
public:
    using PiecePtr = std::shared_ptr<Piece>;
    using Grid = std::vector<std::vector<PiecePtr>>;

    // A piece as it was placed: a removed piece that the pool lends again is a
    // new placement, so an old reference to it no longer counts.
    struct PieceRef {
        Piece* piece = nullptr;
        std::uint64_t placement = 0;
        bool operator==(const PieceRef&) const = default;
    };

    // A list of pieces something reaches, in order (an area, a cleared line).
    class PieceList {
    public:
        static constexpr int CAPACITY = 72;
        int size() const { return count_; }
        Piece* operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
        Piece* const* begin() const { return items_.data(); }
        Piece* const* end() const { return items_.data() + count_; }
        void push(Piece* p) {
            if (p && count_ < CAPACITY) items_[static_cast<std::size_t>(count_++)] = p;
        }

    private:
        std::array<Piece*, CAPACITY> items_{};
        int count_ = 0;
    };

    // A cell offset of the move test's shapes.
    struct Offset {
        int col;
        int row;
    };

    // The battle music's channel. The name is kept, spelling and all: the
    // battle and the end sequence know it by it.
    static inline engine::SoundChannelPtr soundChanel;
    // Columns and rows of every board. The names are kept on purpose (pieces,
    // CreateMap and the tests read them); createMap sets them, always to 8.
    static inline int COLL = 8;
    static inline int ROWW = 8;
    static constexpr int WIDTH_PIECE = 56;
    static constexpr int HEIGHT_PIECE = 56;
    static constexpr int spacing = 57;
    static constexpr int offsetX = 10;
    static constexpr int offsetY = 10;
    // Side of the square tray under the pieces; nothing of the board shows outside it.
    static constexpr float TRAY_SIZE = 474;
    // Units a frame of every rising and sideways move.
    static constexpr int speed = 10;
    // Falls gain this much speed a frame.
    static constexpr int FALL_ACCELERATION = 5;
    // Freeze of a firing special piece.
    static constexpr double SPEC_FREEZE = 0.4;
    // Length of a black-hole pull.
    static constexpr double PULL_TIME = 0.3;
    // Freeze of a line-clearing skill.
    static constexpr double LINE_FREEZE = 0.2;
    // No-move check period, ms.
    static constexpr double NO_MOVE_MS = 5000;

    // The NPC side's board takes no touches. `player` may be null (a bare board in tests).
    BoardGame(BoardSide* player, bool isMe);
    ~BoardGame() override;
    // Replaces what the board shows and plays (a silent one runs the rules bare).
    void setFx(std::unique_ptr<BoardFx> fx);

    // --- life cycle ---------------------------------------------------------
    void createMap(int COL, int ROW, int numPieces);
    PiecePtr addPiece(int col, int row, int type);
    void setOpposite();
    void initGame(int lv);
    void startGame();
    // The frame loop: one step of motion, and every second counted frame the settle step.
    void movePieces();
    std::shared_ptr<Effect> getEffectByName(const std::string& skillName);
    // Removes everything the board made; safe to call twice.
    void endLevel();
    static void playSoundChanel(bool val);

    // --- swaps ----------------------------------------------------------------
    void animationSwapPiece(engine::Event& event);
    void swapPieces(Piece& piece1, Piece& piece2);
    void NPCSwapPiece(const CellRecord& p1, const CellRecord& p2);
    // Every piece whose type equals type modulo 6, column by column, top to bottom.
    PieceList getSameTypePiece(int type) const;

    // --- match detection (reads only) ---------------------------------------
    bool checkPieceExceptions(const Piece* p) const { return p && !p->isStone; }
    MatchLine getMatchHoriz(int col, int row) const;
    MatchLine getMatchVert(int col, int row) const;
    // False when the scan fails (a cell without a piece, a torn-down grid).
    bool lookForMatches(MatchList& out) const;
    bool checkMatch() const;
    bool matchType(int col, int row, int type) const;
    bool matchPattern(int col, int row, const std::vector<Offset>& mustHave,
                      const std::vector<Offset>& needOne) const;
    // The move test: true when a swap this side can make gives a match. A
    // candidate that needs a stone cell to move counts only on the NPC side,
    // which swaps stone; the search then goes on.
    bool lookForPossibles() const;

    // --- match step -------------------------------------------------------------
    void findAndRemoveMatches();
    void addNewPieces();
    void playsound(const std::string& name, int loop = 0);
    void showEffText(int id);
    void showEffectEat(const std::string& /*text*/) {}

    // --- special pieces, removal, values -----------------------------------
    void activeSpecPiece(Piece& p, int type = 0, double timeDelay = SPEC_FREEZE);
    PieceList getAroundPiece(const Piece& p) const;
    PieceList getHorizalPiece(const Piece& p) const;
    PieceList getVerticalPiece(const Piece& p) const;
    void removeAllPieceInArray(const PieceList& list);
    void destroyOnePiece(Piece& p);
    void removeOnePiece(Piece& p);
    static int getValPointByType(int type);
    void showEffectScore();

    // --- hero attacks -------------------------------------------------------------
    void changeStatusHero(int type);

    // --- end of battle --------------------------------------------------------------
    // This board's part of the end sequence; its side calls it on both boards.
    // Runs once per board; a second call does nothing.
    void showAnimationEndGame();
    // The result popup, from 4 s after the knock-out until it is closed.
    std::shared_ptr<PopupEndGame> popup;
    // Seconds from the knock-out to the result popup.
    static constexpr double POPUP_DELAY = 4.0;
    // Seconds from the knock-out to its sound.
    static constexpr double KO_DELAY = 0.5;

    // --- skill actions ------------------------------------------------------------
    void createBombPiece();
    void createIntersectPiece();
    void createBlackHolePiece();
    void createIcePiece();
    void createStonePiece();
    void clear1Vertical();
    void clear1Horizal();
    void clear2HangCheo();
    void clearRandom5Piece();
    void setAlphaBoard(float val = 0) { setAlpha(val); }
    // The no-move check, run by the board's 5000 ms timer.
    void onTimerHandler();

    // --- queries --------------------------------------------------------------
    Piece* pieceAt(int col, int row) const;
    PieceRef refOf(const Piece* p) const {
        return p ? PieceRef{const_cast<Piece*>(p), p->placement} : PieceRef{};
    }
    // The piece still stands on the board as that placement.
    bool onBoard(const PieceRef& ref) const;
    bool torndown() const { return torndown_; }
    // A black-hole pull is under way.
    bool pulling() const { return pulls_ > 0; }
    std::uint64_t settleSteps() const { return settleSteps_; }
    float cellX(int col) const { return static_cast<float>(col * spacing + offsetX); }
    float cellY(int row) const { return static_cast<float>(row * spacing + offsetY); }

    // --- the data model -------------------------------------------------------
    Grid grid;
    int numPieces = 0;
    bool isDropping = false;
    bool isSwapping = false;
    std::shared_ptr<PointUI> pointUI;
    bool isMe;
    BoardSide* player;
    BoardSide* opPlayer = nullptr;
    std::shared_ptr<engine::Image> mBgMap;
    std::shared_ptr<engine::Sprite> mContain;
    std::vector<std::vector<CellRecord>> aMap;
    std::unique_ptr<PoolObject<Piece>> piecePool;
    std::unique_ptr<PoolObject<Effect>> explosionPool;
    std::unique_ptr<PoolObject<Effect>> effSwordPool;
    std::unique_ptr<PoolObject<Effect>> effPointPool;
    std::unique_ptr<PoolObject<Effect>> effBuzzPool;
    std::unique_ptr<PoolObject<Effect>> eff2HangPool;
    std::shared_ptr<Effect> eff1Hor, eff1Ver, eff2Cheo;
    std::shared_ptr<KivObject> endGameEff;
    engine::TimerPtr timer;
    std::unique_ptr<LogicNPC> logicNPC;
    // Frames counted since the last settle step. Not a thread: the name is
    // kept on purpose, the battle's tests know the counter by it.
    int thread = 0;
    bool isActiveSpec = false;
    int numStep = 0;
    PieceRef specPiece, specPiece2;
    int swordVal = 0, bloodVal = 0, manaVal = 0, limitVal = 0, amorVal = 0;
    bool isSword = false;
    int curPetFight = 0;
    double timeDelaySpec = 0.2;
    int lv = 0;
    int soundIndex = 0;
    // Pieces removed so far, by type (index 0 for any other), and their values.
    std::array<std::int64_t, 7> removedCount{};
    std::array<std::int64_t, 7> removedValue{};

private:
    friend class UserBoardFx;

    struct Pull {
        std::vector<PieceRef> area;
        bool busy = false;
    };
    // Every pull the board has run, kept for the next ones.
    std::vector<std::unique_ptr<Pull>> pullStore_;

    struct Cells;
    MatchLine matchFrom(int col, int row, bool horizontal) const;
    static int randInt(int lo, int hi);
    // The pending total of a piece type (1 sword .. 5 armour), or null.
    int* totalOf(int type);
    engine::Juggler* juggler() const;
    // A delayed call that is dropped once the board has been torn down.
    engine::JugglerId later(double seconds, std::function<void()> fn);
    void freezeFor(double seconds);
    void settleStep(bool madeMove);
    void heroAttackPhase();
    void activeSkillCharacter();
    void playSkillCharacter(const std::string& skillName, int type);
    void showFloatingNumber(const std::string& text, std::uint32_t color, float x, float y,
                            engine::DisplayObjectContainer* layer);
    engine::DisplayObjectContainer* battleScreen() const;
    PointUI* opponentPointUI() const;
    void playerDieHandler();
    // --- end of battle ---
    void delayShowPopup();
    void showResultGift(int type);
    void progressStep();
    void onClosePopup();
    void onShareFace();
    // Takes the popup off the battle screen and frees it.
    void dropPopup();
    // Teardown of what the end sequence made (endLevel).
    void endOfBattleTeardown();
    bool endShown_ = false;
    bool resultShown_ = false;
    engine::ScopedListener popupCloseListener_;
    engine::ScopedListener popupShareListener_;
    void crossingPieces(MatchList& matches);
    void check4Piece(MatchList& matches);
    void affectAboveAllMap();
    void affectAbove2(int col, int row);
    void activeSpecPiece5Piece(Piece& p, const PieceList& list);
    void endOfPull(Pull& pull);
    // Shows a pooled effect once on the layer and returns it to its pool at its end.
    void lend(const std::shared_ptr<Effect>& eff, engine::DisplayObjectContainer& layer, float x,
              float y);
    // Takes a lent effect back at its end (nothing when it is not out).
    void giveBack(Effect* played);
    void clearCells(const PieceList& cells);
    // The one line clear of the clearing skills.
    void clearLine(const std::shared_ptr<Effect>& eff, float effX, float effY,
                   const PieceList& cells);
    // After removals: compaction, refill, score display.
    void refillAndScore();
    bool gridComplete() const;
    bool swappable(const Piece* p) const;
    Piece* randomCell() const;
    void rescue();
    void makeSpecial(int tries, int kind);
    int randomType() const;
    void stopTimer();

    std::unique_ptr<BoardFx> fx_;
    // Ended at teardown: no delayed call or timer tick of this board runs afterwards.
    engine::Lifetime lifetime_;
    engine::ScopedListener frameListener_;
    engine::ScopedListener dieListener_;
    std::uint64_t nextPlacement_ = 0;
    int pulls_ = 0;
    std::uint64_t settleSteps_ = 0;
    bool torndown_ = false;
    // Effects and floating numbers that are out on the board or the battle screen.
    std::vector<std::shared_ptr<Effect>> lent_;
    // The end callback of every lent effect, made at the first lend.
    Effect::Callback giveBack_;
    // Floating numbers, kept for the next ones: one off the stage is free.
    std::vector<std::shared_ptr<engine::TextField>> floaters_;
};
