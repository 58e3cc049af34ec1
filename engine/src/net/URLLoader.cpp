/*
 * Loads the whole content of an address into memory on a worker, then fires one completion or
 * error event on the main thread. The token in pending_ ties a result to the load that asked for
 * it, so a dropped or superseded load ends without an event. The gathered bytes reach data_ only
 * on success; after an error it keeps what it held.
 */
#include "engine/net/URLLoader.hpp"

#include "engine/net/NetEnvironment.hpp"
#include "net/Transfer.hpp"

namespace engine::net {
namespace {

struct LoadJob {
    URLLoader::Bytes bytes;
    TransferResult result;
};

}  // namespace

URLLoader::~URLLoader() {
    drop();
}

void URLLoader::close() {
    drop();
}

void URLLoader::drop() {
    if (pending_) pending_->cancel();
    pending_.reset();  // the worker sees its weak token expire and stops
}

void URLLoader::load(URLRequest& request) {
    drop();
    auto token = std::make_shared<CancelToken>();
    pending_ = token;
    std::weak_ptr<CancelToken> weak = token;
    auto job = std::make_shared<LoadJob>();
    const NetEnvironment& env = netEnvironment();
    // The url, folder and limits are copied into the job, so the worker reads neither the request
    // nor the shared environment.
    netWorkers().run(
        [job, weak, address = request.url, appDir = applicationDirectory(), limits = env.limits] {
            TransferHooks hooks;
            hooks.onData = [&job](const std::uint8_t* p, std::size_t n) {
                job->bytes.insert(job->bytes.end(), p, p + n);
            };
            hooks.aborted = [&weak] { return weak.expired(); };
            job->result = transfer(address, appDir, limits, hooks);
        },
        // Runs on the main thread; the token is alive only while this loader
        // is and still waits for this very load.
        [this, job, weak] {
            const auto alive = weak.lock();
            if (!alive || alive->cancelled() || alive != pending_) return;
            // Must come before the dispatch: a listener may call load() again, and a later reset
            // would cancel that new load.
            pending_.reset();
            switch (job->result.status) {
                case TransferStatus::Ok:
                    data_ = std::move(job->bytes);
                    dispatchEventWith(Event::COMPLETE);
                    break;
                case TransferStatus::IoError:
                    dispatchEventWith(Event::IO_ERROR, false, job->result.error);
                    break;
                case TransferStatus::SecurityError:
                    dispatchEventWith(Event::SECURITY_ERROR, false, job->result.error);
                    break;
            }
        });
}

}  // namespace engine::net
