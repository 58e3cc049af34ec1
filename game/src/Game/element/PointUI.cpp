/*
 * Keeps one battle side's numbers and redraws the bar or text of whichever value changed. init
 * sets the maxima and builds the clips and texts; after that an update adds its amount, clamps the
 * sum and passes it through barFill to the bar, while armour has only a text. Clips and texts may
 * be null, before init, without their package or after destroy, and the updates then change the
 * numbers alone.
 */
#include "Game/element/PointUI.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Game/base/UI.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/screen/Menu.hpp"

namespace {

constexpr const char* FONT = "Wide Latin";
constexpr float FONT_SIZE = 10;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// Sums stay in range: health has no lower bound and armour no upper one.
int clampedSum(int a, int b) {
    // Added in 64 bits because overflowing an int is undefined; the largest int plus 1 stays the
    // largest int.
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

PointUI::PointUI(BoardGame* board, bool isMe) : board_(board), isMe_(isMe) {
    setTouchable(false);
}

PointUI::~PointUI() = default;

void PointUI::init(int lv) {
    // At lv 11 this gives 6500, which the next step halves to 3250 for the user's side.
    const std::int64_t full = 1000 + 500 * static_cast<std::int64_t>(lv);
    // The user side's health is halved from difficulty 11 on.
    std::int64_t maxBlood = (isMe_ && lv > 10) ? full / 2 : full;
    // Replaces the level-based value for both sides, so neither lv nor the halving counts in these
    // modes.
    if (Menu::gameMode != 0) maxBlood = 15000;
    maxBlood_ = static_cast<int>(std::clamp<std::int64_t>(maxBlood, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    blood = maxBlood_;
    maxMana_ = 300;
    maxLimit_ = 100;
    mana = 0;
    limit = 0;
    amor_ = 0;

    // Only the clip frames are set here; mItem is not scaled until the first update of each value.
    barHealth = addBar("health", 0, 1);
    barMana = addBar("mana", 17, 100);
    barLimit = addBar("limit", 24, 100);
    txtHealth = addText(0, 0, std::to_string(blood) + "/" + std::to_string(maxBlood_));
    shield = UI::getUiByName("shield", 1);
    if (shield) {
        shield->gotoAndStop(1);
        shield->setPosition(isMe_ ? 20.f : 260.f, 260.f);
        addChild(shield);
    }
    txtAmor = addText(isMe_ ? -50.f : 190.f, 280, "0");
}

engine::anim::MovieClipPtr PointUI::addBar(const char* name, float y, int frame) {
    auto bar = UI::getUiByName(name, 1);
    if (!bar) return nullptr;
    bar->gotoAndStop(frame);
    if (isMe_) {
        bar->setPosition(0, y);
    } else {
        // Mirrored so that it grows from its right-hand end, towards the user's bars.
        bar->setPosition(MIRROR_X, y);
        bar->setScaleX(-1);
    }
    addChild(bar);
    return bar;
}

std::shared_ptr<engine::TextField> PointUI::addText(float x, float y, const std::string& text) {
    auto field = std::make_shared<engine::TextField>(200.f, 18.f, text, FONT, FONT_SIZE, WHITE);
    field->setTouchable(false);
    field->setPosition(x, y);
    addChild(field);
    return field;
}

// Turns a value into a horizontal scale by way of a frame number, 101 minus the whole percentage.
// 750 of 1500 is 50 percent, frame 51, fill 0.49. Zero gives 101, cut to 100, fill 0. At full
// value the frame is 1: the health bar turns that into 0 and fills to 1.0, while mana and limit
// stay at 0.99.
double PointUI::barFill(std::int64_t value, std::int64_t maximum, bool healthBar) {
    if (maximum <= 0) return 0;
    const double p = std::floor(100.0 * static_cast<double>(value) / static_cast<double>(maximum));
    // Clamped before it becomes a whole number, so a deep negative health cannot overflow it.
    int frame = static_cast<int>(std::clamp(101.0 - p, -1.0, 101.0));
    if (frame > 100) frame = 100;
    if (healthBar) {
        if (frame < 2) frame = 0;
    } else if (frame < 0) {
        frame = 0;
    }
    return 1.0 - frame / 100.0;
}

void PointUI::setFill(const engine::anim::MovieClipPtr& bar, double fill) {
    if (!bar) return;
    if (auto item = bar->getChildByName("mItem")) item->setScaleX(static_cast<float>(fill));
}

void PointUI::showHealth() {
    if (txtHealth) txtHealth->setText(std::to_string(blood) + "/" + std::to_string(maxBlood_));
    setFill(barHealth, barFill(blood, maxBlood_, true));
}

int PointUI::updateHealth(int val) {
    // With 20 armour, a val of -50 leaves armour 0 and sends -30 on to health; with 80 armour it
    // leaves 30 and health loses nothing. The negation is done in 64 bits because the lowest int
    // has no positive counterpart.
    if (val < 0 && amor_ > 0) {
        if (-static_cast<std::int64_t>(val) >= amor_) {
            val += amor_;
            amor_ = 0;
        } else {
            amor_ += val;
            val = 0;
        }
        if (txtAmor) txtAmor->setText(std::to_string(amor_));
    }
    blood = clampedSum(blood, val);
    if (blood > maxBlood_) blood = maxBlood_;
    showHealth();
    // Sent last, when the values and display are up to date, and nothing of this object is read
    // after it. It repeats on each further call while health is 0 or below, so listeners must cope
    // with more than one.
    if (blood <= 0) {
        GameEvent die(GameEvent::DIE);
        dispatchEvent(die);
    }
    return val;
}

void PointUI::updateMana(int val) {
    mana = clampedSum(mana, val);
    if (mana > maxMana_) {
        mana = maxMana_;
    } else if (mana < 1) {
        mana = 0;
    }
    setFill(barMana, barFill(mana, maxMana_, false));
}

void PointUI::updateLimit(int val) {
    limit = clampedSum(limit, val);
    if (limit > maxLimit_) {
        limit = maxLimit_;
    } else if (limit < 1) {
        limit = 0;
    }
    setFill(barLimit, barFill(limit, maxLimit_, false));
}

void PointUI::updateAmor(int val) {
    amor_ = clampedSum(amor_, val);
    if (amor_ < 1) amor_ = 0;
    if (txtAmor) txtAmor->setText(std::to_string(amor_));
}

void PointUI::destroy() {
    // Walks over pointers to the members, so that reset clears the members themselves and a second
    // destroy finds nothing to do.
    for (auto* clip : {&barHealth, &barMana, &barLimit, &shield}) {
        if (!*clip) continue;
        // A clip that has been moved to another parent is not this object's child, so it is only
        // disposed of.
        if ((*clip)->parent() == this) removeChild(*clip);
        (*clip)->dispose();
        clip->reset();
    }
    for (auto* text : {&txtHealth, &txtAmor}) {
        if (!*text) continue;
        if ((*text)->parent() == this) removeChild(*text);
        (*text)->dispose();
        text->reset();
    }
    board_ = nullptr;
}
