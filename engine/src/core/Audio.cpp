#include "engine/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace engine {

namespace {
AudioDevice* gCurrent = nullptr;

// ---------------------------------------------------------------- silent
class SilentChannel : public SoundChannel {
public:
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }

private:
    bool playing_ = false;
};

class SilentSound : public Sound {
public:
    SilentSound(std::string key, RecordingAudio* rec) : key_(std::move(key)), rec_(rec) {}
    SoundChannelPtr play(int loops) override {
        if (rec_) rec_->plays.push_back({key_, loops});
        // A channel nobody holds any more is taken again: playing a sound
        // and dropping its channel costs no heap.
        if (!last_ || last_.use_count() > 1) last_ = std::make_shared<SilentChannel>();
        return last_;
    }
    const std::string& key() const override { return key_; }

private:
    std::string key_;
    RecordingAudio* rec_;
    std::shared_ptr<SilentChannel> last_;
};

class SilentAudio : public AudioDevice {
public:
    SoundPtr load(const std::string& key, const std::string&) override {
        return std::make_shared<SilentSound>(key, nullptr);
    }
    bool silent() const override { return true; }
};

// ---------------------------------------------------------------- mixer
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const {
        if (c) Mix_FreeChunk(c);
    }
};

class MixerChannel : public SoundChannel {
public:
    MixerChannel(int ch, std::shared_ptr<Mix_Chunk> chunk) : ch_(ch), chunk_(std::move(chunk)) {}
    void reuse(int ch) { ch_ = ch; }
    void stop() override {
        if (playing()) Mix_HaltChannel(ch_);
        ch_ = -1;
    }
    // Still ours only while the mixer channel plays our chunk.
    bool playing() const override {
        return ch_ >= 0 && Mix_Playing(ch_) && Mix_GetChunk(ch_) == chunk_.get();
    }

private:
    int ch_;
    std::shared_ptr<Mix_Chunk> chunk_;
};

class MixerSound : public Sound {
public:
    MixerSound(std::string key, std::shared_ptr<Mix_Chunk> c) : key_(std::move(key)), chunk_(std::move(c)) {}
    SoundChannelPtr play(int loops) override {
        int ch = Mix_PlayChannel(-1, chunk_.get(), loops < 0 ? -1 : loops);
        if (ch < 0) {
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
            ch = Mix_PlayChannel(-1, chunk_.get(), loops < 0 ? -1 : loops);
        }
        // A channel nobody holds any more is taken again (see SilentSound).
        if (last_ && last_.use_count() == 1)
            last_->reuse(ch);
        else
            last_ = std::make_shared<MixerChannel>(ch, chunk_);
        return last_;
    }
    const std::string& key() const override { return key_; }

private:
    std::string key_;
    std::shared_ptr<Mix_Chunk> chunk_;
    std::shared_ptr<MixerChannel> last_;
};

class MixerAudio : public AudioDevice {
public:
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SoundPtr load(const std::string& key, const std::string& path) override {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            std::fprintf(stderr, "sound: cannot load %s: %s\n", path.c_str(), Mix_GetError());
            return nullptr;
        }
        return std::make_shared<MixerSound>(key, std::shared_ptr<Mix_Chunk>(c, ChunkDeleter{}));
    }
    bool silent() const override { return false; }
};
}  // namespace

AudioDevice* AudioDevice::current() { return gCurrent; }
void AudioDevice::setCurrent(AudioDevice* d) { gCurrent = d; }

std::unique_ptr<AudioDevice> AudioDevice::openSilent() { return std::make_unique<SilentAudio>(); }

std::unique_ptr<AudioDevice> AudioDevice::openDefault() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return openSilent();
    }
    Mix_AllocateChannels(32);
    return std::make_unique<MixerAudio>();
}

SoundPtr RecordingAudio::load(const std::string& key, const std::string&) {
    return std::make_shared<SilentSound>(key, this);
}

int RecordingAudio::playCount(const std::string& key) const {
    int n = 0;
    for (auto& p : plays) n += p.key == key ? 1 : 0;
    return n;
}

}  // namespace engine
