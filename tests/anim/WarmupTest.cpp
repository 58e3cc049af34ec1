// Packages decoded ahead of time: handed to the first conversion of the same
// package, scale and bytes, and to nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <memory>
#include <string>

#include "AnimTestKit.hpp"
#include "engine/Async.hpp"
#include "engine/Harness.hpp"
#include "engine/anim/Bundle.hpp"
#include "engine/anim/Warmup.hpp"

namespace {

using engine::anim::PackageWarmup;

// Warms packages on worker threads and checks who receives the decoded bundle. A warm-up is
// started for a name and scale, claim removes the waiting entry, and take compares the bytes
// before handing the bundle over. The first and last tests drive these calls directly on a warm-up
// of their own; the middle one goes through ZipConverter, which finds the fixture's warm-up
// because SetUp makes it the current one.
class WarmupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.package("ui/a.zip", {{"first", 2}, {"second", 3}});
        dir.package("ui/b.zip", {{"other", 1}});
        dir.put("ui/bad.zip", animtest::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
        PackageWarmup::setCurrent(&warmup);
    }
    // Runs before the fixture's members are destroyed, so the current pointer does not outlast the
    // warm-up it points to.
    void TearDown() override { PackageWarmup::setCurrent(nullptr); }
    animtest::Bytes bytesOf(const std::string& name) const {
        return animtest::readBytes(dir.path() / name);
    }
    // The conversion as a package's loader runs it.
    struct Outcome {
        engine::anim::BundlePtr bundle;
        std::string error;
        // Set by the success and the error callback alike, so the wait in convert also ends for a
        // refused package.
        bool finished = false;
    };
    Outcome convert(const std::string& name, int scale) {
        Outcome out;
        engine::anim::ZipConverter converter(h.app().workers(), scale);
        auto token = converter.convert(
            bytesOf(name),
            [&](engine::anim::BundlePtr b) {
                out.bundle = std::move(b);
                out.finished = true;
            },
            [&](const std::string& e) {
                out.error = e;
                out.finished = true;
            },
            name);
        // The callbacks write into the local out, so they have to run before this function
        // returns.
        EXPECT_TRUE(h.stepUntil([&] { return out.finished; }));
        return out;
    }

    animtest::AppDir dir;
    engine::Harness h{engine::HarnessOptions{.appDir = dir.str()}};
    // Uses the harness's workers and files, so it is declared after the harness and destroyed
    // before it.
    PackageWarmup warmup{h.app().workers(),
                         [this](const std::string& n) { return h.app().files().resolve(n); }};
};

TEST_F(WarmupTest, ClaimAndTakeMatchNameScaleAndBytes) {
    struct Case {
        const char* warmed;
        const char* claimed;
        int scale;
        const char* bytesFrom;
        bool bundle;  // take hands over the warmed bundle
        // Counted after the claim and before take. A claim at another scale still uses up the
        // entry and leaves 0, whereas a claim for a different name leaves the warmed one waiting,
        // so 1.
        int left;     // entries still waiting afterwards
        const char* what;
    };
    const Case cases[] = {
        {"ui/a.zip", "ui/a.zip", 2, "ui/a.zip", true, 0, "the package as warmed"},
        {"ui/a.zip", "ui/a.zip", 1, "ui/a.zip", false, 0, "another scale: dropped"},
        {"ui/a.zip", "ui/a.zip", 2, "ui/b.zip", false, 0, "other bytes than were warmed"},
        {"ui/a.zip", "ui/b.zip", 2, "ui/b.zip", false, 1, "a package nobody warmed"},
        {"ui/bad.zip", "ui/bad.zip", 2, "ui/bad.zip", false, 0, "warmed but refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageWarmup w(h.app().workers(),
                        [this](const std::string& n) { return h.app().files().resolve(n); });
        // Nothing waits between start and take, so the job may be queued, running or done by then.
        // The expected outcome is the same in each case.
        w.start(c.warmed, 2);
        auto claim = w.claim(c.claimed, c.scale);
        EXPECT_EQ(w.waiting(), c.left);
        engine::anim::BundlePtr b;
        // There may be no claim at all, as for a package nobody warmed, and b then stays null. In
        // the row with other bytes the name matches, and it is the comparison in take that
        // refuses.
        if (claim) b = claim->take(bytesOf(c.bytesFrom));
        EXPECT_EQ(b != nullptr, c.bundle);
        if (b) {
            EXPECT_EQ(b->scale(), 2);
            EXPECT_EQ(b->name(), "ui/a.zip");
            EXPECT_EQ(b->linkages(), (std::vector<std::string>{"first", "second"}));
        }
        // Lets the job finish before w, declared in this round, is destroyed.
        h.app().workers().waitIdle();
    }
}

TEST_F(WarmupTest, FirstConversionTakesTheWarmedResultLaterOnesDecodeTheirOwn) {
    warmup.start("ui/a.zip", 1);
    warmup.start("ui/bad.zip", 1);
    h.app().workers().waitIdle();
    Outcome first = convert("ui/a.zip", 1);
    // The conversion took the entry for a.zip; the one for bad.zip is still waiting.
    EXPECT_EQ(warmup.waiting(), 1);
    Outcome second = convert("ui/a.zip", 1);
    ASSERT_TRUE(first.bundle && second.bundle);
    // Two different bundles show that the second conversion decoded for itself and did not share
    // the warmed result.
    EXPECT_NE(first.bundle, second.bundle);
    EXPECT_EQ(first.bundle->linkages(), second.bundle->linkages());
    // A warmed result and a fresh decode show the same pixels.
    auto a = first.bundle->region("dot"), b = second.bundle->region("dot");
    ASSERT_TRUE(a && b);
    const SDL_Surface* sa = a->pixels()->surface();
    const SDL_Surface* sb = b->pixels()->surface();
    ASSERT_TRUE(sa && sb);
    // memcmp reads this many bytes from both surfaces, so the sizes have to agree first.
    ASSERT_EQ(sa->h * sa->pitch, sb->h * sb->pitch);
    EXPECT_EQ(std::memcmp(sa->pixels, sb->pixels, std::size_t(sa->h * sa->pitch)), 0);

    // A refused package says why, as it did without the warm-up.
    Outcome bad = convert("ui/bad.zip", 1);
    EXPECT_EQ(bad.bundle, nullptr);
    EXPECT_EQ(bad.error, "package ui/bad.zip refused: not a zip archive");
    // A refused entry is used up by its conversion as well and does not stay behind.
    EXPECT_EQ(warmup.waiting(), 0);
}

TEST_F(WarmupTest, TakeDecodesItselfWhenNoWorkerHasBegun) {
    // The only worker is busy: the warm job waits in the queue behind it.
    engine::MainQueue queue;
    engine::WorkerPool one(queue, 1);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Blocks the single worker until the promise is fulfilled. The lambda keeps its own copy of
    // the shared future.
    one.run([gate] { gate.wait(); });
    PackageWarmup w(one, [this](const std::string& n) { return h.app().files().resolve(n); });
    w.start("ui/a.zip", 1);
    auto claim = w.claim("ui/a.zip", 1);
    ASSERT_NE(claim, nullptr);
    // If take waited for the queued job it would hang here, since the gate is opened further down.
    // A bundle can come back only because the calling thread decodes it.
    auto b = claim->take(bytesOf("ui/a.zip"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->linkages(), (std::vector<std::string>{"first", "second"}));
    // Must come before waitIdle, which would otherwise wait for a worker that is itself waiting
    // for the gate.
    release.set_value();
    one.waitIdle();
}

}  // namespace
