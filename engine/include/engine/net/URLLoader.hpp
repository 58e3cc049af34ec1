#pragma once
// Loads the bytes of an address on a worker: web addresses with libcurl,
// file URLs and paths (relative ones against the application directory) from
// disk. The result arrives on the main thread as an event on the loader:
//   Event::COMPLETE        the bytes are in data()
//   Event::IO_ERROR        data: std::string, one line saying why
//   Event::SECURITY_ERROR  data: std::string (TLS or certificate failure)
// A loader that is destroyed or closed, or loads again, drops the pending
// result. Hold loaders in a std::shared_ptr: a listener may then drop the last
// reference without pulling the loader out from under its own dispatch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.hpp"
#include "engine/Event.hpp"

namespace engine::net {

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}
    std::string url;
};

class URLLoader : public EventDispatcher, public std::enable_shared_from_this<URLLoader> {
public:
    using Bytes = std::vector<std::uint8_t>;

    URLLoader() = default;
    ~URLLoader() override;

    // Starts loading; a load under way is dropped. Cache loaders may rewrite
    // the request's address in place (a resolved or rebuilt address).
    virtual void load(URLRequest& request);
    void load(const std::string& address) {
        URLRequest r(address);
        load(r);
    }
    // Drops the load under way; its result never arrives.
    virtual void close();

    bool loading() const { return pending_ != nullptr; }
    const Bytes& data() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }

protected:
    std::shared_ptr<void> keepAlive() override { return weak_from_this().lock(); }

private:
    // Drops what is under way without touching what a subclass keeps.
    void drop();
    CancelTokenPtr pending_;
    Bytes data_;
};

}  // namespace engine::net
