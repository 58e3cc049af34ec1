// Playbacks of the silent and recording devices: each gives a channel that
// never plays and takes a stop, and the recording device remembers each.
#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/RecordingAudio.hpp"

namespace {

TEST(Audio, SilentPlaybacksGiveChannelsThatNeverPlayAndAreRecorded) {
    for (bool recording : {false, true}) {
        engine::RecordingAudio rec;
        auto silent = engine::AudioDevice::openSilent();
        engine::AudioDevice& device = recording ? static_cast<engine::AudioDevice&>(rec) : *silent;
        engine::SoundPtr sound = device.load("Match1", "Match1.wav");
        ASSERT_TRUE(sound);
        for (int loops : {0, 2, 0}) {
            engine::SoundChannelPtr channel = sound->play(loops);
            ASSERT_TRUE(channel) << recording;
            EXPECT_FALSE(channel->playing()) << recording;
            channel->stop();
            EXPECT_FALSE(channel->playing()) << recording;
        }
        if (recording) {
            ASSERT_EQ(rec.plays.size(), 3u);
            EXPECT_EQ(rec.playCount("Match1"), 3);
            EXPECT_EQ(rec.plays[1].loops, 2);
        }
    }
}

}  // namespace
