#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SoundTestSupport.hpp"
#include "soundgen/music.hpp"

namespace soundgen {
namespace {

using music::Arrangement;
using music::Instrument;

std::vector<std::int16_t> sine(double hz, double seconds, int rate) {
    std::vector<std::int16_t> x(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = static_cast<std::int16_t>(std::lround(
            12000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    }
    return x;
}

TEST(SeamCheck, TellsAWholeNumberOfPeriodsFromACut) {
    // 100 Hz for exactly one second closes on itself; 100 Hz cut at 0.9975 s does not.
    EXPECT_TRUE(testing::measureSeam(sine(100, 1.0, 32000)).continuous());
    EXPECT_FALSE(testing::measureSeam(sine(100, 0.9975, 32000)).continuous());
}

// One bar with a pad chord that starts on the last beat: most of it sounds
// after the loop's end and must come back at its start.
Arrangement overhangingChord(bool loop) {
    Arrangement a;
    a.bpm = 120;
    a.bars = 1;
    a.loop = loop;
    a.tailSeconds = 1.0;
    a.reverbWet = 0;
    a.echoFeedback = 0;
    for (int midi : {57, 60, 64}) a.notes.push_back({3.0, 2.0, midi, 0.8f, Instrument::Pad});
    return a;
}

TEST(LoopRender, NoteTailsWrapIntoTheStart) {
    const int rate = 32000;
    const Buffer loop = music::render(overhangingChord(true), rate);
    const Buffer once = music::render(overhangingChord(false), rate);
    ASSERT_EQ(loop.size(), music::loopLength(overhangingChord(true), rate));
    ASSERT_EQ(loop.size(), 64000u);  // one 4/4 bar at 120 bpm
    ASSERT_GT(once.size(), 2 * loop.size());

    // The loop is the one-shot folded onto itself, bar over bar.
    double worst = 0, loudest = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        double folded = 0;
        for (std::size_t k = i; k < once.size(); k += loop.size()) folded += once[k];
        worst = std::max(worst, std::fabs(loop[i] - folded));
        loudest = std::max(loudest, std::fabs(folded));
    }
    EXPECT_GT(loudest, 0.02);
    EXPECT_LT(worst, loudest * 0.01);

    // The wrapped tail is what plays at the start.
    EXPECT_GT(rms(std::span(loop).first(rate / 4)), 0.005);
    std::vector<std::int16_t> pcm(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(loop[i] * 32767));
    }
    EXPECT_TRUE(testing::measureSeam(pcm).continuous());
}

TEST(LoopRender, BattleLengthsAreWholeBars) {
    for (int index = 1; index <= 6; ++index) {
        SCOPED_TRACE(index);
        const Arrangement a = music::battle(index);
        const double bars = static_cast<double>(music::loopLength(a, 32000)) /
                            (32000 * 60.0 * a.beatsPerBar / a.bpm);
        EXPECT_NEAR(bars, a.bars, 0.5 / 32000 * a.bpm / 60.0);
        // Every note starts inside the loop.
        for (const music::Note& n : a.notes) {
            EXPECT_GE(n.beat, 0.0);
            EXPECT_LT(n.beat, a.bars * a.beatsPerBar);
        }
    }
}

}  // namespace
}  // namespace soundgen
