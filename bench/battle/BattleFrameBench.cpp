// One frame of a running battle on the real battle screen: both boards in the
// middle of cascades, both characters animating, twelve skill icons counting
// on each side, effects and floating numbers live. The frame's logic and its
// drawing to the software target are measured apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Assets.hpp"
#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/screen/InGame.hpp"
#include "GameReset.hpp"
#include "SharedPackages.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Render.hpp"
#include "engine/Stage.hpp"
#include "storage/LocalData.hpp"

namespace {

struct RunningBattle {
    RunningBattle() {
        GameConstants::reset();
        UserInfo::reset();
        Game::isRelease = false;  // the user side carries all twelve skills
        h.startEmpty();
        engine::Random::seed(9);
        testkit::loadSharedPackages(h);
        Assets::prepareSounds();
        root = std::make_shared<Game>();
        root->services().localData = std::make_unique<LocalData>(h.dataDir());
        screen = engine::make<InGame>();
        h.stage().addChild(screen);
        screen->loadGameByLevel(40, "101");  // twelve boss skills on the NPC side
        h.stepUntil([&] { return loaded(*screen->myPlayer) && loaded(*screen->npcPlayer); }, 3000);
        h.advanceSeconds(3.2);
        // Every icon part way through its period.
        for (int i = 0; i < 60 * 5; ++i) keepBusy(i);
    }
    ~RunningBattle() {
        screen->endLevel();
        screen->removeFromParent();
        root.reset();
        testkit::resetGameState();
    }
    static bool loaded(const Player& p) {
        return p.mCharacter->kivClip && p.mHeroAtk1->kivClip && p.mHeroAtk2->kivClip;
    }
    BoardGame& user() { return *screen->myPlayer->boardGame; }
    BoardGame& npc() { return *screen->npcPlayer->boardGame; }

    // Nobody dies; a board at rest gets a fresh clear, a sword blow now and
    // then shows effects and numbers, and the heroes attack in turn.
    void prepare(int frame) {
        for (BoardGame* b : {&user(), &npc()}) {
            b->pointUI->blood = b->pointUI->maxBlood();
            if (!b->isDropping && !b->isSwapping && !b->pulling() && !b->isActiveSpec)
                (frame % 2 ? b->clear2HangCheo() : b->clear1Horizal());
            if (frame % 45 == 0) {
                b->swordVal = 90;
                b->isSword = true;
            }
        }
        if (frame % 150 == 0) screen->myPlayer->changeStatusHero(1 + frame / 150 % 2);
        if (frame % 150 == 75) screen->npcPlayer->changeStatusHero(1 + frame / 150 % 2);
        GameConstants::PAUSE_GAME = false;
    }
    void keepBusy(int frame) {
        prepare(frame);
        h.step();
    }

    engine::Harness h;
    std::shared_ptr<Game> root;
    std::shared_ptr<InGame> screen;
};

void BM_BattleFrameLogic(benchmark::State& state) {
    RunningBattle b;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.prepare(frame++);
        // The NPC's turns and the no-move checks come from the wall clock.
        b.h.advanceWallMs(1000.0 / 60);
        state.ResumeTiming();
        b.h.engine().advanceFrame();
    }
}
BENCHMARK(BM_BattleFrameLogic)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BattleFrameDraw(benchmark::State& state) {
    RunningBattle b;
    auto target = engine::SdlRenderTarget::software(800, 480);
    engine::Painter painter(*target);
    int frame = 0;
    double pixels = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.keepBusy(frame++);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        painter.drawStage(b.h.stage());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(target->quadsDrawn);
        pixels += double(target->pixelsRedrawn());
    }
    // Pixels cleared and drawn again a frame, and the drawing's cost for each.
    state.counters["px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    if (pixels > 0) state.counters["ns_per_px"] = seconds * 1e9 / pixels;
    state.counters["quads"] = benchmark::Counter(static_cast<double>(target->quadsDrawn),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleFrameDraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
