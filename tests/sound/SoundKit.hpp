#pragma once
// The mixer on SDL's dummy output (an output that keeps time and plays to
// nobody), tiny WAV files, and waiting on the device's own clock.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.hpp"

namespace soundkit {

inline std::unique_ptr<engine::AudioDevice> openDummy(engine::MixerOptions options = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("AUDIODEV");
    return engine::AudioDevice::openDefault(options);
}

// A mono 16-bit tone of `frames` samples at `rate`.
inline void writeTone(const std::filesystem::path& file, int frames, int rate = 44100) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const auto data = static_cast<std::uint32_t>(frames * 2);
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (int i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))), 2);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Waits until the device has played `frames` more sample frames; false if
// its clock stands still (the bound only stops a broken device hanging the test).
inline bool playFrames(const engine::AudioDevice& device, std::uint64_t frames) {
    const std::uint64_t until = device.framesMixed() + frames;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (device.framesMixed() < until) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct TempDir {
    TempDir()
        : path(std::filesystem::temp_directory_path() /
               ("sound-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path;
};

}  // namespace soundkit
