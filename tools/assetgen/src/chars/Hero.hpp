#pragma once

#include <vector>

#include "Rig.hpp"

// The eleven heroes: the player's first hero (1) and the chapter heroes -2..-11.
namespace hero {

// When the blow of each attack lands, in seconds from its start; the battle
// deals the damage at these moments.
inline constexpr double kBlowAttack1 = 1.2;
inline constexpr double kBlowAttack2 = 2.0;
// The instance that marks the blow: it first shows on the blow frame.
inline constexpr const char* kBlowInstance = "hit";

const std::vector<int>& heroIds();

rig::Package buildIdle(int heroId);
// which: 1 (lunge and strike) or 2 (charged special).
rig::Package buildAttack(int heroId, int which);

// The hero's head, headgear, shoulders and weapon as vectors, framed into a
// circle of radius `r` centred at (cx, cy): the portrait of the hero popup.
void drawBust(cairo_t* cr, int heroId, double cx, double cy, double r);

}  // namespace hero
