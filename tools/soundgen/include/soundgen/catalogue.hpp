#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "soundgen/dsp.hpp"

namespace soundgen {

inline constexpr int kEffectRate = 22050;
inline constexpr int kMusicRate = 32000;

// Loudness targets (see loudnessDb): effects and voices sit above the music.
inline constexpr double kEffectLoudnessDb = -15.0;
inline constexpr double kMusicLoudnessDb = -17.0;

enum class Kind { Effect, Speech, Jingle, Loop };

struct Entry {
    std::string_view key;  // the file is sounds/<key>.wav
    Kind kind;
    std::string_view text;  // what a Speech entry says
};

// The 28 sounds, in the order the game registers them.
const std::vector<Entry>& catalogue();
int rateOf(Kind kind);

// One sound, levelled and ready to write.
Buffer renderEntry(const Entry& entry);

// Writes every sound into <outdir>/sounds/ on several threads, then the stamp
// file last. Throws std::runtime_error on the first failure.
void generateAll(const std::filesystem::path& outdir, unsigned threads = 0);

}  // namespace soundgen
