/*
 * Boots the whole game under different conditions and checks what start-up leaves behind: the
 * order of loads and layers, the loaded profile, the stage size, the ads hook and the data folder.
 * Most tests build a GameBoot in a scope of its own, because its constructor and destructor both
 * reset the game's static state. A test that needs a second boot on the same store, or no game at
 * all, therefore closes the first scope before going on. Loads can be held and released one by one
 * to fix the order in which they finish.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Assets.hpp"
#include "Game/screen/Menu.hpp"
#include "GameFixture.hpp"
#include "GameInfo.hpp"
#include "engine/Application.hpp"
#include "services/AdsService.hpp"

namespace {
constexpr const char* kPieces = "ui/PieceGamePlay.zip";
constexpr const char* kUiGame = "ui/UI_Game.zip";
constexpr const char* kUiPlay = "ui/UI_GamePlay.zip";

// Finishes one held load and the conversion after it.
void finish(GameBoot& b, const char* package) {
    // Exactly one held load must match, so a package that has not been requested yet fails here.
    ASSERT_EQ(b.h.app().files().release(package), 1) << package;
    b.h.settle();
    b.h.step();
    b.h.settle();
}
}  // namespace

TEST(Startup, TheMenuWaitsForBothInterfacePackagesWhateverOrderTheLoadsFinishIn) {
    // The pieces come first, in the middle and last. kUiPlay follows kUiGame in every order
    // because it is not among the two loads held at the start; it is requested only once kUiGame
    // is done.
    const std::vector<std::vector<const char*>> orders = {
        {kPieces, kUiGame, kUiPlay}, {kUiGame, kPieces, kUiPlay}, {kUiGame, kUiPlay, kPieces}};
    for (const auto& order : orders) {
        GameBoot b("", true);
        b.h.step();
        auto game = b.game();
        ASSERT_TRUE(game);
        // Started: the background is up, two loads are waiting, no menu.
        ASSERT_TRUE(game->background());
        EXPECT_EQ(game->getChildAt(0), game->background());
        EXPECT_EQ(b.h.app().files().heldCount(), 2);
        // The menu comes with the second interface package, not with the pieces.
        int interfaceDone = 0;
        for (const char* package : order) {
            // Checked before each release. With the pieces last, the values are false, false,
            // true; in the other two orders the menu is still missing at every check and appears
            // after the loop.
            EXPECT_EQ(static_cast<bool>(game->menu()), interfaceDone == 2) << "before " << package;
            finish(b, package);
            // Compares pointers, not text, which works because the lists hold copies of the same
            // constants.
            if (package != kPieces) ++interfaceDone;
        }
        ASSERT_TRUE(game->menu());
        // Background, menu, then the three layers on top.
        ASSERT_EQ(game->numChildren(), 5);
        EXPECT_EQ(game->getChildAt(1), game->menu());
        EXPECT_EQ(game->getChildAt(2), game->layers().mFocusArrow);
        EXPECT_EQ(game->getChildAt(3), game->layers().mPreloader);
        EXPECT_EQ(game->getChildAt(4), game->layers().mHelp);
        ASSERT_TRUE(game->layers().focusArrow && game->layers().preloader);
        EXPECT_EQ(game->layers().preloader->x(), 380);
        // Read through Game::current() this time, so it also needs the current game to have the
        // same layers.
        EXPECT_EQ(Game::current()->layers().preloader->y(), 180);
    }
}

TEST(Startup, FreshStoreLoadsTheProfileAndOpensTheHelp) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    // Zero levels won is the condition under which the help opens, which is checked below.
    EXPECT_EQ(GameConstants::curLevelWin, 0);
    EXPECT_EQ(UserInfo::aPetUser.size(), 0u);
    EXPECT_TRUE(UserInfo::lstSkillIdOwner.empty());
    EXPECT_TRUE(UserInfo::lstSkillInGame.same(Game::localData()->selectAllTable("tb_Skill_Info")));
    EXPECT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    EXPECT_EQ(b.game()->background()->width(), 800);
    EXPECT_EQ(b.game()->background()->height(), 480);
    EXPECT_EQ(b.h.stage().stageWidth(), 800);
}

TEST(Startup, TheBackgroundCoversTheStageOnEveryScreenShape) {
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{800, 480}, {1920, 1080}, {1280, 800}, {2560, 1600}, {640, 360}};
    for (const Screen& s : screens) {
        GameBoot b("", false, std::nullopt, s.w, s.h);
        ASSERT_TRUE(b.untilMenu()) << s.w << "x" << s.h;
        // The size is in stage units, not pixels: a 1920x1080 screen must still report 800 by 480.
        EXPECT_EQ(b.game()->background()->width(), 800) << s.w << "x" << s.h;
        EXPECT_EQ(b.game()->background()->height(), 480) << s.w << "x" << s.h;
        // Holds even for 640x360, which is smaller than the stage.
        EXPECT_GE(Assets::contentScaleFactor(), 1);
    }
}

TEST(Startup, NoHelpOnceALevelIsWon) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "m3b-startup-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable string, and the path is valid
    // only after the call.
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const std::string dir = tmpl;
    {
        GameBoot first(dir);
        ASSERT_TRUE(first.untilMenu());
        // The win is written only to the store. This boot ends before the next begins and static
        // state is reset in between, so the second boot can learn of it only from disk.
        Game::localData()->updateTable("lvMap", "tbUser", 1);
    }
    {
        GameBoot again(dir);
        ASSERT_TRUE(again.untilMenu());
        EXPECT_EQ(GameConstants::curLevelWin, 1);
        // Something that must not appear can only be checked after giving it time to, hence the
        // extra frames.
        again.h.step(30);
        again.h.settle();
        EXPECT_FALSE(Game::current()->help().helpKiv);
    }
    std::filesystem::remove_all(dir);
}

TEST(Startup, EndLevelRunsOnceOnTheFrameAfterTheBattleEnds) {
    GameBoot b;
    ASSERT_TRUE(b.untilMenu());
    auto menu = b.game()->menu();
    b.h.step(2);
    EXPECT_EQ(menu->endLevelCount(), 0);
    // The flag is a one-time request: the next frame handles it and clears it, which is why ten
    // more frames leave the count at one.
    GameConstants::END_GAME = true;
    b.h.step();
    EXPECT_EQ(menu->endLevelCount(), 1);
    EXPECT_FALSE(GameConstants::END_GAME);
    b.h.step(10);
    EXPECT_EQ(menu->endLevelCount(), 1);
}

namespace {
// An adapter that reports every requested interstitial as loaded and counts the loads and shows.
class CountingAds : public AdsService {
public:
    int loads = 0, shows = 0;
    void initialise(engine::Application*, const std::string&) override {}
    void initInterstitial(const std::string&) override {}
    void loadInterstitial(const AdRequest&) override {
        ++loads;
        // Dispatched inside the call, so a listener has to be attached before the load is
        // requested or no show follows.
        dispatchEventWith(AD_LOADED, false, AdEventInfo{});
    }
    void showInterstitial() override { ++shows; }
    void loadBanner(const AdRequest&) override {}
    void setBannerPosition(int, int) override {}
};
}  // namespace

TEST(Startup, TheAdsHookFollowsTheBuildSetting) {
    {
        GameBoot b("", false, false);
        ASSERT_TRUE(b.untilMenu());
        EXPECT_FALSE(b.game()->services().adMob);
        Game::loadAdmob();  // debug: nothing, and no adapter needed
    }
    {
        GameBoot b("", false, true);
        ASSERT_TRUE(b.untilMenu());
        // A plain pointer into the service's unique_ptr; it dangles once adMob is replaced below.
        MyAdmob* made = b.game()->services().adMob.get();
        ASSERT_TRUE(made);
        // The adapter is handed the native stage the entry object keeps, not the display's.
        EXPECT_EQ(made->stage, Main::_Stage);
        EXPECT_EQ(made->stage, &b.h.app());
        Game::loadAdmob();  // the desktop's stand-in answers "no fill", which is ignored
        b.h.settle();
        auto ads = std::make_shared<CountingAds>();
        // The test keeps its own share of the adapter, so the counters can be read directly.
        b.game()->services().adMob = std::make_unique<MyAdmob>(&b.h.app(), ads);
        Game::loadAdmob();
        b.h.settle();
        EXPECT_EQ(ads->loads, 1);
        // The show comes from the loaded event; the test never asks for one itself.
        EXPECT_EQ(ads->shows, 1);
        // Changed after boot to prove that the hook reads the setting on each call: the load count
        // must stay at one.
        Game::isRelease = false;
        Game::loadAdmob();
        EXPECT_EQ(ads->loads, 1);
    }
    // Without a root, and with no leaderboard adapter, the hooks do nothing and raise nothing.
    EXPECT_EQ(Game::current(), nullptr);
    EXPECT_EQ(Game::localData(), nullptr);
    Game::loadAdmob();
    Game::showHelpGame();
    Game::visibleFocusArrow(true, 1, 2);
    Game::showLeaderBoard();
    Game::reportLeaderBoard(3);
}

TEST(Startup, TheTestResetPutsBackTheReleaseSettingTheBuildChose) {
    // One of the two values equals the build's own setting and would pass even if the reset did
    // nothing; the other one proves it works.
    for (bool left : {true, false}) {
        Game::isRelease = left;
        testkit::resetGameState();
        EXPECT_EQ(Game::isRelease, Game::releaseBuild) << left;
    }
    {
        // Boots with the opposite of the build's setting, which must hold during the scope and be
        // undone by the destructor.
        GameBoot b("", false, !Game::releaseBuild);
        EXPECT_NE(Game::isRelease, Game::releaseBuild);
    }
    EXPECT_EQ(Game::isRelease, Game::releaseBuild);
}

// The runtime knows the game only through what its main hands over.
TEST(Startup, WithoutADataDirectoryTheStoreLivesInTheGamesOwnFolder) {
    std::string base = (std::filesystem::temp_directory_path() / "m3b-xdg-XXXXXX").string();
    ASSERT_NE(::mkdtemp(base.data()), nullptr);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that, old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    {
        engine::AppConfig config;
        config.headless = true;
        config.game = gameInfo();
        // Lives in an inner scope so that the application is gone before the variable is restored
        // and its folder deleted.
        engine::Application app(std::move(config));
        EXPECT_EQ(app.dataDir(), (std::filesystem::path(base) / GAME_DATA_FOLDER).string());
        // The folder was not there before, so start-up has to create it as well as name it.
        EXPECT_TRUE(std::filesystem::is_directory(app.dataDir()));
        // With no screen size, the runtime falls back on the game's stage.
        EXPECT_EQ(app.fullScreenWidth(), Constants::STAGE_WIDTH);
        EXPECT_EQ(app.fullScreenHeight(), Constants::STAGE_HEIGHT);
    }
    // The environment is shared by the whole process, so later tests would see a leftover value. A
    // variable that was unset is unset again, not left empty.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}
