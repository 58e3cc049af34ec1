#pragma once
// Boots the real game on the headless harness: the entry object, the root
// and its start-up, with a temporary store and the generated packages.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "GameReset.hpp"
#include "Main.hpp"
#include "engine/Harness.hpp"

struct GameBoot {
    explicit GameBoot(std::string dataDir = "", bool holdLoads = false,
                      std::optional<bool> release = std::nullopt, int screenWidth = 800,
                      int screenHeight = 480, std::string appDir = "")
        : h(engine::HarnessOptions{.appDir = std::move(appDir),
                                   .dataDir = std::move(dataDir),
                                   .screenWidth = screenWidth,
                                   .screenHeight = screenHeight}) {
        testkit::resetGameState();
        if (release) Game::isRelease = *release;
        h.app().files().setHeld(holdLoads);
        main.emplace(h.app());
    }
    ~GameBoot() {
        main.reset();
        testkit::resetGameState();
    }
    std::shared_ptr<Game> game() {
        return std::dynamic_pointer_cast<Game>(main->displayEngine().root());
    }
    // Runs frames until the menu is up (or gives up).
    bool untilMenu(int frames = 600) {
        return h.stepUntil([this] { return game() && game()->menu(); }, frames);
    }
    bool helpShowing() {
        const Game::HelpScreen& help = game()->help();
        return help.helpKiv && help.helpKiv->kivClip && help.mStep1;
    }
    // Tap in the middle of an object, in stage coordinates.
    void tapOn(const engine::DisplayObjectPtr& obj) {
        engine::Rect r = obj->boundsIn(nullptr);
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    engine::Harness h;
    std::optional<Main> main;
};
