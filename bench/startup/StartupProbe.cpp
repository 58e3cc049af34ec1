// The game's own start-up in a real window, measured from inside: the time
// from main to the first drawn menu frame, and the resident memory on the
// menu and (with --battle) with two running boards and the battle music.
// Run it under a display (a real one, or a virtual frame buffer) for the
// figures in bench/README.md; the whole-process figures come from outside.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "BattleScene.hpp"
#include "Game.hpp"
#include "GameInfo.hpp"
#include "Main.hpp"
#include "engine/Application.hpp"
#include "engine/Stage.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    bool battle = false, atMenu = false;
    engine::AppConfig config;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--battle") == 0) battle = true;
        // Out at the first menu frame: the whole process then times the start-up.
        if (std::strcmp(argv[i], "--menu-frame") == 0) atMenu = true;
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            const std::string r = argv[++i];
            config.renderer = r == "software" ? engine::WindowRenderer::Software
                              : r == "gpu"    ? engine::WindowRenderer::Gpu
                                              : engine::WindowRenderer::Auto;
        }
    }

    config.game = gameInfo();
    config.appDir = GAME_ASSET_DIR;
    engine::Application app(std::move(config));
    if (!app.windowTarget()) return 1;
    Main entry(app);

    // A sprite beside the root sees every frame: the first frame after the one
    // that built the menu is the first with the menu drawn.
    auto watcher = std::make_shared<engine::Sprite>();
    entry.displayEngine().stage().addChild(watcher);
    double menuMs = -1, menuRssMb = 0;
    int menuFrames = 0, battleFrames = 0;
    std::unique_ptr<bench::BattleScene> scene;
    watcher->addEventListener(engine::Event::ENTER_FRAME, [&](engine::Event&) {
        auto game = std::dynamic_pointer_cast<Game>(entry.displayEngine().root());
        if (!game || !game->menu()) return;
        if (++menuFrames == 2) {
            menuMs = msSince(t0);
            menuRssMb = bench::residentMb("VmRSS");
            if (atMenu) app.exit(0);
        }
        // Half a second on the menu, as a player sees it, before the figure.
        if (menuFrames == 30 && !battle) {
            menuRssMb = bench::residentMb("VmRSS");
            app.exit(0);
        }
        if (menuFrames >= 30 && battle && !scene && bench::BattleScene::packagesReady())
            scene = std::make_unique<bench::BattleScene>(entry.displayEngine().stage());
        if (scene && ++battleFrames == 120) app.exit(0);
    });
    const int rc = app.run();
    std::printf("first menu frame %.1f ms; resident on the menu %.1f MB", menuMs, menuRssMb);
    if (scene) std::printf("; in a battle %.1f MB", bench::residentMb("VmRSS"));
    std::printf("; peak %.1f MB\n", bench::residentMb("VmHWM"));
    scene.reset();
    return rc;
}
