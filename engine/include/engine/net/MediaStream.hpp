#pragma once
// A media stream over a connection: play() opens an address (web, file URL
// or path) on a worker and reports on the main thread, through NET_STATUS
// events whose data is the std::string code:
//   PLAY_START            the address answered and its bytes are coming
//   PLAY_STREAM_NOT_FOUND it could not be opened
//   PLAY_STOP             all bytes arrived
//   PLAY_FAILED           the transfer broke after it had started
// The stream does not decode media: the bytes are counted and dropped.
// Hold streams in a std::shared_ptr, as with URLLoader.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.hpp"
#include "engine/Event.hpp"

namespace engine::net {

// Progressive streams need no server: a connection made with no command.
class NetConnection {
public:
    void connect(std::string command = {}) {
        command_ = std::move(command);
        connected_ = true;
    }
    void close() { connected_ = false; }
    bool connected() const { return connected_; }
    const std::string& command() const { return command_; }

private:
    std::string command_;
    bool connected_ = false;
};
using NetConnectionPtr = std::shared_ptr<NetConnection>;

using PlayArgs = std::vector<std::any>;

class MediaStream : public EventDispatcher, public std::enable_shared_from_this<MediaStream> {
public:
    static constexpr const char* CONNECT_TO_MEDIA_SERVER = "connectToMediaServer";
    static constexpr const char* NET_STATUS = "netStatus";
    static constexpr const char* PLAY_START = "NetStream.Play.Start";
    static constexpr const char* PLAY_STREAM_NOT_FOUND = "NetStream.Play.StreamNotFound";
    static constexpr const char* PLAY_STOP = "NetStream.Play.Stop";
    static constexpr const char* PLAY_FAILED = "NetStream.Play.Failed";

    explicit MediaStream(NetConnectionPtr connection, std::string peerID = CONNECT_TO_MEDIA_SERVER);
    ~MediaStream() override;

    // Starts playing the address; what plays already is dropped. The further
    // arguments (start, length, ...) are kept as given.
    virtual void play(std::string address, PlayArgs rest = {});
    virtual void close();

    const NetConnectionPtr& connection() const { return connection_; }
    const std::string& peerID() const { return peerID_; }
    // What the last play() call of the base stream opened, and with what.
    const std::string& address() const { return address_; }
    const PlayArgs& playArguments() const { return rest_; }
    std::uint64_t bytesReceived() const { return bytes_; }

protected:
    std::shared_ptr<void> keepAlive() override { return weak_from_this().lock(); }

private:
    // Drops what is under way without touching what a subclass keeps.
    void drop();
    void status(const char* code) { dispatchEventWith(NET_STATUS, false, std::string(code)); }
    NetConnectionPtr connection_;
    std::string peerID_;
    std::string address_;
    PlayArgs rest_;
    std::uint64_t bytes_ = 0;
    CancelTokenPtr pending_;
};

}  // namespace engine::net
