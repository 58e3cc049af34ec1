#pragma once
// Headless running for tests and benchmarks: a virtual clock, a null render
// target, a silent (recording) audio device; steps frames and time, injects
// touches at stage coordinates, finds objects by name path and saves
// screenshots through a software target.
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/RecordingAudio.hpp"

namespace engine {

struct HarnessOptions {
    std::string appDir;     // default: the test kit's (HARNESS_APP_DIR)
    std::string dataDir;    // default: a fresh temporary directory
    int screenWidth = 800;  // a phone in landscape
    int screenHeight = 480;
    int stageWidth = 800;  // the logical stage of start() and startEmpty()
    int stageHeight = 480;
    std::uint64_t seed = 1;
    int workerThreads = 2;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Application& app() { return *app_; }
    VirtualClock& clock() { return clock_; }
    RecordingAudio& audio() { return *audio_; }
    // The display engine the application drives: the harness's own after
    // start(), or one that an entry object attached to the application.
    DisplayEngine& engine() { return *app_->displayEngine(); }
    Stage& stage() { return engine().stage(); }
    const std::string& dataDir() const { return dataDir_; }

    // Makes the display engine with this root factory and starts it.
    void start(std::function<DisplayObjectPtr()> rootFactory, Rect viewport = {});
    // Starts with an empty sprite as root (engine-level tests).
    void startEmpty();

    // One 60 Hz step: the wall clock moves 1/60 s, completions and timer
    // ticks are delivered, the engine advances one frame and draws to the null target.
    void step(int frames = 1);
    // As many frames as fit in ms of time.
    void advanceMs(double ms);
    void advanceSeconds(double s) { advanceMs(s * 1000.0); }
    // Moves only the wall clock (timers tick; no frames), as in the background.
    void advanceWallMs(double ms);
    // Waits for every worker job and delivers all completions.
    void settle();
    // Steps frames (settling async work between them) until pred holds; false after maxFrames.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames = 600);

    void touch(float x, float y, TouchPhase phase, int id = 0);
    void tap(float x, float y, int id = 0);
    void drag(float x0, float y0, float x1, float y1, int steps = 4, int id = 0);

    // Finds "a/b/c" by child names from the stage (or from `from`).
    DisplayObjectPtr find(const std::string& path, DisplayObject* from = nullptr) const;
    // Renders the stage at the viewport's pixel size to a PNG file.
    bool screenshot(const std::string& path);
    NullRenderTarget& nullTarget() { return *null_; }

private:
    HarnessOptions options_;
    std::string dataDir_;
    bool ownDataDir_ = false;
    VirtualClock clock_;
    RecordingAudio* audio_ = nullptr;
    std::unique_ptr<Application> app_;
    std::unique_ptr<DisplayEngine> engine_;
    std::unique_ptr<NullRenderTarget> null_;
    std::int64_t frameBaseUs_ = 0;
    std::int64_t framesStepped_ = 0;
};

}  // namespace engine
