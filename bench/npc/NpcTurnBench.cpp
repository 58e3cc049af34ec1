// One NPC turn: copy of the board, up to 112 trial swaps, the choice and the
// hand-over, as the turn timer runs it within one tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Game/logic/CreateMap.hpp"
#include "Game/logic/LogicNPC.hpp"
#include "engine/Random.hpp"

namespace {

using Rows = std::vector<std::string>;

LogicNPC::Grid gridOf(const Rows& rows) {
    LogicNPC::Grid g{};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) g[c][r] = CellRecord{c, r, rows[r][c] - '0'};
    return g;
}

// A board as a battle opens on it: no match, drawn at random.
LogicNPC::Grid openingGrid(std::uint64_t seed) {
    engine::Random::seed(seed);
    CreateMap::Grid drawn;
    CreateMap make(drawn, 5);
    LogicNPC::Grid g{};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) g[c][r] = drawn[c][r];
    return g;
}

void runTurns(benchmark::State& state, const LogicNPC::Grid& grid, int lv) {
    int swaps = 0;
    LogicNPC npc({[&grid](int c, int r) { return grid[c][r].type; },
                  [&swaps](const CellRecord&, const CellRecord&) { ++swaps; }});
    npc.init(lv);
    for (auto _ : state) {
        npc.schedulerTurnNPC();
        benchmark::DoNotOptimize(swaps);
    }
    state.counters["moves"] = benchmark::Counter(swaps, benchmark::Counter::kAvgIterations);
}

// Every one of the 112 trials runs and none matches.
void BM_NpcTurnNoMove(benchmark::State& state) {
    runTurns(state,
             gridOf({"23452345", "34523452", "45234523", "52345234", "23452345", "34523452",
                     "45234523", "52345234"}),
             90);
}
BENCHMARK(BM_NpcTurnNoMove);

void BM_NpcTurnOpeningBoard(benchmark::State& state) {
    runTurns(state, openingGrid(static_cast<std::uint64_t>(state.range(0))),
             static_cast<int>(state.range(1)));
}
BENCHMARK(BM_NpcTurnOpeningBoard)->Args({1, 90})->Args({2, 90})->Args({3, 10});

}  // namespace

BENCHMARK_MAIN();
