/*
 * Runs the sound generator once into a temporary directory and checks the WAV files it leaves
 * there for format, length, level, loop seams, chime pitch and repeatability. Suite set-up fills
 * the shared directory before the first test and tear-down removes it after the last. In between,
 * the tests find files by key and read them back as samples, either from a table of expected
 * values or by walking the catalogue. They only read the shared directory, so they can run in any
 * order. The repeatability test makes its second run in a directory of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SoundTestSupport.hpp"
#include "soundgen/catalogue.hpp"
#include "soundgen/wav.hpp"

namespace soundgen {
namespace {

using testing::freshTempDir;
using testing::measureSeam;

// One generator run shared by the tests of this file.
class GeneratedSounds : public ::testing::Test {
protected:
    // GoogleTest calls this once, before any fixture object exists, so it has to be static and can
    // only fill static members.
    static void SetUpTestSuite() {
        dir_ = freshTempDir("run");
        generateAll(dir_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    static std::filesystem::path file(const std::string& key) {
        return dir_ / "sounds" / (key + ".wav");
    }
    static Pcm load(const std::string& key) { return readWav(file(key)); }

    // A new fixture object is made for each test; a static member is what lets them all see the
    // same run.
    static std::filesystem::path dir_;
};

std::filesystem::path GeneratedSounds::dir_;

// Both length bounds are inclusive.
struct Expected {
    int rate;
    double minSeconds, maxSeconds;
};

TEST_F(GeneratedSounds, EveryKeyIsAMonoWavOfItsRateAndLength) {
    const Expected effect{22050, 0.2, 3.5};
    const Expected word{22050, 0.25, 2.0};
    const Expected battle{32000, 20.0, 40.0};
    const std::map<std::string, Expected> expected{
        {"Click", {22050, 0.02, 0.3}},
        {"Bomb", effect},
        {"Exellen", word},
        {"Go", word},
        {"Good", word},
        {"Lazer", effect},
        {"NoMove", effect},
        {"Spectacular", word},
        {"Unbeileivable", word},
        {"Match1", effect},
        {"Match2", effect},
        {"Match3", effect},
        {"Match4", effect},
        {"Match5", effect},
        {"Match6", effect},
        {"Hut", effect},
        {"levelComplete", {32000, 1.5, 5.0}},
        {"battleLose", {32000, 2.0, 6.0}},
        {"battle1", battle},
        {"battle2", battle},
        {"battle3", battle},
        {"battle4", battle},
        {"battle5", battle},
        {"battle6", battle},
        {"fight", effect},
        {"ko", effect},
        {"home1", {32000, 50.0, 70.0}},
        {"burning", effect},
    };
    // The loop below walks only this table, so the two counts are what catch a catalogue entry
    // that has no row here.
    ASSERT_EQ(expected.size(), 28u);
    ASSERT_EQ(catalogue().size(), 28u);
    for (const auto& [key, want] : expected) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(std::filesystem::exists(file(key)));
        const Pcm pcm = load(key);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, want.rate);
        // Samples divided by rate is a length in seconds only for one channel, as checked above:
        // 11025 samples at 22050 Hz last 0.5 s.
        const double seconds = static_cast<double>(pcm.samples.size()) / pcm.rate;
        EXPECT_GE(seconds, want.minSeconds);
        EXPECT_LE(seconds, want.maxSeconds);
    }
    // The stamp comes last and lists what was written.
    std::ifstream stamp(dir_ / "sounds" / ".stamp");
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string listed((std::istreambuf_iterator<char>(stamp)),
                             std::istreambuf_iterator<char>());
    for (const auto& [key, want] : expected) {
        EXPECT_NE(listed.find(key + ".wav\n"), std::string::npos) << key;
        // Equal times are accepted, since a file system may give two writes in quick succession
        // the same timestamp.
        EXPECT_LE(std::filesystem::last_write_time(file(key)),
                  std::filesystem::last_write_time(dir_ / "sounds" / ".stamp"));
    }
}

TEST_F(GeneratedSounds, NothingClipsAndEffectsShareOneLoudness) {
    std::vector<std::pair<double, std::string>> effects;  // loudness, key
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(std::string(e.key));
        const Pcm pcm = load(std::string(e.key));
        int top = 0;
        // Widened to int because the magnitude of -32768 is 32768, one more than an int16_t can
        // hold.
        for (std::int16_t s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
        // Under -0.3 dBFS: no sample anywhere near full scale.
        EXPECT_LT(top, 31650);
        // A silent file would pass the upper limit, so the peak must also reach about -21 dBFS.
        EXPECT_GT(top, 3000) << "nearly silent";
        if (e.kind == Kind::Effect || e.kind == Kind::Speech) {
            effects.emplace_back(loudnessDb(toFloat(pcm), pcm.rate), e.key);
        }
    }
    // Stops the test on an empty list too, which keeps the begin() and rbegin() dereferences below
    // valid.
    ASSERT_EQ(effects.size(), 19u);  // 14 effects and 5 spoken words
    // Pairs sort by their first member, so the quietest sound ends up first and the loudest last.
    std::sort(effects.begin(), effects.end());
    const auto& [quietest, quietKey] = *effects.begin();
    const auto& [loudest, loudKey] = *effects.rbegin();
    EXPECT_LE(loudest - quietest, 3.0)
        << loudKey << " is " << loudest << " dB, " << quietKey << " is " << quietest << " dB";
}

TEST_F(GeneratedSounds, LoopingTracksHaveNoSeam) {
    for (const Entry& e : catalogue()) {
        // Other kinds are not required to join their last sample to their first.
        if (e.kind != Kind::Loop) continue;
        SCOPED_TRACE(std::string(e.key));
        const auto seam = measureSeam(load(std::string(e.key)).samples);
        EXPECT_TRUE(seam.continuous())
            << "step " << seam.step << " (near " << seam.nearStep << "), bend " << seam.bend
            << " (near " << seam.nearBend << ")";
    }
}

// Zero crossings per second over the ringing part: twice the pitch of a bell
// whose fundamental dominates.
double crossingRate(const Pcm& pcm) {
    // Skips the first 50 ms and stops at 250 ms or the end of the clip. The clip must be longer
    // than 50 ms, because to - from is unsigned and also the divisor below.
    const auto from = static_cast<std::size_t>(0.05 * pcm.rate);
    const auto to = std::min(pcm.samples.size(), static_cast<std::size_t>(0.25 * pcm.rate));
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so -5, 0, 5 is one crossing and not two.
        if ((pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0)) ++crossings;
    }
    return crossings / (static_cast<double>(to - from) / pcm.rate);
}

TEST_F(GeneratedSounds, MatchChimesRiseStepByStep) {
    double previous = 0;
    for (int step = 1; step <= 6; ++step) {
        // A sine crosses zero twice per period: 440 Hz gives 176 crossings in the 0.2 s window,
        // 880 a second, halved to 440. One crossing more or less moves the result by 2.5 Hz.
        const double pitch = crossingRate(load("Match" + std::to_string(step))) / 2;
        SCOPED_TRACE("Match" + std::to_string(step) + " at " + std::to_string(pitch) + " Hz");
        EXPECT_GT(pitch, 300);
        EXPECT_LT(pitch, 2000);
        if (step > 1) {
            // At least a semitone up, at most a fourth: steps, not jumps.
            EXPECT_GT(pitch / previous, 1.05);
            // A semitone is a ratio of about 1.059 and a fourth about 1.335, so both limits sit
            // just outside those intervals.
            EXPECT_LT(pitch / previous, 1.35);
        }
        previous = pitch;
    }
}

TEST_F(GeneratedSounds, ASecondRunWritesTheSameBytes) {
    const auto other = freshTempDir("again");
    // Set-up leaves the second argument out; the output has to be the same with it given.
    generateAll(other, 3);
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int compared = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir_ / "sounds")) {
        const auto twin = other / "sounds" / item.path().filename();
        SCOPED_TRACE(item.path().filename().string());
        ASSERT_TRUE(std::filesystem::exists(twin));
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole audio files. The
        // stamp is compared as well, so it may hold nothing that changes between runs, such as a
        // time.
        EXPECT_TRUE(bytes(item.path()) == bytes(twin));
        ++compared;
    }
    // Without the count, an empty or half-filled directory would pass the loop.
    EXPECT_EQ(compared, 29);  // 28 sounds and the stamp
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace soundgen
