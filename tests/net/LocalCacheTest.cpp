// The local cache: address encoding, the working directory, and the three
// cache loaders against a loopback server.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>

#include "engine/net/Address.hpp"
#include "engine/net/FileSystem.hpp"
#include "net/loader/LocalCacheFiles.hpp"
#include "net/loader/LocalCacheLoader.hpp"
#include "net/loader/LocalCacheNetStream.hpp"
#include "net/loader/LocalCacheSettings.hpp"
#include "net/loader/LocalCacheURLLoader.hpp"
#include "net/loader/NetClassFactory.hpp"
#include "support/LoopbackServer.hpp"
#include "support/NetFixture.hpp"

namespace {

using engine::Event;
using engine::net::MediaStream;
using engine::net::URLLoader;
using engine::net::URLRequest;
using testnet::LoopbackServer;
namespace fs = std::filesystem;

// Checks how web addresses map to cache files and how the cache's loader kinds use that mapping.
// The first two tests are plain string work. The others run on a fixture with a loopback server, a
// cache directory of their own and a helper that turns an asynchronous load into one result. They
// tell a kept copy from a fetch by giving disk and server different bodies and by counting the
// server's requests. Settings and class factory are static, so the fixture resets both around each
// test.
TEST(LocalCacheEncoding, EncodesQueriesAndPortsAndDecodesInAnyCase) {
    struct Case {
        std::string address, encoded;
    };
    // A colon is replaced only where a digit follows: "host:81", "p:1" and "t=1:22" change, while
    // "u=x:y", "no-port:/x" and the scheme's own colon stay. Every '?' is replaced, even two in a
    // row. Each pair must also decode back to its address.
    const Case cases[] = {
        {"http://host:81/a/b.zip?v=2", "http://host__colon__81/a/b.zip__hatena__v=2"},
        {"https://h/p:1/q.zip?t=1:22&u=x:y",
         "https://h/p__colon__1/q.zip__hatena__t=1__colon__22&u=x:y"},
        {"http://h/a??b", "http://h/a__hatena____hatena__b"},
        {"http://h/no-port:/x", "http://h/no-port:/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalCacheSettings::encode(c.address), c.encoded);
        EXPECT_EQ(LocalCacheSettings::decode(c.encoded), c.address);
    }
    // Encoding writes the marker words in lower case, but decoding accepts them in mixed case too.
    EXPECT_EQ(LocalCacheSettings::decode("http://h__COLON__8/x__Hatena__y"), "http://h:8/x?y");
    // The encoding cannot tell these words from its own.
    EXPECT_EQ(LocalCacheSettings::decode(LocalCacheSettings::encode("http://h/__colon__x")),
              "http://h/:x");
}

TEST(LocalCacheEncoding, CacheFileStaysInsideTheWorkingDirectory) {
    // The scheme is dropped and the rest is encoded below the working directory, so the http and
    // https forms of one address share a file. directoryPart is relative to the working directory
    // and has no slash at either end.
    const auto cacheFile = localcache::cacheFileFor("/w", "http://host:81/a/b.zip?v=2");
    ASSERT_TRUE(cacheFile);
    EXPECT_EQ(cacheFile->path, "/w/host__colon__81/a/b.zip__hatena__v=2");
    EXPECT_EQ(cacheFile->directoryPart, "host__colon__81/a");
    EXPECT_EQ(cacheFile->fileName, "b.zip__hatena__v=2");
    const auto secure = localcache::cacheFileFor("/w", "https://host/b.zip");
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->path, "/w/host/b.zip");

    // Refused are addresses without a file name, without a scheme, with an encoded NUL, or with
    // dot segments, whether plain, percent-encoded in either case or hidden behind an encoded
    // slash. The query counts as well, because it becomes part of the file path and its slashes
    // would act as directories.
    for (const std::string address :
         {"http://host", "http://host/", "http://host/dir/", "http://../x.zip",
          "http://host/../x.zip", "http://host/a/../../x.zip", "http://host/%2e%2e/x.zip",
          "http://host/a/%2E%2e/%2e%2E/x.zip", "http://host/a/..%2f..%2fx.zip",
          "http://host/a/.%2e/x.zip", "http://host/x.zip?p=/../../../etc/passwd",
          "http://host/./x.zip", "http://host/a%00/x.zip", "no-scheme-at-all"}) {
        EXPECT_FALSE(localcache::cacheFileFor("/w", address)) << address;
    }
}

class LocalCacheTest : public testnet::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        LocalCacheSettings::reset();
        // Called without arguments, this puts the plain classes back into the factory.
        NetClassFactory::initialize();
        // Must follow reset(), which returns to the storage directory itself. A subdirectory of
        // its own lets a test notice files written beside the cache.
        LocalCacheSettings::setWORKING_DIRECTORY(storageDir() + "/cache");
    }
    void TearDown() override {
        // The statics outlive the fixture object, so a directory or class set by one test has to
        // be withdrawn here before another suite runs.
        LocalCacheSettings::reset();
        NetClassFactory::initialize();
        NetFixture::TearDown();
    }

    std::string wd() const { return LocalCacheSettings::WORKING_DIRECTORY(); }
    // Where the cache keeps an address of our server's path.
    std::string cachePath(const std::string& pathAndQuery) const {
        return wd() + "/127.0.0.1__colon__" + std::to_string(server_.port()) +
               LocalCacheSettings::encode(pathAndQuery);
    }

    // An empty type means that no result has arrived; load() waits on exactly that.
    struct Outcome {
        std::string type;
        std::string text;  // bytes on completion, the error line otherwise
    };
    // Runs one load to its end by pumping until one of the three result events fills the outcome.
    // The request is taken by reference because a cache loader may rewrite its url, which some
    // tests read afterwards. If nothing arrives in time, the expectation fails and the returned
    // type is empty.
    Outcome load(URLLoader& loader, URLRequest& request) {
        Outcome out;
        std::vector<engine::ListenerId> ids;
        // The listeners go on before load() is called, so no result can slip past them.
        for (const char* type : {Event::COMPLETE, Event::IO_ERROR, Event::SECURITY_ERROR}) {
            ids.push_back(loader.addEventListener(type, [&out, &loader](Event& e) {
                out.type = e.type();
                out.text = e.type() == Event::COMPLETE ? loader.text()
                                                       : std::any_cast<std::string>(e.data());
            }));
        }
        loader.load(request);
        EXPECT_TRUE(pumpUntil([&] { return !out.type.empty(); })) << request.url;
        // The listeners refer to the local outcome, and callers load several times with one
        // loader; a listener left behind would write to a dead object.
        for (auto id : ids) loader.removeEventListener(id);
        return out;
    }
    // The request is local here, so a rewritten url is lost; tests that check the url use the
    // other overload.
    Outcome load(URLLoader& loader, const std::string& address) {
        URLRequest r(address);
        return load(loader, r);
    }

    LoopbackServer server_;
};

TEST_F(LocalCacheTest, WorkingDirectoryDefaultsToStorageAndRefusesAFile) {
    // Undoes the fixture's subdirectory so that the default becomes visible.
    LocalCacheSettings::reset();
    EXPECT_EQ(LocalCacheSettings::WORKING_DIRECTORY(), storageDir());

    // Missing directories are created, and the trailing slash is dropped from the stored path.
    LocalCacheSettings::setWORKING_DIRECTORY(path("made/here/"));
    EXPECT_EQ(LocalCacheSettings::WORKING_DIRECTORY(), path("made/here"));
    EXPECT_TRUE(fs::is_directory(path("made/here")));
    LocalCacheLoader early;

    writeText(path("a-file"), "x");
    try {
        LocalCacheSettings::setWORKING_DIRECTORY(path("a-file"));
        ADD_FAILURE() << "a file accepted as working directory";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create directory." + path("a-file") + " is already exists.");
    }
    // A refused directory leaves the earlier setting in force.
    EXPECT_EQ(LocalCacheSettings::WORKING_DIRECTORY(), path("made/here"));

    // A loader keeps the directory it was made with.
    LocalCacheSettings::setWORKING_DIRECTORY(path("later"));
    EXPECT_EQ(early.cache().workingDirectory(), path("made/here"));
}

TEST_F(LocalCacheTest, KeptCopyIsServedWithoutNetwork) {
    server_.serve("/pkg/a.zip", "remote");
    // The copy on disk and the answer of the server differ on purpose, so the text alone shows
    // where the bytes came from.
    writeText(cachePath("/pkg/a.zip"), "kept");
    auto loader = std::make_shared<LocalCacheLoader>();
    URLRequest request(server_.url("/pkg/a.zip"));
    const Outcome out = load(*loader, request);
    EXPECT_EQ(out.type, Event::COMPLETE);
    EXPECT_EQ(out.text, "kept");
    EXPECT_EQ(server_.totalRequests(), 0);
    // The load was answered from a file, yet the caller's request still carries the web address.
    EXPECT_EQ(request.url, server_.url("/pkg/a.zip"));
}

TEST_F(LocalCacheTest, MissingCopyIsFetchedOnceThenServedFromDisk) {
    server_.serve("/pkg/a.zip?v=2", "remote");
    auto first = std::make_shared<LocalCacheLoader>();
    Outcome out = load(*first, server_.url("/pkg/a.zip?v=2"));
    EXPECT_EQ(out.type, Event::COMPLETE);
    EXPECT_EQ(out.text, "remote");
    EXPECT_EQ(readText(cachePath("/pkg/a.zip?v=2")), "remote");
    EXPECT_FALSE(fs::exists(cachePath("/pkg/a.zip?v=2") + ".tmp"));

    // From here on "remote" can only come from the disk.
    server_.serve("/pkg/a.zip?v=2", "changed on the server");
    // One loader has already fetched and the other is new and of the other kind; both must find
    // the same file, and the count below stays at one request.
    const std::shared_ptr<URLLoader> again[] = {first, std::make_shared<LocalCacheURLLoader>()};
    for (const auto& loader : again) {
        out = load(*loader, server_.url("/pkg/a.zip?v=2"));
        EXPECT_EQ(out.type, Event::COMPLETE);
        EXPECT_EQ(out.text, "remote");
    }
    EXPECT_EQ(server_.requests("/pkg/a.zip?v=2"), 1);
}

TEST_F(LocalCacheTest, FailedFetchWithoutCopyGivesTheErrorResultAndNoSecondFetch) {
    server_.route("/stall.zip", {LoopbackServer::Behaviour::Stall, {}});
    struct Case {
        const char* name;
        std::shared_ptr<URLLoader> loader;
        std::string path;
        bool emptyText;
    };
    // Both loader kinds report IO_ERROR, but LocalCacheURLLoader gives an empty error text while
    // LocalCacheLoader gives a reason.
    const Case cases[] = {
        {"LocalCacheLoader", std::make_shared<LocalCacheLoader>(), "/missing.zip", false},
        {"LocalCacheURLLoader", std::make_shared<LocalCacheURLLoader>(), "/missing.zip", true},
        {"stalled server", std::make_shared<LocalCacheLoader>(), "/stall.zip", false},
    };
    for (const auto& c : cases) {
        // The first two cases share a path, so the second one starts with a count of 1; only the
        // difference says what this loader asked for.
        const int before = server_.requests(c.path);
        // The same loader is used twice: its first attempt asks the server, its second must fail
        // without asking again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Outcome out = load(*c.loader, server_.url(c.path));
            EXPECT_EQ(out.type, Event::IO_ERROR) << c.name << " attempt " << attempt;
            EXPECT_EQ(out.text.empty(), c.emptyText) << c.name << ": " << out.text;
        }
        EXPECT_EQ(server_.requests(c.path) - before, 1) << c.name;
        // A file left by a failed fetch would pass for a kept copy at the next load.
        EXPECT_FALSE(fs::exists(cachePath(c.path))) << c.name;
    }
}

TEST_F(LocalCacheTest, RemoteFirstFetchesEveryTimeAndFallsBackToTheOlderCopy) {
    server_.serve("/pkg/a.zip", "fresh");
    // The second argument asks for the server first, even though a copy exists.
    auto loader = std::make_shared<LocalCacheLoader>(LoaderContext{}, true);
    writeText(cachePath("/pkg/a.zip"), "older");
    Outcome out = load(*loader, server_.url("/pkg/a.zip"));
    EXPECT_EQ(out.text, "fresh");
    EXPECT_EQ(readText(cachePath("/pkg/a.zip")), "fresh");
    EXPECT_FALSE(fs::exists(cachePath("/pkg/a.zip") + ".tmp"));

    // The server now fails, so "fresh" is the copy that the first load stored in place of "older".
    for (auto failure : {LoopbackServer::Behaviour::NotFound, LoopbackServer::Behaviour::Garbage}) {
        server_.route("/pkg/a.zip", {failure, {}});
        out = load(*loader, server_.url("/pkg/a.zip"));
        EXPECT_EQ(out.type, Event::COMPLETE);
        EXPECT_EQ(out.text, "fresh");
    }
    // One good answer and two failures: in this mode the loader goes to the server for each load
    // and is not limited to one fetch.
    EXPECT_EQ(server_.requests("/pkg/a.zip"), 3);
}

// Writes half the bytes in place, then fails: what a full disk does to a
// plain write.
class TornWrites : public engine::net::FileSystem {
public:
    // Only write() is replaced; the other operations stay those of the real file system, so the
    // cache can still move and remove files.
    bool write(const std::string& path, const Bytes& bytes, std::string* error) override {
        ++writes;
        // Truncating destroys the earlier content first. Of the 13 bytes of "fresh content" only
        // the 6 of "fresh " reach the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size() / 2));
        if (error) *error = "disk full";
        return false;
    }
    int writes = 0;
};

TEST_F(LocalCacheTest, FailedWriteRestoresTheOlderCopy) {
    TornWrites torn;
    engine::net::FileSystem::setCurrent(&torn);
    server_.serve("/pkg/a.zip", "fresh content");
    writeText(cachePath("/pkg/a.zip"), "older");
    auto loader = std::make_shared<LocalCacheLoader>(LoaderContext{}, true);
    const Outcome out = load(*loader, server_.url("/pkg/a.zip"));
    // A single write means that the older copy came back by some other operation; a second write
    // would have been torn as well.
    EXPECT_EQ(torn.writes, 1);
    EXPECT_EQ(out.type, Event::COMPLETE);
    // The fetch itself succeeded, yet the load answers with the restored copy and not with the
    // bytes it could not store.
    EXPECT_EQ(out.text, "older");
    EXPECT_EQ(readText(cachePath("/pkg/a.zip")), "older");
    EXPECT_FALSE(fs::exists(cachePath("/pkg/a.zip") + ".tmp"));
}

TEST_F(LocalCacheTest, AddressesThatWouldLeaveTheWorkingDirectoryAreOnlyFetched) {
    server_.serve("/x.zip", "plain");
    server_.serve("/a/%2e%2e/x.zip", "encoded");
    server_.serve("/dir/", "index");
    struct Case {
        std::string address, body;
    };
    // curl removes plain dot segments itself; encoded ones reach the server.
    const Case cases[] = {
        {server_.url("/a/../x.zip"), "plain"},
        {server_.url("/a/%2e%2e/x.zip"), "encoded"},
        {server_.url("/dir/"), "index"},
    };
    for (const auto& c : cases) {
        const int before = server_.totalRequests();
        auto loader = std::make_shared<LocalCacheLoader>();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Outcome out = load(*loader, c.address);
            EXPECT_EQ(out.type, Event::COMPLETE) << c.address;
            EXPECT_EQ(out.text, c.body) << c.address;
        }
        // Two loads with one loader make two requests: without a cache file there is nothing to
        // keep, and the limit of one fetch does not apply.
        EXPECT_EQ(server_.totalRequests() - before, 2) << c.address;
    }
    // Nothing was written, inside the working directory or beside it.
    EXPECT_TRUE(fs::is_empty(wd()));
    // The one entry in the storage directory is the cache directory that the fixture made.
    EXPECT_EQ(std::distance(fs::directory_iterator(storageDir()), fs::directory_iterator()), 1);
}

TEST_F(LocalCacheTest, RelativeAddressesResolveAgainstTheContext) {
    writeText(path("docs/b.txt"), "inside");
    writeText(path("docs/sub/b.txt"), "beside");
    writeText(appDir() + "/b.txt", "unchanged");
    // A context may be a document as well as a directory; "b.txt" is then looked up beside the
    // document.
    writeText(path("docs/sub/doc.zip"), "the context document");
    struct Case {
        LoaderContext context;
        std::string url;  // the request after the load
        std::string body;
    };
    // A directory context resolves inside itself and a document context next to itself, whether
    // given as a file URL or, for the directory, as a plain path. Without a context the request
    // stays "b.txt" and is found in the application directory.
    const Case cases[] = {
        {LoaderInfo{engine::net::fileUrlFromPath(path("docs"))},
         engine::net::fileUrlFromPath(path("docs/b.txt")), "inside"},
        {LoaderInfo{path("docs")}, engine::net::fileUrlFromPath(path("docs/b.txt")), "inside"},
        {LoaderInfo{engine::net::fileUrlFromPath(path("docs/sub/doc.zip"))},
         engine::net::fileUrlFromPath(path("docs/sub/b.txt")), "beside"},
        {std::nullopt, "b.txt", "unchanged"},
    };
    for (const auto& c : cases) {
        auto loader = std::make_shared<LocalCacheLoader>(c.context);
        URLRequest request("b.txt");
        const Outcome out = load(*loader, request);
        EXPECT_EQ(request.url, c.url);
        EXPECT_EQ(out.text, c.body) << c.url;
    }
    // The URL loader takes the default context, whatever it is given.
    LocalCacheSettings::setDEFAULT_CONTEXT(LoaderInfo{path("docs")});
    // Had this context counted, the text would be "beside"; "inside" shows that the default
    // context was used.
    auto urlLoader = std::make_shared<LocalCacheURLLoader>(LoaderInfo{path("docs/sub/doc.zip")});
    EXPECT_EQ(load(*urlLoader, "b.txt").text, "inside");
    // A LocalCacheLoader made without a context takes the default one too.
    EXPECT_EQ(std::make_shared<LocalCacheLoader>()->cache().context()->url, path("docs"));
}

TEST_F(LocalCacheTest, RemoteFirstRebuildsTheWebAddressOfACachedContext) {
    server_.serve("/pkg/b.png", "neighbour");
    writeText(cachePath("/pkg/a.zip"), "context");
    // The context is a path inside the cache. Taking off the working directory and decoding the
    // rest gives back host, port and "/pkg/", against which "b.png" becomes a web address. No copy
    // of it exists yet, so the body has to come from the server.
    auto loader = std::make_shared<LocalCacheLoader>(LoaderInfo{cachePath("/pkg/a.zip")}, true);
    URLRequest request("b.png");
    const Outcome out = load(*loader, request);
    EXPECT_EQ(request.url, server_.url("/pkg/b.png"));
    EXPECT_EQ(out.text, "neighbour");
    EXPECT_EQ(readText(cachePath("/pkg/b.png")), "neighbour");
}

TEST_F(LocalCacheTest, StreamPlaysTheKeptCopyOrTheLoopbackErrorAddress) {
    server_.serve("/v/clip.flv", "video bytes");
    auto play = [this](MediaStream& stream, const std::string& address,
                       engine::net::PlayArgs rest) {
        std::string code;
        const auto id = stream.addEventListener(MediaStream::NET_STATUS, [&code](Event& e) {
            const auto c = std::any_cast<std::string>(e.data());
            // A start is always followed by another code, so only the later one ends the wait.
            if (c != MediaStream::PLAY_START) code = c;
        });
        stream.play(address, std::move(rest));
        EXPECT_TRUE(pumpUntil([&] { return !code.empty(); })) << address;
        // The stream is played twice, and this listener refers to a local variable of the first
        // call.
        stream.removeEventListener(id);
        return code;
    };
    auto connection = std::make_shared<engine::net::NetConnection>();
    connection->connect();
    auto stream = std::make_shared<LocalCacheNetStream>(connection);

    // No copy exists yet, so the stream first fetches the clip into the cache and then plays it
    // from there, as the file address below shows. The extra argument must arrive unchanged.
    EXPECT_EQ(play(*stream, server_.url("/v/clip.flv"), {std::any(5.0)}), MediaStream::PLAY_STOP);
    EXPECT_EQ(stream->address(), engine::net::fileUrlFromPath(cachePath("/v/clip.flv")));
    ASSERT_EQ(stream->playArguments().size(), 1u);
    EXPECT_EQ(std::any_cast<double>(stream->playArguments()[0]), 5.0);
    EXPECT_EQ(stream->bytesReceived(), std::string("video bytes").size());

    // Its one fetch is spent: a missing copy now plays the error address at once.
    EXPECT_EQ(play(*stream, server_.url("/v/none.flv"), {std::any(1)}),
              MediaStream::PLAY_STREAM_NOT_FOUND);
    EXPECT_EQ(server_.requests("/v/none.flv"), 0);
    // The missing clip is turned into an error address that still ends in ".flv", and the caller's
    // arguments go along with it.
    EXPECT_TRUE(stream->address().starts_with(LocalCacheNetStream::ERROR_ADDRESS_PREFIX))
        << stream->address();
    EXPECT_TRUE(stream->address().ends_with(".flv"));
    EXPECT_EQ(std::any_cast<int>(stream->playArguments().at(0)), 1);
}

TEST_F(LocalCacheTest, FactoryHandsOutTheRegisteredKinds) {
    auto plain = NetClassFactory::createLoader();
    ASSERT_TRUE(plain);
    // LocalCacheLoader is itself a URLLoader, so only a cast can tell the plain kind from the
    // cached one.
    EXPECT_FALSE(std::dynamic_pointer_cast<LocalCacheLoader>(plain));
    auto connection = std::make_shared<engine::net::NetConnection>();
    auto plainStream = NetClassFactory::createNetStream(connection, {}, false, "peer");
    ASSERT_TRUE(plainStream);
    EXPECT_EQ(plainStream->peerID(), "peer");
    EXPECT_FALSE(std::dynamic_pointer_cast<LocalCacheNetStream>(plainStream));

    // The order is loader, URL loader, stream; each registration replaces the plain class handed
    // out above.
    NetClassFactory::initialize(NetClassFactory::loaderClass<LocalCacheLoader>(),
                                NetClassFactory::loaderClass<LocalCacheURLLoader>(),
                                NetClassFactory::netStreamClass<LocalCacheNetStream>());
    const LoaderContext context = LoaderInfo{path("docs")};
    auto loader =
        std::dynamic_pointer_cast<LocalCacheLoader>(NetClassFactory::createLoader(context, true));
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->cache().loadRemoteFileFirst());
    EXPECT_EQ(loader->cache().context()->url, path("docs"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalCacheURLLoader>(NetClassFactory::createURLLoader()));
    auto stream = std::dynamic_pointer_cast<LocalCacheNetStream>(
        NetClassFactory::createNetStream(connection, context, false, "peer"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->connection(), connection);
    EXPECT_EQ(stream->peerID(), "peer");

    // A class of the wrong kind gives nothing; an omitted one falls back to the plain kind.
    NetClassFactory::initialize(nullptr, nullptr, [](auto&&...) {
        return std::static_pointer_cast<engine::EventDispatcher>(
            std::make_shared<LocalCacheLoader>());
    });
    EXPECT_FALSE(NetClassFactory::createNetStream(connection));
    EXPECT_FALSE(std::dynamic_pointer_cast<LocalCacheLoader>(NetClassFactory::createLoader()));
}

// What an animation object does with a web package name: the storage
// directory as cache root, the three classes registered, a loader from the
// factory, completion only.
TEST_F(LocalCacheTest, WebPackageRoadOfTheAnimationObject) {
    server_.serve("/ui/pkg.zip", "zip bytes");
    LocalCacheSettings::setWORKING_DIRECTORY(engine::net::applicationStorageDirectory());
    NetClassFactory::initialize(NetClassFactory::loaderClass<LocalCacheLoader>(),
                                NetClassFactory::loaderClass<LocalCacheURLLoader>(),
                                NetClassFactory::netStreamClass<LocalCacheNetStream>());
    auto loader = NetClassFactory::createLoader();
    std::string bytes;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { bytes = loader->text(); });
    loader->load(server_.url("/ui/pkg.zip"));
    // Only completion is listened for, so a failed load would show up here as a wait that runs
    // out.
    ASSERT_TRUE(pumpUntil([&] { return !bytes.empty(); }));
    EXPECT_EQ(bytes, "zip bytes");
    // cachePath() reads the working directory at the time of the call, so this looks directly
    // below the storage directory and not in the fixture's subdirectory.
    EXPECT_TRUE(fs::exists(cachePath("/ui/pkg.zip")));
    EXPECT_EQ(wd(), storageDir());
}

}  // namespace
