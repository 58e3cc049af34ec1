#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "soundgen/speech.hpp"

namespace soundgen {
namespace {

TEST(Speech, MissingSynthesiserFailsWithOneClearLine) {
    try {
        (void)speak("Good!", 22050, "espeak-ng-that-is-not-installed");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("espeak-ng-that-is-not-installed not found"), std::string::npos)
            << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(Speech, SpokenWordIsWarmedAndTrimmed) {
    const Buffer raw = speak("Spectacular!", 22050);
    const Buffer warm = warmVoice(raw, 22050);
    ASSERT_GT(raw.size(), 22050u / 4);
    // espeak pads with silence; the warmed word starts within a few ms of its sound.
    std::size_t firstLoud = 0;
    while (firstLoud < warm.size() && std::fabs(warm[firstLoud]) < 0.02) ++firstLoud;
    EXPECT_LT(firstLoud, 22050u / 20);
    // The low-pass takes the fizz off: little energy left in the top octave.
    Buffer top = warm;
    Svf split;
    split.set(22050, 7000, 0.7);
    for (float& v : top) v = split.high(v);
    EXPECT_LT(rms(top), 0.1 * rms(warm));
}

}  // namespace
}  // namespace soundgen
