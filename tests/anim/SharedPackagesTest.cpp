// UI and PieceUI: the start-up chain of the three shared packages in every
// order their loads may finish, and the clips they hand out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimTestKit.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "GameReset.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/anim/Warmup.hpp"

namespace {

// Starts UI and PieceUI over three small packages and checks when their static objects get built,
// when the start-up callback runs and which clips getUiByName returns. The order tests hold file
// loads back and release them one by one, stepping the harness in between; the clip tests wait in
// startAndWait for everything to be built. The packages live in static members, so game state is
// reset around each test and before each start-up order.
class SharedPackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "shared" stands in both UI packages with different lengths, 2 frames here and 3 in the
        // next, so a clip's frame count tells which package it came from.
        dir.package("ui/UI_Game.zip", {{"menuFirst", 1}, {"shared", 2}, {"focusArrow", 3}});
        dir.package("ui/UI_GamePlay.zip", {{"playFirst", 1}, {"shared", 3}, {"onlyPlay", 4}});
        dir.package("ui/PieceGamePlay.zip", {{"diamond1", 2}, {"diamond2", 2}});
        resetStatics();
        h.startEmpty();
    }
    void TearDown() override { resetStatics(); }
    static void resetStatics() { testkit::resetGameState(); }
    static bool built(const std::shared_ptr<KivObject>& k) { return k && k->kivClip; }
    // Every order, or only the one at `only`.
    void checkStartUpOrders(int only = -1);
    // ready covers the two UI packages, and the piece package has to be waited for separately. The
    // two local objects end with this function, while the loaded packages stay reachable through
    // the static members.
    void startAndWait() {
        bool ready = false;
        UI ui([&] { ready = true; });
        PieceUI piece;
        ASSERT_TRUE(h.stepUntil([&] { return ready && built(PieceUI::kivUI); }, 300));
    }

    // Has to be declared before the harness, whose initializer reads the directory's path.
    animtest::AppDir dir;
    engine::Harness h{engine::HarnessOptions{.appDir = dir.str()}};
};

// The start-up chain, each package's load let go in every order.
void SharedPackagesTest::checkStartUpOrders(int only) {
    // Three orders are all there are, because the load of UI_GamePlay does not exist until package
    // 0 is built. Names are given in part, and UI_Game keeps its extension because the bare name
    // also begins UI_GamePlay.
    const std::vector<std::vector<std::string>> orders = {
        {"PieceGamePlay", "UI_Game.zip", "UI_GamePlay"},
        {"UI_Game.zip", "PieceGamePlay", "UI_GamePlay"},
        {"UI_Game.zip", "UI_GamePlay", "PieceGamePlay"},
    };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // -1 lets every order run; 1, for example, runs just the second.
        if (only >= 0 && static_cast<std::size_t>(only) != i) continue;
        const auto& order = orders[i];
        SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
        resetStatics();
        // Set before the objects are made, so that no load can finish before the loop below
        // releases it.
        h.app().files().setHeld(true);
        int calls = 0;
        bool gamePlayBuiltAtCall = false;
        {
            // The start-up keeps neither object.
            PieceUI piece;
            UI ui([&] {
                ++calls;
                // Noted inside the callback, because a check made afterwards could not tell
                // whether the package was built before the call or after it.
                gamePlayBuiltAtCall = built(UI::kivUIGamePlay);
            });
        }
        // Package 0 and the piece package start together; package 1 waits for package 0.
        EXPECT_EQ(h.app().files().heldCount(), 2);
        for (const std::string& next : order) {
            if (next != "UI_Game.zip" && !built(UI::kivUI)) {
                // Releasing nothing proves that the load has not been requested yet. This is
                // reached in the first order, where the piece package is let go while package 0 is
                // still held.
                EXPECT_EQ(h.app().files().release("UI_GamePlay"), 0);
            }
            // The callback's count has to follow the second UI package alone. In the third order
            // it is therefore already 1 when the piece package is still held.
            EXPECT_EQ(calls, built(UI::kivUIGamePlay) ? 1 : 0);
            ASSERT_EQ(h.app().files().release(next), 1) << next;
            ASSERT_TRUE(h.stepUntil([&] {
                return next == "PieceGamePlay" ? built(PieceUI::kivUI)
                       : next == "UI_Game.zip" ? built(UI::kivUI)
                                               : built(UI::kivUIGamePlay);
            }));
            // Gives the chain a few steps to request its next load, which the following round
            // expects to find held.
            h.step(3);
            // Nothing waits for the piece package.
            if (next == "UI_GamePlay") {
                EXPECT_EQ(calls, 1);
            }
        }
        // Further steps, so that a second call of the callback would be seen.
        h.step(10);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(gamePlayBuiltAtCall);
        h.app().files().setHeld(false);
    }
}

TEST_F(SharedPackagesTest, StartUpCallbackRunsOnceAfterBothUiPackagesWhateverTheOrder) {
    checkStartUpOrders();
}

TEST_F(SharedPackagesTest, PackagesDecodedAheadKeepTheOrderOfTheStartUp) {
    // Decoded before the window opened: the loads still come one after another.
    for (int round = 0; round < 3; ++round) {
        engine::anim::PackageWarmup warm(
            h.app().workers(), [this](const std::string& n) { return h.app().files().resolve(n); });
        // The current warm-up is a pointer to this local object, so it has to be cleared before
        // the round ends and the object goes away.
        engine::anim::PackageWarmup::setCurrent(&warm);
        for (const char* name : {UI::PACKAGE_UI, UI::PACKAGE_GAMEPLAY, PieceUI::PACKAGE})
            warm.start(name, 1);
        // Every package is decoded before the start-up begins, so what is tested is the order of
        // loads that have their results ready.
        h.app().workers().waitIdle();
        checkStartUpOrders(round);
        // Each object of the start-up took its own package's warmed bundle.
        EXPECT_EQ(warm.waiting(), 0);
        engine::anim::PackageWarmup::setCurrent(nullptr);
    }
}

TEST_F(SharedPackagesTest, GetUiByNameReadsPackageZeroOnlyForTypeZero) {
    startAndWait();
    struct Case {
        int typeUI;
        const char* linkage;
        int frames;  // 0: no such clip
    };
    // Type 0 reads package 0, while 1, 2 and -1 read the game-play package. The null cases show
    // that neither falls back to the other: focusArrow exists in package 0, yet asking with type 1
    // finds nothing.
    const Case cases[] = {
        {0, "shared", 2},   {1, "shared", 3},   {2, "shared", 3},     {-1, "shared", 3},
        {0, "onlyPlay", 0}, {2, "onlyPlay", 4}, {1, "focusArrow", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typeUI) + " " + c.linkage);
        auto clip = UI::getUiByName(c.linkage, c.typeUI);
        if (c.frames == 0) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->totalFrames(), c.frames);
        EXPECT_FALSE(clip->touchable());
    }
    // The third argument turns touch on; without it the clips above come out untouchable.
    EXPECT_TRUE(UI::getUiByName("shared", 0, true)->touchable());
    auto piece = PieceUI::getUiByName("diamond2");
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->touchable());
    EXPECT_EQ(PieceUI::getUiByName("diamond9"), nullptr);
}

TEST_F(SharedPackagesTest, ClipsOfOneLinkageAreDistinctAndDisposedAlone) {
    startAndWait();
    auto a = UI::getUiByName("shared", 1);
    auto b = UI::getUiByName("shared", 1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    h.stage().addChild(a);
    h.stage().addChild(b);
    a->play();
    b->play();
    h.step(20);
    a->removeFromParent();
    a->dispose();
    // Disposed twice on purpose: the second call must not take away anything that b, its texture
    // or the shared bundle still uses.
    a->dispose();
    h.step(20);

    EXPECT_FALSE(b->disposed());
    auto image = std::dynamic_pointer_cast<engine::Image>(b->getChildAt(0));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_FALSE(image->texture()->disposed());
    EXPECT_FALSE(UI::kivUIGamePlay->kivBundle->disposed());
    // The bundle can still produce new clips after one of its clips was disposed.
    auto c = UI::getUiByName("shared", 1);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->getChildAt(0), nullptr);
}

TEST_F(SharedPackagesTest, PieceClipBeforeThePackageIsReadyIsNull) {
    h.app().files().setHeld(true);
    PieceUI piece;
    EXPECT_EQ(PieceUI::getUiByName("diamond1"), nullptr);
    // Without a name this lets go of whatever is held. The same request then succeeds, so the
    // earlier null was not remembered.
    h.app().files().release();
    ASSERT_TRUE(h.stepUntil([] { return built(PieceUI::kivUI); }));
    EXPECT_NE(PieceUI::getUiByName("diamond1"), nullptr);
}

}  // namespace
