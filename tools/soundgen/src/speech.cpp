/*
 * Voices words with an external speech program and polishes the result. speak finds the program on
 * PATH, has it write a temporary WAV, then reads and resamples that file to the wanted rate.
 * warmVoice is a separate step on a finished buffer: it trims, levels, filters, doubles and adds a
 * small room. Failures to find or run the program are thrown as std::runtime_error.
 */
#include "soundgen/speech.hpp"

#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <system_error>

#include "soundgen/wav.hpp"

namespace soundgen {

namespace {

// Inside single quotes a POSIX shell takes everything literally except the quote itself, so each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuote(std::string_view s) {
    std::string out = "'";
    for (char ch : s) {
        if (ch == '\'') {
            out += "'\\''";
        } else {
            out += ch;
        }
    }
    return out + "'";
}

// std::system is not guaranteed to be safe to call from several threads at once.
std::mutex& shellMutex() {
    static std::mutex m;
    return m;
}

// Picks a random name but creates no file; the program writes it later. The destructor removes
// whatever is there and ignores errors, so it also works when nothing was written.
class TempFile {
public:
    TempFile() {
        std::random_device entropy;
        path_ =
            std::filesystem::temp_directory_path() /
            ("soundgen-speech-" + std::to_string(entropy()) + std::to_string(entropy()) + ".wav");
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would delete the same file twice, the first time while it may still be needed.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::optional<std::filesystem::path> findProgram(std::string_view name) {
    const char* env = std::getenv("PATH");
    const std::string_view path = env != nullptr ? env : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without another colon find returns npos, so min picks the end of the string and the loop
        // stops after this entry.
        const std::size_t end = std::min(path.find(':', start), path.size());
        const auto dir = path.substr(start, end - start);
        // Empty entries are skipped, so an unset PATH finds nothing.
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            std::error_code ec;
            const auto st = std::filesystem::status(candidate, ec);
            if (!ec && std::filesystem::is_regular_file(st) &&
                (st.permissions() & std::filesystem::perms::others_exec) !=
                    std::filesystem::perms::none) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::filesystem::path requireSynthesiser(std::string_view program) {
    auto exe = findProgram(program);
    if (!exe) {
        throw std::runtime_error(std::string(program) +
                                 " not found on PATH; install the espeak-ng package to voice the "
                                 "praise words");
    }
    return *exe;
}

Buffer speak(std::string_view text, int rate, std::string_view program) {
    const auto exe = requireSynthesiser(program);
    TempFile wav;
    // A brisk American voice, pitched up a little for enthusiasm.
    const std::string command = shellQuote(exe.string()) + " -v en-us -s 145 -p 60 -a 150 -w " +
                                shellQuote(wav.path().string()) + " " + shellQuote(text);
    int status = 0;
    {
        // Held only while the program runs; reading and resampling need no lock.
        std::lock_guard lock(shellMutex());
        status = std::system(command.c_str());
    }
    if (status != 0) {
        throw std::runtime_error(std::string(program) + " failed to speak \"" + std::string(text) +
                                 "\" (status " + std::to_string(status) + ")");
    }
    const Pcm pcm = readWav(wav.path());
    return resample(toFloat(pcm), pcm.rate, rate);
}

Buffer warmVoice(Buffer voice, int rate) {
    // Trimming comes first, since a silent recording can end up empty and returns early.
    trimSilence(voice, rate, -45.0, 0.01);
    if (voice.empty()) return voice;
    // Scaling the peak to 1 gives the saturation below the same drive for quiet and loud
    // recordings.
    const double p = peak(voice);
    if (p > 0) {
        for (float& v : voice) v = static_cast<float>(v / p);
    }

    Svf rumble, smooth, body;
    rumble.set(rate, 90, 0.7);
    smooth.set(rate, 5200, 0.6);
    body.set(rate, 260, 0.9);
    for (float& v : voice) {
        float x = rumble.high(v);
        x = smooth.low(x);
        // A touch of chest: the band around the voice's fundamental, lifted a little.
        x += 0.25f * body.band(x);
        v = static_cast<float>(std::tanh(1.4 * x) / std::tanh(1.4));
    }

    const auto tail = static_cast<std::size_t>(0.3 * rate);
    Buffer out(voice.size() + tail, 0.0f);
    // Doubling: a quieter copy 18 ms behind.
    const auto gap = static_cast<std::size_t>(0.018 * rate);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        out[i] += voice[i];
        // Stays in range because the 0.3 s tail is longer than the 18 ms gap.
        out[i + gap] += 0.28f * voice[i];
    }
    Reverb room(rate, 0.35, 0.62, 0.45);
    Svf dark;
    dark.set(rate, 3500, 0.7);
    for (float& v : out) v += 0.16f * dark.low(room.step(v));

    fadeIn(out, rate, 0.004);
    fadeOut(out, rate, 0.12);
    return out;
}

}  // namespace soundgen
