/*
 * Measures and shapes whole sample buffers and provides the filter, oscillator, reverb and echo
 * that work one sample at a time. level combines loudnessDb with softClip, and trimSilence judges
 * silence relative to peak. The step methods advance stored state, so samples must be fed in order
 * and separate signals need separate objects. Echo runs its repeats through the Svf filter.
 */
#include "soundgen/dsp.hpp"

#include <algorithm>

namespace soundgen {

double peak(std::span<const float> x) {
    double p = 0;
    for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double rms(std::span<const float> x) {
    if (x.empty()) return 0;
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

double loudnessDb(std::span<const float> x, int rate) {
    // Blocks last 10 ms, 441 samples at 44100 Hz, and never less than one sample. A shorter last
    // block is averaged over its own length.
    const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(rate) / 100);
    std::vector<double> powers;
    for (std::size_t start = 0; start < x.size(); start += block) {
        const std::size_t n = std::min(block, x.size() - start);
        double sum = 0;
        for (std::size_t i = start; i < start + n; ++i) sum += static_cast<double>(x[i]) * x[i];
        powers.push_back(sum / static_cast<double>(n));
    }
    // Empty and silent input both give -200, which level takes as a sign to leave the buffer
    // alone.
    if (powers.empty()) return -200;
    const double loudest = *std::max_element(powers.begin(), powers.end());
    if (loudest <= 0) return -200;
    // Quieter blocks are left out, so pauses and long tails do not drag the average down. The
    // loudest block passes its own gate, so count is at least 1.
    const double gate = loudest * 0.01;  // -20 dB
    double sum = 0;
    int count = 0;
    for (double p : powers) {
        if (p >= gate) {
            sum += p;
            ++count;
        }
    }
    return 10.0 * std::log10(sum / count);
}

float softClip(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    // The curve leaves the knee with slope 1, so there is no corner, and flattens towards the
    // ceiling. With knee 0.8 and ceiling 1.0, an input of 1.0 gives about 0.95. ceiling must be
    // above knee.
    const float bent = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -bent : bent;
}

void level(Buffer& x, int rate, double targetDb) {
    const double now = loudnessDb(x, rate);
    if (now < -150) return;
    const auto gain = static_cast<float>(dbToGain(targetDb - now));
    // Peaks raised past the knee are bent rather than cut off, so a spiky sound can end slightly
    // under the target.
    for (float& v : x) v = softClip(v * gain);
}

void fadeIn(Buffer& x, int rate, double seconds) {
    const auto n = std::min(x.size(), static_cast<std::size_t>(seconds * rate));
    // Starts at exactly zero. With n = 0 the loop does not run, so there is no division by zero.
    for (std::size_t i = 0; i < n; ++i) x[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Buffer& x, int rate, double seconds) {
    const auto n = std::min(x.size(), static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < n; ++i) {
        // Raised cosine: ends on zero with zero slope.
        const double t = static_cast<double>(i + 1) / static_cast<double>(n);
        x[x.size() - n + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
    }
}

void trimSilence(Buffer& x, int rate, double thresholdDb, double keepSeconds) {
    const double limit = peak(x) * dbToGain(thresholdDb);
    // Strictly greater, so an all-zero buffer has no loud sample and comes back empty.
    auto loud = [&](float v) { return std::fabs(v) > limit; };
    const auto first = std::find_if(x.begin(), x.end(), loud);
    if (first == x.end()) {
        x.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, ready to use as an end.
    const auto last = std::find_if(x.rbegin(), x.rend(), loud).base();
    const auto keep = static_cast<std::ptrdiff_t>(keepSeconds * rate);
    // The margin is cut to what the buffer has before the iterator moves, so it never leaves the
    // valid range.
    const auto begin = std::max(x.begin(), first - std::min(keep, first - x.begin()));
    const auto end = last + std::min(keep, x.end() - last);
    x = Buffer(begin, end);
}

Buffer resample(const Buffer& x, int from, int to) {
    if (from == to || x.empty()) return x;
    const auto n = static_cast<std::size_t>(static_cast<double>(x.size()) * to / from);
    Buffer out(n);
    auto at = [&](std::ptrdiff_t i) {
        // Beyond either end the edge sample is repeated, since the curve reads one neighbour
        // before and two after.
        i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(x.size()) - 1);
        return static_cast<double>(x[static_cast<std::size_t>(i)]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Catmull-Rom between the two neighbours.
        const double pos = static_cast<double>(i) * from / to;
        const auto j = static_cast<std::ptrdiff_t>(pos);
        const double t = pos - static_cast<double>(j);
        const double p0 = at(j - 1), p1 = at(j), p2 = at(j + 1), p3 = at(j + 2);
        out[i] = static_cast<float>(
            p1 +
            0.5 * t *
                (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0))));
    }
    return out;
}

void Svf::set(double rate, double cutoff, double q) {
    // The tangent below grows without bound at half the sample rate, so the cutoff stays under it.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.49);
    const double g = std::tan(std::numbers::pi * cutoff / rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::step(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // In order: low-pass, band-pass, and high-pass as what remains of the input.
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

namespace {
// Correction for the saw's jump, nonzero only within one sample step of the wrap. It runs from -1
// to 0 just after the wrap and from 0 to 1 just before it, which softens the edge and reduces
// aliasing.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Saw::step(double freq, double rate) {
    const double dt = std::min(freq / rate, 0.5);
    // Wrapped on entry, so any starting phase is accepted. At phase 0 the naive -1 is corrected to
    // 0, the middle of the jump.
    phase_ -= std::floor(phase_);
    const double y = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    phase_ += dt;
    return static_cast<float>(y);
}

Reverb::Reverb(int rate, double size, double feedback, double damping)
    : feedback_(static_cast<float>(feedback)), damping_(static_cast<float>(damping)) {
    // Delay lengths are given for 44100 Hz and scaled to keep their duration: at 22050 Hz and size
    // 1, 1116 becomes 558.
    const double scale = size * rate / 44100.0;
    for (int len : {1116, 1188, 1277, 1356, 1422, 1491}) {
        combs_.push_back(
            {std::vector<float>(std::max<std::size_t>(1, static_cast<std::size_t>(len * scale)))});
    }
    for (int len : {556, 441, 341}) {
        allpasses_.push_back(
            {std::vector<float>(std::max<std::size_t>(1, static_cast<std::size_t>(len * scale)))});
    }
}

float Reverb::step(float x) {
    float sum = 0;
    for (Comb& c : combs_) {
        const float y = c.buf[c.pos];
        // A low-pass inside the loop makes high tones die away sooner; more damping means a darker
        // tail.
        c.filter = y * (1 - damping_) + c.filter * damping_;
        c.buf[c.pos] = x + c.filter * feedback_;
        c.pos = (c.pos + 1) % c.buf.size();
        sum += y;
    }
    float y = sum / static_cast<float>(combs_.size());
    for (Allpass& a : allpasses_) {
        const float b = a.buf[a.pos];
        // The all-pass stages smear the separate comb repeats into a denser tail.
        a.buf[a.pos] = y + b * 0.5f;
        y = b - y;
        a.pos = (a.pos + 1) % a.buf.size();
    }
    return y;
}

Echo::Echo(std::size_t delay, float feedback, double rate, double damping)
    : buf_(std::max<std::size_t>(1, delay)), feedback_(feedback) {
    tone_.set(rate, damping, 0.7);
}

float Echo::step(float x) {
    // Read before the slot is overwritten, so the delay is exactly the buffer's length.
    const float y = buf_[pos_];
    // Only the fed-back part is filtered: the first repeat is unaltered and later ones grow
    // duller.
    buf_[pos_] = x + tone_.low(y) * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
}

}  // namespace soundgen
