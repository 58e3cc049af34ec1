// The skill countdown on the display clock: periods by side, the progress
// clip, pauses that lose ticks but not periods, the activation effect, icons
// and the end of it all at destroy.
#include <limits>

#include "BattleFixture.hpp"
#include "Game/element/effect/Effect.hpp"

namespace {

// Builds the smallest row these tests need. The delay is the bare one from the data, before the
// extra seconds of a side are added.
engine::store::Value skillRow(int id, int delay) {
    engine::store::Value row = engine::store::Value::object();
    row.set("id", id);
    row.set("delay", delay);
    return row;
}

}  // namespace

// Runs single skills on the stage without a battle around them and records when each fired, in
// seconds since its creation, and with which id.
class SkillTest : public BattleTest {
protected:
    // No frame passes between init and reading the clock, so t0 is the start of the countdown. The
    // lists are not cleared here; a test that makes several skills and counts fires must clear
    // them itself.
    std::shared_ptr<Skill> make(int id, int delay, bool isMe) {
        auto s = engine::make<Skill>();
        s->init(skillRow(id, delay), isMe);
        h.stage().addChild(s);
        t0 = juggler().elapsed();
        s->addEventListener(Skill::ACTIVE_SKILL, [this](engine::Event& e) {
            fires.push_back(juggler().elapsed() - t0);
            firedIds.push_back(std::any_cast<int>(e.data()));
        });
        return s;
    }
    // The cast is needed because the clock accessor is not const; the time is only read.
    double now() const { return const_cast<SkillTest*>(this)->juggler().elapsed() - t0; }
    // Takes a time since the last make, not a duration. The small tolerance keeps rounding in the
    // summed frame times from costing an extra frame.
    void until(double t) {
        h.stepUntil([&] { return now() >= t - 1e-6; }, 100000);
    }

    double t0 = 0;
    std::vector<double> fires;
    std::vector<int> firedIds;
};

// A delay from a damaged save: the period stays within a day and at least a
// second, and its ticks count without overflow.
TEST_F(SkillTest, ExtremeDelaysGiveABoundedPeriod) {
    // The upper bound applies to the delay before the side's seconds are added, the lower one to
    // the sum. For a user, -3 + 2 is -1, which becomes a period of 1 s and fires once within 1.05
    // s.
    struct Case {
        std::int64_t delay;
        bool isMe;
        int period;
        std::size_t firesInASecond;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::max(), true, Skill::kMaxDelay + 2, 0},
        {std::numeric_limits<std::int64_t>::max(), false, Skill::kMaxDelay + 4, 0},
        {std::numeric_limits<std::int32_t>::min(), true, 1, 1},
        {std::numeric_limits<std::int64_t>::min(), false, 1, 1},
        {-3, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + (c.isMe ? " user" : " npc"));
        fires.clear();
        engine::store::Value row = skillRow(1, 0);
        // The helper takes an int, so the 64-bit value has to be written over its placeholder
        // here.
        row.set("delay", c.delay);
        auto s = engine::make<Skill>();
        h.stage().addChild(s);
        s->addEventListener(Skill::ACTIVE_SKILL, [this](engine::Event&) { fires.push_back(0); });
        s->init(row, c.isMe);
        EXPECT_EQ(s->delay, c.period);
        h.advanceSeconds(1.05);
        EXPECT_EQ(fires.size(), c.firesInASecond);
        ASSERT_TRUE(s->delayEf);
        // Against a period of a day the progress after one second rounds down to 0, yet the clip
        // must stand on a valid frame.
        EXPECT_GE(s->delayEf->currentFrame(), 1);
        s->destroy();
        s->removeFromParent();
    }
}

TEST_F(SkillTest, FiresEveryPeriodOfItsSide) {
    struct Case {
        int id, delay;
        bool isMe;
        int period;
    };
    for (const Case& c : {Case{1, 25, true, 27}, Case{1, 25, false, 29}, Case{-2, 17, false, 21},
                          Case{3, 8, true, 10}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.isMe ? " user" : " npc"));
        fires.clear();
        firedIds.clear();
        auto s = make(c.id, c.delay, c.isMe);
        EXPECT_EQ(s->delay, c.period);
        // Half a second past the third fire is still well before the fourth, as the shortest
        // period here is 10 s.
        until(3.0 * c.period + 0.5);
        ASSERT_EQ(fires.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(fires[k], c.period * (k + 1), 0.02) << k;
        EXPECT_EQ(firedIds, (std::vector<int>(3, c.id)));
        s->destroy();
        s->removeFromParent();
    }
}

TEST_F(SkillTest, TheProgressClipFollowsTheCountedTicks) {
    auto s = make(1, 25, true);  // 27 s
    ASSERT_TRUE(s->delayEf);
    EXPECT_EQ(s->delayEf->currentFrame(), 1);
    until(0.1);
    EXPECT_EQ(s->cntTime, 1);
    EXPECT_EQ(s->delayEf->currentFrame(), 1) << "10 / 27 gives 0, shown as 1";
    // Ticks come ten to a second and the frame is ticks times 10 divided by the period, rounded
    // down. Ten ticks give 100 / 27 = 3, and 135 ticks give 1350 / 27 = 50.
    until(1.0);
    EXPECT_EQ(s->delayEf->currentFrame(), 3);
    until(13.5);
    EXPECT_EQ(s->delayEf->currentFrame(), 50);
    // The clip is set to its frame at the ticks and does not run on its own.
    EXPECT_FALSE(s->delayEf->isPlaying());
    until(27.05);
    // At 27.05 s the first tick of the new period, due at 27.1 s, has not come yet.
    EXPECT_EQ(s->cntTime, 0) << "a new period counts from 0";
}

TEST_F(SkillTest, APausedPeriodFiresNothingYetTheNextComesOnTime) {
    auto s = make(5, 8, true);  // 10 s
    until(9.5);
    const int frameBefore = s->delayEf->currentFrame();
    GameConstants::PAUSE_GAME = true;
    // The fire due at 10 s falls into the pause and is lost, but the count still starts over. The
    // second of ticks after it is dropped, hence 0 at 11 s.
    until(11);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(s->numChildren(), 2) << "no activation effect";
    EXPECT_EQ(s->cntTime, 0) << "the next period started during the pause";
    GameConstants::PAUSE_GAME = false;
    until(20.02);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_NEAR(fires[0], 20, 0.02);
    // The ticks lost to the pause are lost to the progress clip too.
    EXPECT_EQ(s->cntTime, 0);
    // About 95 ticks of a 10 s period give frame 95; one tick of slack is allowed.
    EXPECT_GE(frameBefore, 94);
    until(25);
    EXPECT_EQ(s->delayEf->currentFrame(), 50);
    GameConstants::PAUSE_GAME = true;
    until(27);
    EXPECT_EQ(s->delayEf->currentFrame(), 50) << "ticks in a pause are not counted";
    EXPECT_EQ(s->cntTime, 50);
}

TEST_F(SkillTest, TheActivationEffectPlaysOnceAtEachFireAndGoes) {
    auto s = make(2, 8, true);
    ASSERT_TRUE(s->activeSkillEff);
    // The effect is built with the skill but kept off the display list until a fire attaches it
    // above the icon and the progress clip.
    EXPECT_EQ(s->activeSkillEff->parent(), nullptr);
    EXPECT_FLOAT_EQ(s->activeSkillEff->x(), 28);
    EXPECT_FLOAT_EQ(s->activeSkillEff->y(), 28);
    until(10.02);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(s->activeSkillEff->parent(), s.get());
    EXPECT_EQ(s->children().back(), s->activeSkillEff);
    // 300 frames are 5 s, half a period, so the effect must leave by itself before the next fire
    // could attach it again.
    h.stepUntil([&] { return s->activeSkillEff->parent() == nullptr; }, 300);
    EXPECT_EQ(s->activeSkillEff->parent(), nullptr);
    until(20.02);
    EXPECT_EQ(s->activeSkillEff->parent(), s.get()) << "and again at the next fire";
}

TEST_F(SkillTest, IconsAreNamedAfterTheSkillIdSignIncluded) {
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2}) {
        auto s = make(id, 10, true);
        ASSERT_TRUE(s->img) << id;
        // The minus belongs to the name: skill -1 uses ui_skill-1, a different picture from
        // ui_skill1.
        EXPECT_EQ(s->img->linkage(), "ui_skill" + std::to_string(id));
        EXPECT_EQ(s->getChildIndex(s->img.get()), 0);
        EXPECT_EQ(s->getChildIndex(s->delayEf.get()), 1) << "progress above the icon";
        EXPECT_EQ(s->delayEf->linkage(), "delay");
        EXPECT_FALSE(s->touchable());
        s->destroy();
    }
}

TEST_F(SkillTest, AfterDestroyNoTickAndNoFire) {
    auto s = make(4, 8, true);
    until(5);
    const int frame = s->delayEf->currentFrame();
    const int ticks = s->cntTime;
    // Destroyed halfway through the period. The icon and the effect are let go, while the progress
    // clip stays readable and must keep its last frame.
    s->destroy();
    EXPECT_FALSE(s->img);
    EXPECT_FALSE(s->activeSkillEff);
    EXPECT_EQ(s->timer, 0u);
    // Four whole periods' time, so a countdown still alive would have shown itself.
    until(40);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(s->cntTime, ticks);
    EXPECT_EQ(s->delayEf->currentFrame(), frame);
    EXPECT_EQ(juggler().size(), 0u);
    s->destroy();  // twice is harmless
}

TEST_F(SkillTest, ASideThatDropsItsSkillWhileItFiresIsSafe) {
    auto s = make(1, 8, true);
    std::weak_ptr<Skill> weak = s;
    // Runs after the listener from make, so the fire is already recorded. It then removes the
    // skill from the stage and drops the test's pointer in the middle of the dispatch; the skill
    // must last until the dispatch returns and be gone afterwards.
    s->addEventListener(Skill::ACTIVE_SKILL, [&](engine::Event&) {
        s->destroy();
        s->removeFromParent();
        s.reset();
    });
    until(10.1);
    EXPECT_EQ(fires.size(), 1u);
    EXPECT_TRUE(weak.expired());
    until(25);
    EXPECT_EQ(fires.size(), 1u);
}
