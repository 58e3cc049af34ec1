// Frame cost of the display engine: drawing many images (whole, and only
// what changed), sending enter-frame through a big tree, and the heap
// allocations of adding and removing children (a counting allocator).
#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"

using namespace engine;

namespace {
// Positions come from fixed steps, so each run draws the same scene. The steps share no factor
// with 780 or 460, so 2000 images all land on different spots: image 22 goes to 814 % 780 = 34 and
// 1166 % 460 = 246. One texture serves them all.
void fillImages(Stage& stage, int n) {
    auto tex = Texture::fromColor(32, 32, 0xff44aa66);
    for (int i = 0; i < n; ++i) {
        auto img = std::make_shared<Image>(tex);
        img->setPosition(static_cast<float>((i * 37) % 780), static_cast<float>((i * 53) % 460));
        stage.addChild(img);
    }
}

// Call it after the loop, when the iteration count is final. The inverted rate is elapsed time
// over iterations, in seconds: 1000 frames in 0.5 s give 0.0005, which the console prints with a
// micro suffix as 500u.
void perFrame(benchmark::State& state) {
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// The last two both redraw partially and differ only in whether an image moves between frames.
enum class Draw { Null, SoftwareWhole, SoftwareStill, SoftwareOneMoving };

void drawImages(benchmark::State& state, Draw kind) {
    Harness h;
    h.startEmpty();
    fillImages(h.stage(), static_cast<int>(state.range(0)));
    std::unique_ptr<RenderTarget> target;
    if (kind == Draw::Null) {
        target = std::make_unique<NullRenderTarget>(800, 480);
    } else {
        auto soft = SdlRenderTarget::software(800, 480);
        // Set before the move below, since afterwards only the base class pointer is left.
        soft->setPartialRedraw(kind != Draw::SoftwareWhole);
        target = std::move(soft);
    }
    Painter painter(*target);
    // The middle child has images both beneath and above it in the drawing order. The stage owns
    // it, so the plain pointer stays good for the whole loop.
    DisplayObject* moving = h.stage().getChildAt(h.stage().numChildren() / 2).get();
    int frame = 0;
    for (auto _ : state) {
        // x runs from 0 to 699 and then jumps back to 0, while y stays put.
        if (kind == Draw::SoftwareOneMoving) moving->setX(static_cast<float>(frame++ % 700));
        painter.drawStage(h.stage());
        benchmark::DoNotOptimize(target->quadsDrawn);
    }
    perFrame(state);
}

void BM_Draw2000Images_Null(benchmark::State& s) {
    drawImages(s, Draw::Null);
}
void BM_Draw2000Images_Software(benchmark::State& s) {
    drawImages(s, Draw::SoftwareWhole);
}
void BM_Draw2000Images_SoftwareStill(benchmark::State& s) {
    drawImages(s, Draw::SoftwareStill);
}
void BM_Draw2000Images_SoftwareOneMoving(benchmark::State& s) {
    drawImages(s, Draw::SoftwareOneMoving);
}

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
    perFrame(state);
}

// A tree the size of a battle screen (900 objects, 8 levels), one in six listening.
void BM_EnterFrame900NodeTree(benchmark::State& state) {
    Harness h;
    h.startEmpty();
    long heard = 0;
    int made = 0;
    // A std::function because the lambda calls itself by name.
    std::function<void(DisplayObjectContainer&, int)> grow = [&](DisplayObjectContainer& at,
                                                                 int depth) {
        // Growth is depth first and the cap is shared by all levels. A full branch under one stage
        // child would hold 2275 objects, so the 900 run out inside the first one and the stage
        // gets a single child.
        for (int i = 0; i < (depth < 3 ? 6 : 2) && made < 900; ++i) {
            auto s = make<Sprite>();
            // Counted before the test, so objects 6, 12 and so on up to 900 listen, 150 in all.
            if (++made % 6 == 0) s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++heard; });
            at.addChild(s);
            if (depth < 7) grow(*s, depth + 1);
        }
    };
    grow(h.stage(), 0);
    for (auto _ : state) h.engine().advanceFrame();
    benchmark::DoNotOptimize(heard);
    state.counters["objects"] = made;
    perFrame(state);
}

// Adding and removing a child eight levels down on the stage: the bubbling
// "added"/"removed" and the stage broadcasts, with their heap allocations.
void BM_AddRemoveDeepChild(benchmark::State& state) {
    Harness h;
    h.startEmpty();
    DisplayObjectContainer* at = &h.stage();
    for (int i = 0; i < 8; ++i) {
        auto s = make<Sprite>();
        at->addChild(s);
        at = s.get();
    }
    // Held here for the whole run, so removal never frees it and its own creation stays out of the
    // count. The nested sprite gives the child a descendant of its own.
    auto child = make<Sprite>();
    child->addChild(make<Sprite>());
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = bench::allocations();
        at->addChild(child);
        at->removeChild(child);
        allocations += bench::allocations() - a0;
    }
    state.counters["allocs"] = double(allocations) / double(state.iterations());
}
}  // namespace

// The argument sets the number of images; the 2000 in the names is only text, so change both
// together.
BENCHMARK(BM_Draw2000Images_Null)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000Images_Software)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000Images_SoftwareStill)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000Images_SoftwareOneMoving)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterFrame500Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterFrame900NodeTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRemoveDeepChild)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
