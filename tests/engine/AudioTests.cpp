// Playbacks of the silent and recording devices: a channel someone holds
// stays that playback's own, one dropped may serve the next playback.
#include <gtest/gtest.h>

#include "engine/Audio.hpp"

namespace {

TEST(Audio, AHeldChannelIsNeverHandedToAnotherPlayback) {
    for (bool recording : {false, true}) {
        engine::RecordingAudio rec;
        auto silent = engine::AudioDevice::openSilent();
        engine::AudioDevice& device = recording ? static_cast<engine::AudioDevice&>(rec) : *silent;
        engine::SoundPtr sound = device.load("Match1", "Match1.wav");
        ASSERT_TRUE(sound);
        engine::SoundChannelPtr first = sound->play();
        engine::SoundChannelPtr second = sound->play();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second) << recording;
        // Stopping one playback leaves the other alone.
        second->stop();
        EXPECT_FALSE(second->playing());
        EXPECT_NE(first.get(), sound->play().get()) << recording;
        if (recording) {
            ASSERT_EQ(rec.plays.size(), 3u);
            EXPECT_EQ(rec.playCount("Match1"), 3);
        }
    }
}

TEST(Audio, PlaybacksWhoseChannelsAreDroppedEachGetAChannel) {
    engine::RecordingAudio rec;
    engine::SoundPtr sound = rec.load("Good", "Good.wav");
    for (int loops : {0, 2, 0}) EXPECT_TRUE(sound->play(loops));
    ASSERT_EQ(rec.plays.size(), 3u);
    EXPECT_EQ(rec.plays[1].loops, 2);
}

}  // namespace
