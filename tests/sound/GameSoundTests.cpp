// The game's sounds through a real mixer: every key plays by name, the
// music tracks stream and loop until their channel is stopped, and an
// unknown key still raises "Sound not found: ".
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "Assets.hpp"
#include "Game/utilities/Utilities.hpp"
#include "SoundKit.hpp"
#include "engine/Harness.hpp"

namespace {

class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::reset();
        device = soundkit::openDummy();
        engine::AudioDevice::setCurrent(device.get());
    }
    void TearDown() override {
        Assets::reset();
        engine::AudioDevice::setCurrent(nullptr);
    }
    engine::Harness h;  // the generated sounds as the application directory
    std::unique_ptr<engine::AudioDevice> device;
};

TEST_F(GameSoundTest, EverySoundPlaysByNameAndUnknownKeysRaise) {
    ASSERT_FALSE(device->silent());
    Assets::prepareSounds();
    for (const char* key : Assets::SOUND_KEYS) {
        SCOPED_TRACE(key);
        engine::SoundChannelPtr channel = Utilities::playSoundChanel(key);
        EXPECT_TRUE(channel->playing());
        Utilities::stopSoundChanel(channel);
        EXPECT_FALSE(channel->playing());
    }
    for (const std::string key : {"Match7", "", "battle7", "home"}) {
        SCOPED_TRACE(key);
        try {
            Utilities::playSound(key);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Sound not found: " + key);
        }
    }
}

// The loop count itself is the mixer's (MixerTests plays a short track
// through its repeats); a battle track takes half a minute to come round.
TEST_F(GameSoundTest, TheLoopingTracksStreamUnderTheEffectsUntilTheirChannelStops) {
    ASSERT_FALSE(device->silent());
    Assets::prepareSounds();
    const std::set<std::string> music = {"battle1", "battle2", "battle3", "battle4",
                                         "battle5", "battle6", "home1"};
    for (const char* key : Assets::SOUND_KEYS)
        EXPECT_EQ(Assets::isMusic(key), music.count(key) == 1) << key;
    // Only the effects wait for a decode; the music is never decoded whole.
    EXPECT_LE(device->pendingDecodes(), static_cast<int>(Assets::SOUND_KEYS.size() - music.size()));

    engine::SoundChannelPtr battle = Utilities::playSoundChanel("battle3", 999);
    engine::SoundChannelPtr effect = Utilities::playSoundChanel("Match1");
    EXPECT_TRUE(battle->playing());
    EXPECT_TRUE(effect->playing());
    ASSERT_TRUE(
        soundkit::playFrames(*device, static_cast<std::uint64_t>(device->sampleRate()) / 2));
    EXPECT_TRUE(battle->playing());
    Utilities::stopSoundChanel(battle);
    EXPECT_FALSE(battle->playing());
    Utilities::stopSoundChanel(effect);
    EXPECT_FALSE(effect->playing());
}

// What the device is asked for: the tracks as streams, the rest as effects.
TEST(GameSoundRegistry, TracksAreAskedForAsStreamsAndEffectsAsEffects) {
    engine::Harness h;
    Assets::reset();
    Assets::prepareSounds();
    Utilities::playSoundChanel("battle3", 999);
    Utilities::playSound("home1");
    Utilities::playSound("Match1");
    Utilities::playSound("battleLose");
    ASSERT_EQ(h.audio().plays.size(), 4u);
    EXPECT_TRUE(h.audio().plays[0].music);
    EXPECT_EQ(h.audio().plays[0].loops, 999);
    EXPECT_TRUE(h.audio().plays[1].music);
    EXPECT_FALSE(h.audio().plays[2].music);
    EXPECT_FALSE(h.audio().plays[3].music);
    Assets::reset();
}

}  // namespace
