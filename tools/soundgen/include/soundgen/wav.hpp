#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "soundgen/dsp.hpp"

namespace soundgen {

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

// 16-bit PCM mono; samples are rounded, values beyond full scale saturate.
std::vector<std::uint8_t> encodeWav(const Buffer& samples, int rate);
// Writes beside the target and renames, so a reader never sees half a file.
void writeWav(const std::filesystem::path& path, const Buffer& samples, int rate);

// Reads 16-bit PCM; throws std::runtime_error on anything else.
Pcm readWav(const std::filesystem::path& path);
Buffer toFloat(const Pcm& pcm);  // first channel only

}  // namespace soundgen
