// One side's board: its life cycle (build, start, teardown) and the frame
// loop with its settle step. The rules it runs live in board/: the grid
// (BoardGrid), match detection and the match step (BoardMatch), special
// pieces and removal (BoardSpecial), hero attacks (BoardHero), skill actions
// and the no-move check (BoardSkills), effects and sounds (BoardFx).
#include "Game/element/BoardGame.hpp"

#include <utility>

#include "Assets.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/data/EffectName.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardFx.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/logic/CreateMap.hpp"
#include "Game/logic/LogicNPC.hpp"
#include "Game/utilities/MyMath.hpp"
#include "Game/utilities/Utilities.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/TextField.hpp"

// Both branches set fx_, and setFx replaces null with the silent version, so the rest of the board
// calls it without a check.
BoardGame::BoardGame(BoardSide* side, bool me) : isMe(me), player(side) {
    // Only the user side's board takes touches, shows effects and plays sounds.
    if (isMe) {
        fx_ = std::make_unique<UserBoardFx>(*this);
    } else {
        fx_ = std::make_unique<SilentBoardFx>();
        setTouchable(false);
    }
}

void BoardGame::setFx(std::unique_ptr<BoardFx> fx) {
    fx_ = fx ? std::move(fx) : std::make_unique<SilentBoardFx>();
}

BoardGame::~BoardGame() {
    // Does nothing if the owner has already called endLevel.
    endLevel();
}

int BoardGame::randInt(int lo, int hi) {
    return static_cast<int>(MyMath::randRange(lo, hi));
}

engine::Juggler* BoardGame::juggler() const {
    return engine::DisplayEngine::currentJuggler();
}

// Runs fn once after the delay, tied to this board's lifetime token. Returns 0 when nothing was
// scheduled, either because there is no juggler or because the board has ended.
engine::JugglerId BoardGame::later(double seconds, std::function<void()> fn) {
    engine::Juggler* j = juggler();
    if (!j || !lifetime_.alive()) return 0;
    return j->delayCall(seconds, std::move(fn), 1, {}, lifetime_.token());
}

void BoardGame::createMap(int COL, int ROW, int pieceTypes) {
    if (torndown_) return;
    mBgMap = engine::make<engine::Image>(Assets::getTexture("BackgroundMap"));
    if (!mBgMap->texture()) mBgMap->setSize(TRAY_SIZE, TRAY_SIZE);
    mBgMap->setWidth(TRAY_SIZE);
    mBgMap->setHeight(TRAY_SIZE);
    mBgMap->setTouchable(false);
    addChild(mBgMap);
    // Pieces falling in and their effects show only on the tray, never over
    // the bars or the VS badge above it.
    setClipRect(engine::Rect{0, 0, TRAY_SIZE, TRAY_SIZE});

    aMap.clear();
    // COL and ROW are not passed on, so the map made here must have at least that many columns and
    // rows for the loop below.
    CreateMap(aMap, pieceTypes);

    mContain = engine::make<engine::Sprite>();
    addChild(mContain);

    numPieces = pieceTypes;
    COLL = COL;
    ROWW = ROW;

    // One piece and one removal effect are made ahead for each cell: an 8 by 8 board starts with
    // 64 of both.
    const auto cells = static_cast<std::uint32_t>(COL * ROW);
    piecePool = std::make_unique<PoolObject<Piece>>(false, cells);
    explosionPool =
        std::make_unique<PoolObject<Effect>>(false, cells, 0, EffectName::EffRemovePiece);
    effSwordPool = std::make_unique<PoolObject<Effect>>(false, 2, 0, EffectName::effSword);
    effPointPool = std::make_unique<PoolObject<Effect>>(false, 10, 0, EffectName::effPoint);
    fx_->prepare();
    if (isMe) {
        // Only the user side's board ever shows the end-of-battle animation.
        endGameEff = engine::make<KivObject>(GameConstants::pathEffect + "endGame.zip");
        endGameEff->isLoop(false);
    }

    // The grid is indexed by column first, then row.
    grid.assign(static_cast<std::size_t>(COL), {});
    for (int c = 0; c < COL; ++c) {
        grid[static_cast<std::size_t>(c)].assign(static_cast<std::size_t>(ROW), nullptr);
        for (int r = 0; r < ROW; ++r)
            addPiece(c, r, aMap[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].type);
    }
    // The new board counts as dropping, so the first settle step without movement looks for
    // matches already present in the map.
    isDropping = true;

    timer = engine::Timer::create(NO_MOVE_MS, 0);
    timer->onTick(lifetime_.guard([this] { onTimerHandler(); }));
    timer->start();
    // One more than curLevelWin, read once per board. movePieces compares it with 95, so the fast
    // drop needs a curLevelWin of at least 95.
    curPetFight = GameConstants::curLevelWin + 1;
}

void BoardGame::setOpposite() {
    // Copies the link as it stands now, so the side's opponent has to be set before this call.
    opPlayer = player ? player->opponentSide() : nullptr;
}

void BoardGame::initGame(int level) {
    if (torndown_) return;
    lv = level;
    // The pieces stay hidden until startGame shows them.
    if (mContain) mContain->setVisible(false);
    pointUI = engine::make<PointUI>(this, isMe);
    // Attached before init, so a DIE event sent from within it would be heard as well.
    dieListener_ = engine::ScopedListener(*pointUI, GameEvent::DIE,
                                          [this](engine::Event&) { playerDieHandler(); });
    pointUI->init(level);
    if (player && player->sideView()) {
        // The bars belong to the side's view, not to the board, whose clip rect and scale would
        // otherwise apply to them.
        pointUI->setPosition(isMe ? -15.0f : 475.0f, 0);
        player->sideView()->addChild(pointUI);
    }
    if (!isMe) {
        // The NPC logic reaches the board only through these two callbacks. They capture this, so
        // endLevel destroys the logic along with the board.
        LogicNPC::Board callbacks;
        callbacks.typeAt = [this](int c, int r) {
            const Piece* p = pieceAt(c, r);
            // An empty cell is reported as type 0.
            return p ? p->type : 0;
        };
        callbacks.NPCSwapPiece = [this](const CellRecord& a, const CellRecord& b) {
            NPCSwapPiece(a, b);
        };
        logicNPC = std::make_unique<LogicNPC>(std::move(callbacks));
        logicNPC->init(level);
    }
}

void BoardGame::startGame() {
    if (torndown_) return;
    if (mContain) mContain->setVisible(true);
    // A second call keeps the frame listener that is already running.
    if (!frameListener_.active())
        frameListener_ = engine::ScopedListener(*this, engine::Event::ENTER_FRAME,
                                                [this](engine::Event&) { movePieces(); });
    if (logicNPC) logicNPC->startGame();
    fx_->startMusic();
}

void BoardGame::playSoundChanel(bool val) {
    if (val) {
        soundChanel = Utilities::playSoundChanel("home1");
    } else {
        Utilities::stopSoundChanel(soundChanel);
        soundChanel.reset();
    }
}

void BoardGame::endLevel() {
    if (torndown_) return;
    // Raised first, so that movePieces, settleStep and a second endLevel return early from here
    // on.
    torndown_ = true;
    // No delayed call, tick or frame of this board runs from now on.
    lifetime_.end();
    frameListener_.reset();

    for (auto& column : grid) {
        for (auto& p : column) {
            if (!p) continue;
            // The piece came with a swap listener of this board, which must not stay on it once
            // the board is gone.
            p->removeEventListener(p->swapListener);
            p->swapListener = 0;
            p->destroy();
            p->dispose();
            p.reset();
        }
    }
    grid.clear();

    // Effects and numbers still playing go with the board.
    for (auto& eff : lent_) {
        eff->destroy();
        eff->removeFromParent();
        eff->dispose();
    }
    lent_.clear();
    for (auto& f : floaters_) {
        // The juggler may still be moving this number, so its tweens are removed before it is
        // disposed. The juggler is fetched each time and may be null.
        if (auto* j = juggler()) j->removeTweens(f.get());
        f->removeFromParent();
        f->dispose();
    }
    floaters_.clear();
    pullStore_.clear();

    // A pool's dispose reaches only its idle objects, which is why whatever is still in the grid
    // or in lent_ is destroyed by the loops above. Pools that were never made are skipped.
    for (auto* pool : {&explosionPool, &effSwordPool, &effPointPool, &effBuzzPool, &eff2HangPool}) {
        if (*pool) (*pool)->dispose();
        pool->reset();
    }
    if (piecePool) piecePool->dispose();
    piecePool.reset();

    for (auto* eff : {&eff1Hor, &eff1Ver, &eff2Cheo}) {
        if (!*eff) continue;
        (*eff)->removeFromParent();
        (*eff)->destroy();
        (*eff)->dispose();
        eff->reset();
    }
    if (pointUI) {
        pointUI->removeFromParent();
        // The DIE listener sits on pointUI, so it is released while that object is still alive.
        dieListener_.reset();
        pointUI->destroy();
        pointUI->dispose();
        pointUI.reset();
    }
    // Neither pointer is owned here; they are cleared, not destroyed.
    player = nullptr;
    opPlayer = nullptr;

    if (mBgMap) {
        mBgMap->removeFromParent();
        mBgMap->dispose();
        mBgMap.reset();
    }
    if (mContain) {
        mContain->removeChildren();
        mContain->removeFromParent();
        mContain->dispose();
        mContain.reset();
    }
    aMap.clear();
    // Its callbacks read the grid, which is already empty at this point, so the logic must not run
    // again.
    if (logicNPC) logicNPC->destroy();
    logicNPC.reset();
    specPiece = {};
    specPiece2 = {};
    if (endGameEff) {
        endGameEff->removeFromParent();
        endGameEff->destroy();
        endGameEff->dispose();
        endGameEff.reset();
    }
    endOfBattleTeardown();
    stopTimer();
    pulls_ = 0;
}

void BoardGame::stopTimer() {
    if (!timer) return;
    // The empty callback replaces the tick handler before the timer stops, so no late tick can
    // call into the board.
    timer->onTick({});
    timer->stop();
    timer.reset();
}

// Frame step: moves each piece towards its cell, vertically first and sideways only once its
// height is right. Nothing moves while the game is paused or isActiveSpec is set.
void BoardGame::movePieces() {
    if (torndown_ || isActiveSpec || GameConstants::PAUSE_GAME) return;
    ++thread;
    bool madeMove = false;
    // The NPC side's board against the last pets drops its pieces at once.
    const bool fast = !isMe && curPetFight > 95;
    for (int r = 0; r < ROWW; ++r) {
        for (int c = 0; c < COLL; ++c) {
            Piece* p = pieceAt(c, r);
            if (!p) continue;
            const float tx = cellX(c);
            const float ty = cellY(r);
            if (p->y() < ty) {
                if (fast) {
                    // The jump leaves madeMove alone, so a fast board can settle without waiting
                    // for a fall. Sideways moves are still animated.
                    p->setY(ty);
                    p->speed = 0;
                    continue;
                }
                // The piece moves first and gains speed afterwards. Starting from rest it
                // therefore travels 0, then one FALL_ACCELERATION, then two; the first frame still
                // counts as movement, which holds back the settle step.
                p->setY(p->y() + static_cast<float>(p->speed));
                p->speed += FALL_ACCELERATION;
                madeMove = true;
                // A fast piece can overshoot, so it is pinned to its cell, and its speed is
                // cleared for the next fall.
                if (p->y() >= ty) {
                    p->setY(ty);
                    p->speed = 0;
                }
            } else if (p->y() > ty) {
                if (fast) {
                    p->setY(ty);
                    continue;
                }
                // Upward and sideways moves use the board's constant speed, not the piece's
                // growing one.
                p->setY(p->y() - speed);
                madeMove = true;
                if (p->y() < ty) p->setY(ty);
            } else if (p->x() < tx) {
                p->setX(p->x() + speed);
                madeMove = true;
                // Without this stop a piece could overshoot and swing back and forth around its
                // cell, and the board would never settle.
                if (p->x() > tx) p->setX(tx);
            } else if (p->x() > tx) {
                p->setX(p->x() - speed);
                madeMove = true;
                if (p->x() < tx) p->setX(tx);
            }
        }
    }
    // Settling runs on every second frame: the counter goes to 1 and returns, then to 2, and is
    // reset. Only the movement of that second frame is passed on.
    if (thread % 2 == 1) return;
    thread = 0;
    settleStep(madeMove);
}

// Decides what happens once the pieces are at rest: first the match search after a drop or swap,
// then a waiting hero attack, then the NPC's next move.
void BoardGame::settleStep(bool madeMove) {
    ++settleSteps_;
    if (isDropping && !madeMove) {
        // Lowered before the search, so that a new drop flagged during it is not wiped out
        // afterwards.
        isDropping = false;
        findAndRemoveMatches();
    } else if (isSwapping && !madeMove) {
        isSwapping = false;
        findAndRemoveMatches();
    }
    // The match step can lead to the end of the board, after which nothing below may be touched.
    if (torndown_) return;
    // isDropping is read again because the search may have set it; the attack then waits for a
    // later step.
    if (!isDropping && !madeMove && isSword) heroAttackPhase();
    // Reached on each quiet settle step, not once per turn.
    if (!isMe && !isDropping && !madeMove && logicNPC) logicNPC->startScheduler();
}

void BoardGame::playerDieHandler() {
    // The flag is shared by both boards, so the first death decides the battle and a later one is
    // ignored.
    if (GameConstants::PAUSE_GAME) return;
    GameConstants::TEAM_LOSE = isMe ? "A" : "B";
    // Set before the event goes out, so both boards have stopped moving pieces by the time anyone
    // reacts to the end.
    GameConstants::PAUSE_GAME = true;
    dieListener_.reset();
    GameEvent end(GameEvent::END_GAME);
    dispatchEvent(end);
}
