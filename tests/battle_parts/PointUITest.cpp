/*
 * Checks one side's health, mana, limit and armour: the numbers, the texts and bar fills that show
 * them, and the "die" event. Each test builds a PointUI through side(), which runs init and hangs
 * it under a parent sprite, then drives it with the update calls. Damage passes through armour
 * before it reaches health, and an update that leaves health at 0 or less sends an event that
 * bubbles to the parent, where the fixture counts it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/element/PointUI.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/screen/Menu.hpp"
#include "GamePlayStage.hpp"

namespace {

// One side's bars on the stage, inside a parent that hears every "die".
class PointUITest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a stage
    // without its assets.
    void SetUp() override { ASSERT_TRUE(stage.loaded) << "play package did not load"; }
    // gameMode is static and outlives the fixture; without the reset a test that sets mode 1 would
    // change the maximum health in the tests after it.
    void TearDown() override { Menu::gameMode = 0; }

    // Sides made earlier in a test stay under the parent, so deaths adds up over all of them.
    std::shared_ptr<PointUI> side(bool isMe, int lv) {
        auto p = std::make_shared<PointUI>(nullptr, isMe);
        p->init(lv);
        parent->addChild(p);
        return p;
    }
    // Reads the inner mItem clip, not the bar, because the bar's own scaleX is -1 on the npc side
    // whatever its fill.
    static float fill(const engine::anim::MovieClipPtr& bar) {
        return bar->getChildByName("mItem")->scaleX();
    }

    GamePlayStage stage;
    // Members are initialised in the order they are declared, so stage has to stand above parent,
    // whose initialiser already uses it. The listener captures this and touches deaths only when
    // an event arrives, by which time deaths is set.
    std::shared_ptr<engine::Sprite> parent = [this] {
        auto s = std::make_shared<engine::Sprite>();
        stage.h.stage().addChild(s);
        s->addEventListener(GameEvent::DIE, [this](engine::Event&) { ++deaths; });
        return s;
    }();
    int deaths = 0;
};

TEST_F(PointUITest, MaximumHealthFollowsDifficultySideAndMode) {
    struct Case {
        bool isMe;
        int lv;
        int mode;
        int maxBlood;
    };
    // The mode 0 rows fit 1000 + 500 * lv, halved for the user side from lv 11 on: lv 11 gives
    // 6500 for the npc and 3250 for the user. In mode 1 neither lv nor side matters.
    const Case cases[] = {
        {true, 1, 0, 1500},  {false, 1, 0, 1500},   {true, 10, 0, 6000},   {false, 10, 0, 6000},
        {true, 11, 0, 3250}, {false, 11, 0, 6500},  {true, 110, 0, 28000}, {false, 110, 0, 56000},
        {true, 1, 1, 15000}, {false, 90, 1, 15000}, {true, 90, 1, 15000},
    };
    for (const Case& c : cases) {
        // The mode has to be set before side() runs init, since the maximum is read straight
        // after.
        Menu::gameMode = c.mode;
        auto p = side(c.isMe, c.lv);
        SCOPED_TRACE(::testing::Message()
                     << "isMe " << c.isMe << " lv " << c.lv << " mode " << c.mode);
        EXPECT_EQ(p->maxBlood(), c.maxBlood);
        EXPECT_EQ(p->blood, c.maxBlood);
        EXPECT_EQ(p->mana, 0);
        EXPECT_EQ(p->limit, 0);
        EXPECT_EQ(p->amor(), 0);
        EXPECT_EQ(p->maxMana(), 300);
        EXPECT_EQ(p->maxLimit(), 100);
        EXPECT_EQ(p->txtHealth->text(),
                  std::to_string(c.maxBlood) + "/" + std::to_string(c.maxBlood));
        EXPECT_EQ(p->txtAmor->text(), "0");
    }
}

TEST_F(PointUITest, ArmourTakesDamageFirst) {
    struct Case {
        int armour;
        int val;
        // What updateHealth returns: the part of val left after armour, so -300 against 200 armour
        // gives -100.
        int result;
        int armourAfter;
        int healthChange;
    };
    const Case cases[] = {
        {200, -300, -100, 0, -100},  // armour used up, the rest reaches health
        {200, -150, 0, 50, 0},       // armour takes it all
        {200, -200, 0, 0, 0},        // exactly the armour
        {0, -50, -50, 0, -50},       // no armour
        {200, 0, 0, 200, 0},
        {200, 200, 200, 200, 0},  // healing at full health: cut, armour untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "armour " << c.armour << " val " << c.val);
        auto p = side(true, 1);
        // updateAmor adds to the current value; on a new side, which starts at 0, that sets it.
        p->updateAmor(c.armour);
        const int before = p->blood;
        EXPECT_EQ(p->updateHealth(c.val), c.result);
        EXPECT_EQ(p->amor(), c.armourAfter);
        EXPECT_EQ(p->txtAmor->text(), std::to_string(c.armourAfter));
        // For the healing row the return value is 200 while blood moves by 0: the result is not
        // trimmed to what was really gained.
        EXPECT_EQ(p->blood - before, c.healthChange);
    }
}

TEST_F(PointUITest, HealthGoesBelowZeroAndEveryUpdateThereDies) {
    auto p = side(true, 1);
    // 1500 - 1620 = -120: health has no floor at 0, and the text shows the negative number.
    EXPECT_EQ(p->updateHealth(-1620), -1620);
    EXPECT_EQ(p->blood, -120);
    EXPECT_EQ(p->txtHealth->text(), "-120/1500");
    EXPECT_EQ(deaths, 1);  // bubbled up to the parent
    // The event depends on the health after the update, not on a change or a crossing, so an
    // update by 0 sends it again. A listener must cope with hearing it more than once.
    p->updateHealth(0);
    EXPECT_EQ(deaths, 2);
    p->updateHealth(100);  // healed, still at or below 0
    EXPECT_EQ(p->blood, -20);
    EXPECT_EQ(deaths, 3);
    // Exactly 0 still counts as dead; the next step, to 1, is the first that stays silent.
    p->updateHealth(20);
    EXPECT_EQ(p->blood, 0);
    EXPECT_EQ(deaths, 4);
    p->updateHealth(1);
    EXPECT_EQ(p->blood, 1);
    EXPECT_EQ(deaths, 4);
    // Mana, limit and armour never speak of death.
    p->updateHealth(-1);
    p->updateMana(10);
    p->updateLimit(10);
    p->updateAmor(10);
    // The fifth event comes from the step from 1 back to 0; the three updates after it add none
    // although health is still 0.
    EXPECT_EQ(deaths, 5);
}

TEST_F(PointUITest, BarFillClampsHealthAndTheOtherBarsDifferently) {
    struct Case {
        long value;
        long maximum;
        double health;
        double other;
    };
    // The rows fit the whole percent less one, not below 0: 1493 of 1500 is 99.5 %, cut to 99,
    // drawn as 0.98, and 22 of 1500 is 1.5 %, cut to 1, drawn as 0. Only a full health bar escapes
    // the subtraction and reaches 1.
    const Case cases[] = {
        {1500, 1500, 1, 0.99},     // full: only the health bar is drawn whole
        {1493, 1500, 0.98, 0.98},  // 99.5 %
        {750, 1500, 0.49, 0.49},  {150, 300, 0.49, 0.49},
        {30, 1500, 0.01, 0.01},  // p = 2
        {22, 1500, 0, 0},        // 1.5 %
        {2, 300, 0, 0},           {0, 300, 0, 0},
        {-120, 1500, 0, 0},       {-2000000000, 1500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << "/" << c.maximum);
        EXPECT_NEAR(PointUI::barFill(c.value, c.maximum, true), c.health, 1e-9);
        EXPECT_NEAR(PointUI::barFill(c.value, c.maximum, false), c.other, 1e-9);
    }
}

TEST_F(PointUITest, UpdatesSetTheFillOfTheirBar) {
    auto p = side(false, 1);
    p->updateHealth(-7);  // 1493 of 1500
    EXPECT_NEAR(fill(p->barHealth), 0.98, 1e-6);
    p->updateMana(300);
    EXPECT_NEAR(fill(p->barMana), 0.99, 1e-6);
    p->updateLimit(50);
    EXPECT_NEAR(fill(p->barLimit), 0.49, 1e-6);
    // The clips keep their frame; only the fill moves.
    EXPECT_EQ(p->barHealth->currentFrame(), 1);
    EXPECT_EQ(p->barMana->currentFrame(), 100);
    EXPECT_EQ(p->barLimit->currentFrame(), 100);
    // Running the stage for a while must not move the fill, which would happen if a clip played on
    // and its frames set the scale.
    stage.h.step(30);
    EXPECT_NEAR(fill(p->barMana), 0.99, 1e-6);
}

TEST_F(PointUITest, ManaLimitAndArmourStayInRange) {
    auto p = side(true, 1);
    // Values are cut at both ends rather than refused: 0 + 400 stops at 300, and 0 - 5 further
    // down stays at 0.
    p->updateMana(400);
    EXPECT_EQ(p->mana, 300);
    p->updateMana(-300);
    EXPECT_EQ(p->mana, 0);
    EXPECT_EQ(fill(p->barMana), 0);
    p->updateMana(-5);
    EXPECT_EQ(p->mana, 0);
    p->updateLimit(150);
    EXPECT_EQ(p->limit, 100);
    p->updateLimit(-99);
    EXPECT_EQ(p->limit, 1);
    p->updateLimit(-1);
    EXPECT_EQ(p->limit, 0);
    p->updateAmor(20);
    p->updateAmor(-50);
    EXPECT_EQ(p->amor(), 0);
    EXPECT_EQ(p->txtAmor->text(), "0");
    p->updateAmor(100000);
    EXPECT_EQ(p->amor(), 100000);  // no upper bound
}

TEST_F(PointUITest, TheNpcSideMirrorsItsBarsButNotItsTexts) {
    struct Expect {
        float x, y, scaleX;
    };
    for (bool isMe : {true, false}) {
        SCOPED_TRACE(isMe ? "user side" : "npc side");
        auto p = side(isMe, 1);
        EXPECT_FALSE(p->touchable());
        // Bottom to top: the three bars, the health text, the shield, the armour text.
        ASSERT_EQ(p->numChildren(), 6);
        const engine::DisplayObjectPtr order[] = {p->barHealth, p->barMana, p->barLimit,
                                                  p->txtHealth, p->shield,  p->txtAmor};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p->getChildAt(i), order[i]) << i;
        // Indexed like order above. A scaleX of -1 draws a bar leftwards from its origin, so the
        // npc bars are moved to x 324. The shield and the armour text are shifted by 240 instead
        // and keep their scale, as mirrored text could not be read.
        const Expect want[] = {
            {isMe ? 0.f : 324.f, 0, isMe ? 1.f : -1.f},
            {isMe ? 0.f : 324.f, 17, isMe ? 1.f : -1.f},
            {isMe ? 0.f : 324.f, 24, isMe ? 1.f : -1.f},
            {0, 0, 1},
            {isMe ? 20.f : 260.f, 260, 1},
            {isMe ? -50.f : 190.f, 280, 1},
        };
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(order[i]->x(), want[i].x) << i;
            EXPECT_FLOAT_EQ(order[i]->y(), want[i].y) << i;
            EXPECT_FLOAT_EQ(order[i]->scaleX(), want[i].scaleX) << i;
        }
        EXPECT_EQ(p->barHealth->currentFrame(), 1);
        EXPECT_EQ(p->barMana->currentFrame(), 100);
        EXPECT_EQ(p->barLimit->currentFrame(), 100);
        EXPECT_EQ(p->shield->currentFrame(), 1);
        EXPECT_FALSE(p->barHealth->isPlaying());
        for (const auto& t : {p->txtHealth, p->txtAmor}) {
            EXPECT_EQ(t->fontName(), "Wide Latin");
            EXPECT_FLOAT_EQ(t->fontSize(), 10);
            EXPECT_EQ(t->color(), 0xFFFFFFu);
            EXPECT_FLOAT_EQ(t->boxWidth(), 200);
            EXPECT_FLOAT_EQ(t->boxHeight(), 18);
            EXPECT_FALSE(t->touchable());
        }
    }
}

TEST_F(PointUITest, DestroyReleasesTheDisplayAndTheValuesStillWork) {
    auto p = side(true, 1);
    // A second pointer is kept because destroy() clears the member, and the clip's parent still
    // has to be checked afterwards.
    auto bar = p->barHealth;
    p->destroy();
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_EQ(p->barHealth, nullptr);
    EXPECT_EQ(p->txtHealth, nullptr);
    EXPECT_EQ(bar->parent(), nullptr);
    // The bars and texts are gone, so the update has to skip them and still do the sum. The death
    // still reaches the parent, which shows that destroy() leaves the side itself attached.
    EXPECT_EQ(p->updateHealth(-2000), -2000);
    EXPECT_EQ(deaths, 1);
    // A second destroy() finds nothing left to release and must do no harm.
    p->destroy();
}

}  // namespace
