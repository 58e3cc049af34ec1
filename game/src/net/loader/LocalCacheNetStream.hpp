#pragma once
// A media stream that plays web addresses from the local cache, with the same
// local-first and remote-first rules as LocalCacheLoader. An address that
// cannot be served plays a loopback address that never answers.
#include "engine/net/MediaStream.hpp"
#include "net/loader/LocalCacheCore.hpp"

class LocalCacheNetStream : public engine::net::MediaStream {
public:
    // Port 0 of the loopback host: nothing can listen there, so the stream fails at once.
    static constexpr const char* ERROR_ADDRESS_PREFIX =
        "http://127.0.0.1:0/LocalCacheNetStream/error/";

    explicit LocalCacheNetStream(engine::net::NetConnectionPtr connection,
                                 LoaderContext context = {}, bool loadRemoteFileFirst = false,
                                 std::string peerID = CONNECT_TO_MEDIA_SERVER);

    // The address is the first play argument; the rest pass through unchanged.
    void play(std::string address, engine::net::PlayArgs rest = {}) override;
    void close() override;

    const LocalCacheCore& cache() const { return core_; }

private:
    LocalCacheCore core_;
};
