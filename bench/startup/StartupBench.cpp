// Start-up to the first menu frame on the headless harness, with the sounds
// loaded through a real mixer (SDL's dummy output) or with no sound device,
// and what the sound table costs the main thread and the memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Assets.hpp"
#include "BattleScene.hpp"
#include "Game.hpp"
#include "GameReset.hpp"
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
        testkit::resetGameState();
        if (mixer) {
            device = openMixer();
            engine::AudioDevice::setCurrent(device.get());
        }
        main.emplace(h.app());
    }
    ~Boot() {
        main.reset();
        testkit::resetGameState();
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

// What the start-up's sound step costs the main thread, and what the sound
// table holds once every effect is decoded and every sound has been played
// (measured once, as the first benchmark, before any sound has been decoded
// in this process).
void BM_PrepareSounds(benchmark::State& state) {
    engine::Harness h;  // the generated sounds as the application directory
    auto device = openMixer();
    engine::AudioDevice::setCurrent(device.get());
    static double soundsMb = -1;
    if (soundsMb < 0) {
        Assets::reset();
        const double before = bench::residentMb("VmRSS");
        Assets::prepareSounds();
        while (device->pendingDecodes() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<engine::SoundChannelPtr> channels;
        for (const char* key : Assets::SOUND_KEYS)
            channels.push_back(Assets::getSound(key)->play(0));
        soundsMb = bench::residentMb("VmRSS") - before;
        for (auto& c : channels) c->stop();
    }
    for (auto _ : state) {
        Assets::reset();
        Assets::prepareSounds();
    }
    state.counters["sounds_resident_MB"] = soundsMb;
    Assets::reset();
    engine::AudioDevice::setCurrent(nullptr);
}
BENCHMARK(BM_PrepareSounds)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

}  // namespace

BENCHMARK_MAIN();
