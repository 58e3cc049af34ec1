#include "Game/element/BoardGame.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "AssetParticle.hpp"
#include "Assets.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/data/EffectName.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/logic/CreateMap.hpp"
#include "Game/logic/LogicNPC.hpp"
#include "Game/utilities/MyMath.hpp"
#include "Game/utilities/Utilities.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/TextField.hpp"

namespace {

int randInt(int lo, int hi) {
    return static_cast<int>(MyMath::randRange(lo, hi));
}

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

BoardGame::BoardGame(BoardSide* side, bool me) : isMe(me), player(side) {
    alive_ = std::make_shared<int>(0);
    if (!isMe) setTouchable(false);
}

BoardGame::~BoardGame() {
    endLevel();
}

engine::Juggler* BoardGame::juggler() const {
    auto* engine = engine::DisplayEngine::current();
    return engine ? &engine->juggler() : nullptr;
}

engine::JugglerId BoardGame::later(double seconds, std::function<void()> fn) {
    engine::Juggler* j = juggler();
    if (!j || !alive_) return 0;
    return j->delayCall(seconds, std::move(fn), 1, {}, std::weak_ptr<void>(alive_));
}

// ---------------------------------------------------------------- life cycle

void BoardGame::createMap(int COL, int ROW, int pieceTypes) {
    mBgMap = engine::make<engine::Image>(Assets::getTexture("BackgroundMap"));
    if (!mBgMap->texture()) mBgMap->setSize(474, 474);
    mBgMap->setWidth(474);
    mBgMap->setHeight(474);
    mBgMap->setTouchable(false);
    addChild(mBgMap);

    aMap.clear();
    CreateMap(aMap, pieceTypes);

    mContain = engine::make<engine::Sprite>();
    addChild(mContain);

    numPieces = pieceTypes;
    COLL = COL;
    ROWW = ROW;

    const auto cells = static_cast<std::uint32_t>(COL * ROW);
    piecePool = std::make_unique<PoolObject<Piece>>(false, cells);
    explosionPool =
        std::make_unique<PoolObject<Effect>>(false, cells, 0, EffectName::EffRemovePiece);
    effSwordPool = std::make_unique<PoolObject<Effect>>(false, 2, 0, EffectName::effSword);
    effPointPool = std::make_unique<PoolObject<Effect>>(false, 10, 0, EffectName::effPoint);
    if (isMe) {
        effBuzzPool =
            std::make_unique<PoolObject<Effect>>(false, 5, 0, std::string(AssetParticle::EffBom));
        eff2HangPool = std::make_unique<PoolObject<Effect>>(false, 5, 0,
                                                            std::string(AssetParticle::Eff4Huong));
        eff1Hor = engine::make<Effect>("eff1Hor");
        eff1Ver = engine::make<Effect>("eff1Ver");
        eff2Cheo = engine::make<Effect>("eff2Cheo");
        // Only the user side's board ever shows the end-of-battle animation.
        endGameEff = engine::make<KivObject>(GameConstants::pathEffect + "endGame.zip");
        endGameEff->isLoop(false);
    }

    grid.assign(static_cast<std::size_t>(COL), {});
    for (int c = 0; c < COL; ++c) {
        grid[static_cast<std::size_t>(c)].assign(static_cast<std::size_t>(ROW), nullptr);
        for (int r = 0; r < ROW; ++r)
            addPiece(c, r, aMap[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].type);
    }
    isDropping = true;

    timer = engine::Timer::create(NO_MOVE_MS, 0);
    std::weak_ptr<int> alive = alive_;
    timer->onTick([this, alive] {
        if (!alive.expired()) onTimerHandler();
    });
    timer->start();
    curPetFight = GameConstants::curLevelWin + 1;
}

BoardGame::PiecePtr BoardGame::addPiece(int col, int row, int type) {
    PiecePtr p = piecePool->borrowObject();
    p->setPosition(cellX(col), cellY(row));
    p->col = col;
    p->row = row;
    p->type = type;
    p->iSpecType = Piece::SPEC_NONE;
    // A pooled piece must not carry a fall or a touch from its last life.
    p->speed = 0;
    p->isFocus = false;
    p->isNewSpec = false;
    p->placement = ++nextPlacement_;
    mContain->addChild(p);
    p->drawPiece();
    grid[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = p;
    if (isMe && !p->swapListener) {
        p->swapListener = p->addEventListener(Piece::SWAP_PIECE,
                                              [this](engine::Event& e) { animationSwapPiece(e); });
    }
    return p;
}

void BoardGame::setOpposite() {
    opPlayer = player ? player->opponentSide() : nullptr;
}

void BoardGame::initGame(int level) {
    lv = level;
    if (mContain) mContain->setVisible(false);
    pointUI = engine::make<PointUI>(this, isMe);
    dieListener_ =
        pointUI->addEventListener(GameEvent::DIE, [this](engine::Event&) { playerDieHandler(); });
    pointUI->init(level);
    if (player && player->sideView()) {
        pointUI->setPosition(isMe ? -15.0f : 475.0f, 0);
        player->sideView()->addChild(pointUI);
    }
    if (!isMe) {
        LogicNPC::Board callbacks;
        callbacks.typeAt = [this](int c, int r) {
            const Piece* p = pieceAt(c, r);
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
    if (!frameListener_)
        frameListener_ =
            addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { movePieces(); });
    if (!isMe) {
        if (logicNPC) logicNPC->startGame();
    } else {
        playsound("fight");
        soundIndex = randInt(1, 6);
        try {
            soundChanel = Utilities::playSoundChanel("battle" + std::to_string(soundIndex), 999);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "BoardGame: %s\n", e.what());
        }
    }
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
    torndown_ = true;
    // Every delayed call of this board holds this weakly: none runs from now on.
    alive_.reset();
    if (frameListener_) removeEventListener(frameListener_);
    frameListener_ = 0;

    for (auto& column : grid) {
        for (auto& p : column) {
            if (!p) continue;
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
    for (auto& weak : floaters_) {
        if (auto f = weak.lock()) {
            if (auto* j = juggler()) j->removeTweens(f.get());
            f->removeFromParent();
            f->dispose();
        }
    }
    floaters_.clear();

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
        pointUI->removeEventListener(dieListener_);
        pointUI->destroy();
        pointUI->dispose();
        pointUI.reset();
    }
    dieListener_ = 0;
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
    timer->onTick({});
    timer->stop();
    timer.reset();
}

// ---------------------------------------------------------------- frame loop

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
                    p->setY(ty);
                    p->speed = 0;
                    continue;
                }
                p->setY(p->y() + static_cast<float>(p->speed));
                p->speed += FALL_ACCELERATION;
                madeMove = true;
                if (p->y() >= ty) {
                    p->setY(ty);
                    p->speed = 0;
                }
            } else if (p->y() > ty) {
                if (fast) {
                    p->setY(ty);
                    continue;
                }
                p->setY(p->y() - speed);
                madeMove = true;
                if (p->y() < ty) p->setY(ty);
            } else if (p->x() < tx) {
                p->setX(p->x() + speed);
                madeMove = true;
                if (p->x() > tx) p->setX(tx);
            } else if (p->x() > tx) {
                p->setX(p->x() - speed);
                madeMove = true;
                if (p->x() < tx) p->setX(tx);
            }
        }
    }
    if (thread % 2 == 1) return;
    thread = 0;
    settleStep(madeMove);
}

void BoardGame::settleStep(bool madeMove) {
    ++settleSteps_;
    if (isDropping && !madeMove) {
        isDropping = false;
        findAndRemoveMatches();
    } else if (isSwapping && !madeMove) {
        isSwapping = false;
        findAndRemoveMatches();
    }
    if (torndown_) return;
    if (!isDropping && !madeMove && isSword) heroAttackPhase();
    if (!isMe && !isDropping && !madeMove && logicNPC) logicNPC->startScheduler();
}

// ---------------------------------------------------------------- swaps

void BoardGame::animationSwapPiece(engine::Event& event) {
    auto* piece1 = dynamic_cast<Piece*>(event.currentTarget());
    const auto* data = std::any_cast<Piece::SwapData>(&event.data());
    if (!piece1 || !data || !onBoard(refOf(piece1))) return;
    Piece* piece2 = data->dataPiece.direct == "V" ? pieceAt(data->dataPiece.index, piece1->row)
                                                  : pieceAt(piece1->col, data->dataPiece.index);
    if (!piece2 || piece2 == piece1) return;
    if (piece1->isIce || piece1->isStone || piece2->isIce || piece2->isStone) return;
    numStep = 0;
    const bool hole1 = piece1->iSpecType == Piece::SPEC_BLACK_HOLE;
    const bool hole2 = piece2->iSpecType == Piece::SPEC_BLACK_HOLE;
    if (hole1 && !hole2) {
        activeSpecPiece(*piece1, piece2->type, timeDelaySpec);
        return;
    }
    if (hole2 && !hole1) {
        activeSpecPiece(*piece2, piece1->type, timeDelaySpec);
        return;
    }
    specPiece = refOf(piece1);
    specPiece2 = refOf(piece2);
    swapPieces(*piece1, *piece2);
    if (checkMatch()) {
        isSwapping = true;
        return;
    }
    // Undo after 0.2 s, but only the same two pieces, still neighbours: one
    // removed or moved away meanwhile leaves the board as it is.
    const PieceRef a = refOf(piece1);
    const PieceRef b = refOf(piece2);
    later(Piece::MOVE_DELAY, [this, a, b] {
        if (!onBoard(a) || !onBoard(b)) return;
        const int dc = a.piece->col - b.piece->col;
        const int dr = a.piece->row - b.piece->row;
        if (dc * dc + dr * dr != 1) return;
        swapPieces(*a.piece, *b.piece);
    });
}

void BoardGame::swapPieces(Piece& piece1, Piece& piece2) {
    PiecePtr a = grid[static_cast<std::size_t>(piece1.col)][static_cast<std::size_t>(piece1.row)];
    PiecePtr b = grid[static_cast<std::size_t>(piece2.col)][static_cast<std::size_t>(piece2.row)];
    std::swap(piece1.col, piece2.col);
    std::swap(piece1.row, piece2.row);
    grid[static_cast<std::size_t>(piece1.col)][static_cast<std::size_t>(piece1.row)] = a;
    grid[static_cast<std::size_t>(piece2.col)][static_cast<std::size_t>(piece2.row)] = b;
}

void BoardGame::NPCSwapPiece(const CellRecord& p1, const CellRecord& p2) {
    if (torndown_) return;
    numStep = 0;
    Piece* piece1 = pieceAt(p1.col, p1.row);
    Piece* piece2 = pieceAt(p2.col, p2.row);
    if (!piece1 || !piece2 || piece1 == piece2) return;
    swapPieces(*piece1, *piece2);
    isSwapping = true;
}

BoardGame::PieceList BoardGame::getSameTypePiece(int type) const {
    PieceList out;
    for (int c = 0; c < COLL; ++c)
        for (int r = 0; r < ROWW; ++r)
            if (Piece* p = pieceAt(c, r); p && p->type % 6 == type % 6) out.push(p);
    return out;
}

// ---------------------------------------------------------------- match detection

Piece* BoardGame::pieceAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= static_cast<int>(grid.size())) return nullptr;
    const auto& column = grid[static_cast<std::size_t>(col)];
    if (row >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(row)].get();
}

bool BoardGame::onBoard(const PieceRef& ref) const {
    return ref.piece && pieceAt(ref.piece->col, ref.piece->row) == ref.piece &&
           ref.piece->placement == ref.placement;
}

bool BoardGame::gridComplete() const {
    if (static_cast<int>(grid.size()) != COLL) return false;
    for (const auto& column : grid) {
        if (static_cast<int>(column.size()) != ROWW) return false;
        for (const auto& p : column)
            if (!p) return false;
    }
    return true;
}

MatchLine BoardGame::getMatchHoriz(int col, int row) const {
    return matchFrom(col, row, true);
}

MatchLine BoardGame::getMatchVert(int col, int row) const {
    return matchFrom(col, row, false);
}

// The run of pieces of the first one's type, from (col, row) rightward or downward.
MatchLine BoardGame::matchFrom(int col, int row, bool horizontal) const {
    MatchLine line;
    line.horizontal = horizontal;
    Piece* start = pieceAt(col, row);
    line.push(start);
    const int dc = horizontal ? 1 : 0, dr = horizontal ? 0 : 1;
    for (int c = col + dc, r = row + dr; c < COLL && r < ROWW; c += dc, r += dr) {
        Piece* next = pieceAt(c, r);
        if (!checkPieceExceptions(start) || !checkPieceExceptions(next) ||
            next->type != start->type)
            return line;
        line.push(next);
    }
    return line;
}

bool BoardGame::lookForMatches(MatchList& out) const {
    out.clear();
    if (!gridComplete()) return false;
    for (int r = 0; r < ROWW; ++r) {
        for (int c = 0; c < COLL - 2;) {
            MatchLine line = getMatchHoriz(c, r);
            if (line.size() > 2) {
                out.push(line);
                c += line.size();
            } else {
                ++c;
            }
        }
    }
    for (int c = 0; c < COLL; ++c) {
        for (int r = 0; r < ROWW - 2;) {
            MatchLine line = getMatchVert(c, r);
            if (line.size() > 2) {
                out.push(line);
                r += line.size();
            } else {
                ++r;
            }
        }
    }
    return true;
}

bool BoardGame::checkMatch() const {
    if (!gridComplete()) return false;
    for (int r = 0; r < ROWW; ++r)
        for (int c = 0; c < COLL - 2; ++c)
            if (getMatchHoriz(c, r).size() > 2) return true;
    for (int c = 0; c < COLL; ++c)
        for (int r = 0; r < ROWW - 2; ++r)
            if (getMatchVert(c, r).size() > 2) return true;
    return false;
}

bool BoardGame::matchType(int col, int row, int type) const {
    if (col < 0 || row < 0 || col >= COLL || row >= ROWW) return false;
    const Piece* p = pieceAt(col, row);
    return checkPieceExceptions(p) && p->type == type;
}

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
                    if (swappable(pieceAt(c + k.into.col, r + k.into.row))) return true;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- match step

void BoardGame::findAndRemoveMatches() {
    MatchList matches;
    if (!lookForMatches(matches)) return;
    if (!matches.empty()) {
        if (timer) {
            timer->reset();
            timer->start();
        }
        const int step = numStep + 1;
        playsound("Match" + std::to_string(step > 6 ? 6 : step));
        showEffText(numStep);
        ++numStep;
    }
    crossingPieces(matches);
    check4Piece(matches);
    for (const MatchLine& line : matches) {
        for (Piece* listed : line) {
            Piece* p = pieceAt(listed->col, listed->row);
            if (!p || p != listed) continue;
            if (p->isNewSpec) {
                p->isNewSpec = false;
                continue;
            }
            destroyOnePiece(*p);
        }
    }
    affectAboveAllMap();
    addNewPieces();
    showEffectScore();
}

void BoardGame::crossingPieces(MatchList& matches) {
    for (int i = 0; i < matches.size(); ++i) {
        MatchLine& earlier = matches[i];
        for (int k = 0; k < earlier.size();) {
            Piece* p = earlier[k];
            bool crossing = false;
            for (int j = i + 1; j < matches.size() && !crossing; ++j)
                crossing = matches[j].contains(p);
            if (!crossing) {
                ++k;
                continue;
            }
            if (p->iSpecType == Piece::SPEC_NONE) {
                p->isNewSpec = true;
                p->showSpecType(Piece::SPEC_INTERSECT);
            }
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
                specPiece = {};
                specPiece2 = {};
                break;
            }
        }
        if (!chosen) {
            for (int i : {2, 1, 3, 0}) {
                if (line[i]->iSpecType == Piece::SPEC_NONE) {
                    chosen = line[i];
                    break;
                }
            }
        }
        if (chosen) {
            chosen->isNewSpec = true;
            chosen->showSpecType(line.size() == 4 ? Piece::SPEC_BOMB : Piece::SPEC_BLACK_HOLE);
        }
        return;
    }
}

void BoardGame::affectAboveAllMap() {
    for (int c = 0; c < COLL; ++c)
        for (int r = 0; r < ROWW; ++r)
            if (!pieceAt(c, r)) affectAbove2(c, r);
}

void BoardGame::affectAbove2(int col, int row) {
    auto& column = grid[static_cast<std::size_t>(col)];
    for (int r = row - 1; r >= 0; --r) {
        PiecePtr& above = column[static_cast<std::size_t>(r)];
        if (!above) continue;
        above->row += 1;
        column[static_cast<std::size_t>(r + 1)] = std::move(above);
        above.reset();
    }
}

int BoardGame::randomType() const {
    return CreateMap::randomType(numPieces);
}

void BoardGame::addNewPieces() {
    int m = 0;
    for (int c = 0; c < COLL; ++c) {
        for (int r = ROWW - 1; r >= 0; --r) {
            if (pieceAt(c, r)) continue;
            PiecePtr p = addPiece(c, r, randomType());
            ++m;
            // Row -(m + 1): every new piece starts above all earlier ones.
            p->setY(static_cast<float>(offsetY - spacing - spacing * m));
            isDropping = true;
        }
    }
}

void BoardGame::playsound(const std::string& name, int loop) {
    if (!isMe) return;
    try {
        Utilities::playSound(name, loop);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "BoardGame: %s\n", e.what());
    }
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
            if (id >= 7) {
                showEffectEat("UNBELIEVALBE");
                later(0.6, [this] { playsound("Unbeileivable"); });
            }
            break;
    }
}

// ---------------------------------------------------------------- special pieces

void BoardGame::freezeFor(double seconds) {
    if (isActiveSpec) return;
    isActiveSpec = true;
    later(seconds, [this] { isActiveSpec = false; });
}

void BoardGame::activeSpecPiece(Piece& p, int type, double timeDelay) {
    if (!onBoard(refOf(&p))) return;
    const int kind = p.iSpecType;
    if (type == 0 && kind == Piece::SPEC_BLACK_HOLE) type = p.type;
    freezeFor(timeDelay);
    PieceList area;
    switch (kind) {
        case Piece::SPEC_BOMB:
            area = getAroundPiece(p);
            playEffectPiece(kind, p.x(), p.y());
            playsound("Bomb");
            break;
        case Piece::SPEC_INTERSECT: {
            area = getHorizalPiece(p);
            for (Piece* q : getVerticalPiece(p)) area.push(q);
            playEffectPiece(kind, p.x(), p.y());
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
    if (pieceAt(p.col, p.row) != &p) return;
    PiecePtr held =
        std::move(grid[static_cast<std::size_t>(p.col)][static_cast<std::size_t>(p.row)]);
    grid[static_cast<std::size_t>(p.col)][static_cast<std::size_t>(p.row)].reset();
    const float x = p.x();
    const float y = p.y();
    if (mContain) mContain->removeChild(held);
    p.destroy();
    p.removeEventListener(p.swapListener);
    p.swapListener = 0;
    piecePool->returnObject(held);

    const int value = getValPointByType(p.type);
    switch (p.type) {
        case Piece::TYPE_SWORD:
            swordVal += value;
            isSword = true;
            break;
        case Piece::TYPE_BLOOD:
            bloodVal += value;
            break;
        case Piece::TYPE_MANA:
            manaVal += value;
            break;
        case Piece::TYPE_LIMIT:
            limitVal += value;
            break;
        case Piece::TYPE_AMOR:
            amorVal += value;
            break;
        default:
            break;
    }
    const std::size_t slot = p.type >= 1 && p.type <= 5 ? static_cast<std::size_t>(p.type) : 0;
    ++removedCount[slot];
    removedValue[slot] += value;
    if (isMe) playRemoveEffect(x, y);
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
    auto pull = std::make_shared<Pull>();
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
    // hole under ice or stone (which is not moved) still ends its pull.
    ++pulls_;
    later(PULL_TIME, [this, pull] { endOfPull(pull); });
}

void BoardGame::endOfPull(const std::shared_ptr<Pull>& pull) {
    if (pulls_ > 0) --pulls_;
    // Only the pieces still standing as they were listed: one removed
    // meanwhile, or a pooled piece now placed in a freed cell, is left alone.
    const auto& area = pull->area;
    for (std::size_t i = 0; i < area.size(); ++i) {
        if (std::find(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(i), area[i]) !=
            area.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        if (onBoard(area[i])) destroyOnePiece(*area[i].piece);
    }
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

// ---------------------------------------------------------------- effects

void BoardGame::giveBack(const std::shared_ptr<Effect>& eff) {
    if (!eff) return;
    eff->removeFromParent();
    std::erase(lent_, eff);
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

void BoardGame::playEffectPiece(int kind, float x, float y) {
    if (!isMe) return;
    PoolObject<Effect>* pool = kind == Piece::SPEC_INTERSECT ? eff2HangPool.get()
                               : kind == Piece::SPEC_BOMB    ? effBuzzPool.get()
                                                             : nullptr;
    if (!pool) return;
    std::shared_ptr<Effect> eff = pool->borrowObject();
    if (!eff) return;
    eff->setName(kind == Piece::SPEC_INTERSECT ? AssetParticle::Eff4Huong : AssetParticle::EffBom);
    eff->setTouchable(false);
    eff->setPosition(x + offsetX, y + offsetY);
    addChild(eff);
    lent_.push_back(eff);
    std::weak_ptr<Effect> weak = eff;
    eff->playEffect([this, weak](const std::any&) { giveBack(weak.lock()); });
}

void BoardGame::playRemoveEffect(float x, float y) {
    if (!explosionPool) return;
    std::shared_ptr<Effect> eff = explosionPool->borrowObject();
    if (!eff) return;
    eff->setName(EffectName::EffRemovePiece);
    eff->setTouchable(false);
    eff->setPosition(x, y);
    addChild(eff);
    lent_.push_back(eff);
    std::weak_ptr<Effect> weak = eff;
    eff->playEffect([this, weak](const std::any&) { giveBack(weak.lock()); });
}

void BoardGame::playLineEffect(const std::shared_ptr<Effect>& eff, float x, float y) {
    if (!isMe || !eff) return;
    eff->setTouchable(false);
    eff->setPosition(x, y);
    addChild(eff);
    std::weak_ptr<Effect> weak = eff;
    eff->playEffect([weak](const std::any&) {
        if (auto e = weak.lock()) e->removeFromParent();
    });
}

std::shared_ptr<Effect> BoardGame::getEffectByName(const std::string& skillName) {
    if (skillName == EffectName::effSword && effSwordPool) return effSwordPool->borrowObject();
    if (skillName == EffectName::effPoint && effPointPool) return effPointPool->borrowObject();
    return nullptr;
}

// ---------------------------------------------------------------- hero attacks

engine::DisplayObjectContainer* BoardGame::battleScreen() const {
    engine::DisplayObjectContainer* view = player ? player->sideView() : nullptr;
    return view ? view->parent() : nullptr;
}

PointUI* BoardGame::opponentPointUI() const {
    BoardGame* board = opPlayer ? opPlayer->sideBoard() : nullptr;
    return board ? board->pointUI.get() : nullptr;
}

void BoardGame::heroAttackPhase() {
    activeSkillCharacter();
    isSword = false;
    if (!pointUI || torndown_) return;
    double wait = 0;
    if (pointUI->limit == pointUI->maxLimit()) {
        changeStatusHero(2);
        pointUI->updateLimit(-pointUI->maxLimit());
        wait = 2;
    }
    if (pointUI->mana == pointUI->maxMana()) {
        later(wait, [this] {
            changeStatusHero(1);
            if (pointUI) pointUI->updateMana(-pointUI->maxMana());
        });
    }
}

void BoardGame::activeSkillCharacter() {
    if (PointUI* op = opponentPointUI()) {
        const int reached = op->updateHealth(-swordVal);
        swordVal = -reached;
        if (!torndown_) playSkillCharacter(EffectName::effSword, 1);
    }
    swordVal = 0;
}

void BoardGame::changeStatusHero(int type) {
    if (torndown_) return;
    if (player) player->changeStatusHero(type);
    later(type == 1 ? 1.2 : 2.0, [this, type] {
        const int hit = type == 1 ? -randInt(500, 1000) : -randInt(1000, 1500);
        if (PointUI* op = opponentPointUI()) op->updateHealth(hit);
        if (torndown_ || !player) return;
        showFloatingNumber(std::to_string(hit), 0xFF5B5B, 550,
                           static_cast<float>(randInt(250, 300)), player->sideView());
    });
}

void BoardGame::playSkillCharacter(const std::string& skillName, int type) {
    engine::DisplayObjectContainer* screen = battleScreen();
    if (!screen) return;
    std::shared_ptr<Effect> eff = getEffectByName(skillName);
    if (!eff) return;
    PointUI* op = opponentPointUI();
    if (op && op->blood < 1) eff->setFps(10);
    eff->setName(skillName);
    eff->setTouchable(false);
    if (!isMe) eff->_scaleX(-1);
    const bool sword = skillName == EffectName::effSword;
    if (sword)
        eff->setPosition(isMe ? 320.0f : 450.0f, 50);
    else
        eff->setPosition(isMe ? 0.0f : 785.0f, 250);
    screen->addChild(eff);
    lent_.push_back(eff);
    std::weak_ptr<Effect> weak = eff;
    eff->playEffect([this, weak](const std::any&) { endEffectSkill(weak.lock()); });

    std::string text;
    std::uint32_t color = 0;
    switch (type) {
        case 1:
            text = "-" + std::to_string(swordVal);
            color = 0xFF0000;
            break;
        case 2:
            text = std::to_string(bloodVal);
            color = 0xFF5B5B;
            break;
        case 3:
            text = std::to_string(manaVal);
            color = 0x4DCE4A;
            break;
        case 4:
            text = std::to_string(limitVal);
            color = 0xEB6900;
            break;
        default:
            text = std::to_string(amorVal);
            color = 0x888888;
            break;
    }
    float x = 0;
    if (type == 1)
        x = static_cast<float>(isMe ? randInt(500, 550) : randInt(0, 100));
    else
        x = isMe ? 0.0f : static_cast<float>(randInt(550, 600));
    const auto y = static_cast<float>(randInt(250, 300));
    showFloatingNumber(text, color, x, y, screen);
}

void BoardGame::endEffectSkill(const std::shared_ptr<Effect>& eff) {
    giveBack(eff);
}

void BoardGame::showFloatingNumber(const std::string& text, std::uint32_t color, float x, float y,
                                   engine::DisplayObjectContainer* layer) {
    if (!layer) return;
    auto field = engine::make<engine::TextField>(200, 50, text, "Wide Latin", 20, color);
    field->setTouchable(false);
    field->setPosition(x, y);
    layer->addChild(field);
    std::erase_if(floaters_, [](const auto& w) { return w.expired(); });
    floaters_.push_back(field);
    engine::Juggler* j = juggler();
    if (!j) return;
    engine::TweenOptions options;
    options.transition = engine::Transition::EaseOut;
    std::weak_ptr<engine::TextField> weak = field;
    options.onComplete = [weak] {
        if (auto f = weak.lock()) {
            f->removeFromParent();
            f->dispose();
        }
    };
    j->tween(field, 1.0, engine::TweenProps{}.toY(y - 20), std::move(options));
}

void BoardGame::playerDieHandler() {
    if (GameConstants::PAUSE_GAME) return;
    GameConstants::TEAM_LOSE = isMe ? "A" : "B";
    GameConstants::PAUSE_GAME = true;
    if (pointUI) pointUI->removeEventListener(dieListener_);
    dieListener_ = 0;
    GameEvent end(GameEvent::END_GAME);
    dispatchEvent(end);
}

// ---------------------------------------------------------------- skill actions

Piece* BoardGame::randomCell() const {
    const int c = randInt(0, COLL - 1);
    const int r = randInt(0, ROWW - 1);
    return pieceAt(c, r);
}

void BoardGame::makeSpecial(int tries, int kind) {
    auto qualifies = [](const Piece* p) {
        return p && p->iSpecType == Piece::SPEC_NONE && !p->isIce && !p->isStone;
    };
    if (tries <= 0) {
        // The bomb draws until it hits; make sure something can be hit.
        bool any = false;
        for (const auto& column : grid)
            for (const auto& p : column) any = any || qualifies(p.get());
        if (!any) return;
    }
    for (int i = 0; tries <= 0 || i < tries; ++i) {
        Piece* p = randomCell();
        if (!qualifies(p)) continue;
        switch (kind) {
            case -1:
                p->visibleIce(true);
                break;
            case -2:
                p->visibleStone(true);
                break;
            default:
                p->showSpecType(kind);
                break;
        }
        return;
    }
}

void BoardGame::createBombPiece() {
    if (!torndown_) makeSpecial(0, Piece::SPEC_BOMB);
}
void BoardGame::createIntersectPiece() {
    if (!torndown_) makeSpecial(9, Piece::SPEC_INTERSECT);
}
void BoardGame::createBlackHolePiece() {
    if (!torndown_) makeSpecial(9, Piece::SPEC_BLACK_HOLE);
}
void BoardGame::createIcePiece() {
    if (!torndown_) makeSpecial(9, -1);
}
void BoardGame::createStonePiece() {
    if (!torndown_) makeSpecial(9, -2);
}

void BoardGame::clearCells(const PieceList& cells) {
    for (Piece* p : cells) destroyOnePiece(*p);
    affectAboveAllMap();
    addNewPieces();
    showEffectScore();
}

void BoardGame::clear1Vertical() {
    if (torndown_ || !gridComplete()) return;
    const int c = randInt(0, COLL - 1);
    playLineEffect(eff1Ver, pieceAt(c, 0)->x() + offsetX, pieceAt(c, 4)->y() + offsetY);
    isActiveSpec = true;
    later(0.2, [this] { isActiveSpec = false; });
    PieceList cells;
    for (int r = 0; r < ROWW; ++r) cells.push(pieceAt(c, r));
    clearCells(cells);
}

void BoardGame::clear1Horizal() {
    if (torndown_ || !gridComplete()) return;
    const int r = randInt(0, ROWW - 1);
    playLineEffect(eff1Hor, pieceAt(4, r)->x() + offsetX, pieceAt(0, r)->y() + offsetY);
    isActiveSpec = true;
    later(0.2, [this] { isActiveSpec = false; });
    PieceList cells;
    for (int c = 0; c < COLL; ++c) cells.push(pieceAt(c, r));
    clearCells(cells);
}

void BoardGame::clear2HangCheo() {
    if (torndown_ || !gridComplete()) return;
    playLineEffect(eff2Cheo, pieceAt(4, 4)->x() + offsetX, pieceAt(4, 4)->y() + offsetY);
    isActiveSpec = true;
    later(0.2, [this] { isActiveSpec = false; });
    PieceList cells;
    for (int i = 0; i < COLL; ++i) {
        cells.push(pieceAt(i, i));
        cells.push(pieceAt(i, ROWW - 1 - i));
    }
    clearCells(cells);
}

void BoardGame::clearRandom5Piece() {
    if (torndown_ || !gridComplete()) return;
    // Drawn one after another: a cell drawn again finds what the first draw left.
    for (int i = 0; i < 5; ++i)
        if (Piece* p = randomCell()) destroyOnePiece(*p);
    affectAboveAllMap();
    addNewPieces();
    showEffectScore();
}

void BoardGame::onTimerHandler() {
    if (torndown_ || lookForPossibles()) return;
    showEffText(-2);
    later(3.0, [this] { rescue(); });
}

void BoardGame::rescue() {
    if (torndown_) return;
    Piece* p = randomCell();
    if (!p) return;
    p->iSpecType = Piece::SPEC_BLACK_HOLE;
    activeSpecPiece(*p);
}
