/*
 * Plays an address on a worker thread, counts its bytes and reports the outcome as status codes on
 * the main thread. Each play() drops the run before it and gives its closures a weak hold on a
 * fresh token. Letting go of pending_ therefore both stops the worker and silences its callbacks.
 */
#include "engine/net/MediaStream.hpp"

#include <atomic>

#include "engine/net/NetEnvironment.hpp"
#include "net/Transfer.hpp"

namespace engine::net {
namespace {

struct PlayJob {
    std::atomic<std::uint64_t> bytes{0};
    std::atomic<bool> started{false};
    TransferResult result;
};

}  // namespace

MediaStream::MediaStream(NetConnectionPtr connection, std::string peerID)
    : connection_(std::move(connection)), peerID_(std::move(peerID)) {}

MediaStream::~MediaStream() {
    drop();
}

void MediaStream::close() {
    drop();
}

void MediaStream::drop() {
    if (pending_) pending_->cancel();
    pending_.reset();
}

void MediaStream::play(std::string address, PlayArgs rest) {
    drop();
    address_ = std::move(address);
    rest_ = std::move(rest);
    bytes_ = 0;
    auto token = std::make_shared<CancelToken>();
    pending_ = token;
    // The closures must not own the token, or weak.expired() would stay false and the abort hook
    // would never fire.
    std::weak_ptr<CancelToken> weak = token;
    auto job = std::make_shared<PlayJob>();
    MainQueue& main = netMainQueue();
    // Same check as the completion: this stream is alive and still plays this address.
    auto current = [this, weak] {
        const auto alive = weak.lock();
        return alive && !alive->cancelled() && alive == pending_;
    };
    netWorkers().run(
        [job, weak, &main, current, address = address_, appDir = applicationDirectory(),
         limits = netEnvironment().limits, this] {
            TransferHooks hooks;
            hooks.onStart = [&] {
                job->started = true;
                main.post([current, this] {
                    if (current()) status(PLAY_START);
                });
            };
            hooks.onData = [&job](const std::uint8_t*, std::size_t n) { job->bytes += n; };
            hooks.aborted = [&weak] { return weak.expired(); };
            job->result = transfer(address, appDir, limits, hooks);
        },
        [this, job, current] {
            if (!current()) return;
            // Cleared before status() runs, so a play() begun in response keeps its own token.
            pending_.reset();
            bytes_ = job->bytes;
            if (job->result.status == TransferStatus::Ok) {
                status(PLAY_STOP);
            } else {
                // A 404 fails before any body arrives, so started is still false and gives
                // PLAY_STREAM_NOT_FOUND; a connection lost midway gives PLAY_FAILED.
                status(job->started ? PLAY_FAILED : PLAY_STREAM_NOT_FOUND);
            }
        });
}

}  // namespace engine::net
