#pragma once
// One side's combat values and their bars: health, mana (0..300), limit
// (0..100) and armour. Armour takes damage first; every health update that
// leaves health at 0 or below dispatches "die" (GameEvent::DIE).
//
// The bars come from "ui/UI_GamePlay.zip"; without that package the values
// and texts still work and no bar is shown.
#include <cstdint>
#include <memory>

#include "engine/DisplayObject.hpp"
#include "engine/TextField.hpp"
#include "engine/anim/MovieClip.hpp"

class BoardGame;

class PointUI : public engine::Sprite {
public:
    // The board is only kept (not owned) and dropped by destroy().
    PointUI(BoardGame* board, bool isMe);
    ~PointUI() override;

    // Maximum values by difficulty and game mode, and the display; once per battle.
    void init(int lv);
    // Negative val is damage, taken from armour first. Returns the part that reached health.
    int updateHealth(int val);
    void updateMana(int val);
    void updateLimit(int val);
    void updateAmor(int val);
    void destroy();

    // The fill a bar of `value` out of `maximum` shows (the health bar clamps
    // its frame differently from mana and limit).
    static double barFill(std::int64_t value, std::int64_t maximum, bool healthBar);

    int amor() const { return amor_; }
    int maxBlood() const { return maxBlood_; }
    int maxMana() const { return maxMana_; }
    int maxLimit() const { return maxLimit_; }
    bool isMe() const { return isMe_; }
    BoardGame* board() const { return board_; }

    int blood = 0;
    int mana = 0;
    int limit = 0;

    engine::anim::MovieClipPtr barHealth, barMana, barLimit, shield;
    std::shared_ptr<engine::TextField> txtHealth, txtAmor;

    static constexpr float MIRROR_X = 324;

private:
    engine::anim::MovieClipPtr addBar(const char* name, float y, int frame);
    static void setFill(const engine::anim::MovieClipPtr& bar, double fill);
    std::shared_ptr<engine::TextField> addText(float x, float y, const std::string& text);
    void showHealth();

    BoardGame* board_;
    bool isMe_;
    int maxBlood_ = 0;
    int maxMana_ = 300;
    int maxLimit_ = 100;
    int amor_ = 0;
};
