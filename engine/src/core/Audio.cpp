#include "engine/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "engine/FileLoader.hpp"

namespace engine {

namespace {
class SilentChannel : public SoundChannel {
public:
    void stop() override {}
    bool playing() const override { return false; }
};
}  // namespace

const SoundChannelPtr& silentChannel() {
    static const SoundChannelPtr channel = std::make_shared<SilentChannel>();
    return channel;
}

namespace {
AudioDevice* gCurrent = nullptr;

// SDL_mixer and SDL's audio conversion are not made to be entered from two
// threads at once: SDL picks its sample converters once, on the first
// conversion it builds, and a second thread that builds one meanwhile can find
// no converter ("No conversion from source format to float available"); the
// mixer's decoders keep state of their own. The effects decode on a worker
// while the main thread loads music and plays, so every call of ours into the
// mixer holds this one lock. The mixer takes SDL's audio lock inside it, and
// the audio thread never takes ours: no lock is ever taken the other way round.
std::mutex& mixerLock() {
    static std::mutex m;
    return m;
}
using MixerGuard = std::lock_guard<std::mutex>;

// ---------------------------------------------------------------- silent

class SilentSound : public Sound {
public:
    explicit SilentSound(std::string key) : key_(std::move(key)) {}
    SoundChannelPtr play(int) override { return silentChannel(); }
    const std::string& key() const override { return key_; }

private:
    std::string key_;
};

class SilentAudio : public AudioDevice {
public:
    SoundPtr load(const std::string& key, const std::string&) override {
        return std::make_shared<SilentSound>(key);
    }
    bool silent() const override { return true; }
};

// ---------------------------------------------------------------- mixer
// What the device and its sounds share. `open` turns false when the device
// closes: a sound that outlives it plays silently and touches no mixer state.
struct MixerCore {
    bool open = true;             // main thread
    std::uint64_t musicTurn = 0;  // main thread: which playback owns the music stream

    // Any thread. A sound that cannot be read costs one line naming it; when
    // its whole folder is missing, the folder is named once for all of them.
    void cannotRead(const std::string& path, const char* what, const std::string& error) const {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::lock_guard<std::mutex> lock(saidMutex);
            if (saidFolders.insert(folder.string()).second)
                std::fprintf(stderr, "sound: no folder %s; its sounds play silently\n",
                             folder.c_str());
            return;
        }
        std::fprintf(stderr, "sound: cannot %s %s: %s\n", what, path.c_str(), error.c_str());
    }
    mutable std::mutex saidMutex;
    mutable std::set<std::string> saidFolders;
};

// Counts the sample frames the output takes, the device's own clock.
class FrameCounter {
public:
    explicit FrameCounter(int rate, int frameBytes) : rate_(rate), frameBytes_(frameBytes) {}
    static void SDLCALL postMix(void* self, Uint8*, int len) {
        auto* c = static_cast<FrameCounter*>(self);
        c->frames_.fetch_add(static_cast<std::uint64_t>(len / c->frameBytes_),
                             std::memory_order_relaxed);
    }
    std::uint64_t frames() const { return frames_.load(std::memory_order_relaxed); }
    int rate() const { return rate_; }

private:
    int rate_;
    int frameBytes_;
    std::atomic<std::uint64_t> frames_{0};
};

class ChunkSound;
class MusicSound;

class MixerChannel : public SoundChannel {
public:
    MixerChannel(int ch, std::shared_ptr<const MixerCore> core, std::weak_ptr<ChunkSound> owner,
                 Mix_Chunk* chunk)
        : ch_(ch), core_(std::move(core)), owner_(std::move(owner)), chunk_(chunk) {}
    // The sound's next playback, on a channel object nobody else holds.
    void reuse(int ch, Mix_Chunk* chunk) {
        ch_ = ch;
        chunk_ = chunk;
    }
    void stop() override {
        if (playing()) {
            MixerGuard lock(mixerLock());
            Mix_HaltChannel(ch_);
        }
        ch_ = -1;
    }
    // Still ours only while the mixer channel plays our chunk.
    bool playing() const override {
        if (ch_ < 0 || !core_->open || owner_.expired()) return false;
        MixerGuard lock(mixerLock());
        return Mix_Playing(ch_) && Mix_GetChunk(ch_) == chunk_;
    }

private:
    int ch_;
    std::shared_ptr<const MixerCore> core_;
    // Not owned: the sound keeps its last channel for reuse. A sound that
    // goes frees its chunk, which halts every channel playing it.
    std::weak_ptr<ChunkSound> owner_;
    Mix_Chunk* chunk_;
};

// An effect: decoded once, to the device's format, into a buffer of exactly
// its size (SDL's converter leaves several times that allocated).
class ChunkSound : public Sound, public std::enable_shared_from_this<ChunkSound> {
public:
    ChunkSound(std::string key, std::string path, std::shared_ptr<MixerCore> core)
        : key_(std::move(key)), path_(std::move(path)), core_(std::move(core)) {}
    ~ChunkSound() override { release(); }

    // Any thread; the first caller decodes, a second one waits for it. The
    // file is read before the mixer is entered, so a slow disk holds up no
    // playback on the main thread.
    Mix_Chunk* decode() {
        std::lock_guard<std::mutex> lock(m_);
        if (tried_) return chunk_;
        tried_ = true;
        const LoadResult file = readFile(path_);
        std::string error = file.error;
        // The line below names the file: the reason alone.
        if (error.rfind(path_ + ": ", 0) == 0) error.erase(0, path_.size() + 2);
        if (file.ok) {
            MixerGuard mixer(mixerLock());
            SDL_RWops* src =
                SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
            Mix_Chunk* raw = src ? Mix_LoadWAV_RW(src, 1) : nullptr;
            if (raw) {
                samples_.assign(raw->abuf, raw->abuf + raw->alen);
                Mix_FreeChunk(raw);
                chunk_ = Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size()));
            } else {
                error = Mix_GetError();
            }
        }
        if (!chunk_) core_->cannotRead(path_, "load", error);
        done_.store(true);
        return chunk_;
    }
    // Decoded, or found unreadable: nothing left to do for it.
    bool settled() const { return done_.load(); }

    SoundChannelPtr play(int loops) override {
        if (!core_->open) return silentChannel();
        Mix_Chunk* chunk = decode();  // not decoded yet: now, so the sound is heard
        if (!chunk) return silentChannel();
        int ch = -1;
        {
            MixerGuard lock(mixerLock());
            ch = Mix_PlayChannel(-1, chunk, loops < 0 ? -1 : loops);
            if (ch < 0) {
                Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
                ch = Mix_PlayChannel(-1, chunk, loops < 0 ? -1 : loops);
            }
        }
        // The last channel object is taken again once nobody holds it, so a
        // playback whose channel is dropped costs no heap.
        if (last_ && last_.use_count() == 1)
            last_->reuse(ch, chunk);
        else
            last_ = std::make_shared<MixerChannel>(ch, core_, weak_from_this(), chunk);
        return last_;
    }
    const std::string& key() const override { return key_; }

    // Main thread, with the decoder stopped or done with this sound.
    void release() {
        std::lock_guard<std::mutex> lock(m_);
        tried_ = true;
        // Freeing the chunk halts every channel that plays it, so the samples can go.
        if (chunk_ && core_->open) {
            MixerGuard mixer(mixerLock());
            Mix_FreeChunk(chunk_);
        }
        chunk_ = nullptr;
        samples_.clear();
        samples_.shrink_to_fit();
    }

private:
    std::string key_, path_;
    std::shared_ptr<MixerCore> core_;
    std::mutex m_;
    bool tried_ = false;
    std::atomic<bool> done_{false};
    std::vector<Uint8> samples_;
    Mix_Chunk* chunk_ = nullptr;
    std::shared_ptr<MixerChannel> last_;
};

class MusicChannel : public SoundChannel {
public:
    MusicChannel(std::shared_ptr<MixerCore> core, std::uint64_t turn,
                 std::shared_ptr<MusicSound> owner)
        : core_(std::move(core)), turn_(turn), owner_(std::move(owner)) {}
    void stop() override {
        if (playing()) {
            MixerGuard lock(mixerLock());
            Mix_HaltMusic();
        }
        turn_ = 0;
    }
    bool playing() const override {
        if (turn_ == 0 || !core_->open || core_->musicTurn != turn_) return false;
        MixerGuard lock(mixerLock());
        return Mix_PlayingMusic();
    }

private:
    std::shared_ptr<MixerCore> core_;
    std::uint64_t turn_;
    std::shared_ptr<MusicSound> owner_;
};

// A track streamed from its file by the mixer: opened at its first playback,
// a few kilobytes of buffers while it plays, never decoded whole.
class MusicSound : public Sound, public std::enable_shared_from_this<MusicSound> {
public:
    MusicSound(std::string key, std::string path, std::shared_ptr<MixerCore> core)
        : key_(std::move(key)), path_(std::move(path)), core_(std::move(core)) {}
    ~MusicSound() override { release(); }

    SoundChannelPtr play(int loops) override {
        if (!core_->open) return silentChannel();
        MixerGuard lock(mixerLock());
        if (!music_ && !failed_) {
            music_ = Mix_LoadMUS(path_.c_str());
            if (!music_) {
                failed_ = true;
                core_->cannotRead(path_, "stream", Mix_GetError());
            }
        }
        // The mixer counts plays, not repeats; its -1 repeats for ever.
        const int plays = loops < 0 ? -1 : loops + 1;
        if (!music_ || Mix_PlayMusic(music_, plays) != 0) return silentChannel();
        return std::make_shared<MusicChannel>(core_, ++core_->musicTurn, shared_from_this());
    }
    const std::string& key() const override { return key_; }

    void release() {
        MixerGuard lock(mixerLock());
        if (music_ && core_->open) Mix_FreeMusic(music_);  // halts it when it plays
        music_ = nullptr;
        failed_ = true;
    }

private:
    std::string key_, path_;
    std::shared_ptr<MixerCore> core_;
    Mix_Music* music_ = nullptr;
    bool failed_ = false;
};

// Effects are decoded here, one after the other, in the order they were
// registered; playback decodes one itself when it comes first.
class Decoder {
public:
    ~Decoder() { stop(); }
    void add(std::weak_ptr<ChunkSound> sound) {
        {
            std::lock_guard<std::mutex> lock(m_);
            queue_.push_back(std::move(sound));
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        cv_.notify_one();
    }
    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stopping_ = true;
            queue_.clear();
        }
        cv_.notify_one();
        if (worker_.joinable()) worker_.join();
    }

private:
    void run() {
        for (;;) {
            std::weak_ptr<ChunkSound> next;
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            // The main thread may drop the sound meanwhile; the lock keeps it for the decode.
            if (std::shared_ptr<ChunkSound> sound = next.lock()) sound->decode();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::weak_ptr<ChunkSound>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

class MixerAudio : public AudioDevice {
public:
    MixerAudio(MixerOptions options, int rate, int frameBytes)
        : options_(options), core_(std::make_shared<MixerCore>()), frames_(rate, frameBytes) {
        Mix_SetPostMix(&FrameCounter::postMix, &frames_);
    }
    ~MixerAudio() override { close(); }

    // Main thread; once. The mixer thread goes first, so that freeing the
    // sounds afterwards waits for no lock.
    void close() {
        if (!core_->open) return;
        decoder_.stop();
        {
            MixerGuard lock(mixerLock());
            Mix_CloseAudio();
            // The mixer keeps the hook across a close: the next device's first
            // mix would otherwise count into this one, gone by then.
            Mix_SetPostMix(nullptr, nullptr);
        }
        for (auto& s : chunks_)
            if (auto sound = s.lock()) sound->release();
        for (auto& s : music_)
            if (auto sound = s.lock()) sound->release();
        core_->open = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundPtr load(const std::string& key, const std::string& path) override {
        auto sound = std::make_shared<ChunkSound>(key, path, core_);
        chunks_.push_back(sound);
        if (options_.backgroundDecode && core_->open) decoder_.add(sound);
        return sound;
    }
    SoundPtr loadMusic(const std::string& key, const std::string& path) override {
        auto sound = std::make_shared<MusicSound>(key, path, core_);
        music_.push_back(sound);
        return sound;
    }
    bool silent() const override { return !core_->open; }
    int pendingDecodes() const override {
        if (!core_->open) return 0;
        int n = 0;
        for (auto& s : chunks_)
            if (auto sound = s.lock(); sound && !sound->settled()) ++n;
        return n;
    }
    std::uint64_t framesMixed() const override { return frames_.frames(); }
    int sampleRate() const override { return frames_.rate(); }

private:
    MixerOptions options_;
    std::shared_ptr<MixerCore> core_;
    FrameCounter frames_;
    std::vector<std::weak_ptr<ChunkSound>> chunks_;
    std::vector<std::weak_ptr<MusicSound>> music_;
    Decoder decoder_;
};

// Opening an output makes some sound libraries write their search to stderr
// (ALSA prints eight lines when there is no card). The game says in one line
// whether it has sound, so that chatter goes to /dev/null while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
// An output that takes samples without ever blocking (ALSA's null device)
// would have SDL's audio thread mix as fast as a core allows, for nobody to
// hear, and a thread spinning on the mixer lock starves the game's calls into
// the mixer. So an ALSA output is tried first with a callback that only
// counts: a real device takes a few small buffers and then waits for them to
// play. SDL's other outputs (sound servers, the dummy and disk outputs) keep
// time themselves.
bool outputKeepsTime() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) != "alsa") return true;
    struct Count {
        std::atomic<std::uint64_t> bytes{0};
        static void SDLCALL take(void* self, Uint8* stream, int len) {
            SDL_memset(stream, 0, static_cast<std::size_t>(len));
            static_cast<Count*>(self)->bytes.fetch_add(static_cast<std::uint64_t>(len));
        }
    } count;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 256;  // small buffers: a quick close
    want.callback = &Count::take;
    want.userdata = &count;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return true;  // the mixer's own open will say what is wrong
    SDL_PauseAudioDevice(id, 0);
    // From the first buffer it takes, watch the output for 5 ms: a real one
    // takes at most a few buffers ahead of the clock, a null one hundreds.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(50);
    while (count.bytes.load() == 0 && Clock::now() < giveUp) SDL_Delay(1);
    const Clock::time_point from = Clock::now();
    const std::uint64_t before = count.bytes.load();
    SDL_Delay(5);
    const double watchedMs = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    const double takenMs = static_cast<double>(count.bytes.load() - before) * 1000.0 /
                           (static_cast<double>(have.freq) * have.channels * 2);
    SDL_CloseAudioDevice(id);
    return before == 0 || takenMs < 4 * watchedMs + 50;
}

}  // namespace

AudioDevice* AudioDevice::current() {
    return gCurrent;
}
void AudioDevice::setCurrent(AudioDevice* d) {
    gCurrent = d;
}

std::unique_ptr<AudioDevice> AudioDevice::openSilent() {
    return std::make_unique<SilentAudio>();
}

std::unique_ptr<AudioDevice> AudioDevice::openDefault(MixerOptions options) {
    bool opened = false, keepsTime = true;
    {
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && (keepsTime = outputKeepsTime()) &&
                 Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!keepsTime) {
        std::fprintf(stderr, "sound: the audio output plays nothing; playing silently\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return openSilent();
    }
    if (!opened) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return openSilent();
    }
    int rate = 44100, channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(32);
    // SDL picks its converters at the first conversion it builds. One built
    // here, before the decoding worker exists, has them picked on this thread
    // once and for all: SDL's own audio thread, which our lock does not hold
    // back, then finds them ready too.
    SDL_AudioCVT first;
    SDL_BuildAudioCVT(&first, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, rate);
    return std::make_unique<MixerAudio>(options, rate,
                                        channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
}

}  // namespace engine
