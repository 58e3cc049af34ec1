#pragma once
// The NPC side of a battle: the small board on the right, the opponent pet
// mirrored, the attacks of its boss hero and its boss or PvP skills.
#include "Game/base/Player.hpp"

class NpcPlayer : public Player {
public:
    void init(InGame* screen);
    void endLevel();
};
