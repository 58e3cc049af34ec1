/*
 * Wires the application's notices to one display engine. The constructor measures the screen
 * first, because the engine takes its viewport and stage size from that result, then attaches and
 * starts the engine before it registers its listeners. From then on a resize replaces the screen
 * setup and passes on the new viewport, while activation and deactivation start and stop the
 * engine and switch the keep-awake setting with it.
 */
#include "Main.hpp"

#include "Game.hpp"

Main::Main(engine::Application& nativeStage, std::function<engine::DisplayObjectPtr()> rootFactory)
    : app_(nativeStage) {
    _Stage = &app_;
    // The viewport alone decides where the game is drawn; touches arrive as raw points.
    fitScreen();
    // An empty factory would leave the engine without a root to make, so the default is put in
    // before the move below.
    if (!rootFactory) rootFactory = [] { return std::make_shared<Game>(); };
    engine_ = std::make_unique<engine::DisplayEngine>(std::move(rootFactory), screen_->viewPort());
    engine_->setMultitouchEnabled(true);
    engine_->stage().setStageSize(static_cast<float>(screen_->stageWidth()),
                                  static_cast<float>(screen_->stageHeight()));
    engine_->setSkipUnchangedFrames(true);
    app_.attach(engine_.get());
    engine_->start();

    activateListener_ = engine::ScopedListener(app_, engine::Application::ACTIVATE,
                                               [this](engine::Event&) { onActivate(); });
    deactivateListener_ = engine::ScopedListener(app_, engine::Application::DEACTIVATE,
                                                 [this](engine::Event&) { onDeactivate(); });
    invokeListener_ = engine::ScopedListener(app_, engine::Application::INVOKE,
                                             [this](engine::Event&) { onInvoke(); });
    keyListener_ = engine::ScopedListener(app_, engine::KeyboardEvent::KEY_DOWN,
                                          [this](engine::Event& e) { handleKeys(e); });
    resizeListener_ = engine::ScopedListener(app_, engine::Application::RESIZE,
                                             [this](engine::Event&) { onResize(); });
    app_.setKeepAwake(true);
}

Main::~Main() {
    // This body runs before the members are destroyed, so the application lets go of its raw
    // pointer while the engine still exists.
    app_.attach(nullptr);
    engine_.reset();
    // Cleared only while it still names this application, so a value set since by another Main
    // survives.
    if (_Stage == &app_) _Stage = nullptr;
}

void Main::fitScreen() {
    screen_ = std::make_unique<ScreenSetup>(static_cast<std::uint32_t>(app_.fullScreenWidth()),
                                            static_cast<std::uint32_t>(app_.fullScreenHeight()),
                                            std::vector<double>{1, 2}, -1, app_.screenDpi(),
                                            app_.osName());
}

void Main::onResize() {
    // Only the viewport follows the window; the logical stage keeps its size.
    fitScreen();
    engine_->setViewport(screen_->viewPort());
}

void Main::onActivate() {
    engine_->start();
    app_.setKeepAwake(true);
}

void Main::onDeactivate() {
    // Frames, touches and the display clock stop; timers and sound go on.
    engine_->stop(true);
    app_.setKeepAwake(false);
}

void Main::onInvoke() {
    // One-shot: the first invocation drops its own registration, so later ones no longer arrive
    // here.
    invokeListener_.reset();
}

void Main::handleKeys(engine::Event& e) {
    auto* key = dynamic_cast<engine::KeyboardEvent*>(&e);
    // The cast gives null for an event of another type; that and every key but Back pass through
    // with their default action intact.
    if (!key || key->keyCode() != engine::KeyboardEvent::BACK) return;
    key->preventDefault();
    app_.exit(0);
}
