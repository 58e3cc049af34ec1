#pragma once
// The application runtime: window and screen, notices (activate, deactivate,
// invoke, keys), the main-thread queue and workers, wall-clock timers, file
// loading, sound and the data directory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.hpp"
#include "engine/Audio.hpp"
#include "engine/Clock.hpp"
#include "engine/Event.hpp"
#include "engine/FileLoader.hpp"
#include "engine/Render.hpp"
#include "engine/Timer.hpp"

namespace engine {

class DisplayEngine;
namespace anim {
class PackageWarmup;
}

class KeyboardEvent : public Event {
public:
    KeyboardEvent(const std::string& type, int keyCode) : Event(type), keyCode_(keyCode) {}
    int keyCode() const { return keyCode_; }
    void preventDefault() { prevented_ = true; }
    bool defaultPrevented() const { return prevented_; }

    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr int BACK = 0x01000016;  // Android's back key and Escape on the desktop
    static constexpr int MENU = 0x01000012;

private:
    int keyCode_;
    bool prevented_ = false;
};

// What the game tells the runtime about itself; the engine picks none of it.
struct GameInfo {
    std::string title;       // the window's title
    std::string dataFolder;  // the store's folder under the user's data directory
    int stageWidth = 0;      // the logical stage the game lays out on
    int stageHeight = 0;
    // Packages the first screen waits for: read and decoded on the workers
    // while the window opens, at the atlas scale that window will pick.
    std::vector<std::string> firstScreenPackages;
};
// How a window is drawn: SDL's GPU renderer, or our own rasteriser on the
// window surface; auto takes the surface where the only OpenGL is a software one.
enum class WindowRenderer { Auto, Gpu, Software };

struct AppConfig {
    bool headless = false;
    GameInfo game;
    std::string appDir;   // where the packages, images and sounds live
    std::string dataDir;  // the user's data directory (the local store); empty: XDG default
    int screenWidth = 0;  // headless screen, or 0 for the real display
    int screenHeight = 0;
    int windowWidth = 0;  // a resizable window of this size; 0: full screen
    int windowHeight = 0;
    WindowRenderer renderer = WindowRenderer::Auto;
    std::uint64_t maxFrames = 0;  // run() quits with 0 after this many frames; 0: never
    float screenDpi = 160;
    std::string osName;                  // empty: the platform's
    const Clock* clock = nullptr;        // null: a steady clock
    std::unique_ptr<AudioDevice> audio;  // null: default device (windowed) or silent (headless)
    int workerThreads = 4;
};

class Application : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* INVOKE = "invoke";
    // The drawable size changed; fullScreenWidth/Height give the new one.
    static constexpr const char* RESIZE = "resize";

    explicit Application(AppConfig config);
    ~Application() override;

    static Application* current();

    const Clock& clock() const { return *clock_; }
    MainQueue& mainQueue() { return queue_; }
    WorkerPool& workers() { return *pool_; }
    FileLoader& files() { return *files_; }
    TimerService& timers() { return *timers_; }
    AudioDevice& audio() { return *audio_; }
    const std::string& appDir() const { return config_.appDir; }
    const std::string& dataDir() const { return dataDir_; }
    const GameInfo& game() const { return config_.game; }
    bool headless() const { return config_.headless; }

    int fullScreenWidth() const;
    int fullScreenHeight() const;
    float screenDpi() const;
    std::string osName() const;
    void setKeepAwake(bool awake);
    bool keepAwake() const { return keepAwake_; }
    bool active() const { return active_; }

    // The display engine the loop drives and draws.
    void attach(DisplayEngine* engine) { engine_ = engine; }
    DisplayEngine* displayEngine() const { return engine_; }

    // Runs the loop until exit() or maxFrames: on the window, or headless
    // (paced the same, drawing to a null target).
    int run();
    void exit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

    // Delivers queued completions and due timer ticks (the part of a loop
    // iteration that is not frames).
    void pump();
    // Sends the notices as the platform would (also used by tests).
    void notifyActivate();
    void notifyDeactivate();
    void notifyInvoke();
    // The drawable area is now w x h pixels.
    void notifyResize(int w, int h);
    // A key press; the Back key quits unless a listener... quits anyway: see Main.
    void notifyKeyDown(int keyCode);

    // Window drawing target (windowed only).
    RenderTarget* windowTarget() const { return windowTarget_.get(); }

private:
    void openWindow();
    // Starts decoding the first screen's packages for a w x h window.
    void warmFirstScreen(int w, int h);
    // With no screen size known: the game's stage, one pixel a point.
    int fallbackWidth() const { return config_.game.stageWidth > 0 ? config_.game.stageWidth : 1; }
    int fallbackHeight() const {
        return config_.game.stageHeight > 0 ? config_.game.stageHeight : 1;
    }
    void openRenderer(bool onSurface);
    void handleSdlEvents();
    // Window points to drawable pixels (they differ on high-density screens).
    float toPixelsX(float x) const;
    float toPixelsY(float y) const;
    AppConfig config_;
    std::unique_ptr<Clock> ownClock_;
    const Clock* clock_;
    MainQueue queue_;
    std::unique_ptr<WorkerPool> pool_;
    std::unique_ptr<FileLoader> files_;
    std::unique_ptr<anim::PackageWarmup> warmup_;
    std::unique_ptr<TimerService> timers_;
    std::unique_ptr<AudioDevice> audio_;
    std::string dataDir_;
    DisplayEngine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderTarget> windowTarget_;
    WindowSurfaceTarget* surfaceTarget_ = nullptr;
    std::string glRenderer_;  // the display's default OpenGL, as probed (auto only)  //
                              // windowTarget_ when drawn on the surface
    bool keepAwake_ = false;
    bool active_ = true;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    bool sdlVideo_ = false;
    int screenW_ = 0, screenH_ = 0;  // the drawable size last notified
};

}  // namespace engine
