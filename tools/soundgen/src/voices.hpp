#pragma once

#include <cstdint>

#include "soundgen/dsp.hpp"
#include "soundgen/music.hpp"

namespace soundgen::music {

// Where an instrument sits in the mix.
struct MixSlot {
    float gain;
    float reverbSend;
    float echoSend;
};
MixSlot mixSlot(Instrument instrument);

// One note from its onset: the held part and its release, ending on silence.
Buffer renderVoice(Instrument instrument, double freq, double gateSeconds, float velocity,
                   std::uint64_t seed, int rate);

}  // namespace soundgen::music
