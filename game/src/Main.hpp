#pragma once
#include <functional>
#include <memory>

#include "engine/Application.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Lifetime.hpp"
#include "utils/ScreenSetup.hpp"

// The entry object: prepares the stage, works out the screen scaling, starts
// the display engine with the root object and handles the application-wide
// notices (activation, deactivation, invocation, the Back key).
class Main {
public:
    // rootFactory makes the root object (the game's Game, or a test root).
    explicit Main(engine::Application& nativeStage,
                  std::function<engine::DisplayObjectPtr()> rootFactory = {});
    ~Main();

    // The native stage, kept under the name the rest of the game knows it by
    // (on purpose): the start-up hands it to the ads adapter.
    static inline engine::Application* _Stage = nullptr;

    engine::DisplayEngine& displayEngine() { return *engine_; }
    const ScreenSetup& screenSetup() const { return *screen_; }

private:
    void onActivate();
    void onDeactivate();
    void onInvoke();
    // The window's drawable size changed: the stage is stretched over the new one.
    void onResize();
    void fitScreen();
    void handleKeys(engine::Event& e);

    engine::Application& app_;
    std::unique_ptr<ScreenSetup> screen_;
    std::unique_ptr<engine::DisplayEngine> engine_;
    // The application outlives this object; the registrations go with it.
    engine::ScopedListener activateListener_, deactivateListener_, invokeListener_, keyListener_,
        resizeListener_;
};
