/*
 * Hands out sounds that, when played, append their key, loop count and music flag to the device's
 * plays list, which playCount() then searches.
 */
#include "engine/RecordingAudio.hpp"

#include <memory>

namespace engine {

namespace {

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

// The path is ignored, so a key gets its sound whether or not a file exists. The sound keeps a
// plain pointer to this device.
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
