/*
 * Turns an Arrangement into one finished buffer. render places each note's voice on three buses,
 * runs the echo, feeds part of it into the reverb, then sums everything and removes the lowest
 * rumble. A loop has a fixed length and wraps at its end, while a one-shot grows to fit its notes
 * and gains a tail. The echo must run before the reverb, which takes it as input.
 */
#include <algorithm>
#include <cmath>

#include "soundgen/music.hpp"
#include "soundgen/rng.hpp"
#include "voices.hpp"

namespace soundgen::music {

// For example, 8 bars of 4 beats at 120 bpm and 44100 Hz give 32 × 22050 = 705600 samples.
std::size_t loopLength(const Arrangement& a, int rate) {
    const double beats = static_cast<double>(a.bars) * a.beatsPerBar;
    return static_cast<std::size_t>(std::llround(beats * 60.0 * rate / a.bpm));
}

namespace {

// Three sums that the effects read: dry, reverb send and echo send. A loop adds
// modulo its length, which is what wraps the tails into the start.
struct Buses {
    bool loop;
    Buffer dry, reverb, echo;

    void add(std::size_t at, const Buffer& voice, const MixSlot& slot) {
        // All three buses grow together, because add indexes them with the same k.
        if (!loop && at + voice.size() > dry.size()) {
            const std::size_t n = at + voice.size();
            dry.resize(n, 0.0f);
            reverb.resize(n, 0.0f);
            echo.resize(n, 0.0f);
        }
        const std::size_t n = dry.size();
        for (std::size_t i = 0; i < voice.size(); ++i) {
            // In a loop of 1000 samples, a 20-sample voice placed at 990 puts its last 10 samples
            // at 0 to 9. A one-shot has already grown, so the modulo changes nothing there.
            const std::size_t k = (at + i) % n;
            const float v = voice[i] * slot.gain;
            dry[k] += v;
            reverb[k] += v * slot.reverbSend;
            echo[k] += v * slot.echoSend;
        }
    }
};

template <class Process>
void run(Buffer& x, bool loop, Process&& process) {
    if (loop) {
        processLooped(x, process);
    } else {
        for (float& v : x) v = process(v);
    }
}

}  // namespace

Buffer render(const Arrangement& a, int rate) {
    // A loop divides its rounded length by its beats, so the beat grid fits the buffer exactly and
    // no rounding error gathers at the seam.
    const double samplesPerBeat =
        a.loop ? static_cast<double>(loopLength(a, rate)) / (a.bars * a.beatsPerBar)
               : 60.0 * rate / a.bpm;
    Buses buses{a.loop, {}, {}, {}};
    const std::size_t length = a.loop ? loopLength(a, rate) : 0;
    buses.dry.assign(length, 0.0f);
    buses.reverb.assign(length, 0.0f);
    buses.echo.assign(length, 0.0f);

    Rng seeds(a.seed);
    for (const Note& note : a.notes) {
        const auto at = static_cast<std::size_t>(std::llround(note.beat * samplesPerBeat));
        const double gate = note.length * 60.0 / a.bpm;
        // Seeds are drawn in note order, so inserting or moving a note changes the noise of those
        // after it.
        const Buffer voice = renderVoice(note.instrument, midiToHz(note.midi), gate, note.velocity,
                                         seeds.next(), rate);
        buses.add(a.loop ? at % length : at, voice, mixSlot(note.instrument));
    }
    if (!a.loop) {
        const std::size_t n = buses.dry.size() + static_cast<std::size_t>(a.tailSeconds * rate);
        buses.dry.resize(n, 0.0f);
        buses.reverb.resize(n, 0.0f);
        buses.echo.resize(n, 0.0f);
    }

    const auto echoDelay = static_cast<std::size_t>(std::llround(a.echoBeats * samplesPerBeat));
    Echo echo(echoDelay, a.echoFeedback, rate, 3000);
    run(buses.echo, a.loop, [&](float v) { return echo.step(v); });

    Buffer& wet = buses.reverb;
    for (std::size_t i = 0; i < wet.size(); ++i) wet[i] += 0.5f * buses.echo[i];
    // Measured before the reverb overwrites wet in place.
    const double sent = rms(wet);
    Reverb room(rate, a.reverbSize, 0.7 + 0.18 * a.reverbSize, 0.35);
    run(wet, a.loop, [&](float v) { return room.step(v); });
    // The room's own gain depends on its size; set its level from what went in.
    const double returned = rms(wet);
    // With sent 0.1, returned 0.4 and reverbWet 0.3 the gain is 0.075, so the wet level comes to
    // 0.03, which is 0.3 of what went in. A silent bus gets 0 instead of a division by zero.
    const auto wetGain = static_cast<float>(returned > 0 ? a.reverbWet * sent / returned : 0.0);

    Buffer mix(buses.dry.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] = buses.dry[i] + 0.45f * buses.echo[i] + wetGain * wet[i];
    }
    Svf rumble;
    rumble.set(rate, 28, 0.7);
    run(mix, a.loop, [&](float v) { return rumble.high(v); });
    if (!a.loop) {
        // Capped at the tail length so the fade stays off the notes themselves.
        fadeOut(mix, rate, std::min(0.4, a.tailSeconds));
    }
    return mix;
}

}  // namespace soundgen::music
