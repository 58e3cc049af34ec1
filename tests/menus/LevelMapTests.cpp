#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "Game/base/KivObject.hpp"
#include "MenuFixture.hpp"
#include "StoppableChannel.hpp"

namespace {
// The pets of the page on show that are open (bright and touchable); every
// other pet of the page must be darkened and untouchable.
std::set<int> openPets(MenuBoot& b) {
    std::set<int> open;
    for (const std::string& id : b.map()->aPet) {
        auto p = b.pet(std::stoi(id));
        EXPECT_TRUE(p) << id;
        if (!p) continue;
        EXPECT_TRUE(p->filter()) << id;
        const float bright = p->filter() ? p->filter()->brightness : 99.0f;
        if (p->touchable()) {
            EXPECT_FLOAT_EQ(bright, 0) << id;
            open.insert(std::stoi(id));
        } else {
            EXPECT_FLOAT_EQ(bright, -0.5f) << id;
        }
    }
    return open;
}

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

using MusicChannel = testkit::StoppableChannel;

void swipe(MenuBoot& b, float dx, int steps = 4) {
    b.h.drag(400, MenuBoot::freeY, 400 + dx, MenuBoot::freeY, steps);
}
}  // namespace

TEST(LevelMap, OpensOnTheProgressPage) {
    struct Case {
        int progress, page;
    };
    const Case cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 10}, {100, 11}};
    for (const Case& c : cases) {
        MenuBoot b(c.progress);
        LevelMap::curMapId = 5;
        b.start();
        EXPECT_EQ(LevelMap::curMapId, c.page) << c.progress;
        EXPECT_EQ(b.map()->curMap->packageName(), "map/map" + std::to_string(c.page) + ".zip");
        if (c.page <= 10) {
            ASSERT_EQ(b.map()->aPet.size(), 10u) << c.progress;
            EXPECT_EQ(b.map()->aPet.front(), std::to_string(10 * c.page - 8));
        } else {
            // Page 11 wires no pets: nothing named pet on it, nothing remembered.
            EXPECT_TRUE(b.map()->aPet.empty());
        }
    }
}

TEST(LevelMap, PetsOpenUpToTheFrontier) {
    struct Case {
        int progress, swipesLeft;
        std::set<int> open;
    };
    const Case cases[] = {
        {0, 0, {2}},
        {5, 0, range(2, 7)},
        {5, 1, {}},              // page 2: all locked
        {10, 0, range(12, 12)},  // page 2 opens with its first pet
        {10, -1, range(2, 11)},  // back on page 1 everything is open
    };
    for (const Case& c : cases) {
        MenuBoot b(c.progress);
        b.start();
        for (int i = 0; i < std::abs(c.swipesLeft); ++i) {
            swipe(b, c.swipesLeft > 0 ? -120 : 120);
            b.waitPage();
        }
        EXPECT_EQ(openPets(b), c.open) << c.progress << " " << c.swipesLeft;
    }
}

TEST(LevelMap, SwipeThresholdAndEnds) {
    struct Case {
        int progress;
        float dx;
        int page;
    };
    const Case cases[] = {
        {0, -50, 1}, {0, 50, 1},  {0, -51, 2},    {0, 51, 1},  // page 1: right does nothing
        {10, 51, 1}, {10, 50, 2}, {100, -51, 11}, {100, 51, 10},
    };
    for (const Case& c : cases) {
        MenuBoot b(c.progress);
        b.start();
        const int before = LevelMap::curMapId;
        swipe(b, c.dx);
        EXPECT_EQ(LevelMap::curMapId, c.page) << c.progress << " " << c.dx;
        EXPECT_EQ(b.map()->isChangePage, c.page != before) << c.progress << " " << c.dx;
        b.h.advanceSeconds(0.7);
        b.h.settle();
        b.waitPage();
        EXPECT_EQ(b.map()->curMap->packageName(), "map/map" + std::to_string(c.page) + ".zip");
    }
}

TEST(LevelMap, OneTouchTurnsAtMostOnePage) {
    MenuBoot b(0);
    b.start();
    b.h.touch(700, MenuBoot::freeY, engine::TouchPhase::Began);
    for (float x = 690; x >= 100; x -= 10) {
        b.h.touch(x, MenuBoot::freeY, engine::TouchPhase::Moved);
        b.h.step(2);
    }
    // The drag lasted well past the turn; the new page never saw the touch.
    b.waitPage();
    b.h.touch(60, MenuBoot::freeY, engine::TouchPhase::Moved);
    b.h.touch(60, MenuBoot::freeY, engine::TouchPhase::Ended);
    b.h.step();
    EXPECT_EQ(LevelMap::curMapId, 2);
    EXPECT_FALSE(b.map()->isChangePage);
}

TEST(LevelMap, PageTurnTimingEasingAndDirection) {
    struct Case {
        const char* name;
        int progress;  // opens on its page
        float dx;
        int direct;  // +1: out to the right, in from the left
        int page;
        int pet;  // a pet of the page leaving
    };
    const Case cases[] = {
        {"left swipe to the next page", 0, -80, -1, 2, 2},
        {"right swipe to the previous page", 10, 80, 1, 1, 12},
    };
    auto eased = [](double t) { return 1 - std::pow(1 - t, 3); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBoot b(c.progress);
        b.start();
        auto box = b.map()->mContainLevel;
        const auto first = b.map()->curMap;
        const float way = 200.0f * static_cast<float>(c.direct);
        swipe(b, c.dx);
        ASSERT_EQ(b.map()->direct, c.direct);
        b.h.step(9);  // 0.15 s: half of the way out in time
        EXPECT_NEAR(box->alpha(), 1 - eased(0.5), 0.01);
        EXPECT_NEAR(box->x(), way * eased(0.5), 1);
        // Swipes count for nothing during the turn, nor do pets of the page leaving.
        swipe(b, c.dx);
        b.tapOn(b.pet(c.pet));
        EXPECT_TRUE(b.battles.empty());
        b.h.step(9);  // 0.3 s: the old page is gone, the new one waits on the other side
        EXPECT_NE(b.map()->curMap, first);
        EXPECT_TRUE(first->parent() == nullptr);
        EXPECT_NEAR(box->x(), -way, 1);
        EXPECT_NEAR(box->alpha(), 0, 0.01);
        b.h.step(9);  // 0.45 s
        EXPECT_NEAR(box->alpha(), eased(0.5), 0.01);
        EXPECT_NEAR(box->x(), -way * (1 - eased(0.5)), 1);
        swipe(b, c.dx);
        EXPECT_TRUE(b.map()->isChangePage);
        b.h.step(10);  // past 0.6 s
        b.h.settle();
        EXPECT_FALSE(b.map()->isChangePage);
        EXPECT_EQ(LevelMap::curMapId, c.page);
        EXPECT_FLOAT_EQ(box->x(), 0);
        EXPECT_FLOAT_EQ(box->alpha(), 1);
    }
}

TEST(LevelMap, ChoosingAPetStartsOneBattleAtTheFirstRowsDifficulty) {
    MenuBoot b(30);  // page 4: pets 32 to 41, 32 open
    b.start();
    ASSERT_EQ(LevelMap::curMapId, 4);
    const int playsBefore = b.musicPlays();
    // A locked pet answers nothing.
    b.tapOn(b.pet(33));
    b.h.step();
    EXPECT_TRUE(b.battles.empty());
    auto pet = b.pet(32);
    b.tapOn(pet);
    b.tapOn(pet);  // twice: the battle is already up
    b.h.step();
    ASSERT_EQ(b.battles.size(), 1u);
    ASSERT_EQ(b.battles[0]->loads.size(), 1u);
    // Pet 32's first row has the difficulty 37; a later row has 42.
    EXPECT_EQ(b.battles[0]->loads[0].lv, 37);
    EXPECT_EQ(b.battles[0]->loads[0].idPet, "32");
    EXPECT_TRUE(b.map()->inBattle());
    EXPECT_EQ(b.map()->getChildAt(b.map()->numChildren() - 1), b.battles[0]->view_);
    EXPECT_FALSE(b.game()->background()->visible());
    EXPECT_FALSE(pet->visible());
    EXPECT_FALSE(LevelMap::chanelSound);
    EXPECT_EQ(b.musicPlays(), playsBefore);
    // Swipes and the back button are dead while the battle runs.
    swipe(b, -120);
    b.tapOn(b.map()->backButton);
    b.h.step();
    EXPECT_EQ(LevelMap::curMapId, 4);
    EXPECT_EQ(b.map()->parent(), b.menu().get());
}

TEST(LevelMap, ChoosingAPetStopsThePlayOfTheMapMusicOnItsChannel) {
    MenuBoot b(0);
    b.start();
    ASSERT_TRUE(LevelMap::chanelSound);
    // A channel that knows when it is stopped (the recording device's never play).
    auto music = std::make_shared<MusicChannel>();
    LevelMap::chanelSound = music;
    b.tapOn(b.pet(2));
    b.h.step();
    ASSERT_EQ(b.battles.size(), 1u);
    EXPECT_FALSE(music->playing()) << "the channel itself is stopped, not only forgotten";
    EXPECT_FALSE(LevelMap::chanelSound);
}

TEST(LevelMap, ADragThatBeganOnAPetAndTurnedThePageStartsNoBattle) {
    MenuBoot b(0);
    b.start();
    auto pet = b.pet(2);
    engine::Rect r = pet->boundsIn(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    b.h.drag(x, y, x - 70, y, 3);
    b.h.step();
    EXPECT_EQ(LevelMap::curMapId, 2);
    b.h.advanceSeconds(1);
    b.h.settle();
    EXPECT_TRUE(b.battles.empty());
}

TEST(LevelMap, EndOfBattleReturnsToTheMapWithTheSameBattleScreen) {
    MenuBoot b(9);
    b.start();
    b.tapOn(b.pet(11));
    b.h.step();
    ASSERT_EQ(b.battles.size(), 1u);
    // The battle won the frontier pet: progress 10, page 2.
    GameConstants::curLevelWin = 10;
    LevelMap::curMapId = 2;
    const int plays = b.musicPlays();
    GameConstants::END_GAME = true;
    b.h.step();
    EXPECT_FALSE(GameConstants::END_GAME);
    EXPECT_EQ(b.battles[0]->ends, 1);
    EXPECT_FALSE(b.map()->inBattle());
    EXPECT_TRUE(b.game()->background()->visible());
    EXPECT_EQ(b.musicPlays(), plays + 1);
    EXPECT_TRUE(b.map()->isChangePage);
    b.waitPage();
    EXPECT_EQ(b.map()->curMap->packageName(), "map/map2.zip");
    EXPECT_EQ(openPets(b), std::set<int>{12});
    EXPECT_TRUE(b.map()->backButton->visible());
    // A second battle reuses the screen.
    b.tapOn(b.pet(12));
    b.h.step();
    ASSERT_EQ(b.battles.size(), 1u);
    ASSERT_EQ(b.battles[0]->loads.size(), 2u);
    EXPECT_EQ(b.battles[0]->loads[1].idPet, "12");
    EXPECT_EQ(b.menu()->endLevelCount(), 1);
}

TEST(LevelMap, BackThenStartReopensOnTheProgressPage) {
    MenuBoot b(0);
    b.start();
    EXPECT_EQ(b.musicPlays(), 1);
    swipe(b, -120);
    b.waitPage();
    swipe(b, -120);
    b.waitPage();
    ASSERT_EQ(LevelMap::curMapId, 3);
    ASSERT_TRUE(LevelMap::chanelSound);
    auto channel = std::make_shared<MusicChannel>();
    LevelMap::chanelSound = channel;
    b.tapOn(b.map()->backButton);
    b.h.step();
    EXPECT_EQ(b.map()->parent(), nullptr);
    EXPECT_EQ(b.menu()->menuDropDown->parent(), b.menu().get());
    // The back button leaves the music be.
    EXPECT_EQ(LevelMap::chanelSound, channel);
    EXPECT_TRUE(channel->playing());
    b.start();
    EXPECT_EQ(LevelMap::curMapId, 1);
    EXPECT_EQ(b.musicPlays(), 2);
    EXPECT_FALSE(channel->playing()) << "one play of the map music at a time";
    int backButtons = 0;
    for (const auto& c : b.map()->children()) backButtons += c == b.map()->backButton ? 1 : 0;
    EXPECT_EQ(backButtons, 1);
    EXPECT_EQ(b.map()->numChildren(), 2);  // the page container and the back button
    EXPECT_EQ(b.menu()->numChildren(), 1);
}

TEST(LevelMap, BackDuringATurnThenStartMakesOnePage) {
    MenuBoot b(0);
    b.start();
    swipe(b, -120);
    b.h.step(3);
    b.tapOn(b.map()->backButton);
    b.h.step();
    b.start();
    b.h.advanceSeconds(1);
    b.h.settle();
    EXPECT_EQ(b.map()->mContainLevel->numChildren(), 1);
    EXPECT_EQ(LevelMap::curMapId, 1);
    EXPECT_EQ(b.map()->curMap->packageName(), "map/map1.zip");
}

TEST(LevelMap, APageThatFailsToLoadStaysEmptyAndTheBackButtonWorks) {
    namespace fs = std::filesystem;
    MenuBoot b(0);
    // An application directory whose first page is damaged.
    const fs::path dir = fs::path(b.h.dataDir()) / "app";
    fs::create_directories(dir / "map");
    const fs::path real = b.h.app().files().appDir();
    for (const char* sub : {"ui", "pet", "effect"})
        fs::create_directory_symlink(real / sub, dir / sub);
    std::ofstream(dir / "map" / "map1.zip") << "not a package";
    b.h.app().files().setAppDir(dir.string());
    testing::internal::CaptureStderr();
    b.menu()->menuDropDown->dispatchEventWith(MenuDropDown::START_EVENT);
    b.h.advanceSeconds(1);
    b.h.settle();
    b.h.step(5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("map1.zip"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_TRUE(b.map()->curMap);
    EXPECT_FALSE(b.map()->curMap->kivClip);
    EXPECT_TRUE(b.map()->aPet.empty());
    b.tapOn(b.map()->backButton);
    b.h.step();
    EXPECT_EQ(b.menu()->menuDropDown->parent(), b.menu().get());
    b.h.app().files().setAppDir(real.string());
}

// Under a battle the map keeps only its landscape: the chapter banner, which
// would show between the two health bars, goes with the pets and the back
// button, and all come back with the map.
TEST(LevelMap, UnderABattleTheBannerPetsAndBackButtonAreHidden) {
    MenuBoot b(9);
    b.start();
    auto named = [&](const std::string& name) {
        return b.map()->curMap->kivClip->getChildByName(name);
    };
    ASSERT_TRUE(named("banner"));
    EXPECT_TRUE(named("banner")->visible());
    b.tapOn(b.pet(11));
    b.h.step();
    ASSERT_TRUE(b.map()->inBattle());
    EXPECT_FALSE(named("banner")->visible());
    EXPECT_FALSE(b.map()->backButton->visible());
    for (int id = 2; id <= 11; ++id) EXPECT_FALSE(b.pet(id)->visible()) << "pet " << id;
    // A page that loads under the battle hides its banner as well.
    LevelMap::curMapId = 2;
    b.map()->loadLstBg();
    ASSERT_TRUE(b.h.stepUntil([&] { return b.pageReady(); }, 240));
    EXPECT_FALSE(named("banner")->visible());
    GameConstants::END_GAME = true;
    b.h.step();
    b.waitPage();
    EXPECT_TRUE(named("banner")->visible());
    EXPECT_TRUE(b.pet(12)->visible());
}
