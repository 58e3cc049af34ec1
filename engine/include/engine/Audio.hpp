#pragma once
// Sounds registered by key and played with a loop count; each playback is a
// channel that can be stopped. Registering reads nothing: effects are decoded
// in the background (or at their first playback, whichever comes first) and
// music streams from its file while it plays. Without an audio device the
// game plays silently and reads no sound at all.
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

// The channel of a playback that makes no sound. It holds nothing, so every
// silent playback shares this one and costs no heap.
const SoundChannelPtr& silentChannel();

class Sound {
public:
    virtual ~Sound() = default;
    // loops: how many more times after the first (0 plays once).
    virtual SoundChannelPtr play(int loops = 0) = 0;
    virtual const std::string& key() const = 0;
};
using SoundPtr = std::shared_ptr<Sound>;

struct MixerOptions {
    // Decode the effects on a worker as soon as they are registered; off,
    // each one is decoded at its first playback.
    bool backgroundDecode = true;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // An effect from a WAV/OGG file. A file that cannot be read costs one line
    // on stderr when it is first needed, and the sound then plays silently.
    virtual SoundPtr load(const std::string& key, const std::string& path) = 0;
    // A long track, streamed from its file while it plays. One track plays at
    // a time: a new one ends the one before (whose channel then stops playing).
    virtual SoundPtr loadMusic(const std::string& key, const std::string& path) {
        return load(key, path);
    }
    virtual bool silent() const = 0;
    // Effects registered but not decoded yet (0 for a silent device).
    virtual int pendingDecodes() const { return 0; }
    // Sample frames the output has taken since the device opened: the
    // device's own clock, for tests and benchmarks (0 for a silent device).
    virtual std::uint64_t framesMixed() const { return 0; }
    virtual int sampleRate() const { return 0; }

    // The SDL_mixer device, or a silent one (saying so in one line) when no device opens.
    static std::unique_ptr<AudioDevice> openDefault(MixerOptions options = {});
    static std::unique_ptr<AudioDevice> openSilent();
    static AudioDevice* current();
    static void setCurrent(AudioDevice* d);
};

}  // namespace engine
