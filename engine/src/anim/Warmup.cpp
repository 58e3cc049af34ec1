/*
 * Reads and decodes packages on the worker pool before they are asked for, and hands each result
 * over once. start() files a shared State under the package's name and queues its run(); claim()
 * takes that State out of the map, and take() returns the bundle if the caller's bytes match. The
 * mutex m_ guards the map, while each State has its own mutex for its stage and results.
 */
#include "engine/anim/Warmup.hpp"

#include <algorithm>
#include <condition_variable>

#include "engine/FileLoader.hpp"

namespace engine::anim {

namespace {
PackageWarmup* gCurrent = nullptr;
}  // namespace

struct PackageWarmup::Claim::State {
    std::string name;
    std::string path;
    int scale = 1;
    std::mutex m;
    std::condition_variable cv;
    enum class Stage { Queued, Running, Done } stage = Stage::Queued;
    Bytes bytes;  // what the bundle was decoded from
    BundlePtr bundle;

    // Whoever comes first does the work; the other waits for it.
    void run() {
        {
            std::lock_guard lock(m);
            // The stage leaves Queued under the lock, so the file is read and decoded once even
            // when a worker and take() both call run().
            if (stage != Stage::Queued) return;
            stage = Stage::Running;
        }
        LoadResult file = readFile(path);
        BundlePtr b;
        // A refused package is left to the conversion, which says why.
        if (file.ok) b = Bundle::decode(file.bytes, scale, nullptr, name);
        {
            std::lock_guard lock(m);
            bytes = std::move(file.bytes);
            bundle = std::move(b);
            stage = Stage::Done;
        }
        cv.notify_all();
    }
};

PackageWarmup::PackageWarmup(WorkerPool& pool,
                             std::function<std::string(const std::string&)> resolve)
    : pool_(pool), resolve_(std::move(resolve)) {}

PackageWarmup::~PackageWarmup() {
    if (gCurrent == this) gCurrent = nullptr;
}

PackageWarmup* PackageWarmup::current() {
    return gCurrent;
}

void PackageWarmup::setCurrent(PackageWarmup* w) {
    gCurrent = w;
}

void PackageWarmup::start(const std::string& name, int scale) {
    auto state = std::make_shared<Claim::State>();
    state->name = name;
    state->path = resolve_ ? resolve_(name) : name;
    state->scale = scale;
    {
        std::lock_guard lock(m_);
        // The first start for a name wins: a second one, even at another scale, queues nothing.
        if (!entries_.emplace(name, state).second) return;
    }
    // The job shares ownership of the state, so it can finish after the map entry or the claim is
    // gone.
    pool_.run([state] { state->run(); });
}

std::shared_ptr<PackageWarmup::Claim> PackageWarmup::claim(const std::string& name, int scale) {
    std::shared_ptr<Claim::State> state;
    {
        std::lock_guard lock(m_);
        auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        state = std::move(it->second);
        entries_.erase(it);
    }
    // The entry has already left the map here, so a claim at the wrong scale uses it up too.
    if (state->scale != scale) return nullptr;
    return std::make_shared<Claim>(std::move(state));
}

int PackageWarmup::waiting() const {
    std::lock_guard lock(m_);
    return static_cast<int>(entries_.size());
}

BundlePtr PackageWarmup::Claim::take(std::span<const std::uint8_t> bytes) {
    State& s = *state_;
    // If no worker has begun, the decoding happens on this thread, so the wait below is only ever
    // for work already running.
    s.run();
    std::unique_lock lock(s.m);
    s.cv.wait(lock, [&] { return s.stage == State::Stage::Done; });
    // Another file than the one warmed (changed on disk meanwhile): not ours.
    const bool same =
        s.bytes.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), s.bytes.begin());
    BundlePtr out = same ? std::move(s.bundle) : nullptr;
    s.bundle.reset();
    s.bytes = {};
    return out;
}

}  // namespace engine::anim
