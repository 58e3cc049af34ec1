#pragma once
// A silent audio device that remembers every playback, so tests can ask
// which sounds the game played and how often.
#include <string>
#include <vector>

#include "engine/Audio.hpp"

namespace engine {

class RecordingAudio : public AudioDevice {
public:
    SoundPtr load(const std::string& key, const std::string& path) override;
    SoundPtr loadMusic(const std::string& key, const std::string& path) override;
    bool silent() const override { return true; }
    struct Play {
        std::string key;
        int loops;
        bool music = false;
    };
    std::vector<Play> plays;
    int playCount(const std::string& key) const;
};

}  // namespace engine
