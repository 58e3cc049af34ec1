#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double peak(std::span<const float> x);
double rms(std::span<const float> x);

// Level of a sound as it is heard, in dBFS: the power of the 10 ms blocks that
// lie within 20 dB of the loudest one. Long decays and silent padding do not
// pull it down, so a click and a gong compare fairly.
double loudnessDb(std::span<const float> x, int rate);

// Above `knee` the curve bends smoothly towards `ceiling`, which it never
// reaches. Memoryless, so it keeps a loop seamless.
float softClip(float x, float knee = 0.7f, float ceiling = 0.95f);

// Scales to the loudness target, then soft-clips whatever peaks stick out.
void level(Buffer& x, int rate, double targetDb);

void fadeIn(Buffer& x, int rate, double seconds);
void fadeOut(Buffer& x, int rate, double seconds);
// Cuts leading and trailing parts quieter than `thresholdDb` below the peak.
void trimSilence(Buffer& x, int rate, double thresholdDb, double keepSeconds);
Buffer resample(const Buffer& x, int from, int to);

// Topology-preserving state-variable filter: stays stable while the cutoff
// moves every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void set(double rate, double cutoff, double q);
    Out step(float x);
    float low(float x) { return step(x).low; }
    float band(float x) { return step(x).band; }
    float high(float x) { return step(x).high; }

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

// Band-limited sawtooth (polyBLEP), output in [-1, 1].
class Saw {
public:
    explicit Saw(double phase = 0.0) : phase_(phase) {}
    float step(double freq, double rate);
    double phase() const { return phase_; }

private:
    double phase_;
};

// Band-limited pulse from two saws; `width` is the duty cycle.
class Pulse {
public:
    explicit Pulse(double width = 0.5, double phase = 0.0) : a_(phase), b_(phase + width) {}
    float step(double freq, double rate) { return a_.step(freq, rate) - b_.step(freq, rate); }

private:
    Saw a_, b_;
};

// Small mono room after the Schroeder layout: parallel damped combs, then allpasses.
class Reverb {
public:
    Reverb(int rate, double size, double feedback, double damping);
    float step(float x);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        float filter = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_, damping_;
};

// Echo with a damped feedback path; returns only the echoes.
class Echo {
public:
    Echo(std::size_t delay, float feedback, double rate, double damping);
    float step(float x);

private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
    float feedback_;
    Svf tone_;
};

// Runs a stateful processor over a loop as if the loop had been playing for a
// lap already, so the output is periodic and its seam continuous. Works for
// anything whose memory fades within one lap (reverbs, echoes, filters).
template <class Process>
void processLooped(Buffer& x, Process&& process) {
    for (float v : x) (void)process(v);
    for (float& v : x) v = process(v);
}

}  // namespace soundgen
