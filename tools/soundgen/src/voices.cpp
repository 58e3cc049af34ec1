/*
 * Synthesises single notes for the music renderer and holds the mix levels of the instruments.
 * renderVoice seeds a generator for the note and passes it on to the matching instrument function
 * where that function needs one. Those functions share a pattern: a Voice sized for the sound, a
 * loop that fills it sample by sample, and a short closing fade in finish. Pitched instruments
 * shape their level with Envelope and run past the gate by its release, while drums have fixed
 * lengths and ignore pitch and gate. mixSlot is separate, so the buffers returned here carry
 * velocity but no mix gain.
 */
#include "voices.hpp"

#include <algorithm>

#include "soundgen/rng.hpp"

namespace soundgen::music {

namespace {

// Amplitude of a key held for `gate` seconds: linear attack, decay towards the
// sustain level, raised-cosine release that lands on zero.
struct Envelope {
    // attack and release are durations in seconds, but decay is a time constant: after one decay
    // the level has covered about 63% of the way from 1 to sustain.
    double attack, decay, sustain, release;

    double held(double t) const {
        if (t < attack) return t / attack;
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    // The release starts from the level reached at the gate, so there is no jump even when the
    // gate falls inside the attack. For pad, with a 0.35 s attack, a gate of 0.175 s releases from
    // 0.5.
    double at(double t, double gate) const {
        if (t < gate) return held(t);
        const double r = t - gate;
        if (r >= release) return 0.0;
        // The cosine factor is 1 at the gate, one half midway through the release and 0 at its
        // end.
        return held(gate) * 0.5 * (1.0 + std::cos(std::numbers::pi * r / release));
    }
    double length(double gate) const { return gate + release; }
};

// Holds the buffer of one note together with its rate, so the instruments can work in seconds.
struct Voice {
    int rate;
    Buffer out;
    // The extra sample makes up for truncation and keeps the buffer from being empty.
    Voice(int r, double seconds) : rate(r), out(static_cast<std::size_t>(seconds * r) + 1) {}
    double t(std::size_t i) const { return static_cast<double>(i) / rate; }
    // Moves the buffer out, so it has to be the last use of the Voice.
    Buffer finish(double fadeSeconds) {
        fadeOut(out, rate, fadeSeconds);
        return std::move(out);
    }
};

// Turns an interval in cents into a frequency ratio: 1200 gives 2, and 8 gives about 1.0046.
double cents(double c) {
    return std::pow(2.0, c / 1200.0);
}

// Vibrato that fades in after the note has settled.
double vibrato(double t, double delay, double depthCents, double hz) {
    // Before the delay the ratio is exactly 1. The sine is timed from the delay too, so the pitch
    // leaves the note smoothly from zero.
    if (t < delay) return 1.0;
    const double depth = depthCents * std::min(1.0, (t - delay) / 0.25);
    return cents(depth * std::sin(kTwoPi * hz * (t - delay)));
}

// A sine whose pitch drops from 171 Hz towards 46 Hz, with a few milliseconds of filtered noise as
// the beater. The phase is accumulated because the pitch moves.
Buffer kick(int rate, float vel, Rng& rng) {
    Voice v(rate, 0.5);
    double phase = 0;
    Svf click;
    click.set(rate, 3000, 0.7);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        phase += kTwoPi * (46 + 125 * std::exp(-t / 0.032)) / rate;
        const double body = std::sin(phase) * std::exp(-t / 0.28);
        const double snap = click.low(rng.noise()) * std::exp(-t / 0.003) * 0.3;
        const double x = std::min(1.0, t / 0.0008) * (body + snap);
        // Dividing by tanh(1.8) keeps x = 1 at 1. Velocity is applied after the saturation, so
        // soft hits have the same colour as hard ones.
        v.out[i] = static_cast<float>(vel * std::tanh(1.8 * x) / std::tanh(1.8));
    }
    return v.finish(0.03);
}

// Two sines that are not harmonics of each other make the drum head. They fade with a 0.05 s
// constant and the noise with 0.11 s, so the wires outlast the head.
Buffer snare(int rate, float vel, Rng& rng) {
    Voice v(rate, 0.3);
    Svf wires;
    wires.set(rate, 1500, 0.6);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        const double tone = (0.6 * std::sin(kTwoPi * 185 * t) + 0.3 * std::sin(kTwoPi * 330 * t)) *
                            std::exp(-t / 0.05);
        const double noise = wires.high(rng.noise()) * std::exp(-t / 0.11);
        v.out[i] =
            static_cast<float>(vel * std::min(1.0, t / 0.0007) * (0.55 * tone + 0.7 * noise));
    }
    return v.finish(0.03);
}

Buffer clap(int rate, float vel, Rng& rng) {
    Voice v(rate, 0.3);
    Svf body;
    body.set(rate, 1300, 1.1);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // A few hands not quite together, then the room.
        double env = 0;
        for (double start : {0.0, 0.009, 0.018}) {
            // Taking the maximum instead of the sum keeps the level at 1 or less. By 9 ms the
            // first burst is down to about 0.17 and the second lifts it back to 1, which is heard
            // as separate hands.
            if (t >= start) env = std::max(env, std::exp(-(t - start) / 0.005));
        }
        // At 22 ms the third burst is down to about 0.45, so the room takes over at 0.7 and fades
        // more slowly.
        if (t >= 0.022) env = std::max(env, 0.7 * std::exp(-(t - 0.022) / 0.08));
        v.out[i] = static_cast<float>(vel * std::min(1.0, t / 0.0005) * env *
                                      body.band(rng.noise()) * 2.2);
    }
    return v.finish(0.03);
}

// Serves both hats: renderVoice passes 0.09 s with a 0.022 decay for the closed one and 0.4 s with
// 0.12 for the open one.
Buffer hat(int rate, float vel, Rng& rng, double seconds, double decay) {
    Voice v(rate, seconds);
    Svf air, sheen;
    air.set(rate, 7500, 0.7);
    sheen.set(rate, 10000, 1.2);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // Both filters must see the same sample, so it is drawn once.
        const float n = rng.noise();
        const double x = air.high(n) * 0.7 + sheen.band(n) * 0.6;
        v.out[i] = static_cast<float>(vel * std::min(1.0, t / 0.0005) * std::exp(-t / decay) * x);
    }
    // The third of the length matters only for sounds under 0.06 s, where a 20 ms fade would take
    // up too much of the hit.
    return v.finish(std::min(0.02, seconds / 3));
}

Buffer crash(int rate, float vel, Rng& rng) {
    Voice v(rate, 2.2);
    Svf wash, ring;
    wash.set(rate, 4500, 0.7);
    ring.set(rate, 8500, 2.0);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        const float n = rng.noise();
        const double x = wash.high(n) * 0.6 + ring.band(n) * 0.5;
        v.out[i] = static_cast<float>(vel * std::min(1.0, t / 0.002) * std::exp(-t / 0.6) * x);
    }
    // After 2.2 s the decay still leaves about 2.5% of the level, which this longer fade brings
    // down.
    return v.finish(0.3);
}

Buffer shaker(int rate, float vel, Rng& rng) {
    Voice v(rate, 0.14);
    Svf beads;
    beads.set(rate, 6500, 1.4);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // The two halves meet at 1 when t is 12 ms. The slow rise sets this apart from the hats,
        // which reach full level in half a millisecond.
        const double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.035);
        v.out[i] = static_cast<float>(vel * env * beads.band(rng.noise()) * 1.5);
    }
    return v.finish(0.02);
}

// A filtered saw gives the attack its edge, and a sine at the same pitch carries the weight.
Buffer bass(int rate, double f, double gate, float vel, Rng& rng) {
    const Envelope env{0.004, 0.15, 0.75, 0.06};
    Voice v(rate, env.length(gate));
    // The random starting phase varies how the saw lines up with the sine from seed to seed.
    Saw saw(rng.uniform());
    Svf filter;
    double phase = 0;
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // For f = 55 and full velocity the cutoff starts at 1570 Hz and settles near 270 Hz.
        // Harder notes open further, so velocity changes tone as well as level. Index 0 sets the
        // filter before its first sample.
        if (i % 8 == 0) filter.set(rate, 160 + 1300 * vel * std::exp(-t / 0.09) + 2.0 * f, 0.95);
        phase += kTwoPi * f / rate;
        // The sine bypasses the filter, so the low end holds steady while the cutoff falls.
        const double x = 0.6 * filter.low(saw.step(f, rate)) + 0.55 * std::sin(phase);
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * x);
    }
    return v.finish(0.005);
}

// Two-operator FM electric piano: the bright bark fades into a round tone.
Buffer epiano(int rate, double f, double gate, float vel) {
    // With sustain at 0 a held note keeps dying away, as a struck one does.
    const Envelope env{0.002, 1.6, 0.0, 0.3};
    Voice v(rate, env.length(gate));
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // At full velocity the index starts at 1.8 and is about 0.66 after 0.35 s; a softer note
        // starts lower and sounds rounder.
        const double index = (0.7 + 1.1 * vel) * std::exp(-t / 0.35);
        // Modulator and carrier share one frequency, so the overtones are whole multiples of f.
        const double tone = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t));
        const double tine = 0.12 * std::sin(kTwoPi * f * 7.0 * t) * std::exp(-t / 0.02);
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * (tone + tine));
    }
    return v.finish(0.005);
}

Buffer pluck(int rate, double f, double gate, float vel, Rng& rng) {
    const Envelope env{0.002, 0.22, 0.0, 0.1};
    Voice v(rate, env.length(gate));
    Saw a(rng.uniform()), b(rng.uniform());
    Svf filter;
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // The 1.5 f term makes the resting cutoff follow the note, so high notes keep their
        // fundamental.
        if (i % 8 == 0) filter.set(rate, 1.5 * f + 4000 * vel * std::exp(-t / 0.07), 0.8);
        // The second saw is 9 cents sharp; at 440 Hz the pair beats a little over twice a second.
        const double x = filter.low(0.5f * (a.step(f, rate) + b.step(f * cents(9), rate)));
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * x);
    }
    return v.finish(0.005);
}

Buffer pad(int rate, double f, double gate, float vel, Rng& rng) {
    // Sustain is 1, so the decay has nothing to do: the level rises for 0.35 s and holds until the
    // gate.
    const Envelope env{0.35, 1.0, 1.0, 0.9};
    Voice v(rate, env.length(gate));
    Saw a(rng.uniform()), b(rng.uniform()), c(rng.uniform());
    Svf filter;
    // A random starting angle keeps the filter sweeps of stacked notes from moving together.
    const double drift = rng.range(0, kTwoPi);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // Swings slowly between 950 and 1650 Hz, so a refresh every 16 samples follows it closely.
        if (i % 16 == 0) filter.set(rate, 1300 + 350 * std::sin(kTwoPi * 0.3 * t + drift), 0.7);
        const double x = a.step(f * cents(-8), rate) + b.step(f, rate) + c.step(f * cents(8), rate);
        v.out[i] =
            static_cast<float>(vel * env.at(t, gate) * filter.low(static_cast<float>(x / 3)));
    }
    return v.finish(0.01);
}

// One function for both leads. square mixes a pulse with some saw at the same pitch; otherwise two
// saws sit 7 cents either side of the note.
Buffer lead(int rate, double f, double gate, float vel, Rng& rng, bool square) {
    const Envelope env{0.006, 0.2, 0.75, 0.09};
    Voice v(rate, env.length(gate));
    Pulse pulse(0.5, rng.uniform());
    // All starting phases are drawn in both modes, although the square one never steps b.
    Saw a(rng.uniform()), b(rng.uniform());
    Svf filter;
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        const double g = f * vibrato(t, 0.2, 16, 5.6);
        if (i % 8 == 0) {
            // The cap tames high notes: for f = 1000 the sum starts at 6800, is held at 5500, and
            // drops below the cap after about 0.15 s.
            filter.set(rate, std::min(5500.0, f * 5 + 1800 * std::exp(-t / 0.12)), 0.8);
        }
        const double x = square ? 0.7 * pulse.step(g, rate) + 0.3 * a.step(g, rate)
                                : 0.5 * (a.step(g * cents(-7), rate) + b.step(g * cents(7), rate));
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * filter.low(static_cast<float>(x)));
    }
    return v.finish(0.005);
}

// The modulator and the added partial both sit at 4f, the overtone to which marimba bars are
// commonly tuned. Both die quickly, leaving the bare fundamental.
Buffer marimba(int rate, double f, double gate, float vel) {
    const Envelope env{0.001, 0.45, 0.0, 0.15};
    Voice v(rate, env.length(gate));
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        const double index = 1.4 * std::exp(-t / 0.025);
        const double tone = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * 4.0 * t)) +
                            0.2 * std::sin(kTwoPi * f * 4.0 * t) * std::exp(-t / 0.06);
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * tone);
    }
    return v.finish(0.005);
}

// Music-box bell: a pure fundamental with quick upper partials.
Buffer bell(int rate, double f, double gate, float vel) {
    const Envelope env{0.001, 1.2, 0.0, 0.6};
    Voice v(rate, env.length(gate));
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // Higher partials fade sooner, and the one at 4.2 f is off the harmonic series, which
        // gives the strike a metallic edge.
        const double x = std::sin(kTwoPi * f * t) +
                         0.3 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.5) +
                         0.12 * std::sin(kTwoPi * 3.0 * f * t) * std::exp(-t / 0.2) +
                         0.08 * std::sin(kTwoPi * 4.2 * f * t) * std::exp(-t / 0.06);
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * x);
    }
    return v.finish(0.005);
}

Buffer flute(int rate, double f, double gate, float vel, Rng& rng) {
    const Envelope env{0.06, 0.3, 0.85, 0.15};
    Voice v(rate, env.length(gate));
    Svf breath;
    // Centres the breath noise an octave above the note, so it follows the pitch and not a fixed
    // band.
    breath.set(rate, f * 2, 2.0);
    double phase = rng.range(0, kTwoPi);
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        phase += kTwoPi * f * vibrato(t, 0.3, 12, 5.0) / rate;
        // The overtones are multiples of the running phase, so the vibrato moves them along with
        // the fundamental.
        const double x = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase) +
                         0.12 * breath.band(rng.noise());
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * x);
    }
    return v.finish(0.005);
}

// Three saws 8 cents apart play through a filter that opens with the note.
Buffer brass(int rate, double f, double gate, float vel, Rng& rng) {
    const Envelope env{0.03, 0.4, 0.85, 0.18};
    Voice v(rate, env.length(gate));
    Saw a(rng.uniform()), b(rng.uniform()), c(rng.uniform());
    Svf filter;
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // The lip scoops up into the note, the bell opens, then it settles.
        const double g = f * cents(-35 * std::exp(-t / 0.03)) * vibrato(t, 0.35, 14, 5.5);
        if (i % 8 == 0) {
            // Zero at the start, about 0.81 near 0.15 s, then settling at 0.7. The cutoff thus
            // goes from 1.2 f through about 4.8 f to 4.35 f.
            const double open = (1 - std::exp(-t / 0.06)) * (0.7 + 0.3 * std::exp(-t / 0.3));
            filter.set(rate, f * (1.2 + 4.5 * open), 0.9);
        }
        const double x =
            (a.step(g * cents(-8), rate) + b.step(g, rate) + c.step(g * cents(8), rate)) / 3;
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * filter.low(static_cast<float>(x)));
    }
    return v.finish(0.005);
}

// The sag begins 0.1 s before the gate, reaches 30 cents at the gate and 45 cents 0.05 s after it,
// so part of the droop is heard in the release.
Buffer trombone(int rate, double f, double gate, float vel, Rng& rng) {
    const Envelope env{0.035, 0.5, 0.8, 0.14};
    Voice v(rate, env.length(gate));
    Saw a(rng.uniform());
    Pulse p(0.4, rng.uniform());
    Svf filter;
    for (std::size_t i = 0; i < v.out.size(); ++i) {
        const double t = v.t(i);
        // A sagging pitch at the end of each note and a widening wobble: the sad "wah".
        const double sag = t > gate - 0.1 ? -45 * std::min(1.0, (t - gate + 0.1) / 0.15) : 0.0;
        // The wobble comes in at 10 cents after 0.25 s and grows to 40 at one second. Its sine is
        // timed from 0.25 s and starts at zero, so its entry does not jump the pitch.
        const double depth = t > 0.25 ? 40 * std::min(1.0, t / 1.0) : 0.0;
        const double g = f * cents(sag + depth * std::sin(kTwoPi * 5.0 * (t - 0.25)));
        if (i % 8 == 0) {
            // One factor opens the filter in under a tenth of a second and the other slowly closes
            // it, so long notes grow duller.
            filter.set(rate, 300 + 1500 * (1 - std::exp(-t / 0.07)) * std::exp(-t / 0.9), 0.9);
        }
        const double x = 0.6 * a.step(g, rate) + 0.4 * p.step(g, rate);
        v.out[i] = static_cast<float>(vel * env.at(t, gate) * filter.low(static_cast<float>(x)));
    }
    return v.finish(0.005);
}

}  // namespace

// Mix levels for an instrument. render applies the gain before the sends, so changing the gain
// moves the echo and reverb with it.
MixSlot mixSlot(Instrument instrument) {
    switch (instrument) {
        case Instrument::Kick:
            return {0.45f, 0.0f, 0.0f};
        case Instrument::Snare:
            return {1.2f, 0.18f, 0.0f};
        case Instrument::Clap:
            return {1.6f, 0.2f, 0.0f};
        case Instrument::HatClosed:
            return {1.0f, 0.05f, 0.0f};
        case Instrument::HatOpen:
            return {0.5f, 0.08f, 0.0f};
        case Instrument::Crash:
            return {0.6f, 0.15f, 0.0f};
        case Instrument::Shaker:
            return {0.5f, 0.1f, 0.0f};
        case Instrument::Bass:
            return {0.45f, 0.0f, 0.0f};
        case Instrument::EPiano:
            return {0.25f, 0.3f, 0.0f};
        case Instrument::Pluck:
            return {0.4f, 0.25f, 0.2f};
        case Instrument::Pad:
            return {0.12f, 0.4f, 0.0f};
        case Instrument::LeadSquare:
            return {0.35f, 0.25f, 0.3f};
        case Instrument::LeadSaw:
            return {0.5f, 0.25f, 0.3f};
        case Instrument::Marimba:
            return {0.32f, 0.25f, 0.25f};
        case Instrument::Bell:
            return {0.3f, 0.35f, 0.2f};
        case Instrument::Flute:
            return {0.26f, 0.35f, 0.15f};
        case Instrument::Brass:
            return {0.2f, 0.3f, 0.0f};
        case Instrument::Trombone:
            return {0.4f, 0.25f, 0.0f};
    }
    // A value outside the enum is mixed at zero. Having no default lets compilers warn when a new
    // instrument lacks a case.
    return {0.0f, 0.0f, 0.0f};
}

// freq is in Hz and gate is the held time in seconds. The result is usually longer than the gate
// because the release or drum decay is included.
Buffer renderVoice(Instrument instrument, double freq, double gate, float vel, std::uint64_t seed,
                   int rate) {
    // A generator of its own per note means the same arguments give the same samples, whatever was
    // rendered before.
    Rng rng(seed);
    switch (instrument) {
        case Instrument::Kick:
            return kick(rate, vel, rng);
        case Instrument::Snare:
            return snare(rate, vel, rng);
        case Instrument::Clap:
            return clap(rate, vel, rng);
        case Instrument::HatClosed:
            return hat(rate, vel, rng, 0.09, 0.022);
        case Instrument::HatOpen:
            return hat(rate, vel, rng, 0.4, 0.12);
        case Instrument::Crash:
            return crash(rate, vel, rng);
        case Instrument::Shaker:
            return shaker(rate, vel, rng);
        case Instrument::Bass:
            return bass(rate, freq, gate, vel, rng);
        case Instrument::EPiano:
            return epiano(rate, freq, gate, vel);
        case Instrument::Pluck:
            return pluck(rate, freq, gate, vel, rng);
        case Instrument::Pad:
            return pad(rate, freq, gate, vel, rng);
        case Instrument::LeadSquare:
            return lead(rate, freq, gate, vel, rng, true);
        case Instrument::LeadSaw:
            return lead(rate, freq, gate, vel, rng, false);
        case Instrument::Marimba:
            return marimba(rate, freq, gate, vel);
        case Instrument::Bell:
            return bell(rate, freq, gate, vel);
        case Instrument::Flute:
            return flute(rate, freq, gate, vel, rng);
        case Instrument::Brass:
            return brass(rate, freq, gate, vel, rng);
        case Instrument::Trombone:
            return trombone(rate, freq, gate, vel, rng);
    }
    // An unknown instrument gives an empty buffer, which adds no sound to the buses.
    return {};
}

}  // namespace soundgen::music
