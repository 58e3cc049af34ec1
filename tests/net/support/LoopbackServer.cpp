/*
 * Runs a small HTTP server on threads of its own. One thread polls the listening socket and starts
 * a thread for each accepted connection, which reads one request, counts it, copies its route and
 * replies. The mutex guards the routes, the counts and the list of connection threads, and is not
 * held while a reply is sent. Shutdown raises the stop flag, wakes stalled handlers, then joins
 * the accept thread before the connection threads.
 */
#include "support/LoopbackServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testnet {
namespace {

void sendAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; a SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The path of the request line, or empty when none arrived in time.
std::string readRequestPath(int fd) {
    // The two seconds apply to each recv, so a silent client cannot hold up the join in the
    // destructor for good.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string head;
    char buf[1024];
    // The whole head is searched each time, because the blank line may arrive split over two
    // reads.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16 * 1024) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
        // Not HTTP (a TLS hello, say): answer at once instead of waiting for more.
        if (!(head[0] >= 'A' && head[0] <= 'Z')) break;
    }
    const size_t sp1 = head.find(' ');
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the result is the 6 characters from
    // 4: "/a?x=1".
    const size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return {};
    return head.substr(sp1 + 1, sp2 - sp1 - 1);
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    // Started last: the thread needs the listening socket, and a throw above leaves no thread to
    // join.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // The flag is atomic, but without the lock a handler could test it, miss the notify and
        // then sleep its full time.
        std::lock_guard lock(m_);
        stop_ = true;
    }
    stopped_.notify_all();
    // Once this thread has ended, nothing appends to connections_, so the loop below walks it
    // without the lock.
    acceptThread_.join();
    ::close(listenFd_);
    for (auto& t : connections_) t.join();
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackServer::route(const std::string& pathAndQuery, Route r) {
    std::lock_guard lock(m_);
    routes_[pathAndQuery] = std::move(r);
}

int LoopbackServer::requests(const std::string& pathAndQuery) const {
    std::lock_guard lock(m_);
    const auto it = counts_.find(pathAndQuery);
    return it == counts_.end() ? 0 : it->second;
}

int LoopbackServer::totalRequests() const {
    std::lock_guard lock(m_);
    return total_;
}

void LoopbackServer::acceptLoop() {
    int accepted = 0;
    while (!stop_ && accepted < kMaxConnections) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms timeout bounds how long the loop takes to notice stop_.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++accepted;
        std::lock_guard lock(m_);
        connections_.emplace_back([this, fd] { handle(fd); });
    }
}

void LoopbackServer::handle(int fd) {
    const std::string path = readRequestPath(fd);
    Route r{Behaviour::NotFound, {}};
    {
        std::lock_guard lock(m_);
        ++total_;
        // A request that could not be read counts under the empty path, and in the total.
        ++counts_[path];
        if (const auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    switch (r.behaviour) {
        case Behaviour::Serve:
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(r.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + r.body);
            break;
        case Behaviour::NotFound:
            sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Behaviour::Garbage:
            static const char kGarbage[] = "\x01\x7f not a reply at all \xff\r\n\r\n";
            sendAll(fd, std::string(kGarbage, sizeof kGarbage - 1));
            break;
        case Behaviour::Close:
            break;
        case Behaviour::Stall: {
            std::unique_lock lock(m_);
            // Waiting releases the mutex, so other connections are still served; afterwards the
            // socket closes without a reply.
            stopped_.wait_for(lock, std::chrono::milliseconds(kStallCapMs),
                              [this] { return stop_.load(); });
            break;
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace testnet
