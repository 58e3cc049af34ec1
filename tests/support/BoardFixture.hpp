#pragma once
// Boards on the headless harness, set from and read back as text grids
// (the grid's form: tests/kit/BoardText.hpp).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Assets.hpp"
#include "BoardText.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "SharedPackages.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Stage.hpp"

// A battle side without characters: a view for the bars and the hero attacks it was asked for.
class TestSide : public BoardSide {
public:
    explicit TestSide(bool user) : user_(user), view(engine::make<engine::Sprite>()) {}
    bool isUserSide() const override { return user_; }
    engine::DisplayObjectContainer* sideView() override { return view.get(); }
    BoardSide* opponentSide() const override { return opponent; }
    BoardGame* sideBoard() const override { return board.get(); }
    void changeStatusHero(int type) override { heroAttacks.push_back(type); }

    bool user_;
    std::shared_ptr<engine::Sprite> view;
    TestSide* opponent = nullptr;
    std::shared_ptr<BoardGame> board;
    std::vector<int> heroAttacks;
};

// No move and no match anywhere: type (col + row) mod 5 + 1.
inline const char* const DEAD =
    "1 2 3 4 5 1 2 3\n"
    "2 3 4 5 1 2 3 4\n"
    "3 4 5 1 2 3 4 5\n"
    "4 5 1 2 3 4 5 1\n"
    "5 1 2 3 4 5 1 2\n"
    "1 2 3 4 5 1 2 3\n"
    "2 3 4 5 1 2 3 4\n"
    "3 4 5 1 2 3 4 5\n";

using testkit::fillerType;

// Sets every cell of the board from the text (see above); the pieces stand in their cells.
inline void setGrid(BoardGame& board, const std::string& text) {
    const std::string error = testkit::setBoardFromText(board, text);
    ASSERT_TRUE(error.empty()) << error;
}

// Every cell but (5, 5) is special, iced or stone: a skill's piece can only land there.
inline std::string oneFreeCell() {
    std::string grid;
    const char* covers[] = {"B", "X", "H", "i", "s"};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c)
            grid += (c == 5 && r == 5) ? "4 " : std::string("1") + covers[(c + r) % 5] + " ";
        grid += "\n";
    }
    return grid;
}

inline std::string token(const Piece* p) {
    if (!p) return "_";
    std::string t = std::to_string(p->type);
    if (p->iSpecType == Piece::SPEC_BOMB) t += 'B';
    if (p->iSpecType == Piece::SPEC_INTERSECT) t += 'X';
    if (p->iSpecType == Piece::SPEC_BLACK_HOLE) t += 'H';
    if (p->isIce) t += 'i';
    if (p->isStone) t += 's';
    return t;
}

// One row read back in the same tokens ("_" for an empty cell).
inline std::string rowText(const BoardGame& board, int row) {
    std::string out;
    for (int c = 0; c < BoardGame::COLL; ++c) {
        if (c) out += ' ';
        out += token(board.pieceAt(c, row));
    }
    return out;
}

inline std::string gridText(const BoardGame& board) {
    std::string out;
    for (int r = 0; r < BoardGame::ROWW; ++r) out += rowText(board, r) + "\n";
    return out;
}

inline std::int64_t removedTotal(const BoardGame& board) {
    std::int64_t n = 0;
    for (auto v : board.removedCount) n += v;
    return n;
}

// Both sides of a battle on the stage: the user side's board at scale 1 at
// the stage origin (so a cell's stage position is its board position), the
// NPC side's board to its right. Packages are loaded once per test program.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::reset();
        h.startEmpty();
        engine::Random::seed(12345);
        loadPackages();
        Assets::prepareSounds();
        screen = engine::make<engine::Sprite>();
        h.stage().addChild(screen);
        me.opponent = &npc;
        npc.opponent = &me;
        screen->addChild(me.view);
        screen->addChild(npc.view);
    }
    void TearDown() override {
        for (TestSide* s : {&me, &npc}) {
            if (s->board) s->board->endLevel();
            s->board.reset();
        }
        screen->removeFromParent();
        GameConstants::reset();
    }

    // The piece, battle and interface (ice and stone clips) packages.
    void loadPackages() {
        ASSERT_TRUE(testkit::loadSharedPackages(h));
        h.settle();
    }

    // Builds, prepares and (when asked) starts one side's board.
    BoardGame& build(TestSide& side, bool start = false, int lv = 1) {
        side.board = engine::make<BoardGame>(&side, side.user_);
        side.board->createMap(8, 8, 5);
        side.view->addChild(side.board);
        if (!side.user_) side.board->setPosition(500, 0);
        side.board->setOpposite();
        side.board->initGame(lv);
        if (start) side.board->startGame();
        return *side.board;
    }
    BoardGame& user(bool start = false) { return me.board ? *me.board : build(me, start); }
    BoardGame& opponent(bool start = false) { return npc.board ? *npc.board : build(npc, start); }
    // Both boards as the battle screen places them: a scaled user board and a small opponent.
    void placeAsInBattle(BoardGame& mine, BoardGame& theirs) {
        mine.setPosition(170, 25);
        mine.setScale(0.95f);
        theirs.setPosition(640, 35);
        theirs.setScale(0.3f);
    }

    int plays(const std::string& key) const { return h_audio().playCount(key); }
    engine::RecordingAudio& h_audio() const { return const_cast<engine::Harness&>(h).audio(); }

    engine::Harness h;
    std::shared_ptr<engine::Sprite> screen;
    TestSide me{true};
    TestSide npc{false};
};
