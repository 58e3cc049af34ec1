/*
 * Sets up the services a game runs on, opens its window and drives the main loop. The constructor
 * builds the worker pool, file loader and timers, then the window with its render target, then
 * audio. run() repeats one pass until exit is requested: SDL events become notifications and
 * touches, queued completions and timers run, the engine advances in fixed steps, and the stage is
 * rendered. Opening a window may fail without an exception; windowTarget_ then stays null, and
 * run() returns 1 unless the application is headless.
 */
#include "engine/Application.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GlProbe.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Memory.hpp"
#include "engine/Store.hpp"
#include "engine/TextField.hpp"
#include "engine/anim/Bundle.hpp"
#include "engine/anim/Warmup.hpp"

namespace engine {

namespace {
Application* gCurrent = nullptr;
// The display's OpenGL renderer, as last probed, and the drivers it was probed with.
constexpr const char* kRendererCache = "renderer.cache";
}  // namespace

Application* Application::current() {
    return gCurrent;
}

// The order matters: the file loader needs the pool, and openWindow() needs the pool and file
// loader for warming as well as the probed renderer name. This application, its loader, timers and
// audio become current only at the end, once they all exist.
Application::Application(AppConfig config)
    : config_(std::move(config)), screenW_(config_.screenWidth), screenH_(config_.screenHeight) {
    // Before the probe's fork and the workers: threads made later share the one arena.
    memory::shareOneArena();
    if (config_.clock) {
        clock_ = config_.clock;
    } else {
        ownClock_ = std::make_unique<SteadyClock>();
        clock_ = ownClock_.get();
    }
    dataDir_ =
        config_.dataDir.empty() ? store::defaultDataDir(config_.game.dataFolder) : config_.dataDir;
    // Asked before any thread of ours starts, as the probe forks; the answer
    // is kept beside the save, so a returning player's start waits for no probe.
    if (!config_.headless && config_.renderer == WindowRenderer::Auto)
        glRenderer_ = glprobe::cachedRenderer(dataDir_ + "/" + kRendererCache,
                                              glprobe::driverFingerprint(glprobe::machineSources()),
                                              glprobe::defaultRenderer);
    pool_ = std::make_unique<WorkerPool>(queue_, config_.workerThreads);
    files_ = std::make_unique<FileLoader>(*pool_, config_.appDir);
    timers_ = std::make_unique<TimerService>(*clock_);
    if (!config_.headless) {
        openWindow();
    }
    if (config_.audio) {
        audio_ = std::move(config_.audio);
    } else {
        // Without the window we asked for the game will not run: no need for sound.
        const bool silent = config_.headless || !windowTarget_;
        audio_ = silent ? AudioDevice::openSilent() : AudioDevice::openDefault();
    }
    gCurrent = this;
    FileLoader::setCurrent(files_.get());
    TimerService::setCurrent(timers_.get());
    AudioDevice::setCurrent(audio_.get());
}

Application::~Application() {
    pool_.reset();  // joins the workers before anything they touch goes
    warmup_.reset();
    // Each current pointer is cleared only if it still refers to this application's object, so a
    // replacement set meanwhile is left alone.
    if (AudioDevice::current() == audio_.get()) AudioDevice::setCurrent(nullptr);
    audio_.reset();
    if (TimerService::current() == timers_.get()) TimerService::setCurrent(nullptr);
    if (FileLoader::current() == files_.get()) FileLoader::setCurrent(nullptr);
    // surfaceTarget_ merely points into windowTarget_, so it is cleared first. The target goes
    // before the window it draws to, and the window before SDL's video subsystem.
    surfaceTarget_ = nullptr;
    windowTarget_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gCurrent == this) gCurrent = nullptr;
}

void Application::openWindow() {
#if defined(__linux__) && !defined(__ANDROID__)
    // No display to speak of: say so before SDL's probing adds its own chatter.
    // A chosen driver (SDL_VIDEODRIVER, e.g. kmsdrm on a console) is tried as asked.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    if ((!chosen || !*chosen) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "display: no display could be opened (DISPLAY is not set); set DISPLAY, or "
                     "run with --headless\n");
        return;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(
            stderr,
            "display: no display could be opened (%s); set DISPLAY, or run with --headless\n",
            SDL_GetError());
        return;
    }
    // Recorded as soon as SDL starts, so the destructor shuts the subsystem down even if a later
    // step here returns early.
    sdlVideo_ = true;
    // With no display SDL settles for a driver that shows nothing: the game
    // would play on unseen. Only a headless run may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr,
                     "display: no display could be opened (SDL has only its %s driver); set "
                     "DISPLAY, or run with --headless\n",
                     driver);
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // These two hints stop SDL from inventing mouse events for touches and touches for mouse
    // events, which would report one press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int w = config_.windowWidth, h = config_.windowHeight;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    // A width or height of zero or less in the configuration asks for full screen.
    if (w <= 0 || h <= 0) {
        // Full screen at the desktop's size from the start: without a window
        // manager nobody would resize a smaller window to the screen.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            w = mode.w;
            h = mode.h;
        } else {
            w = fallbackWidth();
            h = fallbackHeight();
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Opening the window waits on the display server (and SDL waits up to a
    // tenth of a second for a window manager to make it full screen): the
    // workers decode what the first screen needs meanwhile.
    warmFirstScreen(w, h);
    window_ = SDL_CreateWindow(config_.game.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (!window_) {
        std::fprintf(stderr, "display: cannot open a window: %s\n", SDL_GetError());
        return;
    }
    // Auto draws to the window surface only when the probe named a renderer and that name is a
    // software one. With an empty name it goes to SDL's renderer.
    bool onSurface = config_.renderer == WindowRenderer::Software;
    if (config_.renderer == WindowRenderer::Auto)
        onSurface = !glRenderer_.empty() && glprobe::isSoftwareRenderer(glRenderer_);
    openRenderer(onSurface);
}

void Application::warmFirstScreen(int w, int h) {
    if (config_.game.firstScreenPackages.empty() || w <= 0 || h <= 0) return;
    // The picture fills the window, so the content scale is the window's
    // width over the stage's; a guess that turns out wrong costs only the work.
    const int stageW = config_.game.stageWidth > 0 ? config_.game.stageWidth : w;
    // A window 2048 wide over a stage of 1024 gives 2.0 and so scale 2; one 1280 wide gives 1.25
    // and scale 1. With no stage width set the ratio is 1.
    const int scale =
        anim::ZipConverter::scaleFor(static_cast<float>(w) / static_cast<float>(stageW));
    // The loader is captured directly because it has not been made current yet when the window
    // opens. start() calls this function itself, so names are resolved on this thread and not on a
    // worker.
    warmup_ = std::make_unique<anim::PackageWarmup>(
        *pool_, [files = files_.get()](const std::string& name) { return files->resolve(name); });
    anim::PackageWarmup::setCurrent(warmup_.get());
    for (const std::string& name : config_.game.firstScreenPackages) warmup_->start(name, scale);
}

// Tries up to three ways in turn: the window surface if asked for, an accelerated renderer with
// vsync, then SDL's software renderer. If all fail, windowTarget_ stays null and the screen size
// keeps its configured values.
void Application::openRenderer(bool onSurface) {
    if (onSurface) {
        if (auto t = WindowSurfaceTarget::open(window_)) {
            surfaceTarget_ = t.get();
            windowTarget_ = std::move(t);
        } else {
            std::fprintf(stderr, "display: no window surface (%s); drawing with SDL's renderer\n",
                         SDL_GetError());
        }
    }
    if (!windowTarget_) {
        SDL_Renderer* r =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            std::fprintf(stderr, "display: cannot create a renderer: %s\n", SDL_GetError());
            return;
        }
        windowTarget_ = std::make_unique<SdlRenderTarget>(r, true);
    }
    // From here on the screen size is in the target's pixels, which on a high-DPI display can
    // exceed the window's size in SDL units.
    screenW_ = windowTarget_->pixelWidth();
    screenH_ = windowTarget_->pixelHeight();
}

// SDL reports the mouse in window units, so it is scaled to pixels: in a window 800 units wide
// with 1600 pixels, x = 100 becomes 200. With no window or a zero size the value passes through
// unchanged.
float Application::toPixelsX(float x) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w > 0 && screenW_ > 0 ? x * static_cast<float>(screenW_) / static_cast<float>(w) : x;
}

float Application::toPixelsY(float y) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h > 0 && screenH_ > 0 ? y * static_cast<float>(screenH_) / static_cast<float>(h) : y;
}

int Application::fullScreenWidth() const {
    return screenW_ > 0 ? screenW_ : fallbackWidth();
}

int Application::fullScreenHeight() const {
    return screenH_ > 0 ? screenH_ : fallbackHeight();
}

// Asks SDL for the first display's diagonal DPI. The configured value stands in when the run is
// headless, video never started or SDL has no answer.
float Application::screenDpi() const {
    if (!config_.headless && sdlVideo_) {
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    }
    return config_.screenDpi;
}

std::string Application::osName() const {
    if (!config_.osName.empty()) return config_.osName;
    return SDL_GetPlatform();
}

void Application::setKeepAwake(bool awake) {
    // The wish is stored even without video, when there is no screen saver to control.
    keepAwake_ = awake;
    if (!sdlVideo_) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Only sets flags: the caller carries on, and run() leaves its loop at the next check and returns
// the code.
void Application::exit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
}

void Application::pump() {
    // Queued completions run before the timers, so a timer callback already sees what they
    // changed.
    queue_.drain();
    timers_->update();
}

void Application::notifyActivate() {
    active_ = true;
    dispatchEventWith(ACTIVATE);
}

void Application::notifyDeactivate() {
    active_ = false;
    dispatchEventWith(DEACTIVATE);
}

void Application::notifyInvoke() {
    dispatchEventWith(INVOKE);
}

void Application::notifyResize(int w, int h) {
    // Empty sizes and repeats of the current size are dropped, so RESIZE listeners hear only real
    // changes and never see a zero dimension.
    if (w <= 0 || h <= 0 || (w == screenW_ && h == screenH_)) return;
    screenW_ = w;
    screenH_ = h;
    dispatchEventWith(RESIZE);
}

void Application::notifyKeyDown(int keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    dispatchEvent(e);
}

void Application::handleSdlEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Read anew for each event, so a change of engine made while handling one event holds for
        // the next.
        DisplayEngine* eng = engine_;
        switch (ev.type) {
            case SDL_QUIT:
                exit(0);
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding a key down sends one KEY_DOWN.
                if (ev.key.repeat) break;
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                    notifyKeyDown(KeyboardEvent::BACK);
                else if (ev.key.keysym.sym == SDLK_MENU)
                    notifyKeyDown(KeyboardEvent::MENU);
                else
                    notifyKeyDown(static_cast<int>(ev.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                // Losing focus and being minimized can arrive together; the check of active_ turns
                // them into a single DEACTIVATE, and the branch below does the same for ACTIVATE.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (active_) notifyDeactivate();
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (!active_) notifyActivate();
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (surfaceTarget_) surfaceTarget_->exposed();
                    if (windowTarget_)
                        notifyResize(windowTarget_->pixelWidth(), windowTarget_->pixelHeight());
                    DisplayObject::markChanged();
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    if (surfaceTarget_) surfaceTarget_->exposed();
                    DisplayObject::markChanged();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (active_) notifyDeactivate();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (!active_) notifyActivate();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The mouse is always touch 0. Events that SDL derived from a finger are ignored,
                // as the finger cases below handle those.
                if (eng && ev.button.which != SDL_TOUCH_MOUSEID &&
                    ev.button.button == SDL_BUTTON_LEFT)
                    eng->touchAtPixels(0, TouchPhase::Began,
                                       toPixelsX(static_cast<float>(ev.button.x)),
                                       toPixelsY(static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only with the left button held, so plain hovering sends no
                // touches.
                if (eng && ev.motion.which != SDL_TOUCH_MOUSEID &&
                    (ev.motion.state & SDL_BUTTON_LMASK))
                    eng->touchAtPixels(0, TouchPhase::Moved,
                                       toPixelsX(static_cast<float>(ev.motion.x)),
                                       toPixelsY(static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (eng && ev.button.which != SDL_TOUCH_MOUSEID &&
                    ev.button.button == SDL_BUTTON_LEFT)
                    eng->touchAtPixels(0, TouchPhase::Ended,
                                       toPixelsX(static_cast<float>(ev.button.x)),
                                       toPixelsY(static_cast<float>(ev.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!eng || !windowTarget_) break;
                // Adding 1 keeps fingers clear of the mouse's 0: finger 0 becomes 1, and finger 4
                // becomes 5.
                const int id = 1 + static_cast<int>(ev.tfinger.fingerId & 0xffff);
                // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1920
                // pixels wide is pixel 960.
                const float px = ev.tfinger.x * static_cast<float>(screenW_);
                const float py = ev.tfinger.y * static_cast<float>(screenH_);
                TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
                eng->touchAtPixels(id, ph, px, py);
                break;
            }
            default:
                break;
        }
    }
}

int Application::run() {
    std::unique_ptr<NullRenderTarget> null;
    RenderTarget* target = windowTarget_.get();
    // A headless run draws to a null target of the full screen size; without a window and not
    // headless there is nothing to run in.
    if (!target && config_.headless) {
        null = std::make_unique<NullRenderTarget>(fullScreenWidth(), fullScreenHeight());
        target = null.get();
    }
    if (!target) {
        std::fprintf(stderr, "display: no window to run in\n");
        return 1;
    }
    std::uint64_t frames = 0;
    // Integer division makes a step 16666 microseconds.
    const std::int64_t frameUs = 1000000 / 60;
    std::int64_t last = clock_->nowMicros();
    std::int64_t acc = 0;
    notifyInvoke();
    while (!exitRequested_) {
        if (sdlVideo_) handleSdlEvents();
        if (exitRequested_) break;
        pump();
        const std::int64_t now = clock_->nowMicros();
        DisplayEngine* eng = engine_;
        if (eng && eng->isStarted()) {
            // Elapsed time is saved up and spent in whole steps: 40000 microseconds give two steps
            // and leave 6668 for the next pass.
            acc += now - last;
            int steps = 0;
            while (acc >= frameUs && steps < 5) {
                eng->advanceFrame();
                acc -= frameUs;
                ++steps;
                // Counts engine steps rather than drawn frames, and only when a limit is set; zero
                // means no limit.
                if (config_.maxFrames && ++frames >= config_.maxFrames) exit(0);
                if (exitRequested_) break;
            }
            if (steps == 5) acc = 0;  // far behind: drop the rest rather than spiral
        } else {
            // Time that passes while no engine is running is thrown away, so starting one does not
            // set off a burst of steps.
            acc = 0;
        }
        // now was read before the steps, so the time they and the rendering take counts towards
        // the next pass.
        last = now;
        bool drew = eng && eng->render(*target);
        // The null target costs nothing, so a headless run waits as if it had drawn.
        // A completion from a worker ends the wait: the next step of a chain of
        // loads starts at once instead of a frame later.
        if (!drew || null) {
            // Waits for what is left of the current step: with 6668 saved up, 9998 microseconds
            // remain, which is 9 whole milliseconds. The minimum of 1 keeps an idle loop from
            // spinning.
            const std::int64_t wait = frameUs - acc;
            queue_.waitFor(static_cast<int>(std::max<std::int64_t>(1, wait / 1000)));
        }
    }
    return exitCode_;
}

}  // namespace engine
