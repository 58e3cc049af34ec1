// Start-up to the first menu frame on the headless harness, with the sounds
// loaded through a real mixer (SDL's dummy output) or with no sound device,
// and what the sound table costs the main thread and the memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Assets.hpp"
#include "BattleScene.hpp"
#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Main.hpp"
#include "engine/Audio.hpp"
#include "engine/Harness.hpp"

namespace {

// The mixer on SDL's dummy output, unless the caller chose a driver.
std::unique_ptr<engine::AudioDevice> openMixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return engine::AudioDevice::openDefault();
}

struct Boot {
    explicit Boot(bool mixer) {
        GameConstants::reset();
        UserInfo::reset();
        Game::resetStatics();
        Assets::reset();
        if (mixer) {
            device = openMixer();
            engine::AudioDevice::setCurrent(device.get());
        }
        main.emplace(h.app());
    }
    ~Boot() {
        main.reset();
        Game::resetStatics();
        Assets::reset();
        if (device) engine::AudioDevice::setCurrent(nullptr);
    }
    bool menuUp() {
        auto game = std::dynamic_pointer_cast<Game>(main->displayEngine().root());
        return game && game->menu();
    }
    engine::Harness h;
    std::unique_ptr<engine::AudioDevice> device;
    std::optional<Main> main;
};

// Arg 1: sounds through the mixer; 0: no sound device.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Boot> b;
        state.ResumeTiming();
        b.emplace(state.range(0) != 0);
        b->h.stepUntil([&] { return b->menuUp(); }, 3000);
        b->h.step();  // the frame that draws the menu
        state.PauseTiming();
        if (!b->menuUp()) state.SkipWithError("the menu never came");
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the start-up's sound step costs the main thread, and what the sound
// table holds once every sound has been played once.
void BM_PrepareSounds(benchmark::State& state) {
    auto device = openMixer();
    engine::AudioDevice::setCurrent(device.get());
    for (auto _ : state) {
        Assets::reset();
        Assets::prepareSounds();
    }
    const double before = bench::residentMb("VmRSS");
    for (const char* key : Assets::SOUND_KEYS) Assets::getSound(key)->play(0)->stop();
    state.counters["resident_MB_after_all_played"] = bench::residentMb("VmRSS");
    state.counters["grew_MB_playing_all"] = bench::residentMb("VmRSS") - before;
    Assets::reset();
    engine::AudioDevice::setCurrent(nullptr);
}
BENCHMARK(BM_PrepareSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
