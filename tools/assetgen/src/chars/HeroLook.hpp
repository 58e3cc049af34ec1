// The heroes' looks and the parts their figures are drawn from, shared by
// the files that draw heads, gear and the animated figure.
#pragma once

#include <cairo.h>

#include "Rig.hpp"
#include "kit/Kit.hpp"

namespace hero {

using kit::Color;
using kit::Rect;
using rig::Affine;
using rig::kGround;
namespace shape = kit::shape;
namespace style = kit::style;

enum class Hat {
    None,
    Helmet,
    Horned,
    Turban,
    Witch,
    Tiara,
    FlameCrest,
    Winged,
    Tricorn,
    Hood,
    Antlers
};
enum class Hair { Short, Spiky, Long, Bob };
enum class Weapon {
    Sword,
    Spear,
    Axe,
    Staff,
    Hammer,
    Trident,
    Scythe,
    Scimitar,
    Lance,
    GreatSword
};

// How one hero looks: colours, hair, headgear, weapon and the extras.
struct HeroLook {
    int id = 1;
    Color skin, hair, outfit, trim, cape, metal, magic;
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    Weapon weapon = Weapon::Sword;
    bool hasCape = false;
    bool wings = false;
    bool glowingEyes = false;
    bool armour = false;  // a chest plate over the tunic
};

// The look of hero `id`; the first hero's for an unknown id.
const HeroLook& lookOf(int id);

// Rest-pose joints, figure space.
constexpr double kShoulderX = 79, kShoulderY = 88;
constexpr double kHandX = 92, kHandY = 110;
constexpr double kBackShoulderX = 56, kBackShoulderY = 88;
constexpr double kHeadX = 70, kHeadY = 52;
constexpr double kNeckX = 68, kNeckY = 80;
constexpr double kHipY = 114;
constexpr double kWeaponTilt = 0.35;

// A stroke with a dark outline of its own colour around it.
void stroked(cairo_t* cr, const kit::Path& path, double w, Color fill);

// The parts, drawn in figure space (a 150 x 150 box facing right).
void drawCape(cairo_t* cr, const HeroLook& s);
void drawWings(cairo_t* cr, const HeroLook& s);
void drawLeg(cairo_t* cr, const HeroLook& s, double x, bool far);
void drawTorso(cairo_t* cr, const HeroLook& s);
void drawArm(cairo_t* cr, const HeroLook& s, bool far);
void drawHead(cairo_t* cr, const HeroLook& s);
void drawEyes(cairo_t* cr, const HeroLook& s, bool open);
void drawWeapon(cairo_t* cr, const HeroLook& s, bool glowing = false);
void drawWeaponGlow(cairo_t* cr, const HeroLook& s);

// Effects of the attacks.
void drawSlash(cairo_t* cr, const HeroLook& s);
void drawBurst(cairo_t* cr, const HeroLook& s, double cx, double cy, double r);
void drawOrb(cairo_t* cr, const HeroLook& s);
void drawAura(cairo_t* cr, const HeroLook& s);
void drawDust(cairo_t* cr);
void drawSpeedLines(cairo_t* cr, const HeroLook& s);

}  // namespace hero
