// The two sides of a battle: boards and characters where they belong, the
// skills of each side, what a fired skill does, the hero-attack animations,
// hits through armour, the relay of the end, and teardown at awkward moments.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BattleFixture.hpp"
#include "Game/element/effect/Effect.hpp"
#include "Game/element/popup/PopupEndGame.hpp"
#include "Game/events/GameEvent.hpp"
#include "engine/TextField.hpp"

namespace {

// Walks the whole 8 by 8 grid and skips cells that hold no piece, so a predicate is never called
// with null. The predicate is a plain function pointer; its bool is added as 0 or 1.
int countPieces(const BoardGame& b, bool (*has)(const Piece&)) {
    int n = 0;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            if (const Piece* p = b.pieceAt(c, r)) n += has(*p);
    return n;
}
bool iced(const Piece& p) {
    return p.isIce;
}
bool stoned(const Piece& p) {
    return p.isStone;
}
bool bomb(const Piece& p) {
    return p.iSpecType == Piece::SPEC_BOMB;
}
bool intersect(const Piece& p) {
    return p.iSpecType == Piece::SPEC_INTERSECT;
}
bool blackHole(const Piece& p) {
    return p.iSpecType == Piece::SPEC_BLACK_HOLE;
}

// Adds up the removal counters of a board in 64 bits. Callers read it before and after a skill, so
// the total carried over from earlier clears does not matter.
std::int64_t removed(const BoardGame& b) {
    std::int64_t n = 0;
    for (auto v : b.removedCount) n += v;
    return n;
}

// Keeps the order of the list, so comparing the result with a literal checks the order of the
// skills as well as which ones are there.
std::vector<int> skillIds(const std::vector<std::shared_ptr<Skill>>& list) {
    std::vector<int> ids;
    for (const auto& s : list) ids.push_back(s->id());
    return ids;
}

// Texts of the floating numbers on a layer.
std::vector<std::string> numbersOn(const engine::DisplayObjectContainer& layer) {
    // Looks at direct children only and drops whatever is not a text field, so other objects on
    // the same layer do not disturb a comparison.
    std::vector<std::string> out;
    for (const auto& c : layer.children())
        if (auto t = std::dynamic_pointer_cast<engine::TextField>(c)) out.push_back(t->text());
    return out;
}

// A null character counts as not inside. Since an object has one parent, this also tells whether
// the character is attached to this side rather than merely created.
bool inContainer(const Player& p, const std::shared_ptr<KivObject>& k) {
    return k && k->parent() == p.mCharaContain.get();
}

}  // namespace

TEST_F(BattleTest, BoardsCharactersAndBarsStandWhereEachSideKeepsThem) {
    screen->loadGameByLevel(1, "23");
    const BoardGame& mine = *me().boardGame;
    const BoardGame& theirs = *npc().boardGame;
    EXPECT_FLOAT_EQ(mine.x(), 170);
    EXPECT_FLOAT_EQ(mine.y(), 25);
    EXPECT_FLOAT_EQ(mine.scaleX(), 0.95f);
    EXPECT_FLOAT_EQ(mine.scaleY(), 0.95f);
    EXPECT_FLOAT_EQ(theirs.x(), 640);
    EXPECT_FLOAT_EQ(theirs.y(), 35);
    EXPECT_FLOAT_EQ(theirs.scaleX(), 0.3f);
    EXPECT_TRUE(mine.isMe);
    EXPECT_FALSE(theirs.isMe);

    struct Character {
        const char* what;
        std::shared_ptr<KivObject> kiv;
        std::string package;
        float x;
        float scaleX;
    };
    const std::string hero = std::to_string(UserInfo::heroChosen);
    // Pet 23 has its own idle package, but its attacks come from hero -4, the boss hero of its
    // chapter. The user's attacks stand 20 to the right of the idle, while all three npc clips
    // share x 780 and are mirrored by the negative scale.
    for (const Character& c : {
             Character{"user idle", me().mCharacter, "pet/" + hero + ".zip", 30, 1},
             Character{"user attack 1", me().mHeroAtk1, "pet/" + hero + "_atk.zip", 50, 1},
             Character{"user attack 2", me().mHeroAtk2, "pet/" + hero + "_atk2.zip", 50, 1},
             Character{"npc idle", npc().mCharacter, "pet/23.zip", 780, -1},
             Character{"npc attack 1", npc().mHeroAtk1, "pet/-4_atk.zip", 780, -1},
             Character{"npc attack 2", npc().mHeroAtk2, "pet/-4_atk2.zip", 780, -1},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.kiv);
        EXPECT_EQ(c.kiv->packageName(), c.package);
        EXPECT_FLOAT_EQ(c.kiv->x(), c.x);
        EXPECT_FLOAT_EQ(c.kiv->y(), 330);
        EXPECT_FLOAT_EQ(c.kiv->scaleX(), c.scaleX);
    }
    EXPECT_TRUE(inContainer(me(), me().mCharacter));
    // The attack characters exist from the load on but stay without a place in the container until
    // an attack is asked for.
    EXPECT_FALSE(inContainer(me(), me().mHeroAtk1));
    EXPECT_FALSE(npc().mCharaContain->touchable());

    // Bottom to top: board, characters, skill icons, bars.
    for (Player* side : {static_cast<Player*>(&me()), static_cast<Player*>(&npc())}) {
        SCOPED_TRACE(side->isMe ? "user" : "npc");
        const auto& kids = side->children();
        // A side without skills still has three children: board, character container and bars. The
        // checks of first, second and last child below rely on that minimum.
        ASSERT_GE(kids.size(), 3u);
        EXPECT_EQ(kids.front(), side->boardGame);
        EXPECT_EQ(kids[1], side->mCharaContain);
        EXPECT_EQ(kids.back(), side->boardGame->pointUI);
        // Covers just what lies between the container and the bars. With exactly three children
        // the loop body does not run, which is right for an empty skill list.
        for (std::size_t i = 2; i + 1 < kids.size(); ++i)
            EXPECT_TRUE(std::dynamic_pointer_cast<Skill>(kids[i])) << i;
    }

    // The clip inside a character appears only once its package has loaded, so this must hold
    // before the two lines below dereference it.
    ASSERT_TRUE(charactersLoaded());
    EXPECT_TRUE(me().mCharacter->kivClip->isPlaying());
    EXPECT_FALSE(me().mHeroAtk1->kivClip->loop());
}

TEST_F(BattleTest, TheBossHeroOfAPetFollowsItsChapter) {
    // Most pairs sit on either side of a chapter border: 11 still gives -2 and 12 gives -3, 101
    // gives -11 and 102 is back at -2. Ids below the first chapter and far above the last one
    // share the hero of the first.
    const std::pair<int, const char*> cases[] = {
        {-3, "-2"},  {0, "-2"},   {2, "-2"},   {11, "-2"},   {12, "-3"},  {21, "-3"},
        {22, "-4"},  {41, "-5"},  {42, "-6"},  {61, "-7"},   {62, "-8"},  {81, "-9"},
        {82, "-10"}, {91, "-10"}, {92, "-11"}, {101, "-11"}, {102, "-2"}, {5000, "-2"},
    };
    for (const auto& [pet, hero] : cases) EXPECT_EQ(Player::getSummonBossById(pet), hero) << pet;
}

TEST_F(BattleTest, PvpOpponentsAttackWithTheirOwnHero) {
    // Mode and pvp row must be set before the load, because packages and skills are already chosen
    // when it returns. In this mode the opponent's own id names the attack packages, and the
    // chapter table is not used.
    Menu::gameMode = 1;
    PvpGame::idUserPVP = "4";
    screen->loadGameByLevel(90, "-7");
    EXPECT_EQ(npc().mCharacter->packageName(), "pet/-7.zip");
    EXPECT_EQ(npc().mHeroAtk1->packageName(), "pet/-7_atk.zip");
    EXPECT_EQ(npc().mHeroAtk2->packageName(), "pet/-7_atk2.zip");
    EXPECT_EQ(skillIds(npc().aNpcLstSkill), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BattleTest, NpcSkillsComeFromTheBossTableOrThePvpRowFiveToARow) {
    // In mode 0 the pet decides the ids and the pvp row stays empty; in mode 1 the row decides
    // them, whatever the pet is.
    struct Case {
        int mode;
        const char* pet;
        const char* pvpRow;
        std::vector<int> ids;
    };
    const std::vector<int> all12{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2};
    const std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<Case> cases;
    // The first chapter's pets bring no skills.
    for (const char* pet : {"2", "3", "4", "5", "6", "7", "8", "9", "10"})
        cases.push_back({0, pet, "", {}});
    cases.push_back({0, "40", "", {1, 2, 3, -1}});
    cases.push_back({0, "101", "", all12});
    // Row 10 gives ten skills and row 58 gives the same ten, so a higher row adds nothing beyond
    // them. Row 2 below gives just 1 and 2.
    cases.push_back({1, "-3", "10", ten});
    cases.push_back({1, "-3", "58", ten});
    cases.push_back({1, "1", "2", {1, 2}});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pet) + " / " + c.pvpRow);
        Menu::gameMode = c.mode;
        PvpGame::idUserPVP = c.pvpRow;
        screen->loadGameByLevel(c.mode ? 90 : 1, c.pet);
        // A reference into the npc side, so it must not be used after the endLevel at the bottom
        // of the loop.
        const auto& list = npc().aNpcLstSkill;
        EXPECT_EQ(skillIds(list), c.ids);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Skill& s = *list[i];
            EXPECT_EQ(s.parent(), &npc());
            // Column is the remainder and row the quotient of the index by five. Index 7 lands in
            // column 2 of row 1, at x 695 and y 205.
            EXPECT_FLOAT_EQ(s.x(), static_cast<float>(635 + 30 * (i % 5))) << i;
            EXPECT_FLOAT_EQ(s.y(), static_cast<float>(175 + 30 * (i / 5))) << i;
            EXPECT_NEAR(s.width(), 30, 0.01) << i;
            EXPECT_NEAR(s.height(), 30, 0.01) << i;
            // An npc skill waits 4 s longer than the delay in its data row; a user skill waits
            // only 2 s longer.
            EXPECT_EQ(s.delay, static_cast<int>(s.data.get("delay").asInt()) + 4);
        }
        // Rows of five: pet 101 fills rows of 5, 5 and 2.
        if (list.size() == 12) {
            EXPECT_FLOAT_EQ(list[11]->y(), 235);
        }
        // Each case ends its battle before the next load, so no skill of one opponent can be
        // counted for the next.
        screen->endLevel();
    }
}

TEST_F(BattleTest, TheUserSkillBarIsTheSavedOneInReleaseAndAllTwelveInDebug) {
    chooseSkills({4, -1, 10, 2});
    screen->loadGameByLevel(1, "5");
    EXPECT_EQ(skillIds(me().aLstSkill), (std::vector<int>{4, -1, 10, 2}));
    // Full periods in seconds, the user's 2 s extra included. They follow the saved order 4, -1,
    // 10, 2 and not the order of the ids.
    const int periods[] = {21, 25, 19, 18};
    for (std::size_t i = 0; i < 4; ++i) {
        const Skill& s = *me().aLstSkill[i];
        EXPECT_EQ(s.delay, periods[i]);
        // Three icons to a row here, against five on the npc side. The fourth, index 3, wraps to x
        // 0 and y 86.
        EXPECT_FLOAT_EQ(s.x(), static_cast<float>(50 * (i % 3)));
        EXPECT_FLOAT_EQ(s.y(), static_cast<float>(36 + 50 * (i / 3)));
        EXPECT_NEAR(s.width(), 47, 0.01);
        EXPECT_NEAR(s.height(), 47, 0.01);
    }
    screen->endLevel();

    UserInfo::lstSkillIdUserChosen = engine::store::Value::array();
    screen->loadGameByLevel(1, "5");
    EXPECT_TRUE(me().aLstSkill.empty()) << "an empty bar gives no skills";
    screen->endLevel();

    // With the release flag off the saved bar is ignored: it is still the empty one set above, yet
    // all twelve skills appear.
    Game::isRelease = false;
    screen->loadGameByLevel(1, "5");
    ASSERT_EQ(skillIds(me().aLstSkill), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2}));
    // The debug periods climb by one second from 10 to 21, so no two skills of the bar share a
    // period.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(me().aLstSkill[i]->delay, 10 + int(i));
    EXPECT_FLOAT_EQ(me().aLstSkill[11]->y(), 36 + 150);
}

TEST_F(BattleTest, EachSkillIdActsOnItsOwnSideOrOnTheOpponentsBoard) {
    Game::isRelease = false;  // the user side holds all twelve
    screen->loadGameByLevel(1, "101");
    // Goes past the opening wait of the battle before anything is fired. The shortest period in
    // the debug bar is 10 s, so the countdowns themselves stay out of the way.
    h.advanceSeconds(3.2);
    Player* sides[] = {&me(), &npc()};
    for (Player* side : sides) {
        Player& own = *side;
        Player& other = *own.opPlayer;
        auto& list = own.isMe ? own.aLstSkill : own.aNpcLstSkill;
        ASSERT_EQ(list.size(), 12u);
        // Sends the activation event straight to the matching skill instead of waiting for its
        // countdown. The id travels as an int, the same payload type a skill sends when it fires
        // by itself.
        auto fire = [&](int id) {
            for (auto& s : list)
                if (s->id() == id) s->dispatchEventWith(Skill::ACTIVE_SKILL, false, std::any(id));
        };
        SCOPED_TRACE(own.isMe ? "user" : "npc");
        PointUI& bars = *own.boardGame->pointUI;
        BoardGame& board = *own.boardGame;
        const int burning = h.audio().playCount("burning");

        // Takes 500 off first, so the 200 given back by skill 1 have room to show.
        bars.updateHealth(-500);
        const int hurt = bars.blood;
        fire(1);
        EXPECT_EQ(bars.blood, hurt + 200);
        fire(3);
        // Armour and mana are compared with the plain value 200, not with a difference, so nothing
        // earlier in this pass may have raised them.
        EXPECT_EQ(bars.amor(), 200);
        fire(4);
        EXPECT_EQ(bars.mana, 200);
        struct Made {
            int id;
            bool (*has)(const Piece&);
        };
        // Skills 2, 6 and 8 each turn up exactly one special piece on the side's own board.
        // Counting before and after keeps the check independent of specials already lying there.
        for (const Made& m : {Made{2, bomb}, Made{6, intersect}, Made{8, blackHole}}) {
            const int before = countPieces(board, m.has);
            fire(m.id);
            EXPECT_EQ(countPieces(board, m.has), before + 1) << m.id;
        }
        for (int id : {5, 7, 9, 10}) {
            h.step(30);  // any freeze of the last clear is over
            const auto before = removed(board);
            fire(id);
            EXPECT_GT(removed(board), before) << id;
        }
        // The npc pass comes second, and its own board may still hold the ice and stone of the
        // user pass. Hence differences are compared on both boards, not absolute counts.
        const int ice = countPieces(*other.boardGame, iced);
        const int ownIce = countPieces(board, iced);
        fire(-1);
        EXPECT_EQ(countPieces(*other.boardGame, iced), ice + 1);
        EXPECT_EQ(countPieces(board, iced), ownIce);
        const int stone = countPieces(*other.boardGame, stoned);
        fire(-2);
        EXPECT_EQ(countPieces(*other.boardGame, stoned), stone + 1);
        // An unknown id does nothing, and fails nowhere.
        list[0]->dispatchEventWith(Skill::ACTIVE_SKILL, false, std::any(99));

        // Thirteen is one sound for each of the twelve ids plus one for the unknown 99, which
        // plays the sound although it has no effect. Npc skills make no such sound.
        EXPECT_EQ(h.audio().playCount("burning") - burning, own.isMe ? 13 : 0);
    }
}

TEST_F(BattleTest, SkillsOfBothSidesFireOnTheDisplayClockFromTheSetUp) {
    chooseSkills({1});
    screen->loadGameByLevel(1, "101");
    std::vector<double> userFires, npcFires;
    const double t0 = juggler().elapsed();
    me().aLstSkill[0]->addEventListener(Skill::ACTIVE_SKILL, [&](engine::Event&) {
        userFires.push_back(juggler().elapsed() - t0);
    });
    npc().aNpcLstSkill[0]->addEventListener(
        Skill::ACTIVE_SKILL, [&](engine::Event&) { npcFires.push_back(juggler().elapsed() - t0); });
    // Nobody dies meanwhile: a knock-out would pause the countdowns.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // 3600 steps are 60 s of battle, enough for two periods of either side, at 27 and 54 s and
        // at 29 and 58 s. A third would come at 81 or 87 s.
        h.step();
        me().boardGame->pointUI->blood = 1 << 30;
        npc().boardGame->pointUI->blood = 1 << 30;
    }
    // Checked before the counts, because a pause drops fires and would make a wrong count look
    // like a timing error.
    ASSERT_FALSE(GameConstants::PAUSE_GAME);
    ASSERT_EQ(userFires.size(), 2u);
    ASSERT_EQ(npcFires.size(), 2u);
    // One frame of slack: the set-up sits between two frames.
    EXPECT_NEAR(userFires[0], 27, 0.02);
    EXPECT_NEAR(userFires[1], 54, 0.02);
    EXPECT_NEAR(npcFires[0], 29, 0.02);
    EXPECT_NEAR(npcFires[1], 58, 0.02);
}

TEST_F(BattleTest, IceFromOneSideLandsOnTheOtherSidesBoard) {
    struct Case {
        const char* from;
        bool userSkill;
        const char* pet;
        double period;
    };
    // User: skill -1 every 25 s. NPC pet 40: its -1 every 27 s (its other skills act on itself).
    for (const Case& c : {Case{"user", true, "5", 25}, Case{"npc", false, "40", 27}}) {
        SCOPED_TRACE(c.from);
        // Only one side can send ice in each case: pet 5 brings no skills, and in the npc case the
        // user's bar is empty. A piece of ice on the target therefore has a single possible
        // source.
        chooseSkills(c.userSkill ? std::vector<int>{-1} : std::vector<int>{});
        screen->loadGameByLevel(1, c.pet);
        BoardGame& target = c.userSkill ? *npc().boardGame : *me().boardGame;
        BoardGame& source = c.userSkill ? *me().boardGame : *npc().boardGame;
        const int burning = h.audio().playCount("burning");
        // Stops 0.1 s before the period ends, then goes 0.05 s past it, so ice that is early or
        // late by more than that fails.
        h.advanceSeconds(c.period - 0.1);
        EXPECT_EQ(countPieces(target, iced), 0);
        h.advanceSeconds(0.15);
        EXPECT_EQ(countPieces(target, iced), 1);
        EXPECT_EQ(countPieces(source, iced), 0);
        EXPECT_EQ(h.audio().playCount("burning") - burning, c.userSkill ? 1 : 0);
        screen->endLevel();
    }
}

TEST_F(BattleTest, LimitAndManaTogetherStartAttackTwoAtOnceAndAttackOneTwoSecondsLater) {
    screen->loadGameByLevel(1, "5");
    ASSERT_TRUE(charactersLoaded());
    h.advanceSeconds(3.1);
    ASSERT_FALSE(screen->startPending());
    BoardGame& board = *me().boardGame;
    PointUI& bars = *board.pointUI;
    PointUI& target = *npc().boardGame->pointUI;
    // A limit of 100 calls for attack 2 and mana of 300 for attack 1. Both are filled before the
    // board settles, so one phase finds them together.
    bars.updateLimit(100);
    bars.updateMana(300);
    // The flag makes the settle phase run, while a value of 0 adds no sword damage. What the
    // opponent loses afterwards is thus due to the two attacks alone.
    board.isSword = true;
    board.swordVal = 0;
    const int health = target.blood;

    // The next settle step that finds the board still runs the phase.
    ASSERT_TRUE(h.stepUntil([&] { return bars.limit == 0; }, 20));
    // The limit drops to 0 as attack 2 starts, so this moment is the zero point for the times that
    // follow.
    const double t0 = juggler().elapsed();
    EXPECT_TRUE(inContainer(me(), me().mHeroAtk2));
    EXPECT_FALSE(inContainer(me(), me().mCharacter));
    EXPECT_EQ(bars.mana, 300) << "mana is taken when attack 1 starts";
    EXPECT_EQ(screen->children().back(), screen->myPlayer);

    // Takes times counted from the start of attack 2, not lengths of waiting, so the calls must
    // come in rising order.
    auto until = [&](double t) { h.stepUntil([&] { return juggler().elapsed() - t0 >= t; }); };
    until(1.9);
    EXPECT_EQ(target.blood, health);
    EXPECT_EQ(bars.mana, 300);
    // At 2 s two things happen together: attack 2 lands and attack 1 begins, taking the mana. The
    // health is read now, so the second hit can be measured by itself.
    until(2.05);
    const int afterFirst = target.blood;
    EXPECT_GE(health - afterFirst, 1000) << "attack 2 hits at 2 s";
    EXPECT_LE(health - afterFirst, 1500);
    EXPECT_EQ(bars.mana, 0);
    EXPECT_TRUE(inContainer(me(), me().mHeroAtk1));
    // Numbers of hero attacks float on the attacker's own layer, with the loss written as a
    // negative number. Sword numbers go to the screen instead.
    const auto numbers = numbersOn(me());
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0], std::to_string(afterFirst - health));
    until(3.1);
    EXPECT_EQ(target.blood, afterFirst);
    // Attack 1 began at 2 s and needs 1.2 s, so its hit is due at 3.2 s, between the last two
    // readings.
    until(3.25);
    EXPECT_GE(afterFirst - target.blood, 500) << "attack 1 hits 1.2 s after its start";
    EXPECT_LE(afterFirst - target.blood, 1000);
}

TEST_F(BattleTest, SwordDamageGoesThroughArmourFirst) {
    struct Case {
        int sword, armour;
        int armourAfter, healthLoss;
        const char* shown;
    };
    // Armour takes what it can and health pays the rest. 180 against 250 leaves 70 armour and
    // still shows a zero; 180 against 50 uses the armour up and costs 130 health.
    for (const Case& c : {Case{180, 250, 70, 0, "-0"}, Case{180, 50, 0, 130, "-130"},
                          Case{180, 0, 0, 180, "-180"}}) {
        SCOPED_TRACE(c.armour);
        screen->loadGameByLevel(1, "5");
        h.advanceSeconds(3.1);
        PointUI& target = *npc().boardGame->pointUI;
        target.updateAmor(c.armour);
        const int health = target.blood;
        BoardGame& board = *me().boardGame;
        board.swordVal = c.sword;
        board.isSword = true;
        // The flag falls once the sword hit has been dealt, so armour and health are final from
        // here on. The stored value must be back at 0 by then, or the next hit would include it
        // again.
        ASSERT_TRUE(h.stepUntil([&] { return !board.isSword; }, 20));
        EXPECT_EQ(target.amor(), c.armourAfter);
        EXPECT_EQ(health - target.blood, c.healthLoss);
        EXPECT_EQ(board.swordVal, 0);
        const auto numbers = numbersOn(*screen);
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), c.shown), numbers.end());
        screen->endLevel();
    }
}

TEST_F(BattleTest, AttacksShareTheCharacterContainerAndTheIdleComesBackOnce) {
    screen->loadGameByLevel(1, "5");
    ASSERT_TRUE(charactersLoaded());
    Player& side = me();
    auto& box = *side.mCharaContain;
    // The two counters are read as a sum below, because the test does not depend on which of the
    // overlapping attacks finishes first.
    int ends1 = 0, ends2 = 0;
    side.mHeroAtk1->addEventListener(KivObject::END_ANIMATION, [&](engine::Event&) { ++ends1; });
    side.mHeroAtk2->addEventListener(KivObject::END_ANIMATION, [&](engine::Event&) { ++ends2; });

    side.changeStatusHero(2);
    h.step(10);
    side.changeStatusHero(1);
    // The second attack joins the first instead of replacing it; only the idle character has to
    // leave.
    EXPECT_EQ(box.numChildren(), 2);
    EXPECT_TRUE(inContainer(side, side.mHeroAtk1));
    EXPECT_TRUE(inContainer(side, side.mHeroAtk2));
    EXPECT_FALSE(inContainer(side, side.mCharacter));

    ASSERT_TRUE(h.stepUntil([&] { return ends1 + ends2 == 1; }, 600));
    EXPECT_TRUE(inContainer(side, side.mCharacter)) << "the first end brings the idle back";
    // Two children now means the idle and the attack still playing.
    EXPECT_EQ(box.numChildren(), 2);
    ASSERT_TRUE(h.stepUntil([&] { return ends1 + ends2 == 2; }, 600));
    // The second end must not add the idle again; it just takes the last attack away.
    EXPECT_EQ(box.numChildren(), 1);
    EXPECT_EQ(box.getChildAt(0), side.mCharacter);
    EXPECT_EQ(ends1, 1);
    EXPECT_EQ(ends2, 1);

    // The same attack asked again while it plays restarts at frame 1 and ends once.
    side.changeStatusHero(1);
    h.step(40);
    // Read before the repeat, to prove that the clip had moved on and that frame 1 is a real
    // restart.
    const int midway = side.mHeroAtk1->kivClip->currentFrame();
    side.changeStatusHero(1);
    EXPECT_EQ(side.mHeroAtk1->kivClip->currentFrame(), 1);
    EXPECT_GT(midway, 1);
    ASSERT_TRUE(h.stepUntil([&] { return ends1 == 2; }, 600));
    // Waits well beyond the end, so that an end left over from the interrupted run would still be
    // counted.
    h.step(200);
    EXPECT_EQ(ends1, 2);
    EXPECT_EQ(box.numChildren(), 1);
    EXPECT_EQ(box.getChildAt(0), side.mCharacter);

    // Status 0 brings the idle back on top at once, with the attack still unfinished.
    side.changeStatusHero(1);
    side.changeStatusHero(0);
    EXPECT_EQ(box.children().back(), side.mCharacter);
}

TEST_F(BattleTest, AnAttackAskedBeforeItsPackageLoadedKeepsTheIdleCharacter) {
    // Held files keep the packages from arriving, so the characters exist without their clips for
    // as long as the test needs.
    h.app().files().setHeld(true);
    screen->loadGameByLevel(1, "5");
    ASSERT_FALSE(me().mHeroAtk1->kivClip);
    me().changeStatusHero(1);
    EXPECT_TRUE(inContainer(me(), me().mCharacter));
    EXPECT_FALSE(inContainer(me(), me().mHeroAtk1));
    EXPECT_EQ(screen->children().back(), screen->myPlayer) << "the side is raised all the same";
    // The hold is lifted first, then the queued loads are delivered, so a request made during
    // delivery is not held in turn.
    h.app().files().setHeld(false);
    h.app().files().release();
    ASSERT_TRUE(charactersLoaded());
    me().changeStatusHero(1);
    EXPECT_TRUE(inContainer(me(), me().mHeroAtk1));
}

TEST_F(BattleTest, ASideTornDownBeforeItsCharactersLoadIgnoresTheLateLoads) {
    h.app().files().setHeld(true);
    screen->loadGameByLevel(1, "5");
    // Weak pointers, so the test itself keeps nothing alive and expiry shows that the waiting
    // loads do not own the characters or the side.
    std::weak_ptr<KivObject> idle = me().mCharacter, atk = npc().mHeroAtk2;
    std::weak_ptr<Player> side = screen->myPlayer;
    h.step(5);
    screen->endLevel();
    EXPECT_TRUE(idle.expired());
    EXPECT_TRUE(atk.expired());
    EXPECT_TRUE(side.expired());
    h.app().files().setHeld(false);
    // A count above zero proves that loads were really outstanding at teardown; otherwise the rest
    // of the test would pass without trying anything.
    EXPECT_GT(h.app().files().release(), 0);
    h.settle();
    h.step(30);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(BattleTest, AMissingOrBrokenCharacterPackageCostsOneLineAndTheBattleStillEnds) {
    // An application directory like the real one, with a damaged idle
    // package for pet 150 (which has none in the real one).
    const std::string realDir = h.app().files().appDir();
    // The copy is built of links, except that pet is a real directory with links inside. That lets
    // a damaged package be added without touching the real application directory.
    const std::string appDir = h.dataDir() + "/app";
    std::filesystem::create_directories(appDir + "/pet");
    for (const auto& e : std::filesystem::directory_iterator(realDir))
        if (e.path().filename() != "pet")
            std::filesystem::create_symlink(e.path(), appDir + "/" + e.path().filename().string());
    for (const auto& e : std::filesystem::directory_iterator(realDir + "/pet"))
        std::filesystem::create_symlink(e.path(), appDir + "/pet/" + e.path().filename().string());
    // The content begins with the zip signature and continues with plain text, so the file exists
    // and looks like an archive at first, but cannot be read as one. The temporary stream closes
    // at the end of the statement.
    std::ofstream(appDir + "/pet/150.zip") << "PK\x03\x04 not a package";

    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        h.app().files().setAppDir(broken ? appDir : realDir);
        ::testing::internal::CaptureStderr();
        screen->loadGameByLevel(1, "150");
        // Loading finishes after the load call returns, so the capture must span the settling too.
        // The frames in between give a repeated message the chance to appear.
        h.settle();
        h.step(60);
        h.settle();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Counts how often the package name occurs, starting one character further after each
        // find.
        std::size_t lines = 0;
        for (std::size_t at = err.find("150.zip"); at != std::string::npos;
             at = err.find("150.zip", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << err;
        EXPECT_FALSE(npc().mCharacter->kivClip);
        EXPECT_TRUE(npc().mHeroAtk1->kivClip) << "the boss attacks still load";

        h.advanceSeconds(3);
        // The attack takes over from an idle that has no clip, just before the knock-out, so the
        // end has to cope with both.
        npc().changeStatusHero(1);
        npc().boardGame->pointUI->updateHealth(-1000000);
        EXPECT_TRUE(GameConstants::PAUSE_GAME);
        EXPECT_EQ(GameConstants::TEAM_LOSE, "B");
        EXPECT_TRUE(npc().endRelayed());
        h.advanceSeconds(5);
        EXPECT_TRUE(me().boardGame->popup) << "the result comes all the same";
        screen->endLevel();
        h.step(10);
        EXPECT_EQ(screen->numChildren(), 0);
    }
    // The file service outlives the loop, and its last pass left it pointing at the linked copy.
    h.app().files().setAppDir(realDir);
}

TEST_F(BattleTest, TheEndIsRelayedOnceWhicheverBoardSendsIt) {
    screen->loadGameByLevel(1, "5");
    h.advanceSeconds(3.1);
    // Far more than any bar holds, so one call is a certain knock-out. A stands for the user's
    // side as loser, B for the npc's.
    me().boardGame->pointUI->updateHealth(-1000000);
    EXPECT_EQ(GameConstants::TEAM_LOSE, "A");
    EXPECT_TRUE(me().endRelayed());
    // A later death, or a stray "end" from the other board, relays nothing more.
    npc().boardGame->pointUI->updateHealth(-1000000);
    GameEvent stray(GameEvent::END_GAME);
    npc().boardGame->dispatchEvent(stray);
    // The npc side stays unrelayed even though its bar is empty too: the first end decides the
    // loser.
    EXPECT_FALSE(npc().endRelayed());
    EXPECT_EQ(GameConstants::TEAM_LOSE, "A");
    // Both boards ran their end: the knock-out is heard once, the end
    // animation is on the screen, and the loss popup follows.
    ASSERT_TRUE(me().boardGame->endGameEff);
    EXPECT_EQ(me().boardGame->endGameEff->parent(), screen.get());
    h.advanceSeconds(0.6);
    EXPECT_EQ(h.audio().playCount("ko"), 1);
    // Together with the 0.6 s above this is 4.1 s after the knock-out, just past the 4 s the
    // result popup takes to open.
    h.advanceSeconds(3.5);
    ASSERT_TRUE(me().boardGame->popup);
    EXPECT_EQ(me().boardGame->popup->statusEnd, 0);
    EXPECT_EQ(h.audio().playCount("battleLose"), 1);
}

TEST_F(BattleTest, HitsAndNumbersStillUnderWayAtTeardownTouchNothingReleased) {
    screen->loadGameByLevel(1, "5");
    ASSERT_TRUE(charactersLoaded());
    h.advanceSeconds(3.1);
    // Both sides launch both attacks, then the battle goes away mid-flight.
    for (Player* p : {static_cast<Player*>(&me()), static_cast<Player*>(&npc())}) {
        // Limit, mana and a sword hit are given to both sides, so hits of all three kinds are
        // under way in both directions.
        p->boardGame->pointUI->updateLimit(100);
        p->boardGame->pointUI->updateMana(300);
        p->boardGame->isSword = true;
        p->boardGame->swordVal = 50;
    }
    ASSERT_TRUE(
        h.stepUntil([&] { return !me().boardGame->isSword && !npc().boardGame->isSword; }, 30));
    h.advanceSeconds(1.3);  // sword numbers and effects are out on the screen
    // Taken before endLevel, since the sides can no longer be asked for their parts afterwards.
    std::weak_ptr<PointUI> bars = me().boardGame->pointUI;
    std::weak_ptr<BoardGame> board = npc().boardGame;
    screen->endLevel();
    EXPECT_TRUE(bars.expired());
    EXPECT_TRUE(board.expired());
    // Longer than the 3.2 s both attacks need to land, so a delayed hit that had survived the
    // teardown would run here and reach released objects.
    h.advanceSeconds(6);
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_EQ(juggler().size(), 0u);
}
