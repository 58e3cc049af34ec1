// Cost of one frame of two boards in the middle of cascades, of the move
// test, of the match scan and of one match step by the number of pieces it
// removes. A counting allocator gives the heap allocations of the match step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "Assets.hpp"
#include "CountingAllocator.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Stage.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

class BenchSide : public BoardSide {
  public:
    explicit BenchSide(bool user) : user_(user), view(engine::make<engine::Sprite>()) {}
    bool isUserSide() const override { return user_; }
    engine::DisplayObjectContainer* sideView() override { return view.get(); }
    BoardSide* opponentSide() const override { return opponent; }
    BoardGame* sideBoard() const override { return board.get(); }
    void changeStatusHero(int) override {}
    bool user_;
    std::shared_ptr<engine::Sprite> view;
    BenchSide* opponent = nullptr;
    std::shared_ptr<BoardGame> board;
};

// Two started boards on the stage, as the battle screen places them.
struct Battle {
    Battle() {
        GameConstants::reset();
        h.startEmpty();
        engine::Random::seed(5);
        auto ready = [](const std::shared_ptr<KivObject>& k) { return k && k->kivBundle; };
        UI::kivUIGamePlay = std::make_shared<KivObject>(UI::PACKAGE_GAMEPLAY);
        PieceUI::kivUI = std::make_shared<KivObject>(PieceUI::PACKAGE);
        h.stepUntil([&] { return ready(UI::kivUIGamePlay) && ready(PieceUI::kivUI); }, 3000);
        Assets::prepareSounds();
        screen = engine::make<engine::Sprite>();
        h.stage().addChild(screen);
        me.opponent = &npc;
        npc.opponent = &me;
        for (BenchSide* s : {&me, &npc}) {
            screen->addChild(s->view);
            s->board = engine::make<BoardGame>(s, s->user_);
            s->board->createMap(8, 8, 5);
            s->view->addChild(s->board);
        }
        me.board->setPosition(170, 25);
        me.board->setScale(0.95f);
        npc.board->setPosition(640, 35);
        npc.board->setScale(0.3f);
        for (BenchSide* s : {&me, &npc}) {
            s->board->setOpposite();
            s->board->initGame(40);
            s->board->startGame();
        }
    }
    ~Battle() {
        for (BenchSide* s : {&me, &npc}) s->board->endLevel();
        UI::kivUIGamePlay.reset();
        PieceUI::kivUI.reset();
    }
    engine::Harness h;
    std::shared_ptr<engine::Sprite> screen;
    BenchSide me{true}, npc{false};
};

void BM_TwoBoardsFrameMidCascade(benchmark::State& state) {
    Battle b;
    int frame = 0;
    for (auto _ : state) {
        // Keep both boards busy: a fresh clear whenever one comes to rest.
        for (BenchSide* s : {&b.me, &b.npc}) {
            BoardGame& board = *s->board;
            board.pointUI->blood = 1 << 30;
            if (!board.isDropping && !board.isSwapping && !board.pulling())
                (frame % 2 ? board.clear2HangCheo() : board.clear1Horizal());
        }
        GameConstants::PAUSE_GAME = false;
        b.h.step();
        ++frame;
    }
}
BENCHMARK(BM_TwoBoardsFrameMidCascade)->Unit(benchmark::kMicrosecond);

void BM_MoveTest(benchmark::State& state) {
    Battle b;
    BoardGame& board = *b.me.board;
    // The worst case: no move anywhere, so every cell and shape is tried.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) board.pieceAt(c, r)->type = (c + r) % 5 + 1;
    for (auto _ : state) benchmark::DoNotOptimize(board.lookForPossibles());
}
BENCHMARK(BM_MoveTest);

void BM_MatchScan(benchmark::State& state) {
    Battle b;
    MatchList matches;
    for (auto _ : state) benchmark::DoNotOptimize(b.me.board->lookForMatches(matches));
}
BENCHMARK(BM_MatchScan);

// Sets the user board from rows of type digits ("1B": a bomb, "1X": an
// intersect, "1H": a black hole); "." is a filler that never lines up on its own.
void setGrid(BoardGame& board, const char* text) {
    std::istringstream lines(text);
    std::string rows[8];
    for (int r = 0; r < 8 && std::getline(lines, rows[r]);) ++r;
    for (int r = 0; r < BoardGame::ROWW; ++r) {
        std::istringstream words(rows[r]);
        for (int c = 0; c < BoardGame::COLL; ++c) {
            std::string token;
            if (!(words >> token)) token = ".";
            Piece* p = board.pieceAt(c, r);
            p->type = token == "." ? 4 + (c / 2 + r) % 2 : token[0] - '0';
            p->drawPiece();
            const char kind = token.size() > 1 ? token[1] : ' ';
            p->showSpecType(kind == 'B'   ? Piece::SPEC_BOMB
                            : kind == 'X' ? Piece::SPEC_INTERSECT
                            : kind == 'H' ? Piece::SPEC_BLACK_HOLE
                                          : Piece::SPEC_NONE);
            p->visibleIce(false);
            p->visibleStone(false);
            p->isNewSpec = false;
            p->speed = 0;
            p->setPosition(board.cellX(c), board.cellY(r));
        }
    }
    board.isDropping = false;
    board.isSwapping = false;
    board.thread = 0;
}

std::int64_t removedTotal(const BoardGame& board) {
    std::int64_t n = 0;
    for (auto v : board.removedCount) n += v;
    return n;
}

// One match step (find, remove, compact, refill, score) on the user board
// set afresh before each; the time and the allocations are of the step
// alone. The pools are warmed by a few steps first.
void matchStep(benchmark::State& state, const char* grid) {
    Battle b;
    BoardGame& board = *b.me.board;
    b.h.audio().plays.reserve(1 << 20);
    auto once = [&] {
        setGrid(board, grid);
        const std::int64_t before = removedTotal(board);
        const std::uint64_t a0 = bench::allocations();
        const auto t0 = Clock::now();
        board.findAndRemoveMatches();
        const double t = secondsSince(t0);
        const std::uint64_t a = bench::allocations() - a0;
        const std::int64_t removed = removedTotal(board) - before;
        // Let the effects, freezes and pulls run out as they would between steps.
        GameConstants::PAUSE_GAME = false;
        b.h.step(30);
        return std::tuple{t, a, removed};
    };
    for (int i = 0; i < 3; ++i) once();
    double allocations = 0, removed = 0;
    for (auto _ : state) {
        const auto [t, a, r] = once();
        state.SetIterationTime(t);
        allocations += double(a);
        removed += double(r);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = allocations / n;
    state.counters["removed"] = removed / n;
}
BENCHMARK_CAPTURE(matchStep, removes_3, "1 1 1")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_4to5, "1 1 1\n1\n1")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_6to9, "1 1 1 1\n2 2 2 2")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_10plus_specials, "1 1 1 1 1\n2 2 2 2 2\n3 3 3B 3\n")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_10plus_intersect, "1 1 1\n2 2 2X\n3 3 3")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
