// Whole-game journeys through the real Game: first start to a won battle and
// back, a chapter's reward, a PvP visit, and losses that save nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "Game/Constants/UserInfo.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/screen/PvpGame.hpp"
#include "JourneyFixture.hpp"

namespace {
// Reads the live screens and acts on the battle. The helpers look up the menu, map and battle anew
// at each call, since these change during a journey. map() goes through menu() without a check, so
// untilMenu() has to succeed first.
struct Play : Journey {
    using Journey::Journey;

    std::shared_ptr<Menu> menu() { return game()->menu(); }
    std::shared_ptr<LevelMap> map() { return menu()->levelMap; }

    // The battle screen running over the map or the lobby, if any.
    std::shared_ptr<InGame> battle() {
        // The map keeps its battle screen for the next battle, so a non-null inGame there does not
        // mean one is running and inBattle() is asked first. For the PvP lobby the screen's
        // presence is itself the sign.
        BattleScreenPtr b;
        if (Menu::gameMode == 0)
            b = map()->inBattle() ? map()->inGame : nullptr;
        else if (menu()->pvpGame)
            b = menu()->pvpGame->inGame;
        return b ? std::dynamic_pointer_cast<InGame>(b->view()) : nullptr;
    }
    // The map's page is in and its pets wired.
    bool mapShowing(int page) {
        // A page turn changes curMapId before curMap is replaced, so the number alone would pass
        // while the old page is still sliding out. The package name tells which page is in, and
        // isChangePage that the turn is over.
        auto m = map();
        return m->parent() && !m->inBattle() && !m->isChangePage && m->curMap &&
               m->curMap->kivClip && LevelMap::curMapId == page &&
               m->curMap->packageName() == "map/map" + std::to_string(page) + ".zip";
    }
    // An open pet is touchable with brightness 0, a locked one untouchable and darkened. False
    // also comes back for a pet on another page or hidden under a battle, so it means locked only
    // while the pet's page is showing.
    bool petOpen(int id) {
        auto p = findShown("pet" + std::to_string(id));
        return p && p->touchable() && p->filter() && p->filter()->brightness == 0;
    }
    // Waits out the ready time: both boards running.
    bool untilFighting() {
        // 900 frames are 15 s at 60 a second. A missing battle counts as not yet, so this may
        // follow the tap on a pet directly.
        return h.stepUntil([&] { return battle() && !battle()->ready; }, 60 * 15);
    }
    // True makes the user lose, false makes the user win. The amount is far above the 15000 a PvP
    // side starts with, so one call is enough. A failed ASSERT returns from this helper, not from
    // the test that called it.
    void knockOut(bool userSide) {
        auto b = battle();
        ASSERT_TRUE(b);
        std::shared_ptr<Player> side = userSide ? std::static_pointer_cast<Player>(b->myPlayer)
                                                : std::static_pointer_cast<Player>(b->npcPlayer);
        side->boardGame->pointUI->updateHealth(-10000000);
    }
    // The result popup's close button, once it shows (4 s after the knock-out).
    bool closeResult() {
        // The wait is 8 s, twice the expected delay. The two steps after it let the closing take
        // effect, so true means the battle is over and not just that the button was hit.
        if (!tapName("btnClose", 60 * 8)) return false;
        h.step(2);
        return !battle();
    }
};
}  // namespace

// Two games run in turn over one store directory. The inner block destroys the first before the
// second starts, so the second is a new start over what the first one saved.
TEST(Journey, FirstStartToAWonBattleAndBackThenANewRun) {
    StoreDir dir;
    {
        Play j(dir.path);
        ASSERT_TRUE(j.untilMenu());
        ASSERT_TRUE(j.h.stepUntil([&] { return j.helpShowing(); }));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(j.tapName("btnNext")) << i;
        EXPECT_FALSE(Game::current()->help().helpKiv);
        ASSERT_TRUE(j.tapName("btnStart"));
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
        // The frontier pet is the progress plus 2: progress 0 opens pet 2 and leaves 3 to 11, the
        // rest of page 1, locked. The win makes it 1, which opens pet 3.
        EXPECT_TRUE(j.petOpen(2));
        for (int pet = 3; pet <= 11; ++pet) EXPECT_FALSE(j.petOpen(pet)) << pet;
        ASSERT_TRUE(j.tapName("pet2"));
        ASSERT_TRUE(j.untilFighting());
        EXPECT_FALSE(j.game()->background()->visible());
        j.knockOut(false);
        ASSERT_TRUE(j.closeResult());
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
        EXPECT_TRUE(j.petOpen(3));
        EXPECT_FALSE(j.petOpen(4));
        EXPECT_TRUE(j.game()->background()->visible());
        // The store is read while the first game still lives, so the win must be written by the
        // time the map is back, not at shutdown.
        OnDisk disk(dir.path);
        EXPECT_EQ(disk.progress(), 1);
        EXPECT_TRUE(disk.ownsPet(2));
    }
    {
        Play j(dir.path);
        ASSERT_TRUE(j.untilMenu());
        // Half a second and the pending loads give the help time to appear; a check right after
        // the menu could pass too early.
        j.h.step(30);
        j.h.settle();
        EXPECT_FALSE(Game::current()->help().helpKiv);
        ASSERT_TRUE(j.tapName("btnStart"));
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
        EXPECT_TRUE(j.petOpen(3));
    }
}

// Progress 9 makes pet 11 the frontier, the last on page 1. Winning it gives progress 10, so the
// map moves to page 2 with pet 12 open, and skill 1 must be both in the list in memory and on
// disk.
TEST(Journey, TheLastPetOfAChapterGivesItsSkillAndTheNextPage) {
    StoreDir dir;
    seedProgress(dir.path, 9);
    Play j(dir.path);
    ASSERT_TRUE(j.untilMenu());
    ASSERT_TRUE(j.tapName("btnStart"));
    ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
    ASSERT_TRUE(j.petOpen(11));
    ASSERT_TRUE(j.tapName("pet11"));
    ASSERT_TRUE(j.untilFighting());
    j.knockOut(false);
    ASSERT_TRUE(j.closeResult());
    ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(2); }));
    EXPECT_TRUE(j.petOpen(12));
    EXPECT_FALSE(j.petOpen(13));
    bool inBar = false;
    for (std::size_t i = 0; i < UserInfo::lstSkillIdUserChosen.size(); ++i)
        inBar = inBar || UserInfo::lstSkillIdUserChosen.at(i).get("id").asInt() == 1;
    EXPECT_TRUE(inBar);
    {
        OnDisk disk(dir.path);
        EXPECT_EQ(disk.progress(), 10);
        EXPECT_TRUE(disk.ownsPet(11));
        EXPECT_TRUE(disk.barHasSkill(1));
    }
    // The chapter opened hero -2: the hero popup offers it, and the next battle shows it.
    ASSERT_TRUE(j.tapName("backButton"));
    ASSERT_TRUE(j.tapName("btnHero"));
    ASSERT_TRUE(j.h.stepUntil([&] { return j.shown("btnChoose1"); }));
    EXPECT_FALSE(j.shown("btnChoose2"));
    ASSERT_TRUE(j.tapName("btnChoose1"));
    j.h.step(2);
    EXPECT_FALSE(j.shown("btnChoose1"));
    EXPECT_EQ(OnDisk(dir.path).data.so.get("heroId").asInt(), -2);
    ASSERT_TRUE(j.tapName("btnStart"));
    ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(2); }));
    ASSERT_TRUE(j.tapName("pet12"));
    ASSERT_TRUE(j.untilFighting());
    ASSERT_TRUE(j.battle()->myPlayer->mCharacter);
    EXPECT_EQ(j.battle()->myPlayer->mCharacter->packageName(), "pet/-2.zip");
}

TEST(Journey, APvpVisitSearchVersusLossAndBackToTheMap) {
    StoreDir dir;
    seedProgress(dir.path, 3);
    Play j(dir.path);
    ASSERT_TRUE(j.untilMenu());
    // Taken once the menu is up, so anything the start-up itself writes is already included and
    // the comparison at the end covers the visit alone.
    const std::string before = fileBytes(Game::localData()->so.path());
    ASSERT_TRUE(j.tapName("btnPvp"));
    // battle() chooses its source by gameMode: 1 sends it to the lobby's battle, and the 0 after
    // btnStart sends it back to the map's.
    EXPECT_EQ(Menu::gameMode, 1);
    ASSERT_TRUE(j.tapName("btnStartPVP"));
    EXPECT_TRUE(j.shown("mSearch"));
    EXPECT_FALSE(j.shown("btnStartPVP"));
    ASSERT_TRUE(j.h.stepUntil([&] { return j.shown("mVs"); }, 60 * 8));
    ASSERT_TRUE(j.untilFighting());
    auto b = j.battle();
    EXPECT_EQ(b->myPlayer->boardGame->pointUI->blood, 15000);
    EXPECT_EQ(b->npcPlayer->boardGame->pointUI->blood, 15000);
    j.knockOut(true);
    ASSERT_TRUE(j.closeResult());
    ASSERT_TRUE(j.h.stepUntil([&] { return j.shown("btnStartPVP"); }));
    EXPECT_EQ(j.menu()->pvpGame->state(), PvpGame::State::Waiting);
    EXPECT_FALSE(GameConstants::END_GAME);
    ASSERT_TRUE(j.tapName("btnBack"));
    EXPECT_FALSE(j.menu()->pvpGame);
    ASSERT_TRUE(j.tapName("btnStart"));
    EXPECT_EQ(Menu::gameMode, 0);
    ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
    EXPECT_TRUE(j.petOpen(5));
    EXPECT_EQ(fileBytes(Game::localData()->so.path()), before);
}

// For chapters 1 to 10 the progress is 9, 19 and so on to 99, and the frontier pet 11, 21 and so
// on to 101. A loss counted as a win would raise the progress, so memory and file are both
// compared.
TEST(Journey, ALossAtEveryChaptersFrontierChangesNothingOnDisk) {
    for (int chapter = 1; chapter <= 10; ++chapter) {
        StoreDir dir;
        const int progress = chapter * 10 - 1;  // the chapter's last pet is the frontier
        seedProgress(dir.path, progress);
        Play j(dir.path);
        ASSERT_TRUE(j.untilMenu());
        const std::string path = Game::localData()->so.path();
        const std::string before = fileBytes(path);
        ASSERT_TRUE(j.tapName("btnStart"));
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(chapter); })) << chapter;
        const std::string pet = "pet" + std::to_string(progress + 2);
        ASSERT_TRUE(j.petOpen(progress + 2)) << chapter;
        ASSERT_TRUE(j.tapName(pet)) << chapter;
        ASSERT_TRUE(j.untilFighting()) << chapter;
        j.knockOut(true);
        ASSERT_TRUE(j.closeResult()) << chapter;
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(chapter); })) << chapter;
        EXPECT_EQ(GameConstants::curLevelWin, progress) << chapter;
        EXPECT_EQ(fileBytes(path), before) << chapter;
    }
}

// A save edited or damaged to numbers the game cannot use: the start-up says
// so in one line for each such field, and the level map, the hero and skill
// popups and a battle's set-up all run on sound values (the sanitizer build
// stops at any overflow or bad index on the way).
TEST(Journey, NumbersOutOfRangeInTheSavePlayOnSoundValues) {
    using Json = nlohmann::ordered_json;
    // 101 is one past the highest progress, 100. 0 is a good progress but is refused as a hero or
    // skill id. 2.5 and the two 1e300 values are not integers, and the latter fit no integer type.
    const Json values[] = {std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min(),
                           -1,
                           101,
                           999,
                           0,
                           2.5,
                           1e300,
                           -1e300};
    for (const Json& v : values) {
        SCOPED_TRACE(v.dump());
        StoreDir dir;
        seedProgress(dir.path, 9);
        const std::string file = dir.path + "/" + LocalData::STORE_NAME + ".json";
        Json doc = Json::parse(fileBytes(file));
        // The game that seeded the store is gone by now, so it cannot overwrite the edit. The
        // skill table becomes a single row holding the same value.
        doc["db"]["tbUser"]["lvMap"] = v;
        doc["heroId"] = v;
        doc["db"]["tbSkillUserChosen"] = Json::array({{{"id", v}, {"delay", v}}});
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the game reads it.
        std::ofstream(file, std::ios::trunc) << doc.dump();

        const bool whole = v.is_number_integer();
        const std::int64_t n = whole ? v.get<std::int64_t>() : 0;
        // The progress expected from v: integers are clamped to 0..100, so -1 gives 0 and 999
        // gives 100, while a floating-point value gives 0 and is not cast. Of the values above, 0
        // alone is kept without a message.
        const int progress = !whole || n < 0 ? 0 : n > 100 ? 100 : static_cast<int>(n);
        const bool progressKept = whole && n >= 0 && n <= 100;
        ::testing::internal::CaptureStderr();
        Play j(dir.path);
        ASSERT_TRUE(j.untilMenu());
        const std::string err = ::testing::internal::GetCapturedStderr();
        auto linesNaming = [&err](const std::string& field) {
            std::istringstream in(err);
            int k = 0;
            for (std::string line; std::getline(in, line);) k += line.find(field) != line.npos;
            return k;
        };
        EXPECT_EQ(linesNaming("lvMap"), progressKept ? 0 : 1) << err;
        EXPECT_EQ(linesNaming("heroId"), 1) << err;
        EXPECT_EQ(linesNaming("tbSkillUserChosen"), 1) << err;
        EXPECT_EQ(GameConstants::curLevelWin, progress);
        EXPECT_EQ(UserInfo::lstSkillIdUserChosen.size(), 0u);

        if (progress == 0) {
            ASSERT_TRUE(j.h.stepUntil([&] { return j.helpShowing(); }));
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(j.tapName("btnNext")) << i;
        }
        // The hero and skill popups open over the menu and close again.
        for (const char* open : {"btnHero", "btnSkill"}) {
            ASSERT_TRUE(j.tapName(open)) << open;
            ASSERT_TRUE(j.tapName("btnClose")) << open;
            j.h.step(2);
        }
        // The map opens on the progress page; on the page past the last pet,
        // one page back shows it.
        ASSERT_TRUE(j.tapName("btnStart"));
        const int page = LevelMap::progressPage(progress);
        ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(page); })) << page;
        // At progress 100 the sum 102 is capped to 101, the last pet. It stands on page 10, while
        // the map opens on page 11, which has no pets. The drag of 120 to the right is over the 50
        // a swipe must exceed and turns one page back.
        const int pet = std::min(progress + 2, 101);
        if (page == 11) {
            j.h.drag(400, 470, 520, 470, 4);
            ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(10); }));
        }
        ASSERT_TRUE(j.petOpen(pet)) << pet;
        ASSERT_TRUE(j.tapName("pet" + std::to_string(pet)));
        ASSERT_TRUE(j.untilFighting());
        EXPECT_EQ(j.battle()->myPlayer->mCharacter->packageName(), "pet/1.zip");
        EXPECT_EQ(UserInfo::heroChosen, 1);
    }
}

namespace {
// The application directory `from` seen at `to` through links, but for the
// file or folder `left` (relative), which the caller damages or leaves out.
void mirrorBut(const std::filesystem::path& from, const std::filesystem::path& to,
               const std::filesystem::path& left) {
    // Just the folders on the way to `left` are made as real ones. For "ui/PieceGamePlay.zip", ui
    // is created and filled with links, and the other top entries are one link each, so a file
    // written at `left` stays out of the real directory.
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::filesystem::path rel = std::filesystem::relative(entry.path(), from);
        const std::string l = left.string(), r = rel.string();
        if (r == l) continue;
        // The slash makes whole folder names match, so "ui" is not taken for the parent of
        // "ui2/x". The recursion strips the folder from `left`.
        if (l.rfind(r + "/", 0) == 0)
            mirrorBut(entry.path(), to / rel, std::filesystem::relative(left, rel));
        else
            std::filesystem::create_symlink(entry.path(), to / rel);
    }
}
}  // namespace

// Each damaged or missing file costs one line that names it, however often
// the game reaches for it: through the start-up, the menu and a battle.
TEST(Journey, EachDamagedFileIsSaidOnceByName) {
    struct Case {
        const char* name;
        const char* left;   // taken out of the application directory (or "")
        const char* bytes;  // put in its place, when not null
        const char* named;  // what the one line names
        std::function<void(nlohmann::ordered_json&)> save;
    };
    const Case cases[] = {
        {"a broken piece package", "ui/PieceGamePlay.zip", "PK\x03\x04 broken", "PieceGamePlay.zip",
         nullptr},
        {"a piece package cut short", "ui/PieceGamePlay.zip", "", "PieceGamePlay.zip", nullptr},
        {"a negative progress", "", nullptr, "lvMap",
         [](nlohmann::ordered_json& j) { j["db"]["tbUser"]["lvMap"] = -3; }},
        {"a hero that does not exist", "", nullptr, "heroId",
         [](nlohmann::ordered_json& j) { j["heroId"] = 999; }},
    };
    const std::filesystem::path real = engine::Harness().app().appDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `app` holds the mirrored application directory. Its clean-up deletes the links, not the
        // files they lead to.
        StoreDir dir, app;
        seedProgress(dir.path, 1);
        const std::string save = dir.path + "/" + LocalData::STORE_NAME + ".json";
        if (c.save) {
            nlohmann::ordered_json j = nlohmann::ordered_json::parse(fileBytes(save));
            c.save(j);
            std::ofstream(save, std::ios::trunc) << j.dump();
        }
        mirrorBut(real, app.path, c.left);
        // The check is on the pointer, not the length, so a text without characters still creates
        // a file.
        if (c.bytes) std::ofstream(app.path + "/" + c.left, std::ios::binary) << c.bytes;

        ::testing::internal::CaptureStderr();
        {
            // The block ends the game before the captured text is fetched, so a line written while
            // it shuts down counts too.
            Play j(dir.path, app.path);
            ASSERT_TRUE(j.untilMenu());
            // The save with -3 starts at progress 0 and shows the help; the other cases start at
            // 1. Pet 2 is open either way.
            if (GameConstants::curLevelWin == 0) {
                ASSERT_TRUE(j.h.stepUntil([&] { return j.helpShowing(); }));
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(j.tapName("btnNext")) << i;
            }
            ASSERT_TRUE(j.tapName("btnStart"));
            ASSERT_TRUE(j.h.stepUntil([&] { return j.mapShowing(1); }));
            ASSERT_TRUE(j.tapName("pet2"));
            ASSERT_TRUE(j.untilFighting());
            j.h.advanceSeconds(5);
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::istringstream in(err);
        int lines = 0, naming = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
            naming += line.find(c.named) != std::string::npos;
        }
        EXPECT_EQ(naming, 1) << err;
        // With both counts at 1, the sole line is the one naming the damage; an extra line about
        // anything else fails too.
        EXPECT_EQ(lines, 1) << err;
    }
}
