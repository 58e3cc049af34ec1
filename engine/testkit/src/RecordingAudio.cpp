#include "engine/RecordingAudio.hpp"

#include <memory>

namespace engine {

namespace {

class SilentChannel : public SoundChannel {
public:
    void stop() override {}
    bool playing() const override { return false; }
};

// It holds nothing, so every playback shares one: a test that counts
// allocations sees none for a sound.
const SoundChannelPtr& silentChannel() {
    static const SoundChannelPtr channel = std::make_shared<SilentChannel>();
    return channel;
}

// Plays nothing and notes the playback on its device, which outlives it in a test.
class RecordedSound : public Sound {
public:
    RecordedSound(std::string key, RecordingAudio* rec, bool music)
        : key_(std::move(key)), rec_(rec), music_(music) {}
    SoundChannelPtr play(int loops) override {
        rec_->plays.push_back({key_, loops, music_});
        return silentChannel();
    }
    const std::string& key() const override { return key_; }

private:
    std::string key_;
    RecordingAudio* rec_;
    bool music_;
};

}  // namespace

SoundPtr RecordingAudio::load(const std::string& key, const std::string&) {
    return std::make_shared<RecordedSound>(key, this, false);
}

SoundPtr RecordingAudio::loadMusic(const std::string& key, const std::string&) {
    return std::make_shared<RecordedSound>(key, this, true);
}

int RecordingAudio::playCount(const std::string& key) const {
    int n = 0;
    for (auto& p : plays) n += p.key == key ? 1 : 0;
    return n;
}

}  // namespace engine
