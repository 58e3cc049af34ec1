// The mixer device: effects decoded off the main thread or at their first
// playback, music streamed with its loops and stopped by its channel, sounds
// that outlive the device, and one line when there is no device to play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoundKit.hpp"
#include "engine/Audio.hpp"

namespace {

constexpr int kTrackFrames = 8820;  // 200 ms at 44.1 kHz

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
            soundkit::writeTone(dir.path / (std::string(name) + ".wav"), 2205);
        soundkit::writeTone(dir.path / "track.wav", kTrackFrames);
        soundkit::writeTone(dir.path / "other.wav", kTrackFrames);
    }
    std::unique_ptr<engine::AudioDevice> open(engine::MixerOptions options = {}) {
        auto device = soundkit::openDummy(options);
        if (device->silent()) ADD_FAILURE() << "SDL's dummy output did not open";
        return device;
    }
    std::string file(const char* name) const { return (dir.path / name).string(); }
    soundkit::TempDir dir;
};

TEST_F(MixerTest, AnEffectAskedForBeforeItsDecodeIsDecodedThenAndPlays) {
    auto device = open({.backgroundDecode = false});
    if (device->silent()) return;
    auto a = device->load("a", file("a.wav"));
    auto b = device->load("b", file("b.wav"));
    EXPECT_EQ(device->pendingDecodes(), 2);
    auto channel = a->play(0);
    EXPECT_TRUE(channel->playing());
    EXPECT_EQ(device->pendingDecodes(), 1);
    channel->stop();
    EXPECT_FALSE(channel->playing());
    // A second playback of the same sound decodes nothing again.
    auto again = a->play(0);
    EXPECT_TRUE(again->playing());
    EXPECT_EQ(device->pendingDecodes(), 1);
}

TEST_F(MixerTest, AHeldEffectChannelStaysItsOwnPlaybacksAndADroppedOneServesTheNext) {
    auto device = open({.backgroundDecode = false});
    if (device->silent()) return;
    auto a = device->load("a", file("a.wav"));
    auto first = a->play(999);
    auto second = a->play(999);
    ASSERT_NE(first, second);
    ASSERT_TRUE(first->playing() && second->playing());
    first->stop();
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());
    // A third playback while both are held gets a channel of its own.
    auto third = a->play(999);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(third->playing());
    second->stop();
    third->stop();
    // Dropped channels: each next playback still plays and stops on its own channel.
    first.reset();
    second.reset();
    third.reset();
    for (int i = 0; i < 3; ++i) {
        auto next = a->play(999);
        EXPECT_TRUE(next->playing()) << i;
        next->stop();
        EXPECT_FALSE(next->playing()) << i;
    }
    // The sound gone, a channel still held goes silent.
    auto held = a->play(999);
    ASSERT_TRUE(held->playing());
    a.reset();
    EXPECT_FALSE(held->playing());
    held->stop();
}

TEST_F(MixerTest, EffectsPlayWhileTheBackgroundDecodeRuns) {
    auto device = open();
    if (device->silent()) return;
    std::vector<engine::SoundPtr> sounds;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        sounds.push_back(device->load(name, file((std::string(name) + ".wav").c_str())));
    // Straight away, racing the decoder: each is heard, whoever decodes it.
    std::vector<engine::SoundChannelPtr> channels;
    for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) channels.push_back((*it)->play(2));
    for (auto& c : channels) EXPECT_TRUE(c->playing());
    EXPECT_EQ(device->pendingDecodes(), 0);
}

// What cannot be read plays silently and is named in one line, however often
// it is played: a missing or broken file by its name, a missing folder once
// for all the effects and tracks in it, whoever decodes them.
TEST_F(MixerTest, WhatCannotBeReadIsSaidOnceByName) {
    soundkit::TempDir bad;
    std::ofstream(bad.path / "broken.wav") << "RIFF not a wave";
    const std::string gone = (bad.path / "sounds").string();
    struct Case {
        const char* name;
        std::vector<std::string> effects, tracks;
        std::string named;
    };
    const Case cases[] = {
        {"a missing effect", {file("missing.wav")}, {}, "missing.wav"},
        {"a broken effect", {(bad.path / "broken.wav").string()}, {}, "broken.wav"},
        {"a missing track", {}, {file("missing.wav")}, "missing.wav"},
        {"a missing folder",
         {gone + "/a.wav", gone + "/b.wav", gone + "/c.wav"},
         {gone + "/t1.wav", gone + "/t2.wav"},
         gone},
    };
    for (bool background : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (background ? ", decoded behind" : ""));
            auto device = open({.backgroundDecode = background});
            if (device->silent()) return;
            ::testing::internal::CaptureStderr();
            std::vector<engine::SoundPtr> sounds;
            for (const std::string& f : c.effects) sounds.push_back(device->load(f, f));
            for (const std::string& f : c.tracks) sounds.push_back(device->loadMusic(f, f));
            for (int round = 0; round < 3; ++round)
                for (const auto& sound : sounds) EXPECT_FALSE(sound->play(0)->playing());
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(c.named), std::string::npos) << err;
        }
    }
}

TEST_F(MixerTest, MusicLoopsItsCountThenStops) {
    auto device = open();
    if (device->silent()) return;
    auto track = device->loadMusic("track", file("track.wav"));
    // Two repeats after the first: three plays in all.
    auto channel = track->play(2);
    ASSERT_TRUE(channel->playing());
    ASSERT_TRUE(soundkit::playFrames(*device, kTrackFrames * 5 / 2));
    EXPECT_TRUE(channel->playing()) << "stopped before its repeats";
    // Half a track past the third play: a fourth would still be playing.
    ASSERT_TRUE(soundkit::playFrames(*device, kTrackFrames));
    EXPECT_FALSE(channel->playing()) << "played on past its repeats";
}

TEST_F(MixerTest, MusicStopsByItsChannelAndANewTrackEndsTheOldOne) {
    auto device = open();
    if (device->silent()) return;
    auto track = device->loadMusic("track", file("track.wav"));
    auto other = device->loadMusic("other", file("other.wav"));
    auto first = track->play(999);
    ASSERT_TRUE(soundkit::playFrames(*device, kTrackFrames * 2));
    EXPECT_TRUE(first->playing());
    first->stop();
    EXPECT_FALSE(first->playing());

    auto again = track->play(999);
    auto second = other->play(999);
    EXPECT_FALSE(again->playing());
    EXPECT_TRUE(second->playing());
    // The replaced track's channel no longer owns the stream: stopping it leaves the new one.
    again->stop();
    EXPECT_TRUE(second->playing());
    second->stop();
    EXPECT_FALSE(second->playing());
}

TEST_F(MixerTest, SoundsAndChannelsThatOutliveTheDeviceGoSilent) {
    auto device = open();
    if (device->silent()) return;
    auto effect = device->load("a", file("a.wav"));
    auto track = device->loadMusic("track", file("track.wav"));
    auto effectChannel = effect->play(999);
    auto musicChannel = track->play(999);
    ASSERT_TRUE(effectChannel->playing());
    ASSERT_TRUE(musicChannel->playing());
    device.reset();
    EXPECT_FALSE(effectChannel->playing());
    EXPECT_FALSE(musicChannel->playing());
    effectChannel->stop();
    musicChannel->stop();
    EXPECT_FALSE(effect->play(0)->playing());
    EXPECT_FALSE(track->play(0)->playing());
}

// Where nothing can be played, or the output plays to nobody (ALSA's null
// device takes samples as fast as they come), the game says so in one line,
// none of the output's own chatter, and plays silently.
TEST(MixerOpen, NoUsableOutputGivesOneLineAndASilentDevice) {
    struct Case {
        const char* driver;
        const char* device;
    };
    for (const Case& c :
         {Case{"no-such-driver", nullptr}, Case{"alsa", "no-such-pcm"}, Case{"alsa", "null"}}) {
        SCOPED_TRACE(std::string(c.driver) + " " + (c.device ? c.device : ""));
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.device)
            setenv("AUDIODEV", c.device, 1);
        else
            unsetenv("AUDIODEV");
        ::testing::internal::CaptureStderr();
        auto device = engine::AudioDevice::openDefault();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(device->silent());
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("sound: ", 0), 0u) << err;
        // Registering reads nothing, playing makes only a channel.
        auto sound = device->load("x", "/nonexistent/x.wav");
        EXPECT_FALSE(sound->play(0)->playing());
        EXPECT_EQ(device->framesMixed(), 0u);
    }
    unsetenv("AUDIODEV");
    // An output that keeps time opens without a word.
    ::testing::internal::CaptureStderr();
    auto device = soundkit::openDummy();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(device->silent());
}

}  // namespace
