// The game's music, written by rules rather than by hand: each battle track
// has its own key, tempo, groove and progression, and a melody grown from a
// seeded two-bar motif that follows the chords. It stays one file, a little
// over the usual size, because the rules, the six battle styles and the four
// arrangements that use them read best side by side.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "soundgen/music.hpp"
#include "soundgen/rng.hpp"

namespace soundgen::music {

namespace {

// Semitones above the tonic for the seven scale degrees; kMinor is the natural minor.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// Rounds down, where plain division would round towards zero, so indices below the tonic land in
// the octave beneath: floorDiv(-1, 7) is -1 and mod7(-1) is 6. Expects b to be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int mod7(int a) {
    return a - 7 * floorDiv(a, 7);
}

struct Key {
    int tonic;  // midi of the tonic, A3..G#4
    bool minor;

    // Pitch of a scale index: 0 is the tonic, 7 the tonic an octave up.
    int pitch(int index) const {
        // With tonic 60 in major, index -1 gives 60 - 12 + 11 = 59, the B just under middle C.
        const auto& scale = minor ? kMinor : kMajor;
        return tonic + 12 * floorDiv(index, 7) + scale[static_cast<std::size_t>(mod7(index))];
    }
    int pitchClass(int index) const { return pitch(index) % 12; }
};

// The lowest scale index at or above a pitch.
int indexAt(const Key& key, int midi) {
    // The search starts three octaves below the tonic, so -21 is the lowest answer. In D major
    // from 62, pitch 67 gives 3 and pitch 76 gives 8.
    int index = -21;
    while (key.pitch(index) < midi) ++index;
    return index;
}

// A triad is the root plus the scale steps two and four above it, in any octave. Index 7 over
// degree 3 leaves 4, so the tonic counts as the fifth of that chord.
bool isChordTone(int index, int degree) {
    const int d = mod7(index - degree);
    return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest `index`; ties go the way the line is moving.
int snapToChord(int index, int degree, int direction) {
    if (isChordTone(index, degree)) return index;
    // Chord tones sit at 0, 2, 4 and 7 above the root, so a note between them has one right beside
    // it and a snap moves the line by a single step. Over degree 0, index 1 becomes 2 when rising
    // and 0 when falling.
    for (int d = 1; d <= 3; ++d) {
        const int first = direction >= 0 ? index + d : index - d;
        const int second = direction >= 0 ? index - d : index + d;
        if (isChordTone(first, degree)) return first;
        if (isChordTone(second, degree)) return second;
    }
    return index;
}

// Close voicing within [low, high] that moves least from the previous chord.
std::vector<int> voiceChord(const Key& key, int degree, const std::vector<int>& previous, int low,
                            int high) {
    // Tries the three inversions, stacking each upwards from a start note in the octave above low.
    // In C major with 53..67, degree 0 offers 60-64-67 and 55-60-64; 64-67-72 is too high. With no
    // previous chord the middle note nearest 60 wins, so 55-60-64 is chosen. The result is empty
    // if nothing fits, and callers index three notes, so the range must leave room for one.
    const std::array<int, 3> classes{key.pitchClass(degree), key.pitchClass(degree + 2),
                                     key.pitchClass(degree + 4)};
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int inversion = 0; inversion < 3; ++inversion) {
        for (int start = low; start < low + 12; ++start) {
            // Twelve consecutive pitches contain each pitch class once, so an inversion has
            // exactly one start.
            if (start % 12 != classes[static_cast<std::size_t>(inversion)]) continue;
            std::vector<int> notes{start};
            for (int k = 1; k < 3; ++k) {
                const int pc = classes[static_cast<std::size_t>((inversion + k) % 3)];
                int n = notes.back() + 1;
                while (n % 12 != pc) ++n;
                notes.push_back(n);
            }
            if (notes.back() > high) continue;
            int cost = 0;
            if (previous.empty()) {
                cost = std::abs(notes[1] - (low + high) / 2);
            } else {
                // Counts the semitones moved by all three voices, lowest against lowest and so on;
                // previous must therefore hold three notes.
                for (std::size_t k = 0; k < 3; ++k) cost += std::abs(notes[k] - previous[k]);
            }
            // The strict comparison lets the earlier inversion win a tie, which keeps the result
            // repeatable.
            if (cost < bestCost) {
                bestCost = cost;
                best = notes;
            }
        }
    }
    return best;
}

// Folds the root by octaves into 36..47, so the bass keeps one register whatever the key. In C,
// degree 3 goes 65, 53, 41.
int bassRoot(const Key& key, int degree) {
    int n = key.pitch(degree);
    while (n >= 48) n -= 12;
    while (n < 36) n += 12;
    return n;
}

// Pitch is stored as movement, not as a fixed note, so one motif can be replayed from another
// anchor and over other chords. Rests leave no entry; they show only as a gap between slots.
struct MotifNote {
    int slot;  // eighth notes from the start of the motif's two bars
    int length;
    int step;  // scale steps from the previous note
};

using Rhythm = std::vector<int>;  // eighth-note lengths; negative is a rest

// The rhythms must not be empty lists of options, and the lengths in a rhythm must add up to 8
// ignoring sign, or the second bar would overlap the first or leave a hole. Draws come in a fixed
// order, so an additional one changes the rest of the tune.
std::vector<MotifNote> makeMotif(Rng& rng, std::span<const Rhythm> opening,
                                 std::span<const Rhythm> closing) {
    std::vector<MotifNote> motif;
    for (int bar = 0; bar < 2; ++bar) {
        const auto& options = bar == 0 ? opening : closing;
        const Rhythm& rhythm =
            options[static_cast<std::size_t>(rng.below(static_cast<int>(options.size())))];
        int slot = bar * 8;
        for (int len : rhythm) {
            if (len > 0) {
                // Mostly steps, a few leaps; up in the first bar, down in the second: an arch.
                static constexpr std::array<int, 10> steps{1, 1, 1, 2, 2, -1, -1, 3, 0, -2};
                // The ten values add up to 6, so the first bar climbs by 0.6 of a step per note on
                // average and the negated second bar falls by as much.
                int step = steps[static_cast<std::size_t>(rng.below(10))];
                if (bar == 1) step = -step;
                // The first note sits on the anchor itself. Its step is drawn all the same, then
                // dropped.
                if (motif.empty()) step = 0;
                motif.push_back({slot, len, step});
            }
            slot += std::abs(len);
        }
    }
    return motif;
}

// Collects the notes of one piece together with the key and chords they are written against.
// chords needs one degree for each of the barsTotal bars before chordAt is called. The generator
// is drawn once per added note, so adding or reordering notes changes the velocities of those that
// follow.
struct Writer {
    Key key;
    int barsTotal;
    std::vector<int> chords;  // scale degree of each bar
    std::vector<Note> notes;
    Rng rng;

    // Varies the velocity by up to 6 percent either way. A note at 1.0 can only get softer, down
    // to about 0.94, because of the upper clamp.
    float humanise(float v) { return std::clamp(v * (1.0f + 0.06f * rng.noise()), 0.05f, 1.0f); }
    void add(double beat, double length, int midi, float velocity, Instrument instrument) {
        notes.push_back({beat, length, midi, humanise(velocity), instrument});
    }
    int chordAt(int bar) const {
        // Bars wrap in both directions: after the last bar comes bar 0, which lets a line look
        // ahead across the loop point.
        return chords[static_cast<std::size_t>(((bar % barsTotal) + barsTotal) % barsTotal)];
    }

    // Plays a motif from `bar`, landing strong beats on chord tones; returns the last index.
    int playMotif(const std::vector<MotifNote>& motif, int bar, int anchor, int low, int high,
                  Instrument instrument, float velocity, std::size_t count = 99) {
        int index = anchor;
        // count cuts the motif short after that many notes; the default is larger than a motif
        // gets.
        for (std::size_t k = 0; k < motif.size() && k < count; ++k) {
            const MotifNote& m = motif[k];
            int next = index + m.step;
            // A step that would leave the range is turned round and made one longer. From 10 with
            // step 2 and a ceiling of 11, 12 becomes 7, a move of -3; the floor works the same way
            // in reverse.
            if (next > high) next -= 2 * std::abs(m.step) + 1;
            if (next < low) next += 2 * std::abs(m.step) + 1;
            // The chord is looked up for the bar the note falls in, as a motif spans two.
            const int here = bar + m.slot / 8;
            // Strong means the first or third beat, a note of at least three eighths, or the
            // opening note. Other notes may pass between chord tones.
            const bool strong = m.slot % 4 == 0 || m.length >= 3 || k == 0;
            // The clamp follows the snap, so at the edge the range wins over the chord tone.
            if (strong) next = std::clamp(snapToChord(next, chordAt(here), m.step), low, high);
            index = next;
            // Slots are eighths, hence the halving to beats. Holding 92 percent of the length
            // leaves a small gap that separates repeated notes.
            add(bar * 4.0 + m.slot * 0.5, m.length * 0.5 * 0.92, key.pitch(index), velocity,
                instrument);
        }
        return index;
    }

    // Eight bars of tune: statement, answer that stays open, statement, cadence
    // whose pickup leads back to the start of the phrase.
    void phrase(const std::vector<MotifNote>& motif, int bar, int anchor, int low, int high,
                Instrument instrument, float velocity) {
        // Centre the tune on the requested pitch rather than start it there.
        int contour = 0, sum = 0;
        // Adds up the height of the motif above its start. Steps 0, 1, 2 put the notes at 0, 1 and
        // 3, an average of 1.33, so the anchor drops by one.
        for (const MotifNote& m : motif) sum += (contour += m.step);
        anchor -= static_cast<int>(
            std::lround(static_cast<double>(sum) / std::max<std::size_t>(1, motif.size())));
        anchor = snapToChord(anchor, chordAt(bar), 1);
        playMotif(motif, bar, anchor, low, high, instrument, velocity);

        // The answer starts about a step above the statement, on a tone of its own first chord.
        const int answerAnchor = snapToChord(anchor + 1, chordAt(bar + 2), 1);
        const std::size_t before = notes.size();
        int last = playMotif(motif, bar + 2, answerAnchor, low, high, instrument, velocity);
        // Zero here is the tonic in any octave. The size check ensures that notes.back() belongs
        // to this answer and is not an older note.
        if (mod7(last) == 0 && notes.size() > before) {
            // Do not resolve yet: move the last note to another tone of its chord.
            last = std::clamp(snapToChord(last + 1, chordAt(bar + 3), 1), low, high);
            // Only the pitch is replaced; timing and velocity stay as played.
            notes.back().midi = key.pitch(last);
        }

        playMotif(motif, bar + 4, anchor, low, high, instrument, velocity);

        // Slots rise through the motif, so this counts the notes of its first bar. The cadence
        // plays just those and replaces the second bar with the held note and pickup below.
        std::size_t firstBar = 0;
        while (firstBar < motif.size() && motif[firstBar].slot < 8) ++firstBar;
        last = playMotif(motif, bar + 6, anchor, low, high, instrument, velocity, firstBar);
        // Direction -1 settles the line downwards when there is a choice.
        const int hold = std::clamp(snapToChord(last, chordAt(bar + 7), -1), low, high);
        // Ends 0.2 beats before the pickup starts on beat 3.
        add((bar + 7) * 4.0, 2.8, key.pitch(hold), velocity, instrument);
        // The two pickup notes walk towards the anchor. With anchor 7 and hold 4 they are 5 and 6,
        // so a repeat of the phrase enters on 7. If hold is already the anchor they go one above
        // it and back.
        const int pickup = hold + (anchor > hold ? 1 : anchor < hold ? -1 : 1);
        add((bar + 7) * 4.0 + 3.0, 0.45, key.pitch(pickup), velocity * 0.85f, instrument);
        add((bar + 7) * 4.0 + 3.5, 0.45, key.pitch(pickup + (anchor > pickup ? 1 : -1)),
            velocity * 0.9f, instrument);
    }
};

// The values of these three enums are turned into patterns by the switches in drums, bassBar and
// compBar. A new value needs a case there, or its part stays silent.
enum class Groove { FourOnFloor, Rock, Break };
enum class BassLine { Octaves, Drive, Pop, Syncopated };
enum class Comping { Offbeat, Tresillo, Pump };

// The table below fills these fields by position, so their order matters. Degrees count from zero:
// in C major {0, 4, 5, 3} means C, G, A minor, F. The verse covers the first half of a track and
// the chorus the second.
struct BattleStyle {
    int tonic;
    bool minor;
    double bpm;
    Groove groove;
    BassLine bass;
    Comping comping;
    Instrument chordVoice;
    Instrument lead;
    std::array<int, 4> verse, chorus;  // scale degrees, one chord a bar
};

// Keys C, Am, F, Em, G, Bb; every progression ends on a chord that leads home.
constexpr std::array<BattleStyle, 6> kBattles{{
    {60,
     false,
     128,
     Groove::FourOnFloor,
     BassLine::Octaves,
     Comping::Offbeat,
     Instrument::EPiano,
     Instrument::LeadSquare,
     {0, 4, 5, 3},
     {5, 3, 0, 4}},
    {57,
     true,
     122,
     Groove::Rock,
     BassLine::Drive,
     Comping::Tresillo,
     Instrument::EPiano,
     Instrument::LeadSaw,
     {0, 5, 2, 6},
     {3, 0, 5, 6}},
    {65,
     false,
     136,
     Groove::Break,
     BassLine::Pop,
     Comping::Pump,
     Instrument::Pluck,
     Instrument::Marimba,
     {0, 5, 3, 4},
     {3, 4, 5, 4}},
    {64,
     true,
     130,
     Groove::FourOnFloor,
     BassLine::Syncopated,
     Comping::Offbeat,
     Instrument::Pluck,
     Instrument::LeadSaw,
     {0, 6, 5, 6},
     {5, 3, 6, 6}},
    {67,
     false,
     140,
     Groove::Rock,
     BassLine::Octaves,
     Comping::Tresillo,
     Instrument::EPiano,
     Instrument::LeadSquare,
     {0, 3, 4, 3},
     {3, 4, 0, 4}},
    {58,
     false,
     116,
     Groove::Break,
     BassLine::Pop,
     Comping::Offbeat,
     Instrument::EPiano,
     Instrument::Marimba,
     {0, 3, 5, 4},
     {3, 4, 1, 4}},
}};

void drums(Writer& w, Groove groove, int bar, bool chorus, bool fill) {
    const double b = bar * 4.0;
    // Steps are sixteenths, so 0, 4, 8 and 12 are the four beats. Drums ignore pitch, hence the 0.
    auto hit = [&](int step, Instrument i, float v) { w.add(b + step * 0.25, 0.2, 0, v, i); };
    switch (groove) {
        case Groove::FourOnFloor:
            for (int s : {0, 4, 8, 12}) hit(s, Instrument::Kick, 1.0f);
            for (int s : {4, 12}) hit(s, Instrument::Clap, 0.9f);
            for (int s : {2, 6, 10, 14}) hit(s, Instrument::HatOpen, 0.8f);
            if (chorus) {
                for (int s = 0; s < 16; ++s) {
                    // Skips steps 2, 6, 10 and 14, where the open hat already sounds.
                    if (s % 4 != 2) hit(s, Instrument::HatClosed, s % 2 ? 0.45f : 0.7f);
                }
            }
            break;
        case Groove::Rock:
            for (int s : {0, 7, 8, 10}) hit(s, Instrument::Kick, s == 0 || s == 8 ? 1.0f : 0.8f);
            for (int s : {4, 12}) hit(s, Instrument::Snare, 0.95f);
            // The chorus doubles the hats from eighths to sixteenths; the added odd steps are the
            // quietest, so the pulse stays clear.
            for (int s = 0; s < 16; s += chorus ? 1 : 2) {
                hit(s, Instrument::HatClosed, s % 4 == 0 ? 0.9f : s % 2 ? 0.4f : 0.65f);
            }
            break;
        case Groove::Break:
            for (int s : {0, 6, 10}) hit(s, Instrument::Kick, 1.0f);
            for (int s : {4, 12}) hit(s, Instrument::Snare, 0.95f);
            // Ghost notes: faint strokes one sixteenth before beat three and before the next bar.
            for (int s : {7, 15}) hit(s, Instrument::Snare, 0.25f);
            for (int s = 0; s < 16; s += 2) hit(s, Instrument::HatClosed, 0.7f);
            if (chorus) {
                for (int s : {3, 11}) hit(s, Instrument::HatClosed, 0.45f);
                hit(14, Instrument::HatOpen, 0.7f);
            }
            break;
    }
    // Layered over the groove's own hits for the last two beats, with velocity climbing from 0.35
    // to 0.91 before variation.
    if (fill) {
        // Snare run up to the next downbeat.
        for (int s = 8; s < 16; ++s) hit(s, Instrument::Snare, 0.35f + 0.08f * (s - 8));
    }
}

void bassBar(Writer& w, BassLine line, int bar) {
    const int root = bassRoot(w.key, w.chordAt(bar));
    // Seven semitones make a perfect fifth.
    const int fifth = root + 7;
    // In the last bar this wraps to the first chord, so the line also leads across the loop point.
    // Going from 36 up to 43 the approach note is 42, a semitone below; from 43 down to 36 it is
    // 38, a whole tone above. An unchanged root uses the fifth.
    const int nextRoot = bassRoot(w.key, w.chordAt(bar + 1));
    // A step into the next chord's root makes the line walk instead of jump.
    const int approach = nextRoot == root ? fifth : nextRoot + (nextRoot > root ? -1 : 2);
    const double b = bar * 4.0;
    // Positions and lengths are given in eighths and halved into beats.
    auto play = [&](double eighth, double len, int midi, float v) {
        w.add(b + eighth * 0.5, len * 0.5, midi, v, Instrument::Bass);
    };
    switch (line) {
        case BassLine::Octaves:
            for (int e = 0; e < 8; ++e)
                play(e, 0.8, e % 2 ? root + 12 : root, e % 2 ? 0.75f : 0.95f);
            break;
        case BassLine::Drive:
            for (int e = 0; e < 8; ++e) play(e, 0.7, root, e % 4 == 0 ? 1.0f : 0.75f);
            break;
        case BassLine::Pop:
            play(0, 2.7, root, 1.0f);
            play(3, 0.9, root, 0.8f);
            play(4, 1.8, fifth, 0.9f);
            play(6, 0.9, root + 12, 0.75f);
            play(7, 0.9, approach, 0.8f);
            break;
        case BassLine::Syncopated:
            play(0, 1.8, root, 1.0f);
            play(2, 0.9, root + 12, 0.7f);
            play(3, 1.8, root, 0.9f);
            play(5, 0.9, fifth, 0.75f);
            play(6, 0.9, root + 12, 0.7f);
            play(7, 0.9, approach, 0.85f);
            break;
    }
}

void compBar(Writer& w, Comping comping, Instrument voice, int bar, const std::vector<int>& chord) {
    const double b = bar * 4.0;
    // All the notes of a stab share onset and length, but add varies their velocities separately.
    auto stab = [&](double eighth, double len, float v) {
        for (int n : chord) w.add(b + eighth * 0.5, len * 0.5, n, v, voice);
    };
    switch (comping) {
        case Comping::Offbeat:
            for (int e : {1, 3, 5, 7}) stab(e, 0.55, 0.8f);
            break;
        case Comping::Tresillo:
            // Onsets at eighths 0, 3 and 6 split the bar 3+3+2; the lengths fill 90 percent of
            // each part.
            stab(0, 2.7, 0.85f);
            stab(3, 2.7, 0.75f);
            stab(6, 1.8, 0.7f);
            break;
        case Comping::Pump:
            // Quiet on the kick, loud between: a pumping feel without a compressor.
            for (int e = 0; e < 8; ++e) stab(e, 0.7, e % 2 ? 0.85f : 0.45f);
            break;
    }
}

void arpBar(Writer& w, int bar, const std::vector<int>& chord, float velocity) {
    static constexpr std::array<int, 8> order{0, 1, 2, 3, 4, 3, 2, 1};
    for (int s = 0; s < 16; ++s) {
        // k % 3 picks the chord note and k / 3 lifts it an octave, on top of the octave the figure
        // already sits above the chord. For 55-60-64 the wave is 67, 72, 76, 79, 84, 79, 76, 72,
        // played twice a bar. chord must hold three notes.
        const int k = order[static_cast<std::size_t>(s % 8)];
        const int midi = chord[static_cast<std::size_t>(k % 3)] + 12 * (1 + k / 3);
        w.add(bar * 4.0 + s * 0.25, 0.2, midi, s % 4 == 0 ? velocity : velocity * 0.7f,
              Instrument::Pluck);
    }
}

// Lengths in a row add up to 8, one bar, with a rest counted by its size: {-1, 1, 2, 1, 1, 2}
// enters an eighth late.
const std::array<Rhythm, 8> kLively{{{2, 1, 1, 2, 2},
                                     {1, 1, 2, 1, 1, 2},
                                     {3, 3, 2},
                                     {2, 2, 1, 1, 2},
                                     {1, 2, 1, 2, 2},
                                     {3, 1, 2, 2},
                                     {2, 1, 2, 1, 2},
                                     {-1, 1, 2, 1, 1, 2}}};
// Second bars, ending on a long note or a rest so that the tune breathes before the motif returns.
const std::array<Rhythm, 7> kLanding{
    {{2, 2, 4}, {1, 1, 2, 4}, {2, 1, 1, 4}, {3, 1, 4}, {2, 2, 2, -2}, {4, 2, -2}, {3, 3, -2}}};
const std::array<Rhythm, 5> kCalmOpen{{{4, 4}, {2, 2, 4}, {3, 1, 4}, {6, 2}, {2, 2, 2, 2}}};
const std::array<Rhythm, 4> kCalmClose{{{8}, {4, 4}, {6, -2}, {2, 6}}};

}  // namespace

Arrangement battle(int index) {
    // An index outside 1..6 takes the nearest style. The seeds below use the index as given.
    const BattleStyle& style = kBattles[static_cast<std::size_t>(std::clamp(index, 1, 6) - 1)];
    constexpr int kBars = 16;
    Writer w{{style.tonic, style.minor}, kBars, {}, {}, Rng(0xBA77'1E00u + index)};
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& prog = bar < 8 ? style.verse : style.chorus;
        // Each four-chord progression is played twice. The list is completed before any part is
        // written because bassBar reads the chord of the following bar.
        w.chords.push_back(prog[static_cast<std::size_t>(bar % 4)]);
    }

    std::vector<int> voicing;
    for (int bar = 0; bar < kBars; ++bar) {
        const bool chorus = bar >= 8;
        // Fills fall in bars 7 and 15, leading into the chorus and back to the start; the crash
        // marks the downbeats they lead to.
        drums(w, style.groove, bar, chorus, bar % 8 == 7);
        if (bar % 8 == 0) w.add(bar * 4.0, 0.5, 0, 0.9f, Instrument::Crash);
        bassBar(w, style.bass, bar);
        // Feeding the last voicing back in makes the chords move smoothly from bar to bar.
        voicing = voiceChord(w.key, w.chordAt(bar), voicing, 53, 67);
        compBar(w, style.comping, style.chordVoice, bar, voicing);
        if (chorus) {
            for (int n : voicing) w.add(bar * 4.0, 3.9, n, 0.7f, Instrument::Pad);
            arpBar(w, bar, voicing, 0.5f);
        }
    }

    // The tunes have a generator of their own, so changing the accompaniment alters velocities but
    // not melodies. Verse is drawn before chorus, and swapping the two would change both.
    Rng motifs(0x5EED'0000u + index * 7919u);
    const auto verse = makeMotif(motifs, kLively, kLanding);
    const auto chorus = makeMotif(motifs, kLively, kLanding);
    const Key& k = w.key;
    // The arguments are the centre, floor and ceiling of the tune, turned from pitches into scale
    // indices and rounded up to the next scale note.
    w.phrase(verse, 0, indexAt(k, 74), indexAt(k, 66), indexAt(k, 86), style.lead, 0.85f);
    w.phrase(chorus, 8, indexAt(k, 79), indexAt(k, 69), indexAt(k, 89), style.lead, 0.9f);
    // The chorus tune sparkles an octave up on a quiet bell.
    const std::size_t lead = w.notes.size();
    // Stopping at the old size keeps the loop from visiting the bell notes it appends.
    for (std::size_t k = 0; k < lead; ++k) {
        // A copy, because push_back may move the vector's storage and leave a reference dangling.
        const Note n = w.notes[k];
        // Beat 32 is the start of bar 8, the chorus. The tune is recognised by its instrument, so
        // the accompaniment must not use the lead voice; no style in the table does.
        if (n.instrument == style.lead && n.beat >= 32.0) {
            // Bypasses add, so the bell follows the already varied velocity of its note at a fixed
            // 35 percent.
            w.notes.push_back(
                {n.beat, n.length, n.midi + 12, n.velocity * 0.35f, Instrument::Bell});
        }
    }

    Arrangement a;
    a.bpm = style.bpm;
    a.bars = kBars;
    a.loop = true;
    a.reverbSize = 0.7;
    a.reverbWet = 0.3;
    a.echoBeats = 0.75;
    a.echoFeedback = 0.3f;
    a.seed = 1000u + static_cast<std::uint64_t>(index);
    a.notes = std::move(w.notes);
    return a;
}

Arrangement home() {
    // D major, unhurried: A (8 bars), B (8 bars), A again.
    constexpr int kBars = 24;
    Writer w{{62, false}, kBars, {}, {}, Rng(0x40AE)};
    constexpr std::array<int, 8> partA{0, 2, 3, 0, 5, 3, 1, 4};
    constexpr std::array<int, 8> partB{3, 4, 2, 5, 1, 4, 0, 4};
    for (int bar = 0; bar < kBars; ++bar) {
        const bool b = bar >= 8 && bar < 16;
        // Bars 16 to 23 read partA again from its first chord.
        w.chords.push_back((b ? partB : partA)[static_cast<std::size_t>(bar % 8)]);
    }

    std::vector<int> voicing;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4.0;
        voicing = voiceChord(w.key, w.chordAt(bar), voicing, 54, 69);
        for (int n : voicing) w.add(at, 3.95, n, 0.6f, Instrument::Pad);
        // Broken chord on the piano, rising and falling once a bar.
        static constexpr std::array<int, 8> order{0, 1, 2, 3, 2, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int k = order[static_cast<std::size_t>(e)];
            // k = 3 is the lowest chord note an octave up. The first voicing, 57-62-66, is played
            // as 57, 62, 66, 69, 66, 62, 66, 62.
            const int midi = voicing[static_cast<std::size_t>(k % 3)] + 12 * (k / 3);
            w.add(at + e * 0.5, 0.9, midi, e == 0 ? 0.38f : 0.28f, Instrument::EPiano);
        }
        const int root = bassRoot(w.key, w.chordAt(bar));
        w.add(at, 2.8, root, 0.45f, Instrument::Bass);
        w.add(at + 3.0, 0.9, root + 7, 0.35f, Instrument::Bass);
        // The shaker enters with the B part and stays through the returning A.
        if (bar >= 8) {
            for (int e = 0; e < 8; ++e)
                w.add(at + e * 0.5, 0.2, 0, e % 2 ? 0.3f : 0.45f, Instrument::Shaker);
        }
    }

    Rng motifs(0xCA1E);
    const auto tune = makeMotif(motifs, kCalmOpen, kCalmClose);
    const auto bridge = makeMotif(motifs, kCalmOpen, kCalmClose);
    const Key& k = w.key;
    w.phrase(tune, 0, indexAt(k, 76), indexAt(k, 67), indexAt(k, 86), Instrument::Bell, 0.7f);
    w.phrase(bridge, 8, indexAt(k, 74), indexAt(k, 64), indexAt(k, 84), Instrument::Flute, 0.75f);
    // Same motif, range and chords as in bar 0, so the pitches repeat exactly and only the
    // velocities vary.
    w.phrase(tune, 16, indexAt(k, 76), indexAt(k, 67), indexAt(k, 86), Instrument::Bell, 0.7f);

    Arrangement a;
    a.bpm = 96;
    a.bars = kBars;
    a.loop = true;
    a.reverbSize = 1.0;
    a.reverbWet = 0.45;
    a.echoBeats = 1.5;
    a.echoFeedback = 0.35f;
    a.seed = 2000;
    a.notes = std::move(w.notes);
    return a;
}

Arrangement fanfare() {
    Arrangement a;
    a.bpm = 150;
    a.loop = false;
    a.tailSeconds = 1.2;
    a.reverbSize = 0.9;
    a.reverbWet = 0.35;
    a.echoFeedback = 0.0f;
    a.seed = 3000;
    auto& n = a.notes;
    // Ta-ta-ta-taaa on C major, the roll building up under it.
    const std::array<std::pair<double, int>, 3> run{{{0.0, 72}, {0.5, 76}, {1.0, 79}}};
    // Each call is doubled an octave lower at less weight. Notes go straight into the list here,
    // so velocities are exact.
    for (auto [beat, midi] : run) {
        n.push_back({beat, 0.45, midi, 0.85f, Instrument::Brass});
        n.push_back({beat, 0.45, midi - 12, 0.6f, Instrument::Brass});
    }
    // Six sixteenths from beat 0 to 1.25, rising from 0.3 to 0.8 and stopping just before the held
    // chord at 1.5.
    for (int s = 0; s < 6; ++s) {
        n.push_back({s * 0.25, 0.2, 0, 0.3f + 0.1f * s, Instrument::Snare});
    }
    const double hold = 1.5;
    // Completes the rising 72, 76, 79 with the upper C, over a C major chord.
    n.push_back({hold, 2.4, 84, 0.95f, Instrument::Brass});
    for (int midi : {60, 64, 67, 72}) n.push_back({hold, 2.4, midi, 0.7f, Instrument::Brass});
    n.push_back({hold, 2.4, 36, 0.9f, Instrument::Bass});
    n.push_back({hold, 0.3, 0, 1.0f, Instrument::Kick});
    n.push_back({hold, 0.3, 0, 0.6f, Instrument::Crash});
    const std::array<int, 6> sparkle{84, 88, 91, 96, 91, 96};
    // Sixteenth steps from beat 1.5 to 2.75, all within the held chord.
    for (std::size_t k = 0; k < sparkle.size(); ++k) {
        n.push_back(
            {hold + 0.25 * static_cast<double>(k), 0.5, sparkle[k], 0.5f, Instrument::Bell});
    }
    return a;
}

Arrangement defeat() {
    Arrangement a;
    a.bpm = 96;
    a.loop = false;
    a.tailSeconds = 1.0;
    a.reverbSize = 0.8;
    a.reverbWet = 0.3;
    a.echoFeedback = 0.0f;
    a.seed = 4000;
    auto& n = a.notes;
    // Wah, wah, wah, waaah: down by semitones onto the fifth of C minor.
    const std::array<int, 4> fall{70, 69, 68, 67};
    // The first three notes fall on beats 0, 1 and 2; the fourth is held from beat 3.
    for (std::size_t k = 0; k < 3; ++k) {
        n.push_back({static_cast<double>(k), 0.85, fall[k], 0.9f, Instrument::Trombone});
    }
    n.push_back({3.0, 2.6, fall[3], 0.9f, Instrument::Trombone});
    // C minor enters only under the last note, whose 67 is its fifth; the three before it are
    // unaccompanied.
    for (int midi : {48, 51, 55}) n.push_back({3.0, 2.6, midi, 0.6f, Instrument::Pad});
    n.push_back({3.0, 2.6, 36, 0.6f, Instrument::Bass});
    return a;
}

}  // namespace soundgen::music
