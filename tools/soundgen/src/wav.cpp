/*
 * Converts between float sample buffers and 16-bit PCM WAV bytes, in memory and on disk. Writing
 * runs from encodeWav, which builds the whole mono file in memory, to writeWav, which puts it on
 * disk. Reading runs from readWav, which keeps the interleaved integer samples, to toFloat, which
 * reduces them to one float channel. The small put and get helpers handle RIFF's little-endian
 * fields byte by byte, so the host's byte order doesn't matter.
 */
#include "soundgen/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check: the caller must know that at + 1 is inside the vector.
std::uint32_t get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at] | (in[at + 1] << 8));
}

std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return get16(in, at) | (get16(in, at + 2) << 16);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Buffer& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data header, then the samples. Ten samples give 20 data bytes, 56 here and a 64-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float v : samples) {
        // Clamping comes before the narrowing cast, so 1.5 saturates at 32767 instead of wrapping.
        // -1.0 maps to -32767.
        const double s =
            std::clamp(std::round(static_cast<double>(v) * 32767.0), -32768.0, 32767.0);
        put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xffff);
    }
    return out;
}

void writeWav(const std::filesystem::path& path, const Buffer& samples, int rate) {
    const auto bytes = encodeWav(samples, rate);
    auto temp = path;
    temp += ".part";
    {
        // The inner scope closes the stream before the rename. A failed write throws first,
        // leaving any existing file at path untouched.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

Pcm readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    const std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    const auto bad = [&](const std::string& why) {
        return std::runtime_error(path.string() + ": " + why);
    };
    if (in.size() < 12 || !std::equal(in.begin(), in.begin() + 4, "RIFF") ||
        !std::equal(in.begin() + 8, in.begin() + 12, "WAVE")) {
        throw bad("not a RIFF/WAVE file");
    }
    Pcm pcm;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks may come in any order and unknown ones are skipped, but the format must precede the
    // data. The loop condition also keeps in.size() - body from underflowing.
    while (at + 8 <= in.size()) {
        const std::size_t size = get32(in, at + 4);
        const std::size_t body = at + 8;
        // Streaming writers leave the size at its maximum; read what is there.
        const std::size_t avail = std::min(size, in.size() - body);
        if (std::equal(in.begin() + static_cast<std::ptrdiff_t>(at),
                       in.begin() + static_cast<std::ptrdiff_t>(at) + 4, "fmt ")) {
            if (avail < 16) throw bad("short format chunk");
            if (get16(in, body) != 1) throw bad("not integer PCM");
            pcm.channels = static_cast<int>(get16(in, body + 2));
            pcm.rate = static_cast<int>(get32(in, body + 4));
            bits = static_cast<int>(get16(in, body + 14));
            haveFormat = true;
        } else if (std::equal(in.begin() + static_cast<std::ptrdiff_t>(at),
                              in.begin() + static_cast<std::ptrdiff_t>(at) + 4, "data")) {
            if (!haveFormat) throw bad("data before format");
            if (bits != 16) throw bad("not 16-bit");
            // An odd last byte is dropped: 5 available bytes give 2 samples.
            pcm.samples.resize(avail / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                pcm.samples[i] = static_cast<std::int16_t>(get16(in, body + 2 * i));
            }
            return pcm;
        }
        // RIFF pads chunks to even length without counting the pad, so a 5-byte body advances 6.
        at = body + avail + (avail & 1);
    }
    throw bad("no data chunk");
}

// Keeps the first channel of each frame and ignores the rest, without mixing. Dividing by 32768
// maps -32768 to exactly -1.0 and keeps 32767 just under 1.0.
Buffer toFloat(const Pcm& pcm) {
    const auto step = static_cast<std::size_t>(std::max(1, pcm.channels));
    Buffer out;
    out.reserve(pcm.samples.size() / step);
    for (std::size_t i = 0; i < pcm.samples.size(); i += step) {
        out.push_back(static_cast<float>(pcm.samples[i]) / 32768.0f);
    }
    return out;
}

}  // namespace soundgen
