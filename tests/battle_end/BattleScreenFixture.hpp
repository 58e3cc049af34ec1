#pragma once
// Two boards on a small battle screen, on the headless harness with a fresh
// local store. Each side stands in for the battle side: it hears "end" from
// its board and runs the end sequence on both boards, as the real side does.
// The store is read back from the file on disk, not from memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Assets.hpp"
#include "BoardFixture.hpp"
#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "Game/element/popup/PopupEndGame.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "SharedPackages.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Stage.hpp"
#include "engine/Store.hpp"
#include "services/AdsService.hpp"
#include "services/GameServicesService.hpp"

// The board tests' stand-in side that also hears "end" from its board.
class EndSide : public TestSide {
public:
    explicit EndSide(bool user) : TestSide(user) {
        view->addEventListener(GameEvent::END_GAME, [this](engine::Event&) {
            ++endsHeard;
            if (board) board->showAnimationEndGame();
            if (opponent && opponent->board) opponent->board->showAnimationEndGame();
        });
    }
    int endsHeard = 0;
};

// Remembers every score sent to the leaderboard.
class RecordingServices : public GameServicesService {
public:
    void initialise() override {}
    void login() override {}
    void submitScore(const std::string&, double score, const std::string&) override {
        scores.push_back(score);
    }
    void showLeaderboards() override {}
    std::vector<double> scores;
};

// Counts the interstitial adverts asked for.
class RecordingAds : public AdsService {
public:
    void initialise(engine::Application*, const std::string&) override {}
    void initInterstitial(const std::string&) override {}
    void loadInterstitial(const AdRequest&) override { ++loads; }
    void showInterstitial() override {}
    void loadBanner(const AdRequest&) override {}
    void setBannerPosition(int, int) override {}
    int loads = 0;
};

// What the store file on disk holds.
struct DiskStore {
    int lvMap = -1;
    std::vector<int> pets;
    std::vector<int> skillBar;
    std::string text;  // the whole file
};

class BattleEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::reset();
        UserInfo::reset();
        Menu::gameMode = 0;
        LevelMap::curMapId = 1;
        release_ = Game::isRelease;
        h.startEmpty();
        engine::Random::seed(4242);
        loadPackages();
        Assets::prepareSounds();
        // A root off the stage holds the database and the adapters the hooks reach.
        root = std::make_shared<Game>();
        root->services().localData = std::make_unique<LocalData>(h.dataDir());
        services = std::make_shared<RecordingServices>();
        root->services().ggplayGame = std::make_unique<MyGoogleplayService>(services);
        ads = std::make_shared<RecordingAds>();
        root->services().adMob = std::make_unique<MyAdmob>(&h.app(), ads);
        screen = engine::make<engine::Sprite>();
        screen->setName("battle");
        h.stage().addChild(screen);
        me.opponent = &npc;
        npc.opponent = &me;
        screen->addChild(me.view);
        screen->addChild(npc.view);
    }
    void TearDown() override {
        for (EndSide* s : {&me, &npc}) {
            if (s->board) s->board->endLevel();
            s->board.reset();
        }
        screen->removeFromParent();
        root.reset();
        Game::isRelease = release_;
        Menu::gameMode = 0;
        LevelMap::curMapId = 1;
        GameConstants::reset();
        UserInfo::reset();
    }

    void loadPackages() {
        ASSERT_TRUE(testkit::loadSharedPackages(h));
        h.settle();
    }

    // The progress saved as a start-up would find it, the profile read back
    // as start-up reads it, both boards built and started against pet `pet`.
    // As in the game, the end animation has loaded in the 3 s before the start
    // unless the test holds it back.
    void startBattle(int progress, int pet, int mode = 0) {
        LocalData& data = *Game::localData();
        data.updateTable("lvMap", data.tb_user, progress);
        GameConstants::curLevelWin =
            static_cast<std::int32_t>(data.selectTable("lvMap", data.tb_user).asInt());
        UserInfo::aPetUser = data.selectAllTable(data.tb_userPet);
        UserInfo::lstSkillIdUserChosen = data.selectAllTable(data.tb_Skill_User_Chosen);
        UserInfo::lstSkillInGame = data.selectAllTable(data.tb_Skill_Info);
        UserInfo::addSkillOwner();
        UserInfo::petIdOp = pet;
        Menu::gameMode = mode;
        for (EndSide* s : {&me, &npc}) {
            s->board = engine::make<BoardGame>(s, s->user_);
            s->board->createMap(8, 8, 5);
            s->view->addChild(s->board);
            if (!s->user_) s->board->setPosition(500, 0);
        }
        for (EndSide* s : {&me, &npc}) {
            s->board->setOpposite();
            s->board->initGame(pet);
        }
        if (!h.app().files().heldCount()) {
            ASSERT_TRUE(h.stepUntil([&] { return me.board->endGameEff->kivClip != nullptr; }));
        }
        GameConstants::PAUSE_GAME = false;
        for (EndSide* s : {&me, &npc}) s->board->startGame();
        h.step();
    }

    // Takes the side's whole health and armour and one more.
    static void knockOut(EndSide& side) {
        PointUI& p = *side.board->pointUI;
        p.updateHealth(-(p.blood + p.amor() + 1));
    }

    PopupEndGame* popup() const { return me.board ? me.board->popup.get() : nullptr; }

    // Runs to the open popup and until its package has loaded.
    bool untilPopupLoaded() {
        return h.stepUntil([&] { return popup() && popup()->closable(); }, 600);
    }

    void tapClose() {
        ASSERT_TRUE(popup() && popup()->btnClose);
        engine::Rect r = popup()->btnClose->boundsIn(nullptr);
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    DiskStore readDisk() const {
        DiskStore out;
        engine::store::LocalStore disk(LocalData::STORE_NAME, h_dataDir());
        engine::store::Value db = disk.get("db");
        out.lvMap = static_cast<int>(db.get("tbUser").get("lvMap").asInt());
        engine::store::Value pets = db.get("tbUserPet");
        for (std::size_t i = 0; i < pets.size(); ++i)
            out.pets.push_back(static_cast<int>(pets.at(i).get("id").asInt()));
        engine::store::Value bar = db.get("tbSkillUserChosen");
        for (std::size_t i = 0; i < bar.size(); ++i)
            out.skillBar.push_back(static_cast<int>(bar.at(i).get("id").asInt()));
        std::FILE* f = std::fopen(disk.path().c_str(), "rb");
        if (f) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                out.text.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    const std::string& h_dataDir() const { return const_cast<engine::Harness&>(h).dataDir(); }
    int plays(const std::string& key) const {
        return const_cast<engine::Harness&>(h).audio().playCount(key);
    }

    engine::Harness h;
    std::shared_ptr<Game> root;
    std::shared_ptr<engine::Sprite> screen;
    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<RecordingAds> ads;
    EndSide me{true};
    EndSide npc{false};

private:
    bool release_ = true;
};
