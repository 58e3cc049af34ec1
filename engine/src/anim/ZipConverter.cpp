/*
 * Turns package bytes into a bundle on the worker pool and reports the outcome through one of two
 * callbacks. convert() settles the scale, claims any warmed result for that name and scale, and
 * queues the work. The caller must keep the returned token: once it is dropped or cancelled,
 * neither callback runs.
 */
#include <utility>

#include "engine/DisplayEngine.hpp"
#include "engine/anim/Bundle.hpp"
#include "engine/anim/Warmup.hpp"

namespace engine::anim {

ZipConverter::ZipConverter(WorkerPool& pool, int scale) : pool_(pool), scale_(scale) {}

int ZipConverter::scaleFor(float contentScaleFactor) {
    // A factor of 1.5 or more picks scale 2, and anything below, such as 1.49, picks 1.
    return contentScaleFactor >= 1.5f ? 2 : 1;
}

CancelTokenPtr ZipConverter::convert(std::vector<std::uint8_t> bytes, Done done, Failed failed,
                                     std::string name) {
    int scale = scale_;
    if (scale != 1 && scale != 2) {
        DisplayEngine* engine = DisplayEngine::current();
        scale = scaleFor(engine ? engine->contentScaleFactor() : 1.0f);
    }
    struct Job {
        std::vector<std::uint8_t> bytes;
        BundlePtr bundle;
        std::string error;
    };
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    // Decoded ahead of time from the same bytes: that result, once.
    std::shared_ptr<PackageWarmup::Claim> warm;
    if (PackageWarmup* w = PackageWarmup::current(); w && !name.empty())
        warm = w->claim(name, scale);
    auto token = std::make_shared<CancelToken>();
    std::weak_ptr<CancelToken> weak = token;
    pool_.run(
        [job, weak, scale, warm, name = std::move(name)] {
            // Nobody waits any more: skip the work. (Only expiry is safe to read here.)
            if (weak.expired()) return;
            if (warm) job->bundle = warm->take(job->bytes);
            // This also runs when the warmed result is null, whether the bytes differed or the
            // package was refused, so job->error gets its reason from here.
            if (!job->bundle) job->bundle = Bundle::decode(job->bytes, scale, &job->error, name);
            job->bytes = {};
        },
        [job, weak, done = std::move(done), failed = std::move(failed)] {
            auto t = weak.lock();
            if (!t || t->cancelled()) return;
            if (job->bundle) {
                if (done) done(std::move(job->bundle));
            } else if (failed) {
                // The fallback text keeps failed from receiving an empty message.
                failed(job->error.empty() ? std::string("conversion dropped") : job->error);
            }
        });
    return token;
}

}  // namespace engine::anim
