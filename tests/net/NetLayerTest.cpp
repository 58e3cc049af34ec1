// The engine's URL loader, media stream, addresses and file entries.
#include <gtest/gtest.h>

#include <any>
#include <thread>

#include "engine/net/Address.hpp"
#include "engine/net/FileSystem.hpp"
#include "engine/net/MediaStream.hpp"
#include "engine/net/URLLoader.hpp"
#include "support/LoopbackServer.hpp"
#include "support/NetFixture.hpp"

namespace {

using engine::Event;
using engine::net::MediaStream;
using engine::net::URLLoader;
using testnet::LoopbackServer;

// Checks the networking that lies beneath the cache: loader, media stream, address resolution and
// file entries. The asynchronous tests attach listeners, start a load and pump until a result
// lands in a local outcome or list of codes. A loopback server answers or misbehaves by route, so
// failures need no outside network. The address and file tests call their functions directly and
// wait for nothing.
struct Outcome {
    std::string type;  // empty while nothing arrived
    std::string text;  // the bytes, or the error line
    bool onMainThread = false;
};

class NetLayerTest : public testnet::NetFixture {
protected:
    // Listens for every result of the loader, once.
    void watch(URLLoader& loader, Outcome& out) {
        // Taken on the test's own thread, so that the listener can compare the thread it is called
        // on.
        const auto main = std::this_thread::get_id();
        for (const char* type : {Event::COMPLETE, Event::IO_ERROR, Event::SECURITY_ERROR}) {
            // The loader is captured by reference. A shared pointer kept in the loader's own
            // listener would hold it alive, and the destroyed case in DroppedLoadNeverReports
            // would no longer destroy anything.
            loader.addEventListener(type, [&out, &loader, main](Event& e) {
                out.type = e.type();
                out.onMainThread = std::this_thread::get_id() == main;
                out.text = e.type() == Event::COMPLETE ? loader.text()
                                                       : std::any_cast<std::string>(e.data());
            });
        }
    }
    // Each address gets a new loader, which goes away with its listeners when the function
    // returns, so none need removing.
    Outcome load(const std::string& address) {
        auto loader = std::make_shared<URLLoader>();
        Outcome out;
        watch(*loader, out);
        loader->load(address);
        EXPECT_TRUE(pumpUntil([&] { return !out.type.empty(); })) << address;
        return out;
    }
    // Gathers the status codes in the order they arrive and stops at the first one that is not
    // PLAY_START, because a start alone does not end a play.
    std::vector<std::string> play(MediaStream& stream, const std::string& address) {
        std::vector<std::string> codes;
        stream.addEventListener(MediaStream::NET_STATUS, [&codes](Event& e) {
            codes.push_back(std::any_cast<std::string>(e.data()));
        });
        stream.play(address);
        EXPECT_TRUE(pumpUntil([&] {
            return !codes.empty() && codes.back() != MediaStream::PLAY_START;
        })) << address;
        return codes;
    }
    LoopbackServer server_;
};

TEST_F(NetLayerTest, EveryKindOfAnswerEndsInOneResultOnTheMainThread) {
    server_.serve("/ok.bin", "payload");
    server_.route("/garbage", {LoopbackServer::Behaviour::Garbage, {}});
    server_.route("/close", {LoopbackServer::Behaviour::Close, {}});
    server_.route("/stall", {LoopbackServer::Behaviour::Stall, {}});
    writeText(appDir() + "/ui/pkg.zip", "from disk");
    writeText(path("elsewhere/abs.txt"), "absolute");

    struct Case {
        std::string address;
        const char* type;
        std::string text;  // checked for COMPLETE only
    };
    // Covers web, relative, file URL and absolute path addresses. Relative ones are looked up in
    // the application directory, and an address of unknown scheme ends in IO_ERROR like a missing
    // file.
    const Case cases[] = {
        {server_.url("/ok.bin"), Event::COMPLETE, "payload"},
        {server_.url("/missing"), Event::IO_ERROR, {}},
        {server_.url("/garbage"), Event::IO_ERROR, {}},
        {server_.url("/close"), Event::IO_ERROR, {}},
        {server_.url("/stall"), Event::IO_ERROR, {}},
        {"ui/pkg.zip", Event::COMPLETE, "from disk"},
        {engine::net::fileUrlFromPath(path("elsewhere/abs.txt")), Event::COMPLETE, "absolute"},
        {path("elsewhere/abs.txt"), Event::COMPLETE, "absolute"},
        {"ui/none.zip", Event::IO_ERROR, {}},
        {"ui", Event::IO_ERROR, {}},  // a directory
        {"error:/errorrrrrrrrrrrr!!!!!/", Event::IO_ERROR, {}},
    };
    for (const auto& c : cases) {
        const Outcome out = load(c.address);
        EXPECT_EQ(out.type, c.type) << c.address << ": " << out.text;
        EXPECT_TRUE(out.onMainThread) << c.address;
        if (out.type == Event::COMPLETE) {
            EXPECT_EQ(out.text, c.text) << c.address;
        } else {
            // Every failure has to bring a reason in its event data.
            EXPECT_FALSE(out.text.empty()) << c.address << " gives no reason";
        }
    }
}

TEST_F(NetLayerTest, TlsFailureIsASecurityError) {
    // Our server speaks plain HTTP: the TLS handshake cannot succeed.
    const std::string secure = "https" + server_.url("/ok.bin").substr(4);
    EXPECT_EQ(load(secure).type, Event::SECURITY_ERROR);
}

TEST_F(NetLayerTest, DroppedLoadNeverReports) {
    server_.route("/stall", {LoopbackServer::Behaviour::Stall, {}});
    server_.serve("/ok.bin", "payload");
    Outcome closed, destroyed, replaced;
    auto a = std::make_shared<URLLoader>();
    watch(*a, closed);
    a->load(server_.url("/stall"));
    a->close();
    {
        // The loader's only owner is this block, so it is destroyed while its load is still under
        // way.
        auto b = std::make_shared<URLLoader>();
        watch(*b, destroyed);
        b->load(server_.url("/ok.bin"));
    }
    auto c = std::make_shared<URLLoader>();
    watch(*c, replaced);
    c->load(server_.url("/stall"));
    c->load(server_.url("/ok.bin"));  // the stalled load is dropped
    // Silence can be checked only once nothing is pending; before that an empty type might just
    // mean that the result is late.
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(closed.type, "");
    EXPECT_EQ(destroyed.type, "");
    EXPECT_EQ(replaced.type, Event::COMPLETE);
    EXPECT_EQ(replaced.text, "payload");
    EXPECT_FALSE(c->loading());
}

TEST_F(NetLayerTest, MediaStreamStartsOrIsNotFound) {
    server_.serve("/clip.flv", std::string(1000, 'x'));
    writeText(appDir() + "/clip.flv", "12345");
    struct Case {
        std::string address;
        std::vector<std::string> codes;
        std::uint64_t bytes;
    };
    // The whole sequence is compared: a found clip starts and then stops, while a missing one
    // reports only not found, without a start and with zero bytes.
    const Case cases[] = {
        {server_.url("/clip.flv"), {MediaStream::PLAY_START, MediaStream::PLAY_STOP}, 1000},
        {"clip.flv", {MediaStream::PLAY_START, MediaStream::PLAY_STOP}, 5},
        {server_.url("/none.flv"), {MediaStream::PLAY_STREAM_NOT_FOUND}, 0},
        {"none.flv", {MediaStream::PLAY_STREAM_NOT_FOUND}, 0},
        {"http://127.0.0.1:0/never.flv", {MediaStream::PLAY_STREAM_NOT_FOUND}, 0},
    };
    for (const auto& c : cases) {
        auto connection = std::make_shared<engine::net::NetConnection>();
        connection->connect();
        auto stream = std::make_shared<MediaStream>(connection);
        EXPECT_EQ(play(*stream, c.address), c.codes) << c.address;
        EXPECT_EQ(stream->bytesReceived(), c.bytes) << c.address;
    }
}

TEST(AddressTest, KindsAndFileUrls) {
    using engine::net::AddressKind;
    struct Case {
        std::string address;
        AddressKind kind;
        std::string target;
    };
    // The scheme is matched in either case, and a web target is left as it was. Relative paths are
    // joined to "/app" with ".." folded away, so "ui/../map/b.zip" gives "/app/map/b.zip". File
    // URLs lose their host and are percent-decoded; other schemes pass through unchanged.
    const Case cases[] = {
        {"http://h/a.zip", AddressKind::Web, "http://h/a.zip"},
        {"HTTPS://h/a.zip", AddressKind::Web, "HTTPS://h/a.zip"},
        {"ui/a.zip", AddressKind::File, "/app/ui/a.zip"},
        {"ui/../map/b.zip", AddressKind::File, "/app/map/b.zip"},
        {"/abs/c.zip", AddressKind::File, "/abs/c.zip"},
        {"file:///abs/d%20e.zip", AddressKind::File, "/abs/d e.zip"},
        {"file://localhost/abs/f.zip", AddressKind::File, "/abs/f.zip"},
        {"error:/errorrrrrrrrrrrr!!!!!/", AddressKind::Other, "error:/errorrrrrrrrrrrr!!!!!/"},
        {"ftp://h/a.zip", AddressKind::Other, "ftp://h/a.zip"},
    };
    for (const auto& c : cases) {
        const auto r = engine::net::resolveAddress(c.address, "/app");
        EXPECT_EQ(r.kind, c.kind) << c.address;
        EXPECT_EQ(r.target, c.target) << c.address;
    }
    // Names the cache makes: '%', '?', '#' and spaces survive the round trip.
    for (const std::string p : {"/w/h__colon__81/a%2e%2e/b.zip__hatena__v=2", "/w/x y#z?.zip",
                                "/w/\xc3\xa9t\xc3\xa9.zip"}) {
        // A '%' in a file name must itself be encoded in the URL, or "a%2e%2e" would come back as
        // "a..".
        EXPECT_EQ(engine::net::pathFromFileUrl(engine::net::fileUrlFromPath(p)), p);
    }
    // Malformed sequences stay as they are: "%zz" has no hex digits and the last '%' has nothing
    // after it.
    EXPECT_EQ(engine::net::percentDecode("%2E%2e%zz%"), "..%zz%");
}

class FileSystemTest : public testnet::NetFixture {};

TEST_F(FileSystemTest, EntriesReplaceAndReportFailure) {
    engine::net::FileSystem& disk = engine::net::FileSystem::current();
    const std::string a = path("d1/d2/a.bin"), b = path("d3/b.bin");
    ASSERT_TRUE(disk.write(a, {'n', 'e', 'w'}));  // makes its directories
    // No temporary file with this ending may remain after a successful write.
    EXPECT_FALSE(disk.exists(a + ".writing"));
    EXPECT_EQ(readText(a), "new");

    ASSERT_TRUE(disk.createDirectories(path("d3")));
    writeText(b, "old");
    // The target already exists, so copy has to replace it; the move below must do the same with
    // a.
    ASSERT_TRUE(disk.copy(a, b));
    EXPECT_EQ(readText(b), "new");
    writeText(b, "moved");
    ASSERT_TRUE(disk.move(b, a));
    EXPECT_EQ(readText(a), "moved");
    EXPECT_FALSE(disk.exists(b));

    std::string error;
    // The move took b away, so removing it fails, and the message has to name the file.
    EXPECT_FALSE(disk.remove(b, &error));
    EXPECT_NE(error.find("b.bin"), std::string::npos) << error;
    EXPECT_FALSE(disk.read(b).has_value());
    // A directory cannot be read as a file and gives no value.
    EXPECT_FALSE(disk.read(path("d1")).has_value());
    writeText(path("plain"), "x");
    // "plain" is a file and cannot hold a subdirectory. write(), which makes missing directories
    // itself, reports the same obstacle by returning false.
    EXPECT_FALSE(disk.createDirectories(path("plain/sub")));
    EXPECT_FALSE(disk.write(path("plain/sub/c.bin"), {'c'}));
    EXPECT_TRUE(disk.remove(a));
    EXPECT_FALSE(disk.exists(a));
}

}  // namespace
