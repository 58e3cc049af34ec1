// A package named by a web address comes through the local cache: fetched
// once, kept under the storage directory, served from there afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "AnimTestKit.hpp"
#include "Game/base/KivObject.hpp"
#include "engine/Harness.hpp"
#include "net/loader/LocalCacheSettings.hpp"
#include "net/loader/NetClassFactory.hpp"
#include "support/LoopbackServer.hpp"

namespace {

// Loads packages from a loopback web server through KivObject and checks what reaches the object,
// the server and the cache directory. Each test creates an object with load, which puts it on the
// stage with a counting callback, and then steps the harness through settles until the clip exists
// or the steps run out. The server's request count tells a fetch from a cached copy.
class RemotePackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings are static and outlive the fixture, so they are reset on both sides of a
        // test.
        LocalCacheSettings::reset();
        h.startEmpty();
    }
    void TearDown() override {
        LocalCacheSettings::reset();
        NetClassFactory::initialize();
    }
    // The callback holds a reference to the caller's counter, so the counter has to outlive the
    // loading.
    std::shared_ptr<KivObject> load(const std::string& address, int& calls) {
        auto kiv = std::make_shared<KivObject>(address);
        kiv->addCallBack([&calls] { ++calls; });
        h.stage().addChild(kiv);
        return kiv;
    }
    // False means that no clip appeared within 200 steps, so the failure tests use it as their
    // waiting time too.
    bool settles(const std::shared_ptr<KivObject>& kiv) {
        return h.stepUntil([&] { return kiv->kivClip != nullptr; }, 200);
    }

    engine::Harness h;
    // Declared after the harness and therefore destroyed before it.
    testnet::LoopbackServer server;
};

TEST_F(RemotePackageTest, FetchedOnceThenServedFromTheCache) {
    const animtest::Bytes bytes = animtest::packageBytes({{"remote", 4}});
    server.serve("/pkg/remote.zip", std::string(bytes.begin(), bytes.end()));
    const std::string address = server.url("/pkg/remote.zip");

    int calls = 0;
    auto first = load(address, calls);
    ASSERT_TRUE(settles(first));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first->kivClip->linkage(), "remote");
    EXPECT_EQ(server.requests("/pkg/remote.zip"), 1);
    const std::filesystem::path cached = std::filesystem::path(h.dataDir()) /
                                         ("127.0.0.1__colon__" + std::to_string(server.port())) /
                                         "pkg" / "remote.zip";
    EXPECT_EQ(animtest::readBytes(cached), bytes);

    // The server forgets it: the kept copy serves, with no request.
    server.route("/pkg/remote.zip", {testnet::LoopbackServer::Behaviour::NotFound, ""});
    auto second = load(address, calls);
    ASSERT_TRUE(settles(second));
    // Both objects count into the same variable, so one call for each makes 2.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(server.requests("/pkg/remote.zip"), 1);
}

TEST_F(RemotePackageTest, AnAddressThatCannotBeServedLeavesTheObjectEmpty) {
    const std::string address = server.url("/pkg/absent.zip");
    ::testing::internal::CaptureStderr();
    int calls = 0;
    auto kiv = load(address, calls);
    EXPECT_FALSE(settles(kiv));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kiv->kivBundle, nullptr);
    EXPECT_EQ(server.requests("/pkg/absent.zip"), 1);
    // Exactly one line of error output, so the failure is neither silent nor reported twice.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(address), std::string::npos) << err;
}

TEST_F(RemotePackageTest, DestroyDuringTheFetchDropsIt) {
    const animtest::Bytes bytes = animtest::packageBytes({{"remote", 2}});
    server.serve("/pkg/late.zip", std::string(bytes.begin(), bytes.end()));
    int calls = 0;
    auto kiv = load(server.url("/pkg/late.zip"), calls);
    // No step runs between load and destroy, so the result cannot have been delivered yet. The
    // steps in settles then give a late one the time to show up.
    kiv->destroy();
    EXPECT_FALSE(settles(kiv));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kiv->kivBundle, nullptr);
}

}  // namespace
