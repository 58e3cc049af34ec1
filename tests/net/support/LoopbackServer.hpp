#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it serves bodies by path,
// counts requests, and can answer 404, send garbage, close at once or stall.
// It accepts a bounded number of connections, holds a stall for a bounded
// time, and stops everything in its destructor.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

class LoopbackServer {
public:
    enum class Behaviour { Serve, NotFound, Garbage, Close, Stall };
    struct Route {
        Behaviour behaviour = Behaviour::Serve;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path (and query).
    std::string url(const std::string& pathAndQuery) const;

    // Paths without a route answer 404.
    void route(const std::string& pathAndQuery, Route r);
    void serve(const std::string& pathAndQuery, std::string body) {
        route(pathAndQuery, {Behaviour::Serve, std::move(body)});
    }
    int requests(const std::string& pathAndQuery) const;
    int totalRequests() const;

    static constexpr int kMaxConnections = 64;
    static constexpr int kStallCapMs = 10'000;

private:
    void acceptLoop();
    void handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    mutable std::mutex m_;
    std::condition_variable stopped_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
    int total_ = 0;
    std::vector<std::thread> connections_;
};

}  // namespace testnet
