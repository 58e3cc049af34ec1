// How a board hurts the other side: the sword damage at the end of a
// cascade, the hero attacks of a full limit or mana bar, and the effects and
// floating numbers that show them (and the other totals' gains).
#include <string>

#include "Game/data/EffectName.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "engine/TextField.hpp"

// Turns what a cascade has gathered into harm for the other side. heroAttackPhase first takes the
// sword total off the opponent's health, then starts a hero attack for a full limit bar and one
// for a full mana bar. The opponent's bars are reached through opPlayer and its board, and effects
// and the sword and gain numbers go on the parent of this side's view, so a null anywhere on those
// paths skips that step. Hero hits land through later(), which is why their state is checked again
// when they run.
std::shared_ptr<Effect> BoardGame::getEffectByName(const std::string& skillName) {
    if (skillName == EffectName::effSword && effSwordPool) return effSwordPool->borrowObject();
    if (skillName == EffectName::effPoint && effPointPool) return effPointPool->borrowObject();
    return nullptr;
}

engine::DisplayObjectContainer* BoardGame::battleScreen() const {
    engine::DisplayObjectContainer* view = player ? player->sideView() : nullptr;
    return view ? view->parent() : nullptr;
}

PointUI* BoardGame::opponentPointUI() const {
    BoardGame* board = opPlayer ? opPlayer->sideBoard() : nullptr;
    return board ? board->pointUI.get() : nullptr;
}

void BoardGame::heroAttackPhase() {
    activeSkillCharacter();
    isSword = false;
    if (!pointUI || torndown_) return;
    double wait = 0;
    // With both bars full the attacks are staggered: the limit hit lands at 2.0 s, the mana attack
    // starts at 2 s and hits at 3.2 s. With mana alone the wait is 0 and the hit lands at 1.2 s.
    if (pointUI->limit == pointUI->maxLimit()) {
        changeStatusHero(2);
        pointUI->updateLimit(-pointUI->maxLimit());
        wait = 2;
    }
    if (pointUI->mana == pointUI->maxMana()) {
        later(wait, [this] {
            changeStatusHero(1);
            if (pointUI) pointUI->updateMana(-pointUI->maxMana());
        });
    }
}

void BoardGame::activeSkillCharacter() {
    if (PointUI* op = opponentPointUI()) {
        const int reached = op->updateHealth(-swordVal);
        // The number shown is what updateHealth returned, not what was asked: with swordVal 450
        // and a return of -300, playSkillCharacter reads 300 here and prints "-300". The total may
        // be zeroed only after that.
        swordVal = -reached;
        if (!torndown_) playSkillCharacter(EffectName::effSword, 1);
    }
    swordVal = 0;
}

void BoardGame::changeStatusHero(int type) {
    if (torndown_) return;
    if (player) player->changeStatusHero(type);
    later(type == 1 ? 1.2 : 2.0, [this, type] {
        const int hit = type == 1 ? -randInt(500, 1000) : -randInt(1000, 1500);
        // The damage is applied before the teardown check; only the number needs the side's view.
        if (PointUI* op = opponentPointUI()) op->updateHealth(hit);
        if (torndown_ || !player) return;
        showFloatingNumber(std::to_string(hit), 0xFF5B5B, 550,
                           static_cast<float>(randInt(250, 300)), player->sideView());
    });
}

void BoardGame::playSkillCharacter(const std::string& skillName, int type) {
    engine::DisplayObjectContainer* screen = battleScreen();
    if (!screen) return;
    std::shared_ptr<Effect> eff = getEffectByName(skillName);
    if (!eff) return;
    PointUI* op = opponentPointUI();
    if (op && op->blood < 1) eff->setFps(10);
    eff->setName(skillName);
    // The NPC side's effects face the other way.
    if (!isMe) eff->_scaleX(-1);
    if (skillName == EffectName::effSword)
        lend(eff, *screen, isMe ? 320.0f : 450.0f, 50);
    else
        lend(eff, *screen, isMe ? 0.0f : 785.0f, 250);

    // The value kinds 1 to 5 are the piece types: sword, blood, mana, limit, armour.
    static constexpr std::uint32_t COLORS[] = {0xFF0000, 0xFF5B5B, 0x4DCE4A, 0xEB6900, 0x888888};
    // Any type outside 1 to 5 becomes armour, which keeps the index into COLORS in range and
    // totalOf non-null.
    const int kind = type >= 1 && type <= 5 ? type : Piece::TYPE_AMOR;
    const std::string text =
        (kind == Piece::TYPE_SWORD ? "-" : "") + std::to_string(*totalOf(kind));
    const std::uint32_t color = COLORS[kind - 1];
    float x = 0;
    if (type == 1)
        x = static_cast<float>(isMe ? randInt(500, 550) : randInt(0, 100));
    else
        x = isMe ? 0.0f : static_cast<float>(randInt(550, 600));
    const auto y = static_cast<float>(randInt(250, 300));
    showFloatingNumber(text, color, x, y, screen);
}

void BoardGame::showFloatingNumber(const std::string& text, std::uint32_t color, float x, float y,
                                   engine::DisplayObjectContainer* layer) {
    if (!layer) return;
    std::shared_ptr<engine::TextField> field;
    // A field without a parent has finished its flight and can be reused, so floaters_ grows only
    // when all its fields are on show.
    for (const auto& kept : floaters_)
        if (!kept->parent()) field = kept;
    if (field) {
        field->setText(text);
        field->setColor(color);
    } else {
        field = engine::make<engine::TextField>(200, 50, text, "Wide Latin", 20, color);
        field->setTouchable(false);
        floaters_.push_back(field);
    }
    field->setPosition(x, y);
    layer->addChild(field);
    engine::Juggler* j = juggler();
    if (!j) return;
    engine::TweenOptions options;
    options.transition = engine::Transition::EaseOut;
    // The board keeps the field, and the teardown takes its tween off first.
    options.onComplete = [f = field.get()] { f->removeFromParent(); };
    // The number rises 20 units in one second, for example from y 280 to 260.
    j->tween(field, 1.0, engine::TweenProps{}.toY(y - 20), std::move(options));
}
