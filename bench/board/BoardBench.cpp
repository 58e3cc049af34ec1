// Cost of one frame of two boards in the middle of cascades (the game's logic
// and the drawing apart, to the null and the software targets, at both atlas
// scales), of the move test, of the match scan and of one match step by the
// number of pieces it removes. A counting allocator gives the heap
// allocations of the match step. Goals are in bench/README.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Assets.hpp"
#include "BoardText.hpp"
#include "CountingAllocator.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "SharedPackages.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Render.hpp"
#include "engine/Stage.hpp"

// Every allocation of the program is counted (all threads).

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

// Two started boards on the stage, as the battle screen places them, with
// every package the boards use. A screen twice the stage's size loads the
// sharper atlases.
struct Battle {
    explicit Battle(int screenWidth = 800)
        : h(engine::HarnessOptions{.screenWidth = screenWidth,
                                   .screenHeight = screenWidth * 480 / 800}) {
        GameConstants::reset();
        h.startEmpty();
        Assets::contentScaleFactor(h.engine().contentScaleFactor());
        engine::Random::seed(5);
        testkit::loadSharedPackages(h);
        h.settle();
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
        UI::kivUI.reset();
        UI::kivUIGamePlay.reset();
        PieceUI::kivUI.reset();
        Assets::contentScaleFactor(1);
    }
    // Keeps both boards busy: a fresh clear whenever one comes to rest.
    void keepBusy() {
        for (BenchSide* s : {&me, &npc}) {
            BoardGame& board = *s->board;
            board.pointUI->blood = 1 << 30;
            if (!board.isDropping && !board.isSwapping && !board.pulling())
                (frame % 2 ? board.clear2HangCheo() : board.clear1Horizal());
        }
        GameConstants::PAUSE_GAME = false;
        ++frame;
    }
    engine::Harness h;
    std::shared_ptr<engine::Sprite> screen;
    BenchSide me{true}, npc{false};
    int frame = 0;
};

// Logic and harness drawing together, as the harness steps a frame.
void BM_TwoBoardsFrameMidCascade(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        b.keepBusy();
        b.h.step();
    }
}
BENCHMARK(BM_TwoBoardsFrameMidCascade)->Unit(benchmark::kMicrosecond);

enum class Target { Null, Software, SoftwareWhole };

// One frame: the game's logic (enter-frame, juggler) and the drawing, timed
// apart; the reported time is both.
void twoBoards(benchmark::State& state, int screenWidth, Target kind) {
    Battle b(screenWidth);
    const engine::Rect vp = b.h.engine().viewport();
    const int w = static_cast<int>(vp.width), h = static_cast<int>(vp.height);
    std::unique_ptr<engine::RenderTarget> target;
    if (kind == Target::Null) {
        target = std::make_unique<engine::NullRenderTarget>(w, h);
    } else {
        auto soft = engine::SdlRenderTarget::software(w, h);
        soft->setPartialRedraw(kind == Target::Software);
        target = std::move(soft);
    }
    engine::Painter painter(*target);
    painter.drawStage(b.h.stage(), &vp);
    auto* soft = dynamic_cast<engine::SdlRenderTarget*>(target.get());
    double logic = 0, draw = 0, pixels = 0;
    for (auto _ : state) {
        b.keepBusy();
        const auto t0 = Clock::now();
        b.h.engine().advanceFrame();
        const double l = secondsSince(t0);
        const auto t1 = Clock::now();
        painter.drawStage(b.h.stage(), &vp);
        const double d = secondsSince(t1);
        logic += l;
        draw += d;
        if (soft) pixels += double(soft->pixelsRedrawn());
        state.SetIterationTime(l + d);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["logic_us"] = logic / n * 1e6;
    state.counters["draw_us"] = draw / n * 1e6;
    // The drawing's cost for each pixel it cleared and drew again.
    if (pixels > 0) state.counters["ns_per_px"] = draw * 1e9 / pixels;
}
BENCHMARK_CAPTURE(twoBoards, null_800x480, 800, Target::Null)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(twoBoards, software_800x480, 800, Target::Software)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(twoBoards, software_whole_800x480, 800, Target::SoftwareWhole)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(twoBoards, null_2x_1600x960, 1600, Target::Null)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(twoBoards, software_2x_1600x960, 1600, Target::Software)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(twoBoards, software_whole_2x_1600x960, 1600, Target::SoftwareWhole)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MoveTest(benchmark::State& state) {
    Battle b;
    BoardGame& board = *b.me.board;
    // The worst case: no move anywhere, so every cell and shape is tried.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) board.pieceAt(c, r)->type = (c + r) % 5 + 1;
    for (auto _ : state) benchmark::DoNotOptimize(board.lookForPossibles());
}
BENCHMARK(BM_MoveTest);

// A board holding three matches (a row, a column and an L).
void BM_MatchScan(benchmark::State& state) {
    Battle b;
    BoardGame& board = *b.me.board;
    testkit::setBoardFromText(board, "1 1 1 . . 2\n. . . . . 2\n3 . . . . 2\n3 3 3\n");
    MatchList matches;
    bool found = false;
    for (auto _ : state) {
        found = b.me.board->lookForMatches(matches);
        benchmark::DoNotOptimize(found);
    }
    if (!found) state.SkipWithError("the board holds no match");
}
BENCHMARK(BM_MatchScan);

std::int64_t removedTotal(const BoardGame& board) {
    std::int64_t n = 0;
    for (auto v : board.removedCount) n += v;
    return n;
}

// One match step (find, remove, compact, refill, score) on a grid set afresh
// before each; the time and the allocations are of the step alone. Twenty
// steps first warm the pools, and between steps the effects, freezes and
// pulls run out as they would in play (which is why the iterations are
// fixed: each costs 30 frames beside the step it times).
void matchStep(benchmark::State& state, const char* grid) {
    Battle b;
    BoardGame& board = *b.me.board;
    // The harness's audio device records every play; room for them up front.
    b.h.audio().plays.reserve(1 << 20);
    double allocations = 0, removed = 0;
    auto once = [&](bool timed) {
        testkit::setBoardFromText(board, grid);
        const std::int64_t before = removedTotal(board);
        const std::uint64_t a0 = bench::allocations();
        const auto t0 = Clock::now();
        board.findAndRemoveMatches();
        if (timed) {
            state.SetIterationTime(secondsSince(t0));
            allocations += double(bench::allocations() - a0);
            removed += double(removedTotal(board) - before);
        }
        GameConstants::PAUSE_GAME = false;
        b.h.step(30);
    };
    for (int i = 0; i < 20; ++i) once(false);
    for (auto _ : state) once(true);
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = allocations / n;
    state.counters["removed"] = removed / n;
}
BENCHMARK_CAPTURE(matchStep, removes_3, "1 1 1")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_4to5, "1 1 1\n1\n1")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_6to9, "1 1 1 1\n2 2 2 2")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_10plus_specials, "1 1 1 1 1\n2 2 2 2 2\n3 3 3B 3\n")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matchStep, removes_10plus_intersect, "1 1 1\n2 2 2X\n3 3 3")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
