#pragma once
// The headless harness with the battle's shared UI package "ui/UI_GamePlay.zip"
// loaded from the generated application directory, as it is before any battle
// opens. The menu package is left out: nothing here draws from it.
#include <gtest/gtest.h>

#include <memory>

#include "Game/base/UI.hpp"
#include "engine/Harness.hpp"

struct GamePlayStage {
    GamePlayStage() {
        h.startEmpty();
        bool ready = false;
        UI::kivUIGamePlay = std::make_shared<KivObject>(UI::PACKAGE_GAMEPLAY);
        UI::kivUIGamePlay->addCallBack([&ready] { ready = true; });
        loaded = h.stepUntil([&ready] { return ready; });
    }
    ~GamePlayStage() {
        UI::kivUI.reset();
        UI::kivUIGamePlay.reset();
    }
    // Steps frames until pred holds; the number of frames it took, or -1.
    template <class Pred>
    int framesUntil(Pred pred, int maxFrames = 600) {
        for (int f = 1; f <= maxFrames; ++f) {
            h.step();
            if (pred()) return f;
        }
        return -1;
    }

    engine::Harness h;
    bool loaded = false;
};
