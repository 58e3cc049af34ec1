#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "Game/base/KivObject.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/Skill.hpp"
#include "Game/screen/InGame.hpp"
#include "MenuFixture.hpp"
#include "ScriptedRandom.hpp"

namespace {
// Opens the lobby on top of the booted menu and returns once it is usable. Base construction comes
// first, so the help is already closed when pvp() sends its event.
struct Lobby : MenuBoot {
    explicit Lobby(bool realBattle = false) : MenuBoot(1, realBattle) {
        pvp();
        EXPECT_TRUE(h.stepUntil([this] { return waiting(); }, 240));
    }
    // Asked of the menu on every call, so it turns null once Back has closed the lobby. A copy
    // kept by a test would hold the closed lobby alive.
    std::shared_ptr<PvpGame> lobby() { return menu()->pvpGame; }
    bool waiting() {
        auto l = lobby();
        // The state alone is not enough: the hero's clip must be loaded too, or tests that read
        // the hero would race its loading.
        return l && l->state() == PvpGame::State::Waiting && l->mCharacter &&
               l->mCharacter->kivClip;
    }
    void pressStart() {
        tapOn(lobby()->btnStartPVP);
        h.step();
    }
    void pressBack() {
        tapOn(lobby()->btnBack);
        h.step();
    }
    // Frames until the lobby leaves `s`; the seconds it took.
    double timeIn(PvpGame::State s, double limit = 20) {
        // Time is counted in frames of 1/60 s, not by a clock. The limit ends the loop when a
        // state never changes, so the caller's comparison fails instead of the test hanging. A
        // lobby that closes ends it as well.
        double t = 0;
        while (lobby() && lobby()->state() == s && t < limit) {
            h.step();
            t += 1.0 / 60;
        }
        return t;
    }
};
}  // namespace

TEST(PvpLobby, WaitingShowsTheLayoutAndThePlayersHero) {
    Lobby l;
    auto lobby = l.lobby();
    EXPECT_EQ(Menu::gameMode, 1);
    EXPECT_EQ(PvpGame::kivPVP->packageName(), "ui/PVPLayout.zip");
    EXPECT_TRUE(lobby->btnStartPVP->visible());
    EXPECT_TRUE(lobby->btnBack->visible());
    EXPECT_FALSE(lobby->mVs->visible());
    EXPECT_FALSE(lobby->mSearch->visible());
    EXPECT_EQ(lobby->mCharacter->packageName(), "pet/1.zip");
    EXPECT_EQ(lobby->mCharacter->x(), 120);
    EXPECT_EQ(lobby->mCharacter->y(), 300);
    EXPECT_EQ(lobby->getChildAt(lobby->numChildren() - 1), lobby->mCharacter);
}

TEST(PvpLobby, SearchVersusBattleAndBackToWaiting) {
    Lobby l;
    std::set<int> lengths;
    // Forty rounds let every search length turn up. If the five lengths are equally likely, a
    // given one is missed with a chance of 0.8^40, about 0.00013.
    for (int round = 0; round < 40; ++round) {
        l.pressStart();
        auto lobby = l.lobby();
        ASSERT_EQ(lobby->state(), PvpGame::State::Searching);
        EXPECT_FALSE(lobby->btnStartPVP->visible());
        EXPECT_TRUE(lobby->mSearch->visible() && lobby->mSearch->isPlaying());
        l.pressStart();  // hidden and busy: nothing
        // Read while the search is still running, then compared with the time the search really
        // takes.
        const int s = lobby->searchSeconds();
        EXPECT_GE(s, 3);
        EXPECT_LE(s, 7);
        lengths.insert(s);
        // Within a frame or two of the draw (the tap itself takes a frame).
        EXPECT_NEAR(l.timeIn(PvpGame::State::Searching), s, 2.5 / 60) << round;
        ASSERT_EQ(lobby->state(), PvpGame::State::Versus);
        const int row = std::stoi(PvpGame::idUserPVP);
        EXPECT_GE(row, 1);
        EXPECT_LE(row, 58);
        EXPECT_TRUE(std::count(PvpGame::HEROES.begin(), PvpGame::HEROES.end(), lobby->idHeroPVP));
        ASSERT_TRUE(lobby->mCharacterOp);
        EXPECT_EQ(lobby->mCharacterOp->packageName(),
                  "pet/" + std::to_string(lobby->idHeroPVP) + ".zip");
        EXPECT_EQ(lobby->mCharacterOp->x(), 700);
        EXPECT_EQ(lobby->mCharacterOp->y(), 300);
        // The negative scale mirrors the opponent.
        EXPECT_EQ(lobby->mCharacterOp->scaleX(), -1);
        EXPECT_TRUE(lobby->mVs->visible() && lobby->mVs->isPlaying());
        EXPECT_FALSE(lobby->mSearch->visible() || lobby->mSearch->isPlaying());
        EXPECT_NEAR(l.timeIn(PvpGame::State::Versus), 4, 2.5 / 60) << round;
        ASSERT_EQ(lobby->state(), PvpGame::State::Battle);
        EXPECT_FALSE(lobby->mCharacter || lobby->mCharacterOp);
        EXPECT_FALSE(lobby->mVs->visible());
        ASSERT_EQ(l.battles.size(), static_cast<std::size_t>(round + 1));
        auto battle = l.battles.back();
        ASSERT_EQ(battle->loads.size(), 1u);
        EXPECT_EQ(battle->loads[0].lv, 90);
        // The hero drawn for the versus view must be the one the battle is asked to load, passed
        // on as text.
        EXPECT_EQ(battle->loads[0].idPet, std::to_string(lobby->idHeroPVP));
        EXPECT_EQ(battle->view_->parent(), lobby.get());
        // The result popup closes.
        GameConstants::END_GAME = true;
        l.h.step();
        EXPECT_FALSE(GameConstants::END_GAME);
        EXPECT_EQ(battle->ends, 1);
        EXPECT_EQ(battle->view_->parent(), nullptr);
        EXPECT_FALSE(lobby->inGame);
        EXPECT_EQ(lobby->state(), PvpGame::State::Waiting);
        EXPECT_TRUE(lobby->btnStartPVP->visible());
        ASSERT_TRUE(lobby->mCharacter);
        l.h.settle();
        l.h.step();
    }
    EXPECT_EQ(lengths, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST(PvpLobby, TheDrawsReachRowFiftyEightNeverFiftyNineAndEveryHero) {
    using testkit::ScriptedRandom;
    // The opponent heroes in their list's order.
    const int heroes[] = {1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    // `search` and `row` are raw draws fed to the game, and `heroIndex` is a position in `heroes`.
    // `seconds` and `rowId` are the results expected from them.
    struct Round {
        double search, row;
        int heroIndex;
        int seconds;
        const char* rowId;
    };
    std::vector<Round> rounds;
    // Eleven rounds, one per hero, pair the shortest search with the highest row. The twelfth,
    // added below, turns both ends round: 7 s and row 1.
    for (int k = 0; k < 11; ++k)
        rounds.push_back({ScriptedRandom::LOWEST, ScriptedRandom::highest(), k, 3, "58"});
    rounds.push_back({ScriptedRandom::highest(), ScriptedRandom::LOWEST, 0, 7, "1"});
    Lobby l;
    for (const Round& r : rounds) {
        SCOPED_TRACE(std::string("hero index ") + std::to_string(r.heroIndex) + ", row " + r.rowId);
        {
            // The draws are used in this order: search length, row, hero. The inner block limits
            // the script's life to these three, so the battle that follows does not run on
            // scripted numbers.
            ScriptedRandom draws({r.search, r.row, ScriptedRandom::drawing(r.heroIndex, 0, 10)});
            l.pressStart();
            EXPECT_EQ(l.lobby()->searchSeconds(), r.seconds);
            // The extra 0.1 s carries the lobby just past the search. For a 3 s search that is 3.1
            // s, far from the end of the 4 s versus view, which the later 4.1 s then passes.
            l.h.advanceSeconds(r.seconds + 0.1);
            ASSERT_EQ(l.lobby()->state(), PvpGame::State::Versus);
            EXPECT_EQ(draws.used(), 3u) << "the search, the row and the hero";
        }
        EXPECT_EQ(PvpGame::idUserPVP, r.rowId);
        EXPECT_EQ(l.lobby()->idHeroPVP, heroes[r.heroIndex]);
        l.h.advanceSeconds(4.1);
        ASSERT_EQ(l.lobby()->state(), PvpGame::State::Battle);
        ASSERT_FALSE(l.battles.empty());
        ASSERT_EQ(l.battles.back()->loads.size(), 1u);
        EXPECT_EQ(l.battles.back()->loads[0].idPet, std::to_string(heroes[r.heroIndex]));
        GameConstants::END_GAME = true;
        l.h.step();
        ASSERT_EQ(l.lobby()->state(), PvpGame::State::Waiting);
        l.h.settle();
    }
}

TEST(PvpLobby, TheArenaArtHidesDuringABattleAndComesBackAfterIt) {
    Lobby l;
    auto lobby = l.lobby();
    ASSERT_TRUE(PvpGame::kivPVP && PvpGame::kivPVP->kivClip);
    // The art: every child of the layout but the buttons and the two animations.
    std::vector<engine::DisplayObjectPtr> art;
    // The buttons and animations change visibility with the state by themselves, so counting them
    // would blur the result. The list is taken once, and the same objects are checked through the
    // whole cycle.
    for (const auto& c : PvpGame::kivPVP->kivClip->children())
        if (c != lobby->btnStartPVP && c != lobby->btnBack && c != lobby->mVs &&
            c != lobby->mSearch)
            art.push_back(c);
    ASSERT_FALSE(art.empty());
    auto shown = [&] {
        int n = 0;
        for (const auto& c : art) n += c->visible() ? 1 : 0;
        return n;
    };
    const int all = static_cast<int>(art.size());
    EXPECT_EQ(shown(), all) << "waiting";
    l.pressStart();
    EXPECT_EQ(shown(), all) << "searching";
    ASSERT_TRUE(l.h.stepUntil([&] { return lobby->state() == PvpGame::State::Versus; }, 600));
    EXPECT_EQ(shown(), all) << "versus";
    ASSERT_TRUE(l.h.stepUntil([&] { return lobby->state() == PvpGame::State::Battle; }, 600));
    // Nought is required here, not merely fewer: a single piece left visible would fail.
    EXPECT_EQ(shown(), 0) << "nothing of the arena under the battle";
    GameConstants::END_GAME = true;
    l.h.step();
    ASSERT_EQ(lobby->state(), PvpGame::State::Waiting);
    EXPECT_EQ(shown(), all) << "back after the battle";
}

TEST(PvpLobby, AfterABattleTheHeroIsReadFromTheStoreAgain) {
    Lobby l;
    l.pressStart();
    l.h.advanceSeconds(12);
    ASSERT_EQ(l.lobby()->state(), PvpGame::State::Battle);
    // Written while the battle is on, when the lobby has no hero object. The new package name can
    // therefore come only from reading the store again on the return to waiting.
    Game::localData()->so.set("heroId", -4);
    GameConstants::END_GAME = true;
    l.h.step();
    EXPECT_EQ(l.lobby()->mCharacter->packageName(), "pet/-4.zip");
}

TEST(PvpLobby, BackInEveryStateClosesTheLobbyAndLeavesNothingPending) {
    struct Case {
        const char* when;
        double after;  // seconds after Start; negative: no Start
    };
    // The last case waits 12 s because the longest way to a battle is 7 + 4 = 11 s.
    const Case cases[] = {{"waiting", -1}, {"searching", 1}, {"versus", 7.5}, {"battle", 12}};
    for (const Case& c : cases) {
        Lobby l;
        // A weak pointer, so that the test itself does not keep the lobby alive. Its expiry after
        // Back proves that no owner is left, neither the menu nor a pending callback.
        std::weak_ptr<PvpGame> lobby = l.lobby();
        if (c.after >= 0) {
            l.pressStart();
            l.h.advanceSeconds(c.after);
        }
        // Counted just before Back, so the checks below follow whether a battle really existed at
        // that moment.
        const std::size_t battles = l.battles.size();
        l.pressBack();
        EXPECT_TRUE(lobby.expired()) << c.when;
        EXPECT_FALSE(l.menu()->pvpGame) << c.when;
        EXPECT_FALSE(PvpGame::kivPVP) << c.when;
        EXPECT_EQ(l.menu()->menuDropDown->parent(), l.menu().get()) << c.when;
        EXPECT_EQ(l.menu()->numChildren(), 1) << c.when;
        if (battles) {
            EXPECT_EQ(l.battles.back()->ends, 1) << c.when;
        }
        // Longer than a whole search and versus view together, so a timer that outlived the lobby
        // would have built another battle by now.
        l.h.advanceSeconds(15);
        l.h.settle();
        EXPECT_EQ(l.battles.size(), battles) << c.when;
        EXPECT_EQ(Menu::gameMode, 1) << c.when;
        // A new visit builds a new lobby and loads the layout again.
        l.pvp();
        EXPECT_TRUE(l.h.stepUntil([&] { return l.waiting(); }, 240)) << c.when;
        EXPECT_NE(l.lobby(), lobby.lock());
    }
}

TEST(PvpLobby, BackDuringTheReadyTimeLeavesNoStartOnEndedSides) {
    Lobby l(true);
    l.pressStart();
    ASSERT_TRUE(l.h.stepUntil([&] { return l.lobby()->state() == PvpGame::State::Battle; }, 900));
    // This shared pointer keeps the battle alive after the lobby is gone, so its fields can still
    // be read below.
    auto battle = std::dynamic_pointer_cast<InGame>(l.lobby()->inGame->view());
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->parent(), l.lobby().get());
    EXPECT_TRUE(battle->startPending());
    // A PvP battle: both sides at 15000 health.
    EXPECT_EQ(battle->myPlayer->boardGame->pointUI->blood, 15000);
    EXPECT_EQ(battle->npcPlayer->boardGame->pointUI->blood, 15000);
    // The arena art goes; Back stays within reach above nothing but the battle.
    EXPECT_TRUE(l.lobby()->btnBack->visible());
    l.h.advanceSeconds(1);
    l.pressBack();
    EXPECT_FALSE(l.menu()->pvpGame);
    // Back must cancel the pending start as well as drop the players. A start that ran later would
    // find no sides to act on.
    EXPECT_FALSE(battle->startPending());
    EXPECT_FALSE(battle->myPlayer);
    EXPECT_EQ(battle->parent(), nullptr);
    l.h.advanceSeconds(5);
    l.h.settle();
    EXPECT_FALSE(battle->myPlayer);
    EXPECT_EQ(l.menu()->menuDropDown->parent(), l.menu().get());
}

TEST(PvpLobby, ALayoutThatFailsToLoadLeavesAnEmptyLobbyWithAWayBack) {
    namespace fs = std::filesystem;
    MenuBoot b;
    // An application directory whose lobby layout is damaged.
    const fs::path real = b.h.app().files().appDir();
    const fs::path dir = fs::path(b.h.dataDir()) / "app";
    fs::create_directories(dir / "ui");
    // Everything but the one package is linked to the real files, so the lobby layout is the only
    // thing that can fail to load.
    for (const char* sub : {"map", "pet", "effect"})
        fs::create_directory_symlink(real / sub, dir / sub);
    for (const auto& f : fs::directory_iterator(real / "ui"))
        if (f.path().filename() != "PVPLayout.zip")
            fs::create_symlink(f.path(), dir / "ui" / f.path().filename());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the directory is switched.
    std::ofstream(dir / "ui" / "PVPLayout.zip") << "not a package";
    // Switched only after the menu has booted from the real directory, and before the lobby asks
    // for its layout.
    b.h.app().files().setAppDir(dir.string());
    testing::internal::CaptureStderr();
    b.pvp();
    b.h.advanceSeconds(1);
    b.h.settle();
    b.h.step(5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("PVPLayout.zip"), std::string::npos) << err;
    // One newline means one reported line: the failure is neither silent nor repeated on each
    // frame.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    auto lobby = b.menu()->pvpGame;
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->btnStartPVP || lobby->btnBack || lobby->mCharacter);
    // The layout's own Back does not exist here, so the way out is looked up by name among the
    // lobby's descendants.
    auto back = b.h.find("backButton", lobby.get());
    ASSERT_TRUE(back);
    b.tapOn(back);
    b.h.step();
    EXPECT_FALSE(b.menu()->pvpGame);
    EXPECT_EQ(b.menu()->menuDropDown->parent(), b.menu().get());
    b.h.app().files().setAppDir(real.string());
}

namespace {
// A lobby whose player owns ten skills, in a PvP battle that has started.
struct LobbyInBattle : Lobby {
    LobbyInBattle() : Lobby(true) {
        // The skills are set while the lobby waits, before Start is pressed, so that they are in
        // place when the battle is created. Any earlier choice is replaced, not added to.
        UserInfo::lstSkillIdUserChosen = engine::store::Value::array();
        for (int id = 1; id <= 10; ++id)
            UserInfo::lstSkillIdUserChosen.push(Game::localData()->selectTable(
                "id", Game::localData()->tb_Skill_Info, engine::store::Value(id)));
        pressStart();
        // 900 frames are 15 s, enough for the longest search and versus view, 11 s.
        EXPECT_TRUE(h.stepUntil([&] { return lobby()->state() == PvpGame::State::Battle; }, 900));
        battle =
            lobby()->inGame ? std::dynamic_pointer_cast<InGame>(lobby()->inGame->view()) : nullptr;
        EXPECT_TRUE(battle);
        // The fatal ASSERT macros cannot be used in a constructor, so a missing battle is reported
        // and left null. Tests using this fixture check `battle` again before touching it.
        if (!battle) return;
        EXPECT_TRUE(h.stepUntil([&] { return !battle->startPending(); }, 400));
        h.step(30);
    }
    std::shared_ptr<InGame> battle;
};
}  // namespace

TEST(PvpLobby, ATouchOnTheFirstSkillIconLeavesTheBattleRunning) {
    LobbyInBattle l;
    ASSERT_TRUE(l.battle && l.battle->myPlayer);
    ASSERT_FALSE(l.battle->myPlayer->aLstSkill.empty());
    l.tapOn(l.battle->myPlayer->aLstSkill.front());
    l.h.step(5);
    // A touch that landed on Back instead of the icon would have closed the lobby, and this
    // pointer would be null.
    ASSERT_TRUE(l.lobby());
    EXPECT_EQ(l.lobby()->state(), PvpGame::State::Battle);
    EXPECT_TRUE(l.battle->myPlayer);
    EXPECT_EQ(l.battle->parent(), l.lobby().get());
}

// Back lies where the battle draws nothing: every point of it is seen and
// reached, and a touch on it still closes the lobby in the middle of a battle.
TEST(PvpLobby, BackIsSeenAndReachedThroughoutABattle) {
    LobbyInBattle l;
    ASSERT_TRUE(l.battle);
    auto back = l.lobby()->btnBack;
    ASSERT_TRUE(back && back->visible());
    // Bounds in stage coordinates, the same space that hitTest() takes. The battle's own check
    // needs each point converted to its local space first.
    const engine::Rect r = back->boundsIn(nullptr);
    // Samples a grid 4 units apart, starting 1 unit inside the edge. A button 40 wide would be
    // probed at ten columns, 1, 5 and so on up to 37.
    for (float y = r.y + 1; y < r.y + r.height; y += 4)
        for (float x = r.x + 1; x < r.x + r.width; x += 4) {
            const engine::Point p{x, y};
            EXPECT_FALSE(l.battle->covers(l.battle->globalToLocal(p)))
                << "the battle draws over Back at " << x << "," << y;
            // Being seen and being reached are separate: the battle may draw nothing at a point
            // while another object still takes the touch there.
            ASSERT_EQ(l.h.stage().hitTest(p), back.get()) << x << "," << y;
        }
    l.pressBack();
    EXPECT_FALSE(l.menu()->pvpGame);
    EXPECT_FALSE(l.battle->myPlayer);
}
