/*
 * Turns a rig package into the kit's builder form and writes it out, and offers a small thread
 * pool loop for running numbered jobs. Regions are registered first, because the timeline
 * instances refer to them by name.
 */
#include "PackageOut.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rig {

kit::PackageBuilder toBuilder(const Package& pkg) {
    kit::PackageBuilder b;
    std::vector<kit::RegionRef> refs;
    for (const Region& r : pkg.regions) {
        // The callback holds its own copy of the drawing function, so it does not depend on pkg
        // staying alive.
        auto draw = r.draw;
        refs.push_back(b.region(r.name, kit::Rect{0, 0, r.w, r.h},
                                [draw](kit::Canvas& cv) { draw(cv.cr()); }));
    }
    auto refOf = [&](const std::string& name) -> const kit::RegionRef& {
        // If two regions share a name, the first one wins.
        for (const auto& ref : refs)
            if (ref.name == name) return ref;
        throw std::runtime_error("instance of a missing region " + name);
    };
    for (const Timeline& t : pkg.timelines) {
        kit::Timeline tl = b.timeline(t.linkage, t.fps, t.loop);
        for (const Frame& f : t.frames) {
            kit::Frame fr = tl.add();
            for (const Instance& in : f) {
                auto& out = fr.image(in.id, refOf(in.ref), in.m, in.name);
                out.alpha = kit::tidy(in.alpha);
                out.visible = in.visible;
            }
        }
    }
    return b;
}

void writePackage(const Package& pkg, const std::string& zipPath) {
    toBuilder(pkg).write(zipPath);
}

void parallelFor(int count, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex m;
    auto worker = [&] {
        // The atomic counter hands each index to one worker only. A failed job does not stop the
        // others.
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(m);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may report 0, so at least one thread is started, and at most 8.
    unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace rig
