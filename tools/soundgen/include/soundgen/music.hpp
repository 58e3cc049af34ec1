#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "soundgen/dsp.hpp"

namespace soundgen::music {

enum class Instrument {
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Crash,
    Shaker,
    Bass,
    EPiano,
    Pluck,
    Pad,
    LeadSquare,
    LeadSaw,
    Marimba,
    Bell,
    Flute,
    Brass,
    Trombone,
};

struct Note {
    double beat;    // onset, in beats from the start
    double length;  // how long the key is held, in beats
    int midi;       // pitch; drums ignore it
    float velocity;
    Instrument instrument;
};

struct Arrangement {
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 1;
    // A loop's tails wrap into its start; a one-shot grows a tail instead.
    bool loop = true;
    double tailSeconds = 1.5;
    double reverbSize = 0.8;
    double reverbWet = 0.25;  // level of the reverb relative to what is sent to it
    double echoBeats = 0.75;
    float echoFeedback = 0.3f;
    std::uint64_t seed = 1;
    std::vector<Note> notes;
};

// Length of a loop in samples: its whole number of bars at `rate`.
std::size_t loopLength(const Arrangement& a, int rate);

// Mixes every note; a loop comes back exactly `loopLength` samples long and
// periodic, so playing it over and over has no seam.
Buffer render(const Arrangement& a, int rate);

// The game's pieces. `index` of a battle is 1..6.
Arrangement battle(int index);
Arrangement home();
Arrangement fanfare();
Arrangement defeat();

}  // namespace soundgen::music
