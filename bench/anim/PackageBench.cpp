// Converting animation packages: time and heap per package at both atlas
// scales, and the whole start-up load of the three shared packages.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "engine/Harness.hpp"
#include "engine/anim/Bundle.hpp"

namespace {

std::vector<std::uint8_t> readPackage(const std::string& relative) {
    std::ifstream in(std::string(GAME_ASSET_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Heap in use, large (mapped) blocks included: atlas pages are big allocations.
std::size_t heapInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// range(0): atlas scale.
void convert(benchmark::State& state, const std::string& relative) {
    const auto bytes = readPackage(relative);
    if (bytes.empty()) {
        state.SkipWithError((relative + " is not built").c_str());
        return;
    }
    const int scale = static_cast<int>(state.range(0));
    std::size_t heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        std::string error;
        auto bundle = engine::anim::Bundle::decode(bytes, scale, &error, relative);
        if (!bundle) {
            state.SkipWithError(error.c_str());
            return;
        }
        heap = heapInUse() - before;
        benchmark::DoNotOptimize(bundle);
    }
    state.counters["package_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["heap_kB"] = static_cast<double>(heap) / 1024.0;
}

void BM_Convert_UI_Game(benchmark::State& s) {
    convert(s, "ui/UI_Game.zip");
}
void BM_Convert_UI_GamePlay(benchmark::State& s) {
    convert(s, "ui/UI_GamePlay.zip");
}
void BM_Convert_PieceGamePlay(benchmark::State& s) {
    convert(s, "ui/PieceGamePlay.zip");
}
// A hero's first attack: the largest kind of character package.
void BM_Convert_HeroAttack(benchmark::State& s) {
    convert(s, "pet/-2_atk.zip");
}
BENCHMARK(BM_Convert_UI_Game)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_UI_GamePlay)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_PieceGamePlay)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_HeroAttack)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// From the start of the loads to the start-up callback with the piece
// package ready too, on the headless harness (reads, workers, main-thread
// delivery and clip building included).
void BM_StartupLoadOfTheSharedPackages(benchmark::State& state) {
    for (const char* p : {"ui/UI_Game.zip", "ui/UI_GamePlay.zip", "ui/PieceGamePlay.zip"})
        if (!std::filesystem::exists(std::string(GAME_ASSET_DIR) + "/" + p)) {
            state.SkipWithError((std::string(p) + " is not built").c_str());
            return;
        }
    engine::Harness h;
    h.startEmpty();
    for (auto _ : state) {
        bool ready = false;
        {
            PieceUI piece;
            UI ui([&] { ready = true; });
        }
        while (!(ready && PieceUI::kivUI->kivClip)) h.settle();
        state.PauseTiming();
        UI::kivUI->destroy();
        UI::kivUIGamePlay->destroy();
        PieceUI::kivUI->destroy();
        UI::kivUI.reset();
        UI::kivUIGamePlay.reset();
        PieceUI::kivUI.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupLoadOfTheSharedPackages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
