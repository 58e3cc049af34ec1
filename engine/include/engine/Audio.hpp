#pragma once
// Sounds registered by key and played with a loop count; each playback is a
// channel that can be stopped. Without an audio device the game plays silently.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class Sound {
public:
    virtual ~Sound() = default;
    // loops: how many more times after the first (0 plays once).
    virtual SoundChannelPtr play(int loops = 0) = 0;
    virtual const std::string& key() const = 0;
};
using SoundPtr = std::shared_ptr<Sound>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads a WAV/OGG file; null when it cannot be read (one line on stderr).
    virtual SoundPtr load(const std::string& key, const std::string& path) = 0;
    virtual bool silent() const = 0;

    // The SDL_mixer device, or a silent one (saying so once) when no device opens.
    static std::unique_ptr<AudioDevice> openDefault();
    static std::unique_ptr<AudioDevice> openSilent();
    static AudioDevice* current();
    static void setCurrent(AudioDevice* d);
};

// A silent device that remembers every playback (tests).
class RecordingAudio : public AudioDevice {
public:
    SoundPtr load(const std::string& key, const std::string& path) override;
    bool silent() const override { return true; }
    struct Play {
        std::string key;
        int loops;
    };
    std::vector<Play> plays;
    int playCount(const std::string& key) const;
};

}  // namespace engine
