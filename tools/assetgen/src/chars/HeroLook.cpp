// The eleven heroes' looks, and the body parts every hero shares.
#include "HeroLook.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace hero {

// The table is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid and may be kept. The known ids are 1 and -2 down to -11; anything else,
// such as 0 or 2, gets the entry for 1.
const HeroLook& lookOf(int id) {
    // Each key repeats the entry's own id and the two have to agree, since the search goes by key
    // alone. The named initialisers must follow the order of the fields in HeroLook, and fields
    // left out keep their defaults: -7 sets a cape colour but not hasCape, so that flag stays
    // false.
    static const std::map<int, HeroLook> looks = {
        {1,
         {.id = 1,
          .skin = Color::hex(0xffd9b8),
          .hair = Color::hex(0x8a4a22),
          .outfit = Color::hex(0x3d7bd9),
          .trim = Color::hex(0xf2c14e),
          .cape = Color::hex(0xd9343a),
          .metal = Color::hex(0xdfe6ef),
          .magic = Color::hex(0xffd84d),
          .hairStyle = Hair::Spiky,
          .hat = Hat::None,
          .weapon = Weapon::Sword,
          .hasCape = true}},
        {-2,
         {.id = -2,
          .skin = Color::hex(0xf6cfa8),
          .hair = Color::hex(0xf0c050),
          .outfit = Color::hex(0x4faa4a),
          .trim = Color::hex(0xfff0a0),
          .cape = Color::hex(0x2f7d3a),
          .metal = Color::hex(0xd8c8a0),
          .magic = Color::hex(0x9cf05a),
          .hairStyle = Hair::Long,
          .hat = Hat::Hood,
          .weapon = Weapon::Spear,
          .hasCape = true}},
        {-3,
         {.id = -3,
          .skin = Color::hex(0xc98e62),
          .hair = Color::hex(0x4a2a1a),
          .outfit = Color::hex(0x7a5a2a),
          .trim = Color::hex(0x8fd060),
          .cape = Color::hex(0x3a6a2a),
          .metal = Color::hex(0xc8c0b0),
          .magic = Color::hex(0x6fe07a),
          .hairStyle = Hair::Short,
          .hat = Hat::Antlers,
          .weapon = Weapon::Axe,
          .hasCape = true}},
        {-4,
         {.id = -4,
          .skin = Color::hex(0xd8a070),
          .hair = Color::hex(0x2a1a10),
          .outfit = Color::hex(0xe8a040),
          .trim = Color::hex(0x3fc0b8),
          .cape = Color::hex(0xc05a2a),
          .metal = Color::hex(0xf0e0b0),
          .magic = Color::hex(0xffc04a),
          .hairStyle = Hair::Short,
          .hat = Hat::Turban,
          .weapon = Weapon::Scimitar,
          .hasCape = true}},
        {-5,
         {.id = -5,
          .skin = Color::hex(0xd8f0c0),
          .hair = Color::hex(0x3a5a2a),
          .outfit = Color::hex(0x6a3a8a),
          .trim = Color::hex(0xb0e040),
          .cape = Color::hex(0x3a2a4a),
          .metal = Color::hex(0xa08a60),
          .magic = Color::hex(0x9aff4a),
          .hairStyle = Hair::Long,
          .hat = Hat::Witch,
          .weapon = Weapon::Staff,
          .hasCape = true}},
        {-6,
         {.id = -6,
          .skin = Color::hex(0xf4e4ec),
          .hair = Color::hex(0xe8f4ff),
          .outfit = Color::hex(0x7ab8f0),
          .trim = Color::hex(0xffffff),
          .cape = Color::hex(0x4a7ad0),
          .metal = Color::hex(0xc8ecff),
          .magic = Color::hex(0x8ae8ff),
          .hairStyle = Hair::Long,
          .hat = Hat::Tiara,
          .weapon = Weapon::Lance,
          .hasCape = true,
          .armour = true}},
        {-7,
         {.id = -7,
          .skin = Color::hex(0xe0a080),
          .hair = Color::hex(0x3a1a1a),
          .outfit = Color::hex(0x5a2a2a),
          .trim = Color::hex(0xff7a2a),
          .cape = Color::hex(0xa02020),
          .metal = Color::hex(0x4a4048),
          .magic = Color::hex(0xff6a1a),
          .hairStyle = Hair::Spiky,
          .hat = Hat::FlameCrest,
          .weapon = Weapon::Hammer,
          .armour = true}},
        {-8,
         {.id = -8,
          .skin = Color::hex(0xffe0c8),
          .hair = Color::hex(0xfff0b0),
          .outfit = Color::hex(0xf4f6ff),
          .trim = Color::hex(0xf2c14e),
          .cape = Color::hex(0x8ecfff),
          .metal = Color::hex(0xf2d27a),
          .magic = Color::hex(0xfff06a),
          .hairStyle = Hair::Long,
          .hat = Hat::Winged,
          .weapon = Weapon::Lance,
          .wings = true,
          .armour = true}},
        {-9,
         {.id = -9,
          .skin = Color::hex(0xe8b890),
          .hair = Color::hex(0x1a2a4a),
          .outfit = Color::hex(0x2a4a8a),
          .trim = Color::hex(0xf2c14e),
          .cape = Color::hex(0x1a2a5a),
          .metal = Color::hex(0xd0d8e0),
          .magic = Color::hex(0x4ad8ff),
          .hairStyle = Hair::Bob,
          .hat = Hat::Tricorn,
          .weapon = Weapon::Trident,
          .hasCape = true}},
        {-10,
         {.id = -10,
          .skin = Color::hex(0xc8b8a0),
          .hair = Color::hex(0x5a4a3a),
          .outfit = Color::hex(0x6a7a6a),
          .trim = Color::hex(0x5ff0d0),
          .cape = Color::hex(0x5a6a5a),
          .metal = Color::hex(0xb08a4a),
          .magic = Color::hex(0x5ff0d0),
          .hairStyle = Hair::Short,
          .hat = Hat::Helmet,
          .weapon = Weapon::GreatSword,
          .hasCape = true,
          .glowingEyes = true,
          .armour = true}},
        {-11,
         {.id = -11,
          .skin = Color::hex(0x9a8ab8),
          .hair = Color::hex(0x2a1a3a),
          .outfit = Color::hex(0x2f2340),
          .trim = Color::hex(0xa05aff),
          .cape = Color::hex(0x3a1a5a),
          .metal = Color::hex(0x6a6080),
          .magic = Color::hex(0xb06aff),
          .hairStyle = Hair::Long,
          .hat = Hat::Horned,
          .weapon = Weapon::Scythe,
          .hasCape = true,
          .glowingEyes = true}},
    };
    auto it = looks.find(id);
    // at(1) throws if the entry for 1 is missing, so that entry has to stay in the table.
    return it == looks.end() ? looks.at(1) : it->second;
}

// Strokes the same path twice, first wide in the outline colour and then at width w on top, which
// leaves a border of 2 units on each side: a width of 11 lies over one of 15. The round caps and
// joins and the last width stay set on the context afterwards.
void stroked(cairo_t* cr, const kit::Path& path, double w, Color fill) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drops any path left over from the caller, which would otherwise be stroked too.
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, w + 4);
    kit::setSource(cr, fill.outline());
    cairo_stroke(cr);
    // cairo_stroke cleared the path, so it has to be built again for the second pass.
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, w);
    kit::setSource(cr, fill);
    cairo_stroke(cr);
}

// The cape hangs from the shoulders near y 82 to a hem around y 136 and sweeps out to the left,
// the back of a figure that faces right.
void drawCape(cairo_t* cr, const HeroLook& s) {
    auto p = [](cairo_t* c) {
        cairo_move_to(c, 52, 82);
        cairo_curve_to(c, 62, 78, 74, 78, 82, 84);
        cairo_curve_to(c, 80, 104, 74, 122, 70, 134);
        cairo_curve_to(c, 58, 138, 42, 140, 28, 136);
        cairo_curve_to(c, 36, 120, 44, 100, 52, 82);
        cairo_close_path(c);
    };
    // The box spans the path's points, x 28 to 82 and y 78 to 140, and has to change along with
    // them.
    style::shaded(cr, p, s.cape.darker(0.1), {28, 78, 54, 62}, style::kFigure);
    // Both folds go into one path; the second move_to starts a separate piece, so one stroke draws
    // them with no line between. They come after the fill, which would otherwise cover them.
    cairo_move_to(cr, 44, 104);
    cairo_curve_to(cr, 42, 116, 40, 126, 38, 134);
    cairo_move_to(cr, 58, 100);
    cairo_curve_to(cr, 58, 114, 56, 126, 54, 136);
    cairo_set_line_width(cr, 1.6);
    kit::setSource(cr, (s.cape.darker(0.45)).alpha(0.5));
    cairo_stroke(cr);
}

// Draws one wing shape twice: pass 0 at (56, 90), enlarged to 1.05 and not turned, pass 1 at (66,
// 88), shrunk to 0.85, turned by 0.3 radians and a little darker.
void drawWings(cairo_t* cr, const HeroLook& s) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // Cairo applies the latest transform to the points first, so the wing is turned and scaled
        // about its root near local (0, 0) and only then moved. In pass 0 the point (-52, -52)
        // lands at (1.4, 35.4).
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
        // The box is in the wing's local units, x -60 to 6 and y -52 to 12, because the transform
        // above is still in force.
        style::shaded(cr, p, c.mix(s.trim, 0.15), {-60, -52, 66, 64}, style::kFigure);
        cairo_restore(cr);
    }
}

// x is the middle of the leg, and the shape is the same for both legs; `far` only picks darker
// colours, so that the leg behind recedes.
void drawLeg(cairo_t* cr, const HeroLook& s, double x, bool far) {
    Color pants = far ? (s.outfit.mix(Color::hex(0x2a2a3a), 0.5)).darker(0.15)
                      : s.outfit.mix(Color::hex(0x2a2a3a), 0.5);
    // The leg runs from y 110 to 136. Its top lies above the torso's hem at y 120, and its rounded
    // lower end disappears under the boot, which starts at y 128 and is drawn later.
    auto leg = [=](cairo_t* c) { shape::roundRect({x - 7, kHipY - 4, 14, 26}, 6)(c); };
    style::shaded(cr, leg, pants, {x - 7, kHipY - 4, 14, 26}, style::kFigure);
    Color boot = far ? (Color::hex(0x6a4028)).darker(0.15) : Color::hex(0x6a4028);
    // Armour replaces the brown leather with the hero's metal, so the far shade has to be worked
    // out again from that colour.
    if (s.armour) boot = far ? s.metal.darker(0.2) : s.metal;
    // The toe reaches well past x + 8 on the right while the heel stays at x - 8, which makes the
    // foot point the way the figure faces.
    auto b = [=](cairo_t* c) {
        cairo_move_to(c, x - 8, kHipY + 14);
        cairo_line_to(c, x + 8, kHipY + 14);
        cairo_curve_to(c, x + 9, kHipY + 22, x + 12, kGround - 9, x + 17, kGround - 6);
        cairo_curve_to(c, x + 19, kGround - 1, x + 16, kGround, x + 12, kGround);
        cairo_line_to(c, x - 8, kGround);
        cairo_close_path(c);
    };
    // The width of 27 runs from the heel at x - 8 to the outermost control point of the toe at x +
    // 19.
    style::shaded(cr, b, boot, {x - 8, kHipY + 14, 27, kGround - kHipY - 14}, style::kFigure);
    cairo_move_to(cr, x - 8, kHipY + 18);
    cairo_line_to(cr, x + 8, kHipY + 18);
    cairo_set_line_width(cr, 2);
    kit::setSource(cr, (boot.lighter(0.35)).alpha(0.7));
    cairo_stroke(cr);
}

void drawTorso(cairo_t* cr, const HeroLook& s) {
    auto p = [](cairo_t* c) {
        cairo_move_to(c, 52, 86);
        cairo_curve_to(c, 58, 80, 78, 80, 84, 86);
        cairo_curve_to(c, 88, 98, 88, 110, 86, 120);
        cairo_curve_to(c, 74, 124, 60, 124, 48, 120);
        cairo_curve_to(c, 46, 108, 47, 96, 52, 86);
        cairo_close_path(c);
    };
    // The decoration captures `s` by reference, so it has to run before this function returns. The
    // box spans the outline's points, x 46 to 88 and y 80 to 124.
    style::shaded(cr, p, s.outfit, {46, 80, 42, 44}, style::kFigure.decorated([&](cairo_t* c) {
        // The plate takes the place of the collar trim. The belt below is drawn in both cases and
        // comes last, so it covers the plate's lower tip, which reaches y 112 while the belt
        // starts at y 108.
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
        // Keeps the buckle's path so that the stroke below can edge the same shape.
        cairo_fill_preserve(c);
        cairo_set_line_width(c, 1.2);
        kit::setSource(c, Color::hex(0x7a4a10));
        cairo_stroke(c);
    }));
}

// Draws the sleeve, its highlight and then the hand. The near arm runs from (79, 88) to (92, 110),
// the far one from (56, 88) to (50, 110), so the two swing apart in the rest pose.
void drawArm(cairo_t* cr, const HeroLook& s, bool far) {
    double sx = far ? kBackShoulderX : kShoulderX, sy = far ? kBackShoulderY : kShoulderY;
    double hx = far ? kBackShoulderX - 6 : kHandX, hy = far ? 110 : kHandY;
    Color sleeve = far ? s.outfit.darker(0.2) : s.outfit;
    // The metal overrides the cloth colour for both arms, with the same darkening for the far one.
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
    // Translucent white lightens whatever sleeve colour lies beneath, so cloth and metal need no
    // highlight colour of their own.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_stroke(cr);
    Color skin = far ? s.skin.darker(0.15) : s.skin;
    // Drawn last to hide the sleeve's round end. The centre sits 1 unit below the joint, hence the
    // box top at hy - 5.5, which is hy + 1 - 6.5.
    auto hand = [=](cairo_t* c) { shape::ellipse(hx, hy + 1, 6.5, 6.5)(c); };
    style::shaded(cr, hand, skin, {hx - 6.5, hy - 5.5, 13, 13}, style::kFigure);
}

}  // namespace hero
