// ui/PVPLayout.zip: the PvP lobby over the background. The player's hero
// stands at (120, 300) and the rival at (700, 300) mirrored, both with their
// feet near y 445; the lobby gives them pedestals, a title, the start and
// back buttons, the search animation ("mSearch") over the rival's place and
// the VS animation ("mVs") between the two.
#include <cmath>

#include "Anim.hpp"
#include "Art.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

// Builds the lobby from one still base picture, two button regions and two animated clips. layout
// draws the stills and hands their regions back, search and versus each add a timeline of their
// own, and buildPvpLayout ties them together by name before it writes. The shared constants keep
// the pedestals, the name tags and the radar lined up on the same two places. Moving parts are
// mostly drawn round the origin and placed by at, while still parts are drawn directly in stage
// coordinates.
constexpr double kYouX = 190, kRivalX = 630, kFeetY = 446;
constexpr double kBackX = 112, kBackY = 268;
// Name tags over the two places, clear of Back.
constexpr double kTagY = 220;

// The rightmost factor acts first: the art is scaled, then turned about its own origin, then moved
// to (x, y). In another order the position itself would be scaled or turned.
Affine at(double x, double y, double s = 1, double rot = 0) {
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(s);
}

// The side wall is painted before the top so that the top ellipse covers the wall's straight upper
// edge. The wall's curve is deepest at cy + 30.5 (a quarter of 14 plus three quarters of 36),
// which for kFeetY is 476.5, still on a stage 480 high.
void pedestal(Canvas& cv, double cx, double cy, Color rim) {
    Path top = shape::ellipse(cx, cy, 78, 20);
    // A Path can be a function that issues cairo calls. It captures by value, so the outline
    // doesn't depend on the locals when it is replayed for the fill and again for the outline.
    Path side = [=](cairo_t* cr) {
        cairo_move_to(cr, cx - 78, cy);
        cairo_line_to(cr, cx - 74, cy + 14);
        cairo_curve_to(cr, cx - 50, cy + 36, cx + 50, cy + 36, cx + 74, cy + 14);
        cairo_line_to(cr, cx + 78, cy);
        cairo_close_path(cr);
    };
    style::softShadow(cv, shape::ellipse(cx, cy + 14, 82, 24), 2, 5, 6, 0.45);
    cv.linear(0, cy, 0, cy + 34, {{0, Color::hex(0x59627a)}, {1, Color::hex(0x2b3042)}});
    cv.fill(side);
    style::outline(cv, side, 2, pal::ink);
    cv.radial(cx, cy - 6, 4, 84,
              {{0, Color::hex(0xc6cfdc)}, {0.7, Color::hex(0x8c97a8)}, {1, Color::hex(0x6b7587)}});
    cv.fill(top);
    cv.stroke(shape::ellipse(cx, cy, 66, 15), 3, rim.alpha(0.8));
    cv.stroke(shape::ellipse(cx, cy, 66, 15), 1, pal::white.alpha(0.6));
    style::outline(cv, top, 2, pal::ink);
}

// The three references are outputs: the caller passes empty refs and may place them only after
// this returns.
void layout(PackageBuilder& pkg, RegionRef& base, RegionRef& start, RegionRef& back) {
    base = pkg.region("pvpBase", {0, 0, widget::kStageW, widget::kStageH}, [](Canvas& cv) {
        // A soft dusk over the meadow sets the arena apart from the map.
        cv.linear(0, 0, 0, 480,
                  {{0, Color::hex(0x1d2547, 0.55)},
                   {0.6, Color::hex(0x1d2547, 0.2)},
                   {1, Color::hex(0x1d2547, 0.45)}});
        // The dusk is translucent and goes down first, so it tints the background behind the lobby
        // but not the banners, plates and pedestals drawn after it.
        cv.fill(shape::rect({0, 0, 800, 480}));
        // Banners hanging from the top on both sides.
        for (auto [x, c] : {std::pair{110.0, pal::buttonBlue}, {690.0, pal::buttonRed}}) {
            // The lower corners hang to y 150 while the middle stops at 128, which cuts a notch 22
            // deep into the flag's end.
            Path flag =
                shape::polygon({{x - 34, 0}, {x + 34, 0}, {x + 34, 150}, {x, 128}, {x - 34, 150}});
            style::softShadow(cv, flag, 2, 4, 4, 0.45);
            cv.linear(x - 34, 0, x + 34, 0,
                      {{0, c.darker(0.2)}, {0.5, c.lighter(0.15)}, {1, c.darker(0.25)}});
            cv.fill(flag);
            cv.fill(shape::rect({x - 34, 0, 68, 10}), pal::goldDark);
            style::outline(cv, flag, 2, pal::ink);
            cv.with(Affine::translate(x, 66), [&] {
                // The banner at x 110 gets the helmet and the one at 690 the swords; 400 is the
                // middle of the stage.
                if (x < 400)
                    widget::glyphHelmet(cv, 0, 0, 44);
                else
                    widget::glyphSwords(cv, 0, 0, 44);
            });
        }
        widget::titlePlate(cv, 400, 40, 280, 52, "PVP ARENA");
        style::TextStyle sub = widget::labelStyle(16);
        style::textCentred(cv, "Fight a rival at full strength!", 400, 86, sub);
        pedestal(cv, kYouX, kFeetY, pal::buttonBlue);
        pedestal(cv, kRivalX, kFeetY, pal::buttonRed);
        // Name tags over the two places.
        style::panel(cv, Rect::centred(kYouX, kTagY, 96, 30), 10);
        style::textCentred(cv, "YOU", kYouX, kTagY, widget::labelStyle(16));
        style::panel(cv, Rect::centred(kRivalX, kTagY, 96, 30), 10);
        style::textCentred(cv, "RIVAL", kRivalX, kTagY,
                           widget::labelStyle(16, Color::hex(0xffb3b3)));
    });
    // Swords and word are drawn separately on the button face, centred at x 338 and 418, so that
    // they sit side by side.
    start = pkg.region("btnStartPVP", {292, 380, 216, 80}, [](Canvas& cv) {
        style::ButtonStyle b;
        b.face = pal::buttonGreen;
        b.radius = 18;
        style::button(cv, {300, 384, 200, 68}, "", b);
        widget::glyphSwords(cv, 338, 415, 30);
        style::TextStyle t = widget::labelStyle(26);
        t.wide = 1.08;
        t.outline = pal::buttonGreen.outline();
        t.outlineWidth = 5;
        style::textCentred(cv, "FIGHT!", 418, 416, t);
    });
    // Back stays live under a battle, so it sits where the battle draws
    // nothing: below the user's skill bar, right of the armour icon, left of
    // the board and above every hero's head.
    back = pkg.region("btnBack", {kBackX - 30, kBackY - 30, 60, 60}, [](Canvas& cv) {
        style::roundButton(cv, kBackX, kBackY, 25, pal::buttonOrange, [](Canvas& c, double rr) {
            widget::glyphArrow(c, -1, 0, rr * 1.15, false);
        });
    });
}

// Searching: a radar sweep over the rival's pedestal, a guessing silhouette
// and a word with running dots.
void search(PackageBuilder& pkg) {
    RegionRef rings = pkg.region("srRings", {-92, -92, 184, 184}, [](Canvas& cv) {
        // The rings have radii 28, 56 and 84. With the cross reaching 88 and the glow 90,
        // everything stays inside the region's half width of 92.
        for (int i = 1; i <= 3; ++i)
            cv.stroke(shape::circle(0, 0, i * 28), 2, Color::hex(0x6fe6ff, 0.55));
        cv.stroke(
            [](cairo_t* cr) {
                cairo_move_to(cr, -88, 0);
                cairo_line_to(cr, 88, 0);
                cairo_move_to(cr, 0, -88);
                cairo_line_to(cr, 0, 88);
            },
            1, Color::hex(0x6fe6ff, 0.4));
        cv.radial(0, 0, 0, 90, {{0, Color::hex(0x6fe6ff, 0.2)}, {1, Color::hex(0x6fe6ff, 0)}});
        cv.fill(shape::circle(0, 0, 90));
    });
    RegionRef sweep = pkg.region("srSweep", {-90, -90, 180, 180}, [](Canvas& cv) {
        // A wedge that fades behind its leading edge.
        for (int i = 0; i < 24; ++i) {
            // Slices run backwards from angle 0, 24 of them at 0.05 each, for a tail of 1.2
            // radians. Opacity falls from 0.5 on the first to about 0.02 on the last. The arc must
            // be the negative one: cairo_arc from a0 to a1 would go the long way round and fill
            // almost the whole disc.
            double a0 = -i * 0.05, a1 = a0 - 0.05;
            cv.fill(
                [=](cairo_t* cr) {
                    cairo_move_to(cr, 0, 0);
                    cairo_arc_negative(cr, 0, 0, 86, a0, a1);
                    cairo_close_path(cr);
                },
                Color::hex(0x9ff3ff, 0.5 * (1 - i / 24.0)));
        }
        cv.stroke(
            [](cairo_t* cr) {
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, 86, 0);
            },
            2.5, pal::white);
    });
    RegionRef who = pkg.region("srWho", {-50, -76, 100, 140}, [](Canvas& cv) {
        Path body =
            shape::both(shape::circle(0, -40, 22), shape::roundRect({-34, -16, 68, 76}, 26));
        cv.fill(body, Color::hex(0x1d2547, 0.85));
        cv.stroke(body, 2, Color::hex(0x6fe6ff, 0.8));
        style::TextStyle t = widget::labelStyle(46, Color::hex(0x9ff3ff));
        style::textCentred(cv, "?", 0, 12, t);
    });
    RegionRef plate = pkg.region("srPlate", {262, 136, 276, 64}, [](Canvas& cv) {
        style::panel(cv, {268, 140, 264, 52}, 14);
        style::TextStyle t = widget::labelStyle(20);
        t.align = style::Align::Left;
        style::textCentred(cv, "SEARCHING", 312, 166, t);
    });
    RegionRef dot = pkg.region("srDot", {-5, -5, 10, 10}, [](Canvas& cv) {
        cv.fill(shape::circle(0, 0, 3.5), pal::white);
        cv.stroke(shape::circle(0, 0, 3.5), 1.5, pal::ink);
    });
    kit::Timeline t = pkg.timeline("pvpSearch", 24, true);
    const int n = 36;
    t.frames(n, [&](int f, kit::Frame& fr) {
        // Every motion below makes a whole number of cycles while k goes from 0 towards 1, so the
        // loop joins without a jump: one turn of the sweep, one bob of 4 units either way, two
        // pulses of opacity between 0.3 and 1, and three hops for each dot.
        double k = (f - 1) / double(n);
        fr.image(1, rings, at(kRivalX, 370));
        fr.image(2, sweep, at(kRivalX, 370, 1, k * 2 * kPi));
        fr.image(3, who, at(kRivalX, 372 + std::sin(k * 2 * kPi) * 4)).alpha =
            0.65 + 0.35 * std::sin(k * 4 * kPi);
        fr.image(4, plate);
        for (int i = 0; i < 3; ++i) {
            // Each dot runs 0.3 of a hop behind the one to its left, and the max keeps it on its
            // baseline during the negative half of the sine. On frame 4, k * 3 is 0.25, so the
            // first dot is at its full lift of 5 while the second still rests.
            double phase = k * 3 - i * 0.3;
            double lift = std::max(0.0, std::sin(phase * 2 * kPi)) * 5;
            fr.image(5 + i, dot, at(460 + i * 14, 172 - lift));
        }
    });
}

// The VS slam: a flash, the emblem dropping in large and settling with a
// shake, sparks and a "RIVAL FOUND" ribbon; it stops on its last frame.
void versus(PackageBuilder& pkg) {
    const double cx = 410, cy = 364;
    RegionRef emblem =
        pkg.region("vsBig", {-80, -80, 160, 160}, [](Canvas& cv) { art::vsEmblem(cv, 0, 0, 140); });
    RegionRef flash = pkg.region("vsFlash", {-110, -110, 220, 220},
                                 [](Canvas& cv) { fx::glowDisc(cv, 110, Color::hex(0xffd36a)); });
    RegionRef shock = pkg.region("vsShock", {-100, -100, 200, 200},
                                 [](Canvas& cv) { fx::ring(cv, 90, 8, Color::hex(0xff9a1f)); });
    RegionRef spark = pkg.region("vsSpark", {-10, -4, 20, 8},
                                 [](Canvas& cv) { fx::shard(cv, 18, Color::hex(0xffd04a)); });
    RegionRef banner = pkg.region("vsBanner", {196, 96, 408, 96}, [](Canvas& cv) {
        widget::ribbon(cv, 400, 140, 320, 56, "RIVAL FOUND!", pal::buttonRed, 28);
    });
    kit::Timeline t = pkg.timeline("pvpVs", 24, false);
    const int n = 40;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double in = span(f, 1, 8);
        // As in goes from 0 to 1 the emblem shrinks from 2.6 times its size to 1 and its tilt of
        // -0.4 radians unwinds to none. Its opacity is already full at in = 0.625, before it
        // lands.
        double s = lerp(2.6, 1.0, easeIn(in));
        // The shake covers frames 9 to 15 and moves the emblem sideways only. The factor (16 - f)
        // * 0.8 shrinks its limit from 5.6 to 0.8 units, so stopping at frame 16 makes no visible
        // jump.
        double shake = f > 8 && f < 16 ? std::sin(f * 2.3) * (16 - f) * 0.8 : 0;
        if (f >= 8) {
            double k = span(f, 8, 20);
            fr.image(1, flash, at(cx, cy, lerp(0.5, 1.4, easeOut(k)))).alpha = 1 - k;
            fr.image(2, shock, at(cx, cy, lerp(0.3, 1.6, easeOut(k)))).alpha = 1 - k;
            for (int i = 0; i < 10; ++i) {
                // Ten sparks stand 36 degrees apart, offset by 0.2 radians. The same angle sets
                // both the direction of flight and the turn of the shard, so its long side points
                // away from the centre. They take ids 3 to 12, which keeps them clear of the
                // emblem at 20.
                double a = i * kPi / 5 + 0.2;
                double d = lerp(40, 150, easeOut(k));
                fr.image(3 + i, spark, at(cx + std::cos(a) * d, cy + std::sin(a) * d, 1.4, a))
                    .alpha = 1 - k;
            }
        }
        fr.image(20, emblem, at(cx + shake, cy, s, (1 - in) * -0.4)).alpha = clamp01(in * 1.6);
        if (f >= 12) {
            double k = span(f, 12, 20);
            // The ribbon is drawn in stage coordinates, so its centre (400, 140) is moved to the
            // origin, scaled there and moved back. Scaling alone would shift it: at half size the
            // centre would land at (200, 70).
            fr.image(21, banner,
                     Affine::translate(400, 140) * Affine::scale(backOut(k)) *
                         Affine::translate(-400, -140))
                .alpha = clamp01(k * 2);
        }
    });
}

}  // namespace

void buildPvpLayout(const std::string& path) {
    PackageBuilder pkg;
    RegionRef base, start, back;
    // layout has to run before the refs are placed, whereas search and versus may follow the clips
    // that name their timelines, as long as both come before write.
    layout(pkg, base, start, back);
    kit::Timeline t = pkg.timeline("pvpLayout", 24, true);
    kit::Frame f = t.add();
    f.image(1, base);
    f.clip(2, "pvpSearch", {}, "mSearch");
    f.clip(3, "pvpVs", {}, "mVs");
    f.image(4, start, {}, "btnStartPVP");
    f.image(5, back, {}, "btnBack");
    search(pkg);
    versus(pkg);
    pkg.write(path);
}

}  // namespace ui
