#include "Game/element/Skill.hpp"

#include <algorithm>
#include <any>

#include "Game/Constants/GameConstants.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/effect/Effect.hpp"
#include "engine/DisplayEngine.hpp"

Skill::Skill() {
    setTouchable(false);
}

Skill::~Skill() {
    destroy();
}

void Skill::init(const engine::store::Value& row, bool isMe) {
    destroy();
    lifetime_.renew();
    data = row;
    id_ = static_cast<int>(row.get("id").asInt());
    // A period shorter than one tick would fire every frame; one tick is the
    // least. A day is more than any battle, and keeps the ticks countable.
    const std::int64_t stored =
        std::clamp<std::int64_t>(row.get("delay").asInt(), -kMaxDelay, kMaxDelay);
    delay = std::max(1, static_cast<int>(stored) + (isMe ? USER_EXTRA : NPC_EXTRA));

    img = UI::getUiByName("ui_skill" + std::to_string(id_), 1);
    if (img) addChild(img);

    if (delayEf) {
        delayEf->removeFromParent();
        delayEf->dispose();
    }
    delayEf = UI::getUiByName("delay", 1);
    if (delayEf) {
        delayEf->setPosition(0, 0);
        // Held at the first frame until the first tick moves it.
        delayEf->gotoAndStop(1);
        addChild(delayEf);
    }

    activeSkillEff = engine::make<Effect>("activeSkillEff", 0);
    activeSkillEff->setTouchable(false);
    activeSkillEff->setPosition(28, 28);
    activeSkillEff->stop();

    startPeriod();
}

void Skill::startPeriod() {
    cntTime = 0;
    timer = 0;
    engine::Juggler* j = engine::DisplayEngine::currentJuggler();
    if (!j || !lifetime_.alive()) return;
    timer = j->delayCall(
        TICK, [this] { onTick(); }, delay * 10, [this] { onPeriodEnd(); }, lifetime_.token());
}

void Skill::onTick() {
    if (GameConstants::PAUSE_GAME) return;
    ++cntTime;
    int frame = cntTime * 10 / delay;
    if (frame == 0) frame = 1;
    if (delayEf) delayEf->gotoAndStop(frame);
}

void Skill::onPeriodEnd() {
    // The period is over whether or not it fires; the next one starts now.
    if (!GameConstants::PAUSE_GAME) fire();
    if (!lifetime_.alive()) return;  // a listener destroyed this skill
    startPeriod();
}

void Skill::fire() {
    // Kept alive through the dispatch: a listener may drop its last reference.
    auto keep = weak_from_this().lock();
    dispatchEventWith(ACTIVE_SKILL, false, std::any(id_));
    if (!lifetime_.alive() || !activeSkillEff) return;
    addChild(activeSkillEff);
    std::weak_ptr<Effect> weak = activeSkillEff;
    activeSkillEff->playEffect([weak](const std::any&) {
        if (auto eff = weak.lock()) {
            eff->stop();
            eff->removeFromParent();
        }
    });
}

void Skill::destroy() {
    lifetime_.end();
    if (timer) {
        if (engine::Juggler* j = engine::DisplayEngine::currentJuggler()) j->remove(timer);
        timer = 0;
    }
    if (img) {
        img->removeFromParent();
        img->dispose();
        img.reset();
    }
    if (activeSkillEff) {
        activeSkillEff->removeFromParent();
        activeSkillEff->destroy();
        activeSkillEff->dispose();
        activeSkillEff.reset();
    }
    data = engine::store::Value();
}
