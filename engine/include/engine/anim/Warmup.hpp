#pragma once
// Packages the first screen is known to wait for, read and decoded on the
// workers ahead of time (while the window opens). The first conversion of
// the same package at the same scale from the same bytes takes the result
// instead of decoding again; anything else decodes as it always did. Each
// warmed result is handed out once: a second object of the package decodes
// its own.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/Async.hpp"
#include "engine/anim/Bundle.hpp"

namespace engine::anim {

class PackageWarmup {
public:
    // `resolve` turns a package name into the path it is read from.
    PackageWarmup(WorkerPool& pool, std::function<std::string(const std::string&)> resolve);
    ~PackageWarmup();
    PackageWarmup(const PackageWarmup&) = delete;
    PackageWarmup& operator=(const PackageWarmup&) = delete;

    static PackageWarmup* current();
    static void setCurrent(PackageWarmup* w);

    // Starts reading and decoding `name` at `scale` on a worker; a name
    // already warming is left as it is.
    void start(const std::string& name, int scale);

    // One warmed package, claimed on the main thread by its first conversion.
    class Claim {
    public:
        // Any thread: the bundle when it was decoded from exactly `bytes`,
        // else null (the caller decodes them itself). Waits for a decode under
        // way, or runs it here when no worker has begun it yet.
        BundlePtr take(std::span<const std::uint8_t> bytes);

        struct State;
        explicit Claim(std::shared_ptr<State> s) : state_(std::move(s)) {}

    private:
        std::shared_ptr<State> state_;
    };
    // Main thread. The warmed entry of `name`, taken out of the registry;
    // null when there is none or it was warmed at another scale (then it is
    // dropped).
    std::shared_ptr<Claim> claim(const std::string& name, int scale);
    // Entries not claimed yet.
    int waiting() const;

private:
    WorkerPool& pool_;
    std::function<std::string(const std::string&)> resolve_;
    mutable std::mutex m_;
    std::map<std::string, std::shared_ptr<Claim::State>> entries_;
};

}  // namespace engine::anim
