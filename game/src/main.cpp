// The game's executable: the runtime, the entry object, the loop.
#include "Main.hpp"

#include <SDL.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "GameInfo.hpp"
#include "engine/Application.hpp"
#include "engine/Store.hpp"
#include "storage/LocalData.hpp"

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

constexpr const char* kUsage =
    "usage: match3battle [--window WxH] [--headless] [--frames N] [--data-dir DIR] "
    "[--renderer auto|gpu|software] [--save-stream N]";

// What the command line asks for besides the runtime's configuration.
struct Request {
    std::uint64_t saveStream = 0;
};

// "1280x720" -> 1280, 720; false for anything else or a side out of range.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](std::string_view part, int& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 16384;
    };
    const std::string_view all(text);
    return whole(all.substr(0, x), w) && whole(all.substr(x + 1), h);
}

bool parseCount(const std::string& text, std::uint64_t& n) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() && n > 0;
}

// Fills the configuration from the command line; a message when it is wrong.
std::optional<std::string> parseArguments(int argc, char** argv, engine::AppConfig& config,
                                          Request& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            config.headless = true;
        } else if (arg == "--window") {
            const auto v = value();
            if (!v) return "--window needs a size such as 1280x720";
            if (!parseSize(*v, config.windowWidth, config.windowHeight))
                return "--window " + *v + ": not a size such as 1280x720";
        } else if (arg == "--frames") {
            const auto v = value();
            if (!v) return "--frames needs a number of frames";
            if (!parseCount(*v, config.maxFrames))
                return "--frames " + *v + ": not a positive whole number";
        } else if (arg == "--renderer") {
            const auto v = value();
            if (!v) return "--renderer needs auto, gpu or software";
            if (*v == "auto")
                config.renderer = engine::WindowRenderer::Auto;
            else if (*v == "gpu")
                config.renderer = engine::WindowRenderer::Gpu;
            else if (*v == "software")
                config.renderer = engine::WindowRenderer::Software;
            else
                return "--renderer " + *v + ": not auto, gpu or software";
        } else if (arg == "--data-dir") {
            const auto v = value();
            if (!v || v->empty()) return "--data-dir needs a directory";
            config.dataDir = *v;
        } else if (arg == "--save-stream") {
            const auto v = value();
            if (!v) return "--save-stream needs a number of saves";
            if (!parseCount(*v, request.saveStream))
                return "--save-stream " + *v + ": not a positive whole number";
        } else {
            return "unknown option " + arg;
        }
    }
    // It changes the progress: never on the player's own save by accident.
    if (request.saveStream > 0 && config.dataDir.empty()) return "--save-stream needs --data-dir";
    if (config.headless) {
        // The headless screen is the window that was asked for, or the stage's own size.
        config.screenWidth = config.windowWidth > 0 ? config.windowWidth : 800;
        config.screenHeight = config.windowHeight > 0 ? config.windowHeight : 480;
    }
    return std::nullopt;
}

// Opens the save, then raises the progress by one and saves, `n` times: a
// stream of real saves without a window, for checks that kill the game at
// any instant of its start-up or its saves.
int streamSaves(const std::string& dataDir, std::uint64_t n) {
    LocalData data(dataDir);
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto progress = data.selectTable("lvMap", data.tb_user).asInt();
        data.updateTable("lvMap", data.tb_user, progress + 1);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppConfig config;
    config.game = gameInfo();
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    Request request;
    if (const auto error = parseArguments(argc, argv, config, request)) {
        std::fprintf(stderr, "match3battle: %s (%s)\n", error->c_str(), kUsage);
        return 2;
    }
    if (config.dataDir.empty()) {
        std::string noPlace;
        config.dataDir = engine::store::defaultDataDir(config.game.dataFolder, &noPlace);
        if (config.dataDir.empty()) {
            std::fprintf(stderr,
                         "match3battle: no folder for the save (%s); give one with "
                         "--data-dir DIR\n",
                         noPlace.c_str());
            return 2;
        }
    } else {
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
    }
    // One copy per data folder, before anything reads or writes the save: two
    // would undo each other's saves.
    const engine::store::FolderLock lock(config.dataDir);
    if (lock.state() == engine::store::FolderLock::State::Busy) {
        std::fprintf(stderr, "match3battle: the game is already running with the data folder %s\n",
                     config.dataDir.c_str());
        return 1;
    }
    if (lock.state() == engine::store::FolderLock::State::Unavailable)
        std::fprintf(stderr, "match3battle: cannot lock the data folder (%s); playing on\n",
                     lock.error().c_str());
    if (request.saveStream > 0) return streamSaves(config.dataDir, request.saveStream);
    config.appDir = applicationDirectory();
    engine::Application app(std::move(config));
    if (!app.headless() && !app.windowTarget()) return 1;
    Main entry(app);
    return app.run();
}
