// Frame cost of the display engine: drawing many images and sending
// enter-frame to many objects, on the null target and the software target.
#include <benchmark/benchmark.h>

#include "engine/DisplayEngine.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"

using namespace engine;

namespace {
void fillImages(Stage& stage, int n) {
    auto tex = Texture::fromColor(32, 32, 0xff44aa66);
    for (int i = 0; i < n; ++i) {
        auto img = std::make_shared<Image>(tex);
        img->setPosition(static_cast<float>((i * 37) % 780), static_cast<float>((i * 53) % 460));
        stage.addChild(img);
    }
}

void drawImages(benchmark::State& state, bool software) {
    Harness h;
    h.startEmpty();
    fillImages(h.stage(), static_cast<int>(state.range(0)));
    std::unique_ptr<RenderTarget> target;
    if (software) target = SdlRenderTarget::software(800, 480);
    else target = std::make_unique<NullRenderTarget>(800, 480);
    Painter painter(*target);
    for (auto _ : state) {
        painter.drawStage(h.stage());
        benchmark::DoNotOptimize(target->quadsDrawn);
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

void BM_Draw2000Images_Null(benchmark::State& s) { drawImages(s, false); }
void BM_Draw2000Images_Software(benchmark::State& s) { drawImages(s, true); }

void BM_EnterFrame500Objects(benchmark::State& state) {
    Harness h;
    h.startEmpty();
    long heard = 0;
    for (int i = 0; i < 500; ++i) {
        auto s = make<Sprite>();
        s->addEventListener(Event::ENTER_FRAME, [&heard](Event&) { ++heard; });
        h.stage().addChild(s);
    }
    for (auto _ : state) h.engine().advanceFrame();
    benchmark::DoNotOptimize(heard);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
}  // namespace

BENCHMARK(BM_Draw2000Images_Null)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000Images_Software)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterFrame500Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
