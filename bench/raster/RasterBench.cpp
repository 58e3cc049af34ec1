// What our software rasteriser costs for each pixel it updates: the help
// page animating as a first start shows it, on software targets of the
// window sizes players use, and single big quads of each kind the game
// draws (scaled images with and without alpha, faded, tinted, turned, solid).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "Game.hpp"
#include "Game/base/KivObject.hpp"
#include "GameReset.hpp"
#include "Main.hpp"
#include "SoftwareRaster.hpp"
#include "engine/Harness.hpp"
#include "engine/Render.hpp"
#include "engine/Texture.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The real game on the harness, booted up to its help page.
struct HelpPage {
    HelpPage(int w, int h) : harness(engine::HarnessOptions{.screenWidth = w, .screenHeight = h}) {
        testkit::resetGameState();
        main.emplace(harness.app());
        ok = harness.stepUntil([&] { return game() && game()->menu(); }, 600) &&
             harness.stepUntil(
                 [&] {
                     const Game::HelpScreen& help = game()->help();
                     return help.helpKiv && help.helpKiv->kivClip && help.mStep1;
                 },
                 600);
    }
    ~HelpPage() {
        main.reset();
        testkit::resetGameState();
    }
    std::shared_ptr<Game> game() {
        return std::dynamic_pointer_cast<Game>(main->displayEngine().root());
    }
    engine::Harness harness;
    std::optional<Main> main;
    bool ok = false;
};

// Frame after frame of the first help page's animation on a software target
// of the screen's size, drawing only what changed (or every frame whole).
// Counters: ns_per_px, the drawing time over the pixels drawn again, and
// px_per_frame.
void helpPage(benchmark::State& state, int w, int h, bool partial) {
    HelpPage page(w, h);
    if (!page.ok) {
        state.SkipWithError("the help page did not open");
        return;
    }
    auto target = engine::SdlRenderTarget::software(w, h);
    target->setPartialRedraw(partial);
    engine::Painter painter(*target);
    const engine::Rect vp = page.harness.engine().viewport();
    painter.drawStage(page.harness.stage(), &vp);
    double seconds = 0, pixels = 0;
    for (auto _ : state) {
        page.harness.step();
        const auto t0 = Clock::now();
        painter.drawStage(page.harness.stage(), &vp);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        seconds += s;
        pixels += double(target->pixelsRedrawn());
    }
    state.counters["ns_per_px"] = pixels > 0 ? seconds * 1e9 / pixels : 0;
    state.counters["px_per_frame"] = pixels / double(state.iterations());
}
BENCHMARK_CAPTURE(helpPage, partial_1280x720, 1280, 720, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(helpPage, partial_1920x1080, 1920, 1080, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(helpPage, whole_1280x720, 1280, 720, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A 256 x 256 image like the game's: an opaque disc with a soft rim on
// transparent corners, colours varying across it.
engine::SurfacePtr discImage() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 256; ++x) {
            const double r = std::hypot(x - 127.5, y - 127.5);
            const double a = std::clamp((128.0 - r) / 16.0, 0.0, 1.0);
            row[x * 4 + 0] = std::uint8_t(x);
            row[x * 4 + 1] = std::uint8_t(y);
            row[x * 4 + 2] = std::uint8_t(255 - x);
            row[x * 4 + 3] = std::uint8_t(std::lround(a * 255));
        }
    }
    return engine::SurfacePtr(s);
}

enum class Kind { Opaque, Alpha, Faded, Tinted, Turned, Solid, SolidFaded };

// One quad of about 410 x 410 pixels (the image at 1.6, the stage's factor
// at 1280 x 720) on a 1280 x 720 surface, drawn again and again.
void quad(benchmark::State& state, Kind kind) {
    engine::SurfacePtr dst(
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(dst.get(), nullptr, 0xff204060);
    engine::SurfacePtr img = discImage();
    if (kind == Kind::Opaque) {
        for (int i = 0; i < 256 * 256; ++i)
            static_cast<std::uint8_t*>(img->pixels)[i * 4 + 3] = 255;
    }
    const bool solid = kind == Kind::Solid || kind == Kind::SolidFaded;
    const float side = 256 * 1.6f;
    engine::QuadVertex c[4] = {{100.3f, 50.6f},
                               {100.3f + side, 50.6f},
                               {100.3f, 50.6f + side},
                               {100.3f + side, 50.6f + side}};
    if (kind == Kind::Turned) {
        // A quarter of a turn less a little about the centre.
        const float cx = 100.3f + side / 2, cy = 50.6f + side / 2, a = 0.3f;
        for (engine::QuadVertex& v : c) {
            const float dx = v.x - cx, dy = v.y - cy;
            v = {cx + dx * std::cos(a) - dy * std::sin(a),
                 cy + dx * std::sin(a) + dy * std::cos(a)};
        }
    }
    const std::uint32_t tint = kind == Kind::Tinted ? 0xffc080 : solid ? 0x336699 : 0xffffff;
    const float alpha = kind == Kind::Faded || kind == Kind::SolidFaded ? 0.6f : 1.0f;
    const SDL_Rect clip{0, 0, 1280, 720};
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::raster::drawQuad(dst.get(), clip, solid ? nullptr : img.get(), 0, 0, 256, 256, c,
                                 tint, alpha);
        benchmark::ClobberMemory();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    // The pixels inside the quad (its area; a turn keeps it).
    const double pixels = double(side) * double(side) * double(state.iterations());
    state.counters["ns_per_px"] = seconds * 1e9 / pixels;
}
BENCHMARK_CAPTURE(quad, opaque_scaled, Kind::Opaque)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, alpha_scaled, Kind::Alpha)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, faded_scaled, Kind::Faded)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, tinted_scaled, Kind::Tinted)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, turned, Kind::Turned)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, solid, Kind::Solid)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quad, solid_faded, Kind::SolidFaded)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
