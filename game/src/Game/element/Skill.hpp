#pragma once
// One skill icon of a battle side with its countdown. A skill is never
// triggered by the player: it fires on its own at the end of every period
// ("activeSkill", data: the skill id) and its side applies it. The progress
// clip shows how far the current period has gone.
//
// A period is `delay` x 10 ticks of 0.1 s on the display clock. Ticks that
// fall while the battle is paused are used up without being counted, so a
// pause never stretches a period: the next one always starts on time.
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Store.hpp"
#include "engine/anim/MovieClip.hpp"

class Effect;

class Skill : public engine::Sprite {
public:
    static inline const std::string ACTIVE_SKILL = "activeSkill";
    // Seconds a period lasts beyond the row's delay, by side.
    static constexpr int USER_EXTRA = 2;
    static constexpr int NPC_EXTRA = 4;
    static constexpr int kMaxDelay = 24 * 3600;  // seconds
    static constexpr double TICK = 0.1;

    Skill();
    ~Skill() override;

    // Sets the skill up from its row {id, delay, ...} and starts the first period at once.
    void init(const engine::store::Value& row, bool isMe);
    // Stops the countdown for good and releases the icon and the activation effect.
    void destroy();

    int id() const { return id_; }

    engine::store::Value data;
    int delay = 0;
    int cntTime = 0;
    // The repeating delayed call of the current period (0: none).
    engine::JugglerId timer = 0;
    engine::anim::MovieClipPtr img;
    engine::anim::MovieClipPtr delayEf;
    std::shared_ptr<Effect> activeSkillEff;

private:
    void startPeriod();
    void onTick();
    void onPeriodEnd();
    void fire();

    int id_ = 0;
    // Guards every delayed call of this skill; ended by destroy.
    engine::Lifetime lifetime_{engine::Lifetime::Start::Later};
};
