/*
 * Plays through core_, which turns the requested address into the one the base stream opens, or
 * into a made-up error address.
 */
#include "net/loader/LocalCacheNetStream.hpp"

#include "engine/Random.hpp"
#include "net/loader/LocalCacheSettings.hpp"

LocalCacheNetStream::LocalCacheNetStream(engine::net::NetConnectionPtr connection,
                                         LoaderContext context, bool loadRemoteFileFirst,
                                         std::string peerID)
    : MediaStream(std::move(connection), std::move(peerID)),
      core_(context ? std::move(context) : LocalCacheSettings::DEFAULT_CONTEXT(),
            loadRemoteFileFirst, [](const LocalCacheCore::ViaBase& viaBase) {
                // The random number varies the name from one failure to the next.
                viaBase(ERROR_ADDRESS_PREFIX + std::to_string(engine::Random::next()) + ".flv");
            }) {}

void LocalCacheNetStream::play(std::string address, engine::net::PlayArgs rest) {
    close();
    // The callback owns `rest`, so it can run after play() has returned.
    core_.start(address, [this, rest = std::move(rest)](const std::string& resolved) {
        MediaStream::play(resolved, rest);
    });
}

void LocalCacheNetStream::close() {
    core_.cancel();
    MediaStream::close();
}
