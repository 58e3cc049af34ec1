// Art shared by several packages: the pieces, skill icons and small emblems,
// each drawn in its own box so any package can place it.
#pragma once

#include <string>

#include "kit/Kit.hpp"

namespace art {

using kit::Affine;
using kit::Canvas;
using kit::Color;
using kit::kPi;
using kit::Path;
using kit::Rect;
using kit::SaveState;
namespace shape = kit::shape;
namespace style = kit::style;
namespace pal = kit::pal;

inline constexpr double kPiece = 56;

Color pieceColor(int type);  // 1 sword .. 5 armour
// A piece filling the 56 x 56 box from (0, 0).
void piece(Canvas& cv, int type);
// Ice over a piece, and the stone slab that hides one: the 56 x 56 box from (0, 0).
void iceCrust(Canvas& cv);
void stoneSlab(Canvas& cv);
// The armour shield, also the combat bars' armour mark; `box` any size.
void shieldEmblem(Canvas& cv, Rect box, bool boss = true);

inline constexpr double kSkill = 56;
// A skill icon filling 56 x 56 from (0, 0): ids 1..10, -1, -2.
void skillIcon(Canvas& cv, int id, bool locked = false);
std::string skillName(int id);

// A padlock centred on (cx, cy), `h` tall.
void padlock(Canvas& cv, double cx, double cy, double h);
// A gold star with outline, centred.
void goldStar(Canvas& cv, double cx, double cy, double r);
// A left-pointing chevron arrow for back buttons, centred, `s` across.
void backChevron(Canvas& cv, double cx, double cy, double s);

// The VS emblem: a flaming burst `s` across with the letters, centred.
void vsEmblem(Canvas& cv, double cx, double cy, double s);

// Chapter theme colours (1..10), used for hero cards.
Color chapterColor(int chapter);
std::string chapterName(int chapter);

}  // namespace art
