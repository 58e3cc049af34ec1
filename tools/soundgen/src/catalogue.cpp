/*
 * Holds the fixed list of sounds and turns it into a folder of levelled WAV files. The kind of an
 * entry picks its sample rate, its generator (effect, speech or music) and its loudness target,
 * while its key selects the recipe and names the output file. generateAll shares the list out to
 * worker threads, which render and write one entry at a time. The stamp is removed first and
 * written last, after the workers have finished without an error, so it marks a complete set.
 */
#include "soundgen/catalogue.hpp"

#include <atomic>
#include <exception>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "soundgen/effects.hpp"
#include "soundgen/music.hpp"
#include "soundgen/speech.hpp"
#include "soundgen/wav.hpp"

namespace soundgen {

// A new effect also needs a key that makeEffect knows, and new music needs a branch in
// arrangementOf; otherwise rendering throws.
const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> entries{
        {"Click", Kind::Effect, {}},
        {"Bomb", Kind::Effect, {}},
        {"Exellen", Kind::Speech, "Excellent!"},
        {"Go", Kind::Speech, "Go!"},
        {"Good", Kind::Speech, "Good!"},
        {"Lazer", Kind::Effect, {}},
        {"NoMove", Kind::Effect, {}},
        {"Spectacular", Kind::Speech, "Spectacular!"},
        {"Unbeileivable", Kind::Speech, "Unbelievable!"},
        {"Match1", Kind::Effect, {}},
        {"Match2", Kind::Effect, {}},
        {"Match3", Kind::Effect, {}},
        {"Match4", Kind::Effect, {}},
        {"Match5", Kind::Effect, {}},
        {"Match6", Kind::Effect, {}},
        {"Hut", Kind::Effect, {}},
        {"levelComplete", Kind::Jingle, {}},
        {"battleLose", Kind::Jingle, {}},
        {"battle1", Kind::Loop, {}},
        {"battle2", Kind::Loop, {}},
        {"battle3", Kind::Loop, {}},
        {"battle4", Kind::Loop, {}},
        {"battle5", Kind::Loop, {}},
        {"battle6", Kind::Loop, {}},
        {"fight", Kind::Effect, {}},
        {"ko", Kind::Effect, {}},
        {"home1", Kind::Loop, {}},
        {"burning", Kind::Effect, {}},
    };
    return entries;
}

int rateOf(Kind kind) {
    return kind == Kind::Effect || kind == Kind::Speech ? kEffectRate : kMusicRate;
}

namespace {

music::Arrangement arrangementOf(std::string_view key) {
    if (key == "home1") return music::home();
    if (key == "levelComplete") return music::fanfare();
    if (key == "battleLose") return music::defeat();
    // The size test comes first so that key[6] exists. "battle3" gives 3, while "battle7" falls
    // through to the throw.
    if (key.size() == 7 && key.starts_with("battle") && key[6] >= '1' && key[6] <= '6') {
        return music::battle(key[6] - '0');
    }
    throw std::invalid_argument("no music for " + std::string(key));
}

}  // namespace

Buffer renderEntry(const Entry& entry) {
    const int rate = rateOf(entry.kind);
    Buffer sound;
    switch (entry.kind) {
        case Kind::Effect:
            sound = makeEffect(entry.key, rate);
            break;
        case Kind::Speech:
            sound = warmVoice(speak(entry.text, rate), rate);
            break;
        case Kind::Jingle:
        case Kind::Loop:
            sound = music::render(arrangementOf(entry.key), rate);
            break;
    }
    const bool music = entry.kind == Kind::Jingle || entry.kind == Kind::Loop;
    // Levelling comes last, on the finished sound, so that reverb and voice treatment count
    // towards the measured loudness.
    level(sound, rate, music ? kMusicLoudnessDb : kEffectLoudnessDb);
    return sound;
}

void generateAll(const std::filesystem::path& outdir, unsigned threads) {
    const auto dir = outdir / "sounds";
    std::filesystem::create_directories(dir);
    const auto stamp = dir / ".stamp";
    // A failed run must not look finished to the build.
    std::filesystem::remove(stamp);

    const auto& entries = catalogue();
    // Fail before writing anything rather than leave half a set behind.
    requireSynthesiser();
    // hardware_concurrency may report 0, which still gives one worker; 16 cores give 8. A count
    // passed in by the caller is not capped.
    if (threads == 0) threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    {
        // Leaving this block joins the jthreads, so failure can be read afterwards without the
        // lock.
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // The atomic increment hands an index to exactly one worker.
                for (std::size_t i = next++; i < entries.size(); i = next++) {
                    try {
                        const Entry& e = entries[i];
                        writeWav(dir / (std::string(e.key) + ".wav"), renderEntry(e),
                                 rateOf(e.kind));
                    } catch (...) {
                        std::lock_guard lock(failureMutex);
                        if (!failure) failure = std::current_exception();
                        // Moving the counter to the end lets the other workers finish their
                        // current entry and then stop.
                        next = entries.size();
                    }
                }
            });
        }
    }
    if (failure) std::rethrow_exception(failure);

    std::ofstream out(stamp, std::ios::trunc);
    for (const Entry& e : entries) out << e.key << ".wav\n";
    if (!out) throw std::runtime_error("cannot write " + stamp.string());
}

}  // namespace soundgen
