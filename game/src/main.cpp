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
    "usage: match3battle [--window WxH] [--headless] [--frames N] [--data-dir DIR]";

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
std::optional<std::string> parseArguments(int argc, char** argv, engine::AppConfig& config) {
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
        } else if (arg == "--data-dir") {
            const auto v = value();
            if (!v || v->empty()) return "--data-dir needs a directory";
            config.dataDir = *v;
        } else {
            return "unknown option " + arg;
        }
    }
    if (config.headless) {
        // The headless screen is the window that was asked for, or the stage's own size.
        config.screenWidth = config.windowWidth > 0 ? config.windowWidth : 800;
        config.screenHeight = config.windowHeight > 0 ? config.windowHeight : 480;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppConfig config;
    config.game = gameInfo();
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    if (const auto error = parseArguments(argc, argv, config)) {
        std::fprintf(stderr, "match3battle: %s (%s)\n", error->c_str(), kUsage);
        return 2;
    }
    config.appDir = applicationDirectory();
    if (!config.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
    }
    engine::Application app(std::move(config));
    if (!app.headless() && !app.windowTarget()) return 1;
    Main entry(app);
    return app.run();
}
