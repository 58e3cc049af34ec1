// The game's executable: the runtime, the entry object, the loop.
#include <SDL.h>

#include <filesystem>

#include "Main.hpp"
#include "engine/Application.hpp"

#ifndef GAME_ASSET_DIR
#define GAME_ASSET_DIR "assets"
#endif

namespace {
// The packages, images and sounds sit next to the executable when the game
// is installed, and in the build tree while we develop.
std::string applicationDirectory() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside / "ui", ec)) return beside.string();
    }
    return GAME_ASSET_DIR;
}
}  // namespace

int main(int, char**) {
    engine::AppConfig config;
    config.appDir = applicationDirectory();
    engine::Application app(std::move(config));
    if (!app.windowTarget()) return 1;
    Main entry(app);
    return app.run();
}
