/*
 * Builds the game's one-shot sound effects as float buffers out of oscillators, seeded noise and
 * filters. makeEffect is the way in: it finds a recipe by key in a table, or turns Match1 to
 * Match6 into a scale step for chime. A recipe sizes its buffer through Clock, computes it sample
 * by sample with time in seconds, and finishes with a fade out. bomb and ko share impact; ko and
 * chime also go through addRoom, which lengthens the buffer, so their last fade has to come after
 * it. Noise seeds are fixed numbers, and a new generator is made on each call.
 */
#include "soundgen/effects.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "soundgen/rng.hpp"

namespace soundgen {

namespace {

struct Clock {
    int rate;
    // Truncates to whole samples: 0.45 s at 22050 Hz is 9922.5, which gives 9922.
    std::size_t count(double seconds) const { return static_cast<std::size_t>(seconds * rate); }
    double at(std::size_t i) const { return static_cast<double>(i) / rate; }
};

// Rises over `seconds` so no effect starts with a step.
double attack(double t, double seconds) {
    // Testing t first means a rise time of zero gives full level and never divides by zero.
    return t >= seconds ? 1.0 : t / seconds;
}

// Mixes reverb into x in place. The buffer grows first, so the room has silent input in which to
// ring out; the low-pass touches only the wet part, and the dry signal keeps its level. The tail
// may still be sounding at the new end, so callers fade out again afterwards.
void addRoom(Buffer& x, int rate, double size, double wet, double tailSeconds) {
    x.resize(x.size() + static_cast<std::size_t>(tailSeconds * rate), 0.0f);
    Reverb room(rate, size, 0.72, 0.35);
    Svf warm;
    warm.set(rate, 5000, 0.7);
    for (float& v : x) v += static_cast<float>(wet) * warm.low(room.step(v));
}

Buffer click(Clock c) {
    Buffer x(c.count(0.06));
    Svf soft;
    soft.set(c.rate, 5000, 0.7);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        const double tick = std::sin(kTwoPi * 1900 * t) * std::exp(-t / 0.005);
        const double body = std::sin(kTwoPi * 620 * t) * std::exp(-t / 0.012);
        x[i] = soft.low(static_cast<float>(attack(t, 0.0006) * (0.6 * tick + 0.5 * body)));
    }
    fadeOut(x, c.rate, 0.015);
    return x;
}

// A pitched body that sweeps down fast, a burst of dirt on top, then saturation.
Buffer impact(Clock c, std::uint64_t seed, double seconds, double low, double sweep,
              double sweepTau, double bodyTau, double crackHz, double crackTau, double rumble,
              double drive) {
    Rng rng(seed);
    Buffer x(c.count(seconds));
    double phase = 0;
    Svf dirt, crack, sub;
    sub.set(c.rate, 110, 0.7);
    crack.set(c.rate, crackHz, 0.9);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        // Adding up phase keeps the wave continuous while the pitch falls. With bomb's values it
        // starts at 38 + 95 = 133 Hz and is near 73 Hz after 0.06 s.
        phase += kTwoPi * (low + sweep * std::exp(-t / sweepTau)) / c.rate;
        const double body = std::sin(phase) * std::exp(-t / bodyTau);
        // Index 0 passes this test, so the filter is tuned before its first use; the cutoff then
        // falls from 3380 Hz towards 180 Hz.
        if (i % 16 == 0) dirt.set(c.rate, 180 + 3200 * std::exp(-t / 0.07), 0.8);
        // One noise sample feeds all three filters, so the layers differ only in band, decay and
        // level.
        const float n = rng.noise();
        const double debris = dirt.low(n) * std::exp(-t / 0.12) * 0.7;
        const double snap = crack.band(n) * std::exp(-t / crackTau) * 1.2;
        const double roll = sub.low(n) * std::exp(-t / 0.45) * rumble;
        const double mix = attack(t, 0.0015) * (body + debris + snap + roll);
        // Dividing by tanh(drive) maps a mix of 1 back to 1 whatever the drive.
        x[i] = static_cast<float>(std::tanh(drive * mix) / std::tanh(drive));
    }
    fadeOut(x, c.rate, 0.08);
    return x;
}

// In impact's order: seed, length, final pitch, sweep depth and time, body decay, crack band and
// decay, rumble, drive.
Buffer bomb(Clock c) {
    return impact(c, 11, 0.9, 38, 95, 0.06, 0.26, 900, 0.02, 1.6, 2.0);
}

Buffer ko(Clock c) {
    Buffer x = impact(c, 23, 0.8, 44, 150, 0.035, 0.22, 1800, 0.016, 0.8, 2.6);
    // A second, lower body a beat later gives the weight of a fall.
    Buffer thud = impact(c, 29, 0.5, 36, 60, 0.05, 0.16, 600, 0.01, 0.6, 1.5);
    const std::size_t at = c.count(0.07);
    // The thud ends at about 0.07 + 0.5 s, inside the 0.8 s body; the second bound keeps the
    // writes in range if those lengths change.
    for (std::size_t i = 0; i < thud.size() && at + i < x.size(); ++i) x[at + i] += 0.45f * thud[i];
    addRoom(x, c.rate, 0.5, 0.25, 0.25);
    fadeOut(x, c.rate, 0.1);
    return x;
}

Buffer lazer(Clock c) {
    Buffer x(c.count(0.45));
    double phase = 0, phase2 = 0;
    Svf tone;
    tone.set(c.rate, 7000, 0.7);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        // Falls from 2790 Hz towards 190 Hz, which is why both oscillators accumulate phase.
        const double f = 190 + 2600 * std::exp(-t / 0.075);
        phase += kTwoPi * f / c.rate;
        // Slightly off a pure fifth (1.5), so the two waves drift against each other.
        phase2 += kTwoPi * f * 1.503 / c.rate;
        // Soft squares: bright without aliasing, with a wobble that sells the beam.
        const double wobble = 1.0 + 0.25 * std::sin(kTwoPi * 38 * t);
        const double a = std::tanh(3.0 * std::sin(phase)) * wobble;
        const double b = std::tanh(2.0 * std::sin(phase2)) * 0.35;
        const double env = attack(t, 0.002) * std::exp(-t / 0.16);
        x[i] = tone.low(static_cast<float>(env * (a + b) * 0.6));
    }
    fadeOut(x, c.rate, 0.06);
    return x;
}

// The level u²(1 - u¹²) peaks where u¹² = 1/7, at u of about 0.85 or 0.68 s, and is back at zero
// when u reaches 1. Pitch and cutoffs use powers of u, so they climb by equal ratios in equal
// times: the tone goes from 110 to 550 Hz.
Buffer hut(Clock c) {
    Rng rng(37);
    const double seconds = 0.8;
    Buffer x(c.count(seconds));
    Svf air, tail;
    double phase = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        const double u = t / seconds;
        // Swells towards the end and stops short: the pull of the hole.
        const double env = u * u * (1.0 - std::pow(u, 12.0));
        if (i % 8 == 0) {
            air.set(c.rate, 250 * std::pow(14.0, u), 2.5);
            tail.set(c.rate, 500 * std::pow(8.0, u), 0.7);
        }
        const float n = rng.noise();
        phase += kTwoPi * (110 * std::pow(5.0, u)) / c.rate;
        const double tone = std::sin(phase) * 0.35;
        x[i] = static_cast<float>(env * (air.band(n) * 1.6 + tail.low(n) * 0.4 + tone));
    }
    fadeIn(x, c.rate, 0.01);
    fadeOut(x, c.rate, 0.03);
    return x;
}

Buffer burning(Clock c) {
    Rng rng(41);
    const double seconds = 1.3;
    Buffer x(c.count(seconds));
    Svf body, roar, spark;
    spark.set(c.rate, 3200, 1.5);
    roar.set(c.rate, 600, 0.9);
    double flicker = 0, target = 0;
    double crackle = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        // Whoomp: the flame catches, roars, then dies down.
        const double env = (1.0 - std::exp(-t / 0.09)) * std::exp(-std::max(0.0, t - 0.35) / 0.4);
        // A new random target comes every 400 samples and flicker closes 0.4% of the gap per
        // sample, so the level wanders without steps.
        if (i % 400 == 0) target = rng.range(0.55, 1.0);
        flicker += (target - flicker) * 0.004;
        if (i % 16 == 0) body.set(c.rate, 300 + 1500 * (1.0 - std::exp(-t / 0.15)), 0.8);
        const float n = rng.noise();
        // Fires about 28 times a second on average at any rate. A new pop replaces the old level
        // instead of adding to it, so crackle stays at or below 1.
        if (rng.chance(28.0 / c.rate)) crackle = rng.range(0.4, 1.0);
        crackle *= 0.985;
        const double pops = spark.band(n) * crackle * 2.0;
        x[i] = static_cast<float>(env * (body.low(n) * flicker * 1.3 + roar.band(n) * 0.9 + pops));
    }
    fadeIn(x, c.rate, 0.01);
    fadeOut(x, c.rate, 0.2);
    return x;
}

Buffer noMove(Clock c) {
    Buffer x(c.count(0.56));
    Saw a(0.0), b(0.37);
    Svf tone;
    tone.set(c.rate, 900, 0.9);
    // Two short buzzes, the second one lower: "uh-uh".
    const std::array<std::pair<double, double>, 2> pulses{{{0.0, 98.0}, {0.28, 87.3}}};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        double env = 0, f = 98;
        for (auto [start, hz] : pulses) {
            const double local = t - start;
            if (local >= 0 && local < 0.22) {
                // The smallest of the three wins: a 6 ms rise, a plateau at 1, then a 25 ms fall
                // to zero at 0.22 s. The pitch therefore changes only while the level is zero.
                env = std::min({1.0, local / 0.006, (0.22 - local) / 0.025});
                f = hz;
            }
        }
        // Both saws keep running through the gap, so their phase never jumps; the 1.2% detune
        // makes them beat.
        const double s = a.step(f, c.rate) + b.step(f * 1.012, c.rate);
        x[i] = tone.low(static_cast<float>(env * s * 0.5));
    }
    fadeOut(x, c.rate, 0.02);
    return x;
}

Buffer gong(Clock c) {
    Rng rng(53);
    const double seconds = 3.0;
    Buffer x(c.count(seconds));
    struct Partial {
        double ratio, amp, decay, bloom;
    };
    // Inharmonic plate modes; the upper ones bloom in after the strike.
    static constexpr std::array<Partial, 9> partials{{{1.00, 1.00, 2.2, 0.0},
                                                      {1.52, 0.65, 1.7, 0.02},
                                                      {2.24, 0.55, 1.4, 0.05},
                                                      {2.76, 0.45, 1.1, 0.08},
                                                      {3.41, 0.35, 0.9, 0.12},
                                                      {4.07, 0.28, 0.75, 0.15},
                                                      {4.95, 0.2, 0.6, 0.18},
                                                      {5.72, 0.15, 0.5, 0.2},
                                                      {6.91, 0.1, 0.4, 0.22}}};
    const double f0 = 96;
    // Two phases per partial, held at 2k and 2k + 1, so the size must stay twice that of partials.
    // Random starts keep the modes from peaking together.
    std::array<double, 18> phase{};
    for (double& p : phase) p = rng.range(0, kTwoPi);
    Svf mallet;
    mallet.set(c.rate, 700, 0.7);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        double s = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            // A bloom of 0 means full level at once and skips the division; otherwise the mode
            // starts at 0.4 and rises towards 1.
            const double bloom = p.bloom > 0 ? 0.4 + 0.6 * (1.0 - std::exp(-t / p.bloom)) : 1.0;
            const double env = bloom * std::exp(-t / p.decay);
            // Each mode is a close pair, so the sound shimmers as it rings.
            for (std::size_t side = 0; side < 2; ++side) {
                double& ph = phase[2 * k + side];
                // The pair sits 0.7 Hz apart at every ratio, so each mode swells and dips about
                // once in 1.4 s.
                ph += kTwoPi * (f0 * p.ratio + (side ? 0.35 : -0.35)) / c.rate;
                s += 0.5 * p.amp * env * std::sin(ph);
            }
        }
        const double strike = mallet.low(rng.noise()) * std::exp(-t / 0.02) * 1.0;
        x[i] = static_cast<float>(attack(t, 0.003) * (s * 0.35 + strike));
    }
    fadeOut(x, c.rate, 0.5);
    return x;
}

// Match1..Match6: a bell whose fundamental dominates, one scale step higher each time.
Buffer chime(Clock c, int step) {
    static constexpr std::array<int, 6> notes{72, 74, 76, 79, 81, 84};  // C major pentatonic
    // step must be 0 to 5, which makeEffect ensures by checking the digit first.
    const double f = midiToHz(notes[static_cast<std::size_t>(step)]);
    Buffer x(c.count(0.7));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = c.at(i);
        // The modulator at 3f fades within a few hundredths of a second, so the strike is bright
        // and the ring is nearly a plain sine.
        const double ting = std::sin(kTwoPi * f * 1.0 * t +
                                     1.2 * std::exp(-t / 0.03) * std::sin(kTwoPi * f * 3.0 * t));
        const double s = ting * std::exp(-t / 0.32) +
                         0.22 * std::sin(kTwoPi * f * 2.0 * t) * std::exp(-t / 0.16) +
                         0.1 * std::sin(kTwoPi * f * 2.76 * t) * std::exp(-t / 0.08);
        x[i] = static_cast<float>(attack(t, 0.001) * s * 0.5);
    }
    addRoom(x, c.rate, 0.6, 0.2, 0.2);
    fadeOut(x, c.rate, 0.15);
    return x;
}

}  // namespace

// Keys are matched exactly, including case; an unknown key throws std::invalid_argument.
Buffer makeEffect(std::string_view key, int rate) {
    const Clock c{rate};
    static const std::array<std::pair<std::string_view, Buffer (*)(Clock)>, 8> table{{
        {"Click", click},
        {"Bomb", bomb},
        {"Lazer", lazer},
        {"NoMove", noMove},
        {"Hut", hut},
        {"fight", gong},
        {"ko", ko},
        {"burning", burning},
    }};
    for (const auto& [name, make] : table) {
        if (name == key) return make(c);
    }
    // The size test comes first so that key[5] exists. "Match1" gives step 0 and "Match6" step 5.
    if (key.size() == 6 && key.starts_with("Match") && key[5] >= '1' && key[5] <= '6') {
        return chime(c, key[5] - '1');
    }
    throw std::invalid_argument("not an effect: " + std::string(key));
}

}  // namespace soundgen
