#include "Hero.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "kit/Kit.hpp"

namespace hero {

using kit::Color;
using kit::Rect;
using rig::Affine;
namespace shape = kit::shape;
namespace style = kit::style;
using rig::kGround;

namespace {

constexpr double kAttackFps = 24;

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

struct Spec {
    int id;
    Color skin, hair, outfit, trim, cape, metal, magic;
    Hair hairStyle;
    Hat hat;
    Weapon weapon;
    bool hasCape;
    bool wings;
    bool glowingEyes;
    bool armour;  // a chest plate over the tunic
};

const Spec& specOf(int id) {
    static const std::map<int, Spec> specs = {
        {1,
         {1, Color::hex(0xffd9b8), Color::hex(0x8a4a22), Color::hex(0x3d7bd9), Color::hex(0xf2c14e),
          Color::hex(0xd9343a), Color::hex(0xdfe6ef), Color::hex(0xffd84d), Hair::Spiky, Hat::None,
          Weapon::Sword, true, false, false, false}},
        {-2,
         {-2, Color::hex(0xf6cfa8), Color::hex(0xf0c050), Color::hex(0x4faa4a),
          Color::hex(0xfff0a0), Color::hex(0x2f7d3a), Color::hex(0xd8c8a0), Color::hex(0x9cf05a),
          Hair::Long, Hat::Hood, Weapon::Spear, true, false, false, false}},
        {-3,
         {-3, Color::hex(0xc98e62), Color::hex(0x4a2a1a), Color::hex(0x7a5a2a),
          Color::hex(0x8fd060), Color::hex(0x3a6a2a), Color::hex(0xc8c0b0), Color::hex(0x6fe07a),
          Hair::Short, Hat::Antlers, Weapon::Axe, true, false, false, false}},
        {-4,
         {-4, Color::hex(0xd8a070), Color::hex(0x2a1a10), Color::hex(0xe8a040),
          Color::hex(0x3fc0b8), Color::hex(0xc05a2a), Color::hex(0xf0e0b0), Color::hex(0xffc04a),
          Hair::Short, Hat::Turban, Weapon::Scimitar, true, false, false, false}},
        {-5,
         {-5, Color::hex(0xd8f0c0), Color::hex(0x3a5a2a), Color::hex(0x6a3a8a),
          Color::hex(0xb0e040), Color::hex(0x3a2a4a), Color::hex(0xa08a60), Color::hex(0x9aff4a),
          Hair::Long, Hat::Witch, Weapon::Staff, true, false, false, false}},
        {-6,
         {-6, Color::hex(0xf4e4ec), Color::hex(0xe8f4ff), Color::hex(0x7ab8f0),
          Color::hex(0xffffff), Color::hex(0x4a7ad0), Color::hex(0xc8ecff), Color::hex(0x8ae8ff),
          Hair::Long, Hat::Tiara, Weapon::Lance, true, false, false, true}},
        {-7,
         {-7, Color::hex(0xe0a080), Color::hex(0x3a1a1a), Color::hex(0x5a2a2a),
          Color::hex(0xff7a2a), Color::hex(0xa02020), Color::hex(0x4a4048), Color::hex(0xff6a1a),
          Hair::Spiky, Hat::FlameCrest, Weapon::Hammer, false, false, false, true}},
        {-8,
         {-8, Color::hex(0xffe0c8), Color::hex(0xfff0b0), Color::hex(0xf4f6ff),
          Color::hex(0xf2c14e), Color::hex(0x8ecfff), Color::hex(0xf2d27a), Color::hex(0xfff06a),
          Hair::Long, Hat::Winged, Weapon::Lance, false, true, false, true}},
        {-9,
         {-9, Color::hex(0xe8b890), Color::hex(0x1a2a4a), Color::hex(0x2a4a8a),
          Color::hex(0xf2c14e), Color::hex(0x1a2a5a), Color::hex(0xd0d8e0), Color::hex(0x4ad8ff),
          Hair::Bob, Hat::Tricorn, Weapon::Trident, true, false, false, false}},
        {-10,
         {-10, Color::hex(0xc8b8a0), Color::hex(0x5a4a3a), Color::hex(0x6a7a6a),
          Color::hex(0x5ff0d0), Color::hex(0x5a6a5a), Color::hex(0xb08a4a), Color::hex(0x5ff0d0),
          Hair::Short, Hat::Helmet, Weapon::GreatSword, true, false, true, true}},
        {-11,
         {-11, Color::hex(0x9a8ab8), Color::hex(0x2a1a3a), Color::hex(0x2f2340),
          Color::hex(0xa05aff), Color::hex(0x3a1a5a), Color::hex(0x6a6080), Color::hex(0xb06aff),
          Hair::Long, Hat::Horned, Weapon::Scythe, true, false, true, false}},
    };
    auto it = specs.find(id);
    return it == specs.end() ? specs.at(1) : it->second;
}

// Rest-pose joints, figure space.
constexpr double kShoulderX = 79, kShoulderY = 88;
constexpr double kHandX = 92, kHandY = 110;
constexpr double kBackShoulderX = 56, kBackShoulderY = 88;
constexpr double kHeadX = 70, kHeadY = 52;
constexpr double kNeckX = 68, kNeckY = 80;
constexpr double kHipY = 114;
constexpr double kWeaponTilt = 0.35;

void stroked(cairo_t* cr, const kit::Path& path, double w, Color fill) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, w + 4);
    kit::setSource(cr, fill.outline());
    cairo_stroke(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, w);
    kit::setSource(cr, fill);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------

void drawCape(cairo_t* cr, const Spec& s) {
    auto p = [](cairo_t* c) {
        cairo_move_to(c, 52, 82);
        cairo_curve_to(c, 62, 78, 74, 78, 82, 84);
        cairo_curve_to(c, 80, 104, 74, 122, 70, 134);
        cairo_curve_to(c, 58, 138, 42, 140, 28, 136);
        cairo_curve_to(c, 36, 120, 44, 100, 52, 82);
        cairo_close_path(c);
    };
    style::shaded(cr, p, s.cape.darker(0.1), {28, 78, 54, 62}, style::kFigure);
    cairo_move_to(cr, 44, 104);
    cairo_curve_to(cr, 42, 116, 40, 126, 38, 134);
    cairo_move_to(cr, 58, 100);
    cairo_curve_to(cr, 58, 114, 56, 126, 54, 136);
    cairo_set_line_width(cr, 1.6);
    kit::setSource(cr, (s.cape.darker(0.45)).alpha(0.5));
    cairo_stroke(cr);
}

void drawWings(cairo_t* cr, const Spec& s) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 56 + i * 10, 90 - i * 2);
        cairo_scale(cr, i ? 0.85 : 1.05, i ? 0.85 : 1.05);
        cairo_rotate(cr, i ? 0.3 : 0);
        Color c = i ? (Color::hex(0xffffff)).darker(0.12) : Color::hex(0xffffff);
        auto p = [](cairo_t* cc) {
            cairo_move_to(cc, 6, 2);
            cairo_curve_to(cc, -4, -22, -26, -46, -52, -52);
            cairo_curve_to(cc, -56, -44, -56, -38, -52, -34);
            cairo_curve_to(cc, -60, -28, -60, -20, -54, -16);
            cairo_curve_to(cc, -58, -8, -54, 0, -44, 0);
            cairo_curve_to(cc, -44, 8, -34, 12, -26, 8);
            cairo_curve_to(cc, -16, 12, -4, 10, 6, 8);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c.mix(s.trim, 0.15), {-60, -52, 66, 64}, style::kFigure);
        cairo_restore(cr);
    }
}

void drawLeg(cairo_t* cr, const Spec& s, double x, bool far) {
    Color pants = far ? (s.outfit.mix(Color::hex(0x2a2a3a), 0.5)).darker(0.15)
                      : s.outfit.mix(Color::hex(0x2a2a3a), 0.5);
    auto leg = [=](cairo_t* c) { shape::roundRect({x - 7, kHipY - 4, 14, 26}, 6)(c); };
    style::shaded(cr, leg, pants, {x - 7, kHipY - 4, 14, 26}, style::kFigure);
    Color boot = far ? (Color::hex(0x6a4028)).darker(0.15) : Color::hex(0x6a4028);
    if (s.armour) boot = far ? s.metal.darker(0.2) : s.metal;
    auto b = [=](cairo_t* c) {
        cairo_move_to(c, x - 8, kHipY + 14);
        cairo_line_to(c, x + 8, kHipY + 14);
        cairo_curve_to(c, x + 9, kHipY + 22, x + 12, kGround - 9, x + 17, kGround - 6);
        cairo_curve_to(c, x + 19, kGround - 1, x + 16, kGround, x + 12, kGround);
        cairo_line_to(c, x - 8, kGround);
        cairo_close_path(c);
    };
    style::shaded(cr, b, boot, {x - 8, kHipY + 14, 27, kGround - kHipY - 14}, style::kFigure);
    cairo_move_to(cr, x - 8, kHipY + 18);
    cairo_line_to(cr, x + 8, kHipY + 18);
    cairo_set_line_width(cr, 2);
    kit::setSource(cr, (boot.lighter(0.35)).alpha(0.7));
    cairo_stroke(cr);
}

void drawTorso(cairo_t* cr, const Spec& s) {
    auto p = [](cairo_t* c) {
        cairo_move_to(c, 52, 86);
        cairo_curve_to(c, 58, 80, 78, 80, 84, 86);
        cairo_curve_to(c, 88, 98, 88, 110, 86, 120);
        cairo_curve_to(c, 74, 124, 60, 124, 48, 120);
        cairo_curve_to(c, 46, 108, 47, 96, 52, 86);
        cairo_close_path(c);
    };
    style::shaded(cr, p, s.outfit, {46, 80, 42, 44}, style::kFigure.decorated([&](cairo_t* c) {
        if (s.armour) {
            auto plate = [](cairo_t* cc) {
                cairo_move_to(cc, 56, 88);
                cairo_curve_to(cc, 64, 84, 78, 84, 84, 90);
                cairo_curve_to(cc, 86, 100, 82, 108, 72, 112);
                cairo_curve_to(cc, 62, 110, 54, 102, 56, 88);
                cairo_close_path(cc);
            };
            style::shaded(c, plate, s.metal, {54, 84, 32, 28}, style::kFigure.outlined(1.6));
        } else {
            // Collar trim.
            cairo_move_to(c, 56, 84);
            cairo_curve_to(c, 64, 92, 74, 92, 82, 84);
            cairo_set_line_width(c, 4);
            kit::setSource(c, s.trim);
            cairo_stroke(c);
        }
        // Belt and buckle.
        cairo_rectangle(c, 40, 108, 60, 6);
        kit::setSource(c, (Color::hex(0x6a4028)).darker(0.2));
        cairo_fill(c);
        shape::roundRect({72, 106.5, 9, 9}, 2)(c);
        kit::setSource(c, Color::hex(0xf2c14e));
        cairo_fill_preserve(c);
        cairo_set_line_width(c, 1.2);
        kit::setSource(c, Color::hex(0x7a4a10));
        cairo_stroke(c);
    }));
}

void drawArm(cairo_t* cr, const Spec& s, bool far) {
    double sx = far ? kBackShoulderX : kShoulderX, sy = far ? kBackShoulderY : kShoulderY;
    double hx = far ? kBackShoulderX - 6 : kHandX, hy = far ? 110 : kHandY;
    Color sleeve = far ? s.outfit.darker(0.2) : s.outfit;
    if (s.armour) sleeve = far ? s.metal.darker(0.2) : s.metal;
    stroked(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, sx, sy);
            cairo_line_to(c, hx, hy);
        },
        11, sleeve);
    // A highlight line along the sleeve.
    cairo_move_to(cr, sx - 2, sy + 1);
    cairo_line_to(cr, hx - 3, hy - 3);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_stroke(cr);
    Color skin = far ? s.skin.darker(0.15) : s.skin;
    auto hand = [=](cairo_t* c) { shape::ellipse(hx, hy + 1, 6.5, 6.5)(c); };
    style::shaded(cr, hand, skin, {hx - 6.5, hy - 5.5, 13, 13}, style::kFigure);
}

void drawHead(cairo_t* cr, const Spec& s) {
    double x = kHeadX, y = kHeadY;
    Color hair = s.hair;
    // Hair behind the head.
    if (s.hairStyle == Hair::Long || s.hairStyle == Hair::Bob) {
        auto back = [=](cairo_t* c) {
            double len = s.hairStyle == Hair::Long ? 44 : 26;
            cairo_move_to(c, x - 24, y - 14);
            cairo_curve_to(c, x - 36, y + 4, x - 30, y + len * 0.8, x - 26, y + len);
            cairo_curve_to(c, x - 14, y + len + 2, x - 4, y + len - 6, x + 2, y + 16);
            cairo_curve_to(c, x + 4, y, x - 6, y - 18, x - 24, y - 14);
            cairo_close_path(c);
        };
        style::shaded(cr, back, hair.darker(0.1), {x - 36, y - 18, 40, 64}, style::kFigure);
    }
    // Face.
    auto face = [=](cairo_t* c) {
        double pts[] = {x - 2,  y - 27, x + 20, y - 22, x + 29, y - 4,  x + 27, y + 14,
                        x + 14, y + 25, x - 6,  y + 26, x - 24, y + 14, x - 27, y - 6};
        shape::smooth(pts, 8)(c);
    };
    style::shaded(cr, face, s.skin, {x - 27, y - 27, 56, 53}, style::kFigure);
    // Ear.
    auto ear = [=](cairo_t* c) { shape::ellipse(x - 14, y + 7, 5, 7)(c); };
    style::shaded(cr, ear, s.skin.darker(0.04), {x - 19, y, 10, 14}, style::kFigure.outlined(1.8));
    cairo_move_to(cr, x - 12, y + 3);
    cairo_curve_to(cr, x - 17, y + 5, x - 17, y + 10, x - 13, y + 11);
    cairo_set_line_width(cr, 1.5);
    kit::setSource(cr, (s.skin.darker(0.35)).alpha(0.7));
    cairo_stroke(cr);
    // Cheek and mouth.
    shape::ellipse(x + 21, y + 12, 5, 3)(cr);
    cairo_set_source_rgba(cr, 1, 0.45, 0.45, 0.4);
    cairo_fill(cr);
    Color ink = s.skin.outline();
    cairo_move_to(cr, x + 13, y + 16);
    cairo_curve_to(cr, x + 16, y + 19, x + 20, y + 19, x + 23, y + 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    kit::setSource(cr, ink);
    cairo_stroke(cr);
    // Hair on top.
    if (s.hat != Hat::Hood && s.hat != Hat::Helmet) {
        auto top = [=](cairo_t* c) {
            cairo_move_to(c, x - 28, y + 2);
            if (s.hairStyle == Hair::Spiky) {
                cairo_curve_to(c, x - 34, y - 12, x - 30, y - 24, x - 22, y - 28);
                cairo_line_to(c, x - 20, y - 40);
                cairo_line_to(c, x - 8, y - 31);
                cairo_line_to(c, x + 2, y - 42);
                cairo_line_to(c, x + 10, y - 30);
                cairo_line_to(c, x + 24, y - 36);
                cairo_line_to(c, x + 24, y - 22);
                cairo_line_to(c, x + 34, y - 16);
                cairo_curve_to(c, x + 22, y - 14, x + 14, y - 16, x + 8, y - 12);
                cairo_curve_to(c, x + 2, y - 8, x - 8, y - 10, x - 14, y - 6);
                cairo_curve_to(c, x - 18, y - 2, x - 22, y, x - 28, y + 2);
            } else {
                cairo_curve_to(c, x - 32, y - 20, x - 18, y - 32, x - 2, y - 32);
                cairo_curve_to(c, x + 16, y - 32, x + 30, y - 22, x + 31, y - 8);
                cairo_curve_to(c, x + 24, y - 14, x + 14, y - 14, x + 8, y - 10);
                cairo_curve_to(c, x + 4, y - 6, x - 6, y - 10, x - 12, y - 6);
                cairo_curve_to(c, x - 16, y - 2, x - 22, y + 2, x - 28, y + 2);
            }
            cairo_close_path(c);
        };
        style::shaded(cr, top, hair, {x - 34, y - 42, 68, 44}, style::kFigure);
    }
    // Hats.
    Color metal = s.metal;
    switch (s.hat) {
        case Hat::None:
            break;
        case Hat::Hood: {
            auto hood = [=](cairo_t* c) {
                cairo_move_to(c, x - 30, y + 18);
                cairo_curve_to(c, x - 38, y - 10, x - 22, y - 36, x, y - 34);
                cairo_curve_to(c, x + 20, y - 33, x + 32, y - 18, x + 32, y - 6);
                cairo_curve_to(c, x + 22, y - 14, x + 6, y - 16, x - 6, y - 8);
                cairo_curve_to(c, x - 14, y - 2, x - 16, y + 10, x - 14, y + 22);
                cairo_close_path(c);
            };
            style::shaded(cr, hood, s.cape, {x - 38, y - 36, 70, 58}, style::kFigure);
            break;
        }
        case Hat::Helmet: {
            auto helm = [=](cairo_t* c) {
                cairo_move_to(c, x - 29, y + 10);
                cairo_curve_to(c, x - 32, y - 24, x - 10, y - 34, x + 2, y - 34);
                cairo_curve_to(c, x + 22, y - 33, x + 32, y - 16, x + 31, y - 4);
                cairo_line_to(c, x + 10, y - 4);
                cairo_line_to(c, x + 8, y + 6);
                cairo_line_to(c, x - 12, y + 8);
                cairo_line_to(c, x - 14, y + 22);
                cairo_close_path(c);
            };
            style::shaded(cr, helm, metal, {x - 32, y - 34, 64, 56}, style::kFigure);
            // Plume.
            auto plume = [=](cairo_t* c) {
                cairo_move_to(c, x - 4, y - 32);
                cairo_curve_to(c, x - 10, y - 50, x - 30, y - 50, x - 40, y - 36);
                cairo_curve_to(c, x - 28, y - 40, x - 18, y - 36, x - 12, y - 28);
                cairo_close_path(c);
            };
            style::shaded(cr, plume, s.trim, {x - 40, y - 50, 36, 22}, style::kFigure);
            break;
        }
        case Hat::Horned: {
            auto hood = [=](cairo_t* c) {
                cairo_move_to(c, x - 30, y + 20);
                cairo_curve_to(c, x - 38, y - 10, x - 22, y - 36, x, y - 34);
                cairo_curve_to(c, x + 20, y - 33, x + 32, y - 18, x + 32, y - 4);
                cairo_curve_to(c, x + 22, y - 12, x + 6, y - 14, x - 6, y - 8);
                cairo_curve_to(c, x - 14, y - 2, x - 16, y + 10, x - 14, y + 24);
                cairo_close_path(c);
            };
            for (int side = 0; side < 2; ++side) {
                double hx = side ? x + 14 : x - 14, dir = side ? 1 : -1;
                auto horn = [=](cairo_t* c) {
                    cairo_move_to(c, hx - 6, y - 26);
                    cairo_curve_to(c, hx - 4 * dir, y - 44, hx + 10 * dir, y - 50, hx + 18 * dir,
                                   y - 54);
                    cairo_curve_to(c, hx + 8 * dir, y - 42, hx + 8, y - 34, hx + 6, y - 26);
                    cairo_close_path(c);
                };
                style::shaded(cr, horn, side ? Color::hex(0xd8d0e8) : Color::hex(0xb0a8c0),
                              {hx - 20, y - 54, 40, 30}, style::kFigure);
            }
            style::shaded(cr, hood, s.cape, {x - 38, y - 36, 70, 60}, style::kFigure);
            break;
        }
        case Hat::Turban: {
            auto t = [=](cairo_t* c) {
                cairo_move_to(c, x - 29, y - 6);
                cairo_curve_to(c, x - 34, y - 30, x - 12, y - 42, x + 4, y - 40);
                cairo_curve_to(c, x + 26, y - 38, x + 34, y - 22, x + 30, y - 8);
                cairo_curve_to(c, x + 10, y - 14, x - 10, y - 12, x - 29, y - 6);
                cairo_close_path(c);
            };
            style::shaded(cr, t, Color::hex(0xfff3d6), {x - 34, y - 42, 68, 36}, style::kFigure);
            cairo_move_to(cr, x - 26, y - 18);
            cairo_curve_to(cr, x - 8, y - 30, x + 12, y - 30, x + 28, y - 18);
            cairo_move_to(cr, x - 22, y - 28);
            cairo_curve_to(cr, x - 6, y - 38, x + 12, y - 36, x + 24, y - 28);
            cairo_set_line_width(cr, 1.6);
            kit::setSource(cr, (Color::hex(0xc8a870)).alpha(0.8));
            cairo_stroke(cr);
            auto gem = [=](cairo_t* c) { shape::ellipse(x + 14, y - 20, 5, 6)(c); };
            style::shaded(cr, gem, s.trim, {x + 9, y - 26, 10, 12}, style::kFigure.outlined(1.6));
            break;
        }
        case Hat::Witch: {
            auto brim = [=](cairo_t* c) { shape::ellipse(x + 2, y - 16, 40, 8)(c); };
            auto cone = [=](cairo_t* c) {
                cairo_move_to(c, x - 22, y - 16);
                cairo_curve_to(c, x - 16, y - 40, x - 16, y - 60, x - 30, y - 74);
                cairo_curve_to(c, x - 4, y - 66, x + 12, y - 46, x + 24, y - 16);
                cairo_close_path(c);
            };
            style::shaded(cr, brim, s.outfit.darker(0.15), {x - 38, y - 24, 80, 16},
                          style::kFigure);
            style::shaded(cr, cone, s.outfit, {x - 30, y - 74, 54, 58}, style::kFigure);
            cairo_rectangle(cr, x - 22, y - 26, 46, 7);
            cairo_save(cr);
            cone(cr);
            cairo_clip(cr);
            cairo_rectangle(cr, x - 30, y - 28, 60, 8);
            kit::setSource(cr, s.trim);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            break;
        }
        case Hat::Tiara: {
            const double shards[5][3] = {
                {-18, 10, 0.9}, {-8, 16, 1}, {2, 22, 1.1}, {12, 16, 1}, {21, 10, 0.9}};
            for (auto& sh : shards) {
                double bx = x + sh[0], h = sh[1];
                auto p = [=](cairo_t* c) {
                    cairo_move_to(c, bx - 4, y - 26);
                    cairo_line_to(c, bx, y - 26 - h);
                    cairo_line_to(c, bx + 4, y - 26);
                    cairo_close_path(c);
                };
                style::shaded(cr, p, Color::hex(0xbaf0ff), {bx - 4, y - 26 - h, 8, h},
                              style::kFigure.outlined(1.6));
            }
            cairo_move_to(cr, x - 24, y - 24);
            cairo_curve_to(cr, x - 8, y - 30, x + 10, y - 30, x + 26, y - 22);
            cairo_set_line_width(cr, 4);
            kit::setSource(cr, Color::hex(0xe8f8ff));
            cairo_stroke(cr);
            break;
        }
        case Hat::FlameCrest: {
            auto helm = [=](cairo_t* c) {
                cairo_move_to(c, x - 29, y + 6);
                cairo_curve_to(c, x - 32, y - 24, x - 10, y - 34, x + 2, y - 34);
                cairo_curve_to(c, x + 22, y - 33, x + 32, y - 16, x + 31, y - 8);
                cairo_curve_to(c, x + 20, y - 12, x + 6, y - 12, x - 4, y - 8);
                cairo_curve_to(c, x - 14, y - 4, x - 18, y + 4, x - 18, y + 14);
                cairo_close_path(c);
            };
            auto flame = [=](cairo_t* c) {
                cairo_move_to(c, x - 20, y - 26);
                cairo_curve_to(c, x - 34, y - 40, x - 22, y - 50, x - 24, y - 62);
                cairo_curve_to(c, x - 12, y - 52, x - 4, y - 56, x - 2, y - 70);
                cairo_curve_to(c, x + 10, y - 56, x + 20, y - 46, x + 14, y - 30);
                cairo_close_path(c);
            };
            style::glowDot(cr, x - 6, y - 46, 30, Color::hex(0xff7a1a), 0.4);
            style::shaded(cr, flame, Color::hex(0xff7a1a), {x - 34, y - 70, 54, 44},
                          style::kFigure);
            cairo_save(cr);
            cairo_translate(cr, x - 6, y - 30);
            cairo_scale(cr, 0.55, 0.55);
            cairo_translate(cr, -(x - 6), -(y - 30));
            flame(cr);
            kit::setSource(cr, Color::hex(0xffe05a));
            cairo_fill(cr);
            cairo_restore(cr);
            style::shaded(cr, helm, metal, {x - 32, y - 34, 64, 48}, style::kFigure);
            break;
        }
        case Hat::Winged: {
            auto helm = [=](cairo_t* c) {
                cairo_move_to(c, x - 28, y - 2);
                cairo_curve_to(c, x - 30, y - 26, x - 10, y - 34, x + 2, y - 34);
                cairo_curve_to(c, x + 22, y - 33, x + 32, y - 18, x + 30, y - 8);
                cairo_curve_to(c, x + 10, y - 14, x - 10, y - 10, x - 28, y - 2);
                cairo_close_path(c);
            };
            auto wing = [=](cairo_t* c) {
                cairo_move_to(c, x - 18, y - 18);
                cairo_curve_to(c, x - 30, y - 30, x - 40, y - 44, x - 42, y - 54);
                cairo_curve_to(c, x - 34, y - 46, x - 28, y - 44, x - 22, y - 42);
                cairo_curve_to(c, x - 24, y - 36, x - 18, y - 30, x - 10, y - 28);
                cairo_close_path(c);
            };
            style::shaded(cr, wing, Color::hex(0xffffff), {x - 42, y - 54, 32, 36}, style::kFigure);
            style::shaded(cr, helm, metal, {x - 30, y - 34, 62, 34}, style::kFigure);
            break;
        }
        case Hat::Tricorn: {
            auto hat = [=](cairo_t* c) {
                cairo_move_to(c, x - 36, y - 14);
                cairo_curve_to(c, x - 30, y - 30, x - 16, y - 40, x + 2, y - 40);
                cairo_curve_to(c, x + 20, y - 40, x + 32, y - 30, x + 38, y - 16);
                cairo_curve_to(c, x + 20, y - 24, x - 18, y - 24, x - 36, y - 14);
                cairo_close_path(c);
            };
            style::shaded(cr, hat, Color::hex(0x2a2a3a), {x - 36, y - 40, 74, 26}, style::kFigure);
            cairo_move_to(cr, x - 30, y - 18);
            cairo_curve_to(cr, x - 10, y - 26, x + 14, y - 26, x + 33, y - 19);
            cairo_set_line_width(cr, 2.5);
            kit::setSource(cr, s.trim);
            cairo_stroke(cr);
            shape::ellipse(x + 2, y - 32, 5, 4)(cr);
            kit::setSource(cr, Color::hex(0xffffff));
            cairo_fill(cr);
            break;
        }
        case Hat::Antlers: {
            for (int side = 0; side < 2; ++side) {
                double hx = side ? x + 12 : x - 14, dir = side ? 1 : -1;
                Color c = side ? Color::hex(0xc89a5a) : Color::hex(0xa07a40);
                stroked(
                    cr,
                    [=](cairo_t* cc) {
                        cairo_move_to(cc, hx, y - 26);
                        cairo_curve_to(cc, hx + dir * 4, y - 40, hx + dir * 10, y - 48,
                                       hx + dir * 20, y - 58);
                        cairo_move_to(cc, hx + dir * 5, y - 40);
                        cairo_line_to(cc, hx - dir * 6, y - 52);
                        cairo_move_to(cc, hx + dir * 12, y - 50);
                        cairo_line_to(cc, hx + dir * 24, y - 48);
                    },
                    4.5, c);
            }
            // A leaf band.
            cairo_move_to(cr, x - 26, y - 16);
            cairo_curve_to(cr, x - 8, y - 26, x + 12, y - 26, x + 30, y - 14);
            cairo_set_line_width(cr, 4.5);
            kit::setSource(cr, Color::hex(0x5aa83a));
            cairo_stroke(cr);
            break;
        }
    }
}

void drawEyes(cairo_t* cr, const Spec& s, bool open) {
    double x = kHeadX, y = kHeadY;
    Color ink = s.skin.outline();
    const double eyes[2][3] = {{x + 6, y + 3, 4.6}, {x + 20, y + 3, 5.2}};
    for (auto& e : eyes) {
        double ex = e[0], ey = e[1], r = e[2];
        if (!open) {
            cairo_move_to(cr, ex - r, ey);
            cairo_curve_to(cr, ex - r * 0.4, ey + r * 0.8, ex + r * 0.4, ey + r * 0.8, ex + r, ey);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 2.6);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
            continue;
        }
        if (s.glowingEyes) {
            style::glowDot(cr, ex, ey, r * 2.4, s.magic, 0.7);
            shape::ellipse(ex, ey, r * 0.9, r * 0.6)(cr);
            kit::setSource(cr, s.magic.lighter(0.6));
            cairo_fill(cr);
            continue;
        }
        shape::ellipse(ex, ey, r * 0.85, r * 1.15)(cr);
        kit::setSource(cr, Color::hex(0x1f1a2e));
        cairo_fill(cr);
        shape::ellipse(ex - r * 0.25, ey - r * 0.4, r * 0.32, r * 0.36)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
    // Determined brows; shut eyes keep them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 1, y - 7);
    cairo_line_to(cr, x + 10, y - 4.5);
    cairo_move_to(cr, x + 15, y - 4.5);
    cairo_line_to(cr, x + 25, y - 7.5);
    cairo_set_line_width(cr, 3);
    kit::setSource(cr, s.hair.darker(0.3));
    cairo_stroke(cr);
}

// The weapon in its rest pose, the grip in the front hand.
void drawWeapon(cairo_t* cr, const Spec& s, bool glowing = false) {
    cairo_save(cr);
    cairo_translate(cr, kHandX, kHandY);
    cairo_rotate(cr, kWeaponTilt);
    Color metal = s.weapon == Weapon::GreatSword ? Color::hex(0xb8c0c8) : Color::hex(0xe4eaf2);
    Color wood = Color::hex(0x8a5a30);
    Color gold = Color::hex(0xf2c14e);
    if (glowing) {
        cairo_push_group(cr);
    }
    auto shaft = [&](double from, double to, double w, Color c) {
        auto p = [=](cairo_t* cc) { shape::roundRect({-w / 2, -to, w, to - from}, w / 2)(cc); };
        style::shaded(cr, p, c, {-w / 2, -to, w, to - from}, style::kFigure.outlined(1.8));
    };
    switch (s.weapon) {
        case Weapon::Sword:
        case Weapon::GreatSword:
        case Weapon::Scimitar: {
            double len = s.weapon == Weapon::GreatSword ? 70 : 56;
            double w = s.weapon == Weapon::GreatSword ? 13 : 9;
            auto blade = [=](cairo_t* c) {
                if (s.weapon == Weapon::Scimitar) {
                    cairo_move_to(c, -w / 2, -10);
                    cairo_curve_to(c, -w, -30, -2, -50, 12, -len - 4);
                    cairo_curve_to(c, 10, -46, w / 2 + 4, -28, w / 2, -10);
                } else {
                    cairo_move_to(c, -w / 2, -10);
                    cairo_line_to(c, -w / 2, -len);
                    cairo_line_to(c, 0, -len - w);
                    cairo_line_to(c, w / 2, -len);
                    cairo_line_to(c, w / 2, -10);
                }
                cairo_close_path(c);
            };
            style::shaded(cr, blade, metal, {-w, -len - w, 2 * w, len}, style::kFigure);
            if (s.weapon != Weapon::Scimitar) {
                cairo_move_to(cr, 0, -12);
                cairo_line_to(cr, 0, -len + 2);
                cairo_set_line_width(cr, 1.5);
                kit::setSource(cr, (metal.darker(0.3)).alpha(0.6));
                cairo_stroke(cr);
            }
            if (s.weapon == Weapon::GreatSword) {
                cairo_move_to(cr, -2, -20);
                cairo_line_to(cr, 2, -28);
                cairo_line_to(cr, -2, -36);
                cairo_line_to(cr, 2, -44);
                cairo_set_line_width(cr, 2);
                kit::setSource(cr, s.magic);
                cairo_stroke(cr);
            }
            auto guard = [=](cairo_t* c) { shape::roundRect({-w - 5, -12, 2 * w + 10, 6}, 3)(c); };
            style::shaded(cr, guard, gold, {-w - 5, -12, 2 * w + 10, 6},
                          style::kFigure.outlined(1.8));
            shaft(-8, -6, 6, Color::hex(0x5a3a2a));
            shaft(-14, 6, 5, Color::hex(0x5a3a2a));
            auto pommel = [](cairo_t* c) { shape::ellipse(0, 9, 4.5, 4.5)(c); };
            style::shaded(cr, pommel, gold, {-4.5, 4.5, 9, 9}, style::kFigure.outlined(1.6));
            break;
        }
        case Weapon::Spear:
        case Weapon::Lance:
        case Weapon::Trident: {
            shaft(-30, 78, 6, s.weapon == Weapon::Lance ? s.metal : wood);
            if (s.weapon == Weapon::Trident) {
                stroked(
                    cr,
                    [](cairo_t* c) {
                        cairo_move_to(c, -12, -96);
                        cairo_line_to(c, -12, -80);
                        cairo_curve_to(c, -12, -74, 12, -74, 12, -80);
                        cairo_line_to(c, 12, -96);
                        cairo_move_to(c, 0, -78);
                        cairo_line_to(c, 0, -100);
                    },
                    4, Color::hex(0xf2c14e));
                for (double tx : {-12.0, 0.0, 12.0}) {
                    double top = tx == 0 ? -108 : -102;
                    auto tip = [=](cairo_t* c) {
                        cairo_move_to(c, tx - 4, top + 8);
                        cairo_line_to(c, tx, top);
                        cairo_line_to(c, tx + 4, top + 8);
                        cairo_close_path(c);
                    };
                    style::shaded(cr, tip, gold, {tx - 4, top, 8, 8}, style::kFigure.outlined(1.5));
                }
            } else {
                double len = s.weapon == Weapon::Lance ? 30 : 22;
                auto head = [=](cairo_t* c) {
                    cairo_move_to(c, -7, -76);
                    cairo_curve_to(c, -8, -84, -4, -76 - len * 0.8, 0, -76 - len);
                    cairo_curve_to(c, 4, -76 - len * 0.8, 8, -84, 7, -76);
                    cairo_close_path(c);
                };
                Color c = s.weapon == Weapon::Lance ? s.magic.lighter(0.3) : metal;
                style::shaded(cr, head, c, {-8, -76 - len, 16, len}, style::kFigure);
                auto ring = [](cairo_t* cc) { shape::roundRect({-6, -78, 12, 5}, 2)(cc); };
                style::shaded(cr, ring, gold, {-6, -78, 12, 5}, style::kFigure.outlined(1.5));
            }
            break;
        }
        case Weapon::Axe:
        case Weapon::Hammer: {
            shaft(-24, 64, 7, wood);
            if (s.weapon == Weapon::Axe) {
                auto blade = [](cairo_t* c) {
                    cairo_move_to(c, 2, -62);
                    cairo_curve_to(c, 14, -66, 24, -76, 26, -84);
                    cairo_curve_to(c, 32, -70, 32, -50, 26, -40);
                    cairo_curve_to(c, 22, -48, 14, -54, 2, -52);
                    cairo_close_path(c);
                };
                style::shaded(cr, blade, metal, {2, -84, 30, 44}, style::kFigure);
            } else {
                auto head = [](cairo_t* c) { shape::roundRect({-20, -78, 40, 22}, 5)(c); };
                style::shaded(cr, head, s.metal, {-20, -78, 40, 22}, style::kFigure);
                for (double gx : {-20.0, 16.0}) {
                    auto band = [=](cairo_t* c) { shape::roundRect({gx, -80, 4, 26}, 2)(c); };
                    style::shaded(cr, band, Color::hex(0xff7a2a), {gx, -80, 4, 26},
                                  style::kFigure.outlined(1.4));
                }
            }
            break;
        }
        case Weapon::Staff: {
            stroked(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 0, 30);
                    cairo_curve_to(c, -2, 0, 2, -40, 0, -70);
                    cairo_curve_to(c, -2, -80, -12, -82, -12, -74);
                },
                5, wood);
            style::glowDot(cr, 0, -86, 20, s.magic, 0.6);
            auto orb = [](cairo_t* c) { shape::ellipse(0, -86, 9, 9)(c); };
            style::shaded(cr, orb, s.magic, {-9, -95, 18, 18}, style::kFigure.outlined(1.8));
            break;
        }
        case Weapon::Scythe: {
            shaft(-30, 84, 6, Color::hex(0x3a2a3a));
            auto blade = [](cairo_t* c) {
                cairo_move_to(c, 3, -84);
                cairo_curve_to(c, -14, -100, -44, -96, -58, -76);
                cairo_curve_to(c, -38, -86, -18, -84, 3, -74);
                cairo_close_path(c);
            };
            style::shaded(cr, blade, Color::hex(0xc8c0e0), {-58, -100, 61, 26}, style::kFigure);
            cairo_move_to(cr, -50, -80);
            cairo_curve_to(cr, -34, -90, -14, -90, 0, -80);
            cairo_set_line_width(cr, 1.5);
            kit::setSource(cr, s.magic.alpha(0.8));
            cairo_stroke(cr);
            break;
        }
    }
    if (glowing) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// The weapon's glow overlay while charging: its silhouette as soft light.
void drawWeaponGlow(cairo_t* cr, const Spec& s) {
    cairo_push_group(cr);
    drawWeapon(cr, s);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    for (double w : {9.0, 5.0}) {
        cairo_save(cr);
        kit::setSource(cr, (w > 6 ? s.magic : s.magic.lighter(0.6)).alpha(w > 6 ? 0.35 : 0.6));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                cairo_save(cr);
                cairo_translate(cr, dx * w * 0.4, dy * w * 0.4);
                cairo_mask(cr, shape);
                cairo_restore(cr);
            }
        cairo_restore(cr);
    }
    cairo_pattern_destroy(shape);
}

// ---------------------------------------------------------------------------
// Effects of the attacks.

void drawSlash(cairo_t* cr, const Spec& s) {
    // A crescent swept in front of the hero, in its strike position.
    double cx = 96, cy = 96;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 58, -1.9, 1.2);
    cairo_arc_negative(cr, cx - 10, cy - 4, 46, 1.05, -1.75);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - 60, cx + 40, cy + 50);
    Color m = s.magic.lighter(0.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, m.r, m.g, m.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawBurst(cairo_t* cr, const Spec& s, double cx, double cy, double r) {
    style::glowDot(cr, cx, cy, r, s.magic, 0.9);
    cairo_new_path(cr);
    int rays = 10;
    for (int i = 0; i < 2 * rays; ++i) {
        double a = i * M_PI / rays, rr = i % 2 ? r * 0.4 : r * 0.95;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    kit::setSource(cr, (s.magic.lighter(0.55)).alpha(0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    kit::setSource(cr, (s.magic.darker(0.2)).alpha(0.9));
    cairo_stroke(cr);
    style::glowDot(cr, cx, cy, r * 0.45, Color::hex(0xffffff), 1.0);
}

void drawOrb(cairo_t* cr, const Spec& s) {
    double cx = 0, cy = 0;
    // A comet: trailing tail to the left, bright head.
    cairo_move_to(cr, cx - 70, cy);
    cairo_curve_to(cr, cx - 40, cy - 14, cx - 10, cy - 18, cx, cy - 18);
    cairo_arc(cr, cx, cy, 18, -M_PI / 2, M_PI / 2);
    cairo_curve_to(cr, cx - 10, cy + 18, cx - 40, cy + 14, cx - 70, cy);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 70, 0, cx + 18, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, s.magic.r, s.magic.g, s.magic.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, s.magic.r, s.magic.g, s.magic.b, 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    style::glowDot(cr, cx, cy, 26, s.magic, 0.8);
    auto core = [=](cairo_t* c) { shape::ellipse(cx, cy, 13, 13)(c); };
    style::shaded(cr, core, s.magic.lighter(0.3), {cx - 13, cy - 13, 26, 26},
                  style::kFigure.outlined(2));
    style::glowDot(cr, cx + 2, cy - 2, 8, Color::hex(0xffffff), 0.9);
}

void drawAura(cairo_t* cr, const Spec& s) {
    cairo_save(cr);
    cairo_translate(cr, 70, 96);
    cairo_scale(cr, 1, 1.25);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, s.magic.r, s.magic.g, s.magic.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, s.magic.r, s.magic.g, s.magic.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, s.magic.r, s.magic.g, s.magic.b, 0);
    cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawDust(cairo_t* cr) {
    const double puffs[4][3] = {{10, 8, 9}, {24, 4, 11}, {38, 9, 8}, {20, 14, 7}};
    for (auto& p : puffs) {
        auto c = [=](cairo_t* cc) { shape::ellipse(p[0], p[1], p[2], p[2] * 0.8)(cc); };
        style::shaded(cr, c, Color::hex(0xe8dcc8), {p[0] - p[2], p[1] - p[2], 2 * p[2], 2 * p[2]},
                      style::kFigure.outlined(1.4));
    }
}

void drawSpeedLines(cairo_t* cr, const Spec& s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double lines[4][3] = {{70, 0, 80}, {92, 20, 70}, {112, 6, 90}, {130, 30, 60}};
    for (auto& l : lines) {
        cairo_move_to(cr, l[1], l[0]);
        cairo_line_to(cr, l[1] + l[2], l[0]);
        cairo_set_line_width(cr, 4);
        kit::setSource(cr, (s.magic.lighter(0.5)).alpha(0.7));
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------------------
// The figure: parts and a pose.

struct Pose {
    double dx = 0, dy = 0;  // whole figure
    double lean = 0;        // rotation about the feet
    double squash = 0;      // + taller, - crouched
    double arm = 0;         // front arm about the shoulder
    double wrist = 0;       // weapon about the hand
    double backArm = 0;
    double headTilt = 0;
    double cape = 0;
    double stride = 0;  // legs apart while running
    bool blink = false;
};

struct Figure {
    rig::Package pkg;
    std::vector<rig::Part> parts;
    std::map<std::string, int> index;
    const Spec* spec = nullptr;

    void add(const std::string& name, std::function<void(cairo_t*)> fn) {
        rig::Part p = rig::makePart(name, std::move(fn));
        index[name] = static_cast<int>(parts.size());
        parts.push_back(p);
        pkg.regions.push_back(p.region);
    }
    const rig::Part& part(const std::string& name) const {
        return parts[static_cast<size_t>(index.at(name))];
    }
    bool has(const std::string& name) const { return index.count(name) != 0; }
};

Figure makeFigure(const Spec& s) {
    Figure f;
    f.spec = &s;
    f.add("shadow", [](cairo_t* cr) { style::groundShadow(cr, 72, kGround - 1, 40, 7); });
    if (s.wings) f.add("wings", [&s](cairo_t* cr) { drawWings(cr, s); });
    if (s.hasCape) f.add("cape", [&s](cairo_t* cr) { drawCape(cr, s); });
    f.add("armBack", [&s](cairo_t* cr) { drawArm(cr, s, true); });
    f.add("legBack", [&s](cairo_t* cr) { drawLeg(cr, s, 58, true); });
    f.add("legFront", [&s](cairo_t* cr) { drawLeg(cr, s, 76, false); });
    f.add("torso", [&s](cairo_t* cr) { drawTorso(cr, s); });
    f.add("head", [&s](cairo_t* cr) { drawHead(cr, s); });
    f.add("eyes", [&s](cairo_t* cr) { drawEyes(cr, s, true); });
    f.add("eyesClosed", [&s](cairo_t* cr) {
        // Skin over the open eyes, then the shut lids.
        cairo_save(cr);
        shape::ellipse(kHeadX + 6, kHeadY + 3, 6.5, 7.5)(cr);
        shape::ellipse(kHeadX + 20, kHeadY + 3, 7, 8)(cr);
        kit::setSource(cr, s.skin);
        cairo_fill(cr);
        cairo_restore(cr);
        drawEyes(cr, s, false);
    });
    f.add("weapon", [&s](cairo_t* cr) { drawWeapon(cr, s); });
    f.add("armFront", [&s](cairo_t* cr) { drawArm(cr, s, false); });
    return f;
}

// Appends the figure in `pose` to a frame; ids follow the part order so that
// they stay the same in every frame.
void putFigure(const Figure& f, const Pose& p, rig::Frame& out, int& nextId,
               const std::function<void(const std::string&, const Affine&, rig::Frame&, int&)>&
                   extraAfterWeapon = nullptr) {
    Affine root = Affine::translate(p.dx, p.dy) * rig::place(70, kGround, 70, kGround, p.lean);
    // Joints ride on the breathing torso; everything is then carried by root.
    Affine torso = rig::place(66, kHipY + 6, 66, kHipY + 6, 0, 1 - p.squash * 0.5, 1 + p.squash);
    Affine body = root * torso;
    double nx = kNeckX, ny = kNeckY;
    torso.apply(nx, ny);
    Affine head = Affine::translate(nx - kNeckX, ny - kNeckY) *
                  rig::place(kNeckX, kNeckY, kNeckX, kNeckY, p.headTilt);
    double sx = kShoulderX, sy = kShoulderY;
    torso.apply(sx, sy);
    Affine arm = Affine::translate(sx - kShoulderX, sy - kShoulderY) *
                 rig::place(kShoulderX, kShoulderY, kShoulderX, kShoulderY, p.arm);
    Affine weapon = arm * rig::place(kHandX, kHandY, kHandX, kHandY, p.wrist);
    double bx = kBackShoulderX, by = kBackShoulderY;
    torso.apply(bx, by);
    Affine backArm =
        Affine::translate(bx - kBackShoulderX, by - kBackShoulderY) *
        rig::place(kBackShoulderX, kBackShoulderY, kBackShoulderX, kBackShoulderY, p.backArm);
    Affine cape = body * rig::place(66, 82, 66, 82, p.cape);
    Affine legBack = root * rig::place(58, kHipY, 58, kHipY, -p.stride);
    Affine legFront = root * rig::place(76, kHipY, 76, kHipY, p.stride);
    Affine shadow =
        Affine::translate(p.dx, 0) * rig::place(72, kGround, 72, kGround, 0, 1 + p.dy * 0.004, 1);

    auto put = [&](const std::string& name, const Affine& w, bool visible = true) {
        int id = nextId++;
        if (!f.has(name)) return;
        rig::Instance in;
        in.id = id;
        in.ref = name;
        in.m = rig::at(f.part(name), w);
        in.visible = visible;
        out.push_back(in);
    };
    put("shadow", shadow);
    put("wings", body * rig::place(60, 90, 60, 90, p.cape * 2));
    put("cape", cape);
    put("armBack", root * backArm);
    put("legBack", legBack);
    put("legFront", legFront);
    put("torso", body);
    put("head", root * head);
    put("eyes", root * head, !p.blink);
    put("eyesClosed", root * head, p.blink);
    Affine weaponW = root * weapon;
    put("weapon", weaponW);
    if (extraAfterWeapon) extraAfterWeapon("weapon", weaponW, out, nextId);
    put("armFront", root * arm);
}

Pose idlePose(int f, int n) {
    double ph = 2 * M_PI * f / n;
    Pose p;
    p.squash = 0.018 * std::sin(ph);
    p.arm = 0.05 * std::sin(ph + 0.4);
    p.wrist = 0.04 * std::sin(ph + 0.8);
    p.backArm = -0.06 * std::sin(ph + 0.4);
    p.headTilt = 0.03 * std::sin(ph - 0.6);
    p.cape = 0.05 * std::sin(ph + 1.0);
    return p;
}

// Key poses of an attack, interpolated with a smooth step.
struct Key {
    double t;
    Pose p;
};

double smooth(double x) {
    return x * x * (3 - 2 * x);
}

Pose lerp(const Pose& a, const Pose& b, double k) {
    Pose p;
    auto L = [k](double x, double y) { return x + (y - x) * k; };
    p.dx = L(a.dx, b.dx);
    p.dy = L(a.dy, b.dy);
    p.lean = L(a.lean, b.lean);
    p.squash = L(a.squash, b.squash);
    p.arm = L(a.arm, b.arm);
    p.wrist = L(a.wrist, b.wrist);
    p.backArm = L(a.backArm, b.backArm);
    p.headTilt = L(a.headTilt, b.headTilt);
    p.cape = L(a.cape, b.cape);
    p.stride = L(a.stride, b.stride);
    return p;
}

Pose sample(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().t) return keys.front().p;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            double k = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
            return lerp(keys[i - 1].p, keys[i].p, smooth(k));
        }
    }
    return keys.back().p;
}

int frameOf(double seconds) {
    return static_cast<int>(std::lround(seconds * kAttackFps));
}

void putEffect(rig::Frame& out, int& nextId, const Figure& f, const std::string& name,
               const Affine& m, double alpha, bool visible, const std::string& instanceName = "") {
    int id = nextId++;
    if (!f.has(name)) return;
    rig::Instance in;
    in.id = id;
    in.ref = name;
    in.name = instanceName;
    in.m = rig::at(f.part(name), m);
    in.alpha = std::clamp(alpha, 0.0, 1.0);
    in.visible = visible && alpha > 0.001;
    out.push_back(in);
}

}  // namespace

const std::vector<int>& heroIds() {
    static const std::vector<int> ids = {1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    return ids;
}

rig::Package buildIdle(int heroId) {
    const Spec& s = specOf(heroId);
    Figure f = makeFigure(s);
    rig::Timeline tl;
    tl.linkage = "idle";
    tl.fps = 12;
    tl.loop = true;
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        Pose p = idlePose(i, n);
        p.blink = i == 17 || i == 18;
        rig::Frame fr;
        int id = 1;
        putFigure(f, p, fr, id);
        tl.frames.push_back(std::move(fr));
    }
    f.pkg.timelines.push_back(std::move(tl));
    return std::move(f.pkg);
}

rig::Package buildAttack(int heroId, int which) {
    const Spec& s = specOf(heroId);
    Figure f = makeFigure(s);
    rig::Timeline tl;
    tl.fps = kAttackFps;
    tl.loop = false;
    Pose rest = idlePose(0, 24);

    if (which == 1) {
        tl.linkage = "attack1";
        // Target of the lunge: in front of the opponent, who stands about
        // 580 units ahead of the attacker's box.
        const double reach = 430;
        f.add("slash", [&s](cairo_t* cr) { drawSlash(cr, s); });
        f.add("hit", [&s](cairo_t* cr) { drawBurst(cr, s, 0, 0, 34); });
        f.add("dust", [](cairo_t* cr) { drawDust(cr); });
        f.add("speed", [&s](cairo_t* cr) { drawSpeedLines(cr, s); });
        Pose wind = rest;
        wind.dx = -10;
        wind.lean = -0.14;
        wind.squash = -0.06;
        wind.arm = -2.5;
        wind.wrist = -0.3;
        wind.backArm = 0.5;
        wind.cape = 0.1;
        Pose dash = wind;
        dash.dx = reach;
        dash.lean = 0.16;
        dash.squash = 0.02;
        dash.arm = -2.7;
        dash.stride = 0.45;
        dash.cape = 0.35;
        dash.backArm = 0.9;
        Pose strike = dash;
        strike.arm = 0.55;
        strike.wrist = 0.5;
        strike.lean = 0.2;
        strike.stride = 0.25;
        strike.squash = -0.04;
        Pose hold = strike;
        hold.arm = 0.45;
        Pose back = rest;
        back.dx = -6;
        back.lean = -0.08;
        std::vector<Key> keys = {{0.0, rest},   {0.4, wind},  {0.6, wind}, {1.02, dash},
                                 {1.2, strike}, {1.45, hold}, {1.9, back}, {2.15, rest}};
        int blow = frameOf(kBlowAttack1);
        int frames = frameOf(2.15) + 1;
        for (int i = 0; i < frames; ++i) {
            double t = i / kAttackFps;
            Pose p = sample(keys, t);
            // The dash itself accelerates: ease-in rather than the smooth step.
            if (t > 0.6 && t < 1.02) {
                double k = (t - 0.6) / 0.42;
                p.dx = wind.dx + (dash.dx - wind.dx) * k * k;
            }
            // A hop on the way back.
            if (t > 1.45 && t < 1.9) p.dy = -std::sin((t - 1.45) / 0.45 * M_PI) * 22;
            rig::Frame fr;
            int id = 1;
            putEffect(
                fr, id, f, "dust",
                Affine::translate(wind.dx + 20 - (t - 0.6) * 40, kGround - 20 - (t - 0.6) * 20),
                t > 0.6 && t < 1.0 ? 1 - (t - 0.6) / 0.4 : 0, t > 0.6 && t < 1.0);
            putEffect(fr, id, f, "speed", Affine::translate(p.dx - 70, 0),
                      t > 0.7 && t < 1.15 ? 0.9 : 0, t > 0.7 && t < 1.15);
            putFigure(f, p, fr, id);
            double sk = (i - blow + 2) / 6.0;  // the slash sweeps over a few frames
            putEffect(fr, id, f, "slash",
                      Affine::translate(p.dx, 0) * rig::place(96, 96, 96, 96, -0.4 + sk * 0.5,
                                                              0.8 + sk * 0.3, 0.8 + sk * 0.3),
                      1.0 - std::max(0.0, sk - 0.4) * 1.4, i >= blow - 2 && i < blow + 5);
            double hk = (i - blow) / 8.0;
            putEffect(fr, id, f, "hit",
                      Affine::translate(p.dx + 150, 96) *
                          Affine::scale(0.6 + hk * 1.1, 0.6 + hk * 1.1) * Affine::rotate(hk * 0.6),
                      1.0 - hk * hk, i >= blow && i < blow + 8, kBlowInstance);
            tl.frames.push_back(std::move(fr));
        }
    } else {
        tl.linkage = "attack2";
        const double target = 560;  // in front of the opponent
        f.add("aura", [&s](cairo_t* cr) { drawAura(cr, s); });
        f.add("glow", [&s](cairo_t* cr) { drawWeaponGlow(cr, s); });
        f.add("spark", [&s](cairo_t* cr) { style::sparkle(cr, 0, 0, 9, s.magic); });
        f.add("orb", [&s](cairo_t* cr) { drawOrb(cr, s); });
        f.add("hit", [&s](cairo_t* cr) { drawBurst(cr, s, 0, 0, 60); });
        Pose charge = rest;
        charge.squash = -0.07;
        charge.arm = -2.9;
        charge.wrist = 2.7;
        charge.backArm = -1.2;
        charge.lean = -0.05;
        charge.cape = 0.2;
        charge.headTilt = -0.1;
        Pose swing = charge;
        swing.arm = 0.7;
        swing.wrist = 0.4;
        swing.lean = 0.14;
        swing.squash = 0.0;
        swing.backArm = 0.6;
        swing.headTilt = 0.05;
        Pose follow = swing;
        follow.arm = 0.5;
        std::vector<Key> keys = {{0.0, rest},   {0.45, charge}, {1.55, charge},
                                 {1.72, swing}, {2.1, follow},  {2.7, rest}};
        int blow = frameOf(kBlowAttack2);
        int release = frameOf(1.72);
        int frames = frameOf(2.9) + 1;
        for (int i = 0; i < frames; ++i) {
            double t = i / kAttackFps;
            Pose p = sample(keys, t);
            double charging = std::clamp((t - 0.2) / 1.3, 0.0, 1.0);
            bool charged = t > 0.2 && t < 1.8;
            if (t > 0.5 && t < 1.55) p.dx = (i % 2 ? 1.2 : -1.2) * charging;  // trembling power
            rig::Frame fr;
            int id = 1;
            double pulse = 1 + 0.08 * std::sin(t * 18);
            double auraScale = (0.5 + 0.6 * charging) * pulse;
            double auraAlpha = t < 1.8 ? charging : std::max(0.0, 1 - (t - 1.8) / 0.4);
            putEffect(fr, id, f, "aura", rig::place(70, 100, 70, 100, 0, auraScale, auraScale),
                      auraAlpha, t > 0.2 && t < 2.2);
            std::function<void(const std::string&, const Affine&, rig::Frame&, int&)> glowOnWeapon =
                [&](const std::string&, const Affine& w, rig::Frame& out, int& nid) {
                    int gid = nid++;
                    rig::Instance in;
                    in.id = gid;
                    in.ref = "glow";
                    in.m = rig::at(f.part("glow"), w);
                    double a = t < 1.75 ? charging * (0.7 + 0.3 * std::sin(t * 20))
                                        : std::max(0.0, 1 - (t - 1.75) / 0.3);
                    in.alpha = std::clamp(a, 0.0, 1.0);
                    in.visible = t > 0.2 && t < 2.05;
                    out.push_back(in);
                };
            putFigure(f, p, fr, id, glowOnWeapon);
            // Sparks spiral in towards the raised weapon.
            for (int k = 0; k < 8; ++k) {
                double ph = std::fmod(t * 1.6 + k / 8.0, 1.0);
                double ang = k * 0.785 + t * 3;
                double rad = 70 * (1 - ph);
                double x = 76 + rad * std::cos(ang), y = 40 + rad * std::sin(ang) * 0.8;
                double sc = 0.6 + 0.6 * (1 - ph);
                putEffect(fr, id, f, "spark", Affine::translate(x, y) * Affine::scale(sc, sc),
                          charged ? std::min(1.0, ph * 3) : 0, charged);
            }
            double fk = std::clamp(static_cast<double>(i - release) / (blow - release), 0.0, 1.0);
            double ox = 130 + (target - 130) * fk * fk, oy = 70 + 30 * fk;
            double os = 0.8 + 0.5 * fk;
            putEffect(fr, id, f, "orb", Affine::translate(ox, oy) * Affine::scale(os, os), 1.0,
                      i >= release && i < blow);
            double hk = (i - blow) / 12.0;
            putEffect(fr, id, f, "hit",
                      Affine::translate(target + 20, 100) *
                          Affine::scale(0.5 + hk * 1.3, 0.5 + hk * 1.3) * Affine::rotate(hk * 0.8),
                      1.0 - hk * hk, i >= blow && i < blow + 12, kBlowInstance);
            tl.frames.push_back(std::move(fr));
        }
    }
    f.pkg.timelines.push_back(std::move(tl));
    return std::move(f.pkg);
}

void drawBust(cairo_t* cr, int heroId, double cx, double cy, double r) {
    rig::Package pkg = buildIdle(heroId);
    // Frame on the face, with the headgear above and the weapon's head beside it.
    const double fx = kHeadX + 6, fy = kHeadY + 4, span = 106;
    const double k = 2 * r / span;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -fx, -fy);
    rig::Frame frame = pkg.timelines.front().frames.front();
    // The ground shadow is meaningless in a medallion.
    frame.erase(frame.begin());
    rig::drawFrame(cr, pkg, frame);
    cairo_restore(cr);
}

}  // namespace hero
