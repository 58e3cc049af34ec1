/*
 * Builds an Application on a virtual clock and a recording audio device, then drives it by hand.
 * start() or startEmpty() makes and attaches a display engine, and step() moves the clock, pumps
 * the application and draws one frame, in that order. Touches go straight to the attached engine
 * and move no time, so their effect on later frames shows only after a step. settle() and
 * stepUntil() bring worker jobs to an end between frames, so that results do not depend on thread
 * timing.
 */
#include "engine/Harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Random.hpp"
#include "engine/TextField.hpp"

#ifndef HARNESS_APP_DIR
#define HARNESS_APP_DIR ""
#endif

namespace engine {

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "m3b-test-XXXXXX").string();
        // mkdtemp writes the final name into tmpl, which must be a writable buffer. If it fails,
        // dataDir_ stays empty and the destructor deletes nothing.
        if (char* d = ::mkdtemp(tmpl.data())) {
            dataDir_ = d;
            ownDataDir_ = true;
        }
    }
    AppConfig cfg;
    cfg.headless = true;
    cfg.appDir = options_.appDir.empty() ? std::string(HARNESS_APP_DIR) : options_.appDir;
    cfg.dataDir = dataDir_;
    cfg.game.stageWidth = options_.stageWidth;
    cfg.game.stageHeight = options_.stageHeight;
    cfg.screenWidth = options_.screenWidth;
    cfg.screenHeight = options_.screenHeight;
    cfg.clock = &clock_;
    auto rec = std::make_unique<RecordingAudio>();
    // Taken before the move below, which leaves rec empty; audio_ does not own the device.
    audio_ = rec.get();
    cfg.audio = std::move(rec);
    cfg.workerThreads = options_.workerThreads;
    // Seeded before the application is built, so that draws made during its construction repeat
    // too.
    Random::seed(options_.seed);
    app_ = std::make_unique<Application>(std::move(cfg));
    null_ = std::make_unique<NullRenderTarget>(options_.screenWidth, options_.screenHeight);
}

Harness::~Harness() {
    // Jobs finish before the objects they may use go away, and the engine goes before the
    // application it is attached to.
    if (app_) app_->workers().waitIdle();
    engine_.reset();
    app_.reset();
    if (ownDataDir_) {
        std::error_code ec;
        // Only a directory made by the constructor is removed. With an error code a failed removal
        // does not throw out of the destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Harness::start(std::function<DisplayObjectPtr()> rootFactory, Rect viewport) {
    if (viewport.empty())
        viewport = {0, 0, float(options_.screenWidth), float(options_.screenHeight)};
    engine_ = std::make_unique<DisplayEngine>(std::move(rootFactory), viewport);
    // The stage has its size and the application knows the engine before start() runs, so code run
    // from there finds both in place.
    engine_->stage().setStageSize(float(options_.stageWidth), float(options_.stageHeight));
    app_->attach(engine_.get());
    engine_->start();
}

void Harness::startEmpty() {
    start([] { return std::make_shared<Sprite>(); });
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Whole microseconds per frame would drift; keep frame k at exactly k/60 s.
        ++framesStepped_;
        // Multiplying before dividing keeps the rounding from adding up: the first targets are
        // 16666, 33333 and 50000 microseconds.
        const std::int64_t target = frameBaseUs_ + framesStepped_ * 1000000 / 60;
        clock_.advanceMicros(std::max<std::int64_t>(0, target - clock_.nowMicros()));
        app_->pump();
        // Asked for in each frame, after pump(), since an entry object may attach an engine;
        // without one only time passes.
        if (DisplayEngine* e = app_->displayEngine()) {
            e->advanceFrame();
            e->render(*null_);
        }
    }
}

void Harness::advanceMs(double ms) {
    // The small addend keeps a product just below a whole number from losing a frame. 50 ms gives
    // 3 frames; 40 ms gives 2, and the rest is dropped.
    const int frames = static_cast<int>(ms * 60.0 / 1000.0 + 1e-6);
    step(frames);
}

void Harness::advanceWallMs(double ms) {
    const std::int64_t end = clock_.nowMicros() + static_cast<std::int64_t>(ms * 1000.0 + 0.5);
    while (clock_.nowMicros() < end) {
        // Time moves in slices with a pump after each, so timers tick along the way and not in one
        // jump. 100 ms makes six slices of 16666 microseconds and a last one of 4.
        clock_.advanceMicros(std::min<std::int64_t>(1000000 / 60, end - clock_.nowMicros()));
        app_->pump();
    }
    // Frames continue on the 1/60 s grid from here.
    frameBaseUs_ = clock_.nowMicros();
    framesStepped_ = 0;
}

void Harness::settle() {
    // A delivered completion may start new jobs, so rounds repeat until one delivers nothing and
    // no job is pending. The limit ends a chain that keeps feeding itself, without reporting it.
    for (int i = 0; i < 1000; ++i) {
        app_->workers().waitIdle();
        if (app_->mainQueue().drain() == 0 && app_->workers().pending() == 0) return;
    }
}

bool Harness::stepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        settle();
        // Completions alone may satisfy pred, in which case no frame is spent.
        if (pred()) return true;
        step();
    }
    return pred();
}

void Harness::touch(float x, float y, TouchPhase phase, int id) {
    if (DisplayEngine* e = app_->displayEngine()) e->touch(id, phase, x, y);
}

void Harness::tap(float x, float y, int id) {
    touch(x, y, TouchPhase::Began, id);
    touch(x, y, TouchPhase::Ended, id);
}

void Harness::drag(float x0, float y0, float x1, float y1, int steps, int id) {
    touch(x0, y0, TouchPhase::Began, id);
    for (int i = 1; i <= steps; ++i) {
        // A drag from 0 to 100 in 4 steps moves to 25, 50, 75 and 100, then ends at 100, all
        // without a frame in between.
        float t = static_cast<float>(i) / steps;
        touch(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, TouchPhase::Moved, id);
    }
    touch(x1, y1, TouchPhase::Ended, id);
}

DisplayObjectPtr Harness::find(const std::string& path, DisplayObject* from) const {
    DisplayEngine* e = app_->displayEngine();
    DisplayObject* cur = from ? from : (e ? &e->stage() : nullptr);
    if (!cur) return nullptr;
    DisplayObjectPtr found;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // "/a//b" reads as "a/b". A path without any name gives null, not the starting object.
        if (part.empty()) continue;
        auto* c = dynamic_cast<DisplayObjectContainer*>(cur);
        if (!c) return nullptr;
        found = c->getChildByName(part);
        if (!found) {
            // Look one level deeper through unnamed wrappers.
            for (const auto& k : c->children()) {
                // A named container is not looked through; its name has to be in the path.
                if (!k->name().empty()) continue;
                if (auto* kc = dynamic_cast<DisplayObjectContainer*>(k.get())) {
                    found = kc->getChildByName(part);
                    if (found) break;
                }
            }
        }
        if (!found) return nullptr;
        cur = found.get();
    }
    return found;
}

bool Harness::screenshot(const std::string& path) {
    DisplayEngine* e = app_->displayEngine();
    if (!e) return false;
    const Rect& vp = e->viewport();
    auto target =
        SdlRenderTarget::software(static_cast<int>(vp.width), static_cast<int>(vp.height));
    if (!target) return false;
    Painter painter(*target);
    Rect whole{0, 0, vp.width, vp.height};
    painter.drawStage(e->stage(), &whole);
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself; the result of savePng() decides.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return target->savePng(path);
}

}  // namespace engine
