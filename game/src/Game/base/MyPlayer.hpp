#pragma once
// The user side of a battle: the large board on the left, the chosen hero and
// the player's skill bar.
#include "Game/base/Player.hpp"

class MyPlayer : public Player {
public:
    void init(InGame* screen);
    void endLevel();
};
