// ui/UI_GamePlay.zip: the battle's shared clips: VS emblem, skill icons and
// their countdown, the combat bars, the armour mark, every battle effect and
// the looping overlays of special pieces.
#include <cmath>

#include "Anim.hpp"
#include "Art.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"

namespace ui {

namespace {

const Color kGold = Color::hex(0xffd75e);
const Color kWarm = Color::hex(0xffb43c);

void vs(PackageBuilder& pkg) {
    // Shown at (377, 2): the emblem's centre sits at (15, 27), midway between
    // the two sides' bars.
    RegionRef r =
        pkg.region("vs", {-20, -8, 70, 70}, [](Canvas& cv) { art::vsEmblem(cv, 15, 27, 52); });
    pkg.timeline("ui_vs").add().image(1, r);
}

void skills(PackageBuilder& pkg) {
    // The same ids that skillSymbol has cases for; one added here without a case there would give
    // a tile with no symbol. The minus sign stays in the names, as in "ui_skill-1".
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2}) {
        RegionRef r = pkg.region("skill" + std::to_string(id), {0, 0, art::kSkill, art::kSkill},
                                 [id](Canvas& cv) { art::skillIcon(cv, id); });
        pkg.timeline("ui_skill" + std::to_string(id)).add().image(1, r);
    }
}

// A clock wipe over the icon: the part of the period still to run is veiled,
// the elapsed part clears clockwise from twelve o'clock.
void delay(PackageBuilder& pkg) {
    // Frame f stands for f percent of the period, so whoever drives the clip can pick a frame
    // straight from the elapsed share.
    kit::Timeline t = pkg.timeline("delay", 24, false);
    const double c = art::kSkill / 2;
    for (int f = 1; f <= 100; ++f) {
        kit::Frame fr = t.add();
        double left = 1 - f / 100.0;
        // Frame 100 has been added already and stays empty: the veil is gone, but the timeline
        // keeps its full 100 frames.
        if (left <= 0) continue;
        // The wedge differs on every frame, so frames 1 to 99 each need an image of their own
        // instead of one image transformed.
        RegionRef r = pkg.regionTrimmed(
            "delay" + std::to_string(f), {0, 0, art::kSkill, art::kSkill}, [=](Canvas& cv) {
                Path tile = shape::roundRect({3, 3, art::kSkill - 6, art::kSkill - 6}, 9);
                kit::SaveState s(cv.cr());
                // The clip gives the veil the icon's rounded shape; the wedge itself is far larger
                // than the tile.
                cv.clip(tile);
                // Cairo's angles grow clockwise on screen because y points down. The wedge always
                // ends at twelve o'clock, 1.5 pi, while its start moves on: at f = 25, left is
                // 0.75 and a0 is 0, three o'clock, so the last three quarters are veiled.
                double a0 = -kPi / 2 + (1 - left) * 2 * kPi, a1 = 1.5 * kPi;
                Path sector = [=](cairo_t* cr) {
                    cairo_move_to(cr, c, c);
                    // A radius of 60 passes the corners of a 56-unit icon, which lie about 40 from
                    // its centre, so the curved edge never shows.
                    cairo_arc(cr, c, c, 60, a0, a1);
                    cairo_close_path(cr);
                };
                cv.fill(sector, Color{0.02, 0.03, 0.1, 0.62});
                // The sweeping hand.
                cv.stroke(
                    [=](cairo_t* cr) {
                        cairo_move_to(cr, c, c);
                        cairo_line_to(cr, c + 60 * std::cos(a0), c + 60 * std::sin(a0));
                    },
                    1.6, kGold.alpha(0.9));
            });
        fr.image(1, r);
    }
}

// The linkage names the timeline and also prefixes its four regions, so each bar needs its own.
// The height decides the detail: above 10 units a bar gets wider padding, heavier outlines and a
// stud on its cap.
struct BarLook {
    std::string linkage;
    double h;
    std::vector<kit::Stop> fill;  // along the bar
};

// A bar 324 units wide: dark trough, the fill "mItem" scaled from its left
// end, a glass sheen, and the gold end cap. Frame f fills (101 - f) / 100.
void bar(PackageBuilder& pkg, const BarLook& b) {
    // The inner width comes to 313, so a full fill runs from x 2 to 315 and ends beneath the cap,
    // which starts at 312. No gap can open between them at full value.
    const double W = 324, capW = 11, x0 = 2, inner = W - capW - x0 + 2;
    // The padding leaves a fill 11 units high in the 16-unit bar and 4 in the 7-unit ones.
    const double h = b.h, pad = h > 10 ? 2.5 : 1.5;
    const double radius = h / 2;
    const std::string n = b.linkage;
    RegionRef trough = pkg.region(n + "Trough", {0, 0, W, h}, [=](Canvas& cv) {
        Path p = shape::roundRect({0, 0, W - capW + 3, h}, radius);
        cv.linear(0, 0, 0, h, {{0, Color::hex(0x05060f)}, {1, Color::hex(0x1c2140)}});
        cv.fill(p);
        cv.stroke(shape::roundRect({0.5, 0.8, W - capW + 2, h}, radius), 1.2, pal::ink.alpha(0.8));
        style::outline(cv, p, h > 10 ? 2.0 : 1.4, pal::ink);
    });
    // The fill is drawn at full length from x 0, so that scaling it in x shortens it from the
    // right and leaves its left end in place.
    RegionRef fill = pkg.region(n + "Fill", {0, 0, inner, h - 2 * pad}, [=](Canvas& cv) {
        const double fh = h - 2 * pad;
        Path p = shape::roundRect({0, 0, inner, fh}, std::min(2.0, fh / 2));
        cv.linear(0, 0, inner, 0, b.fill);
        cv.fill(p);
        // A second pass over the same shape adds light at the top and shade at the bottom; both
        // are translucent, so the colours along the bar show through.
        cv.linear(0, 0, 0, fh,
                  {{0, pal::white.alpha(0.5)},
                   {0.45, pal::white.alpha(0.12)},
                   {0.55, pal::ink.alpha(0)},
                   {1, pal::ink.alpha(0.3)}});
        cv.fill(p);
        // The moving end gets a bright edge.
        cv.fill(shape::rect({inner - 1.5, 0, 1.5, fh}), pal::white.alpha(0.55));
    });
    // The sheen belongs to the glass and not to the fill: it is a separate image that keeps its
    // length while the fill shrinks.
    RegionRef sheen = pkg.region(n + "Sheen", {0, 0, W - capW, h / 2}, [=](Canvas& cv) {
        cv.linear(0, 0, 0, h / 2, {{0, pal::white.alpha(0.22)}, {1, pal::white.alpha(0.04)}});
        cv.fill(shape::roundRect({pad + 1, pad * 0.6, W - capW - pad - 3, h / 2 - pad * 0.6},
                                 radius / 2));
    });
    // The region starts 2 units left of the cap and half a unit above it, and its far side leaves
    // half a unit too, which gives the outline some room.
    RegionRef cap = pkg.region(n + "Cap", {W - capW - 3, -1, capW + 3, h + 2}, [=](Canvas& cv) {
        Rect r{W - capW - 1, -0.5, capW + 0.5, h + 1};
        Path p = shape::roundRect(r, std::min(4.0, r.h / 2));
        cv.linear(0, r.y, 0, r.bottom(),
                  {{0, pal::goldLight.lighter(0.4)}, {0.5, pal::goldLight}, {1, pal::goldDark}});
        cv.fill(p);
        if (h > 10) {
            cv.fill(shape::circle(r.cx(), r.cy(), 2.4), pal::goldDark.darker(0.3));
            cv.fill(shape::circle(r.cx() - 0.6, r.cy() - 0.6, 1.0), pal::white.alpha(0.8));
        }
        style::outline(cv, p, h > 10 ? 1.8 : 1.3, Color::hex(0x3a2503));
    });
    kit::Timeline t = pkg.timeline(n, 24, false);
    // Frame 1 is full, frame 51 is half and frame 100 still shows one percent; no frame is
    // completely empty.
    t.frames(100, [&](int f, kit::Frame& fr) {
        fr.image(1, trough);
        double k = (101 - f) / 100.0;
        // The scale is applied before the shift, so the offset of x0 and pad stays fixed whatever
        // k is. The whole image is squeezed, so a short fill still shows every colour of its
        // gradient, and its bright end narrows with it, to 0.75 units at half.
        fr.image(2, fill, Affine::translate(x0, pad) * Affine::scale(k, 1), "mItem");
        fr.image(3, sheen);
        fr.image(4, cap);
    });
}

void shield(PackageBuilder& pkg) {
    // 60 x 60 from the origin; the armour number is drawn over its middle.
    RegionRef r = pkg.region("shield", {0, 0, 60, 60}, [](Canvas& cv) {
        // The emblem's box is centred on (30, 30), the middle of the region: 8.5 + 43 / 2 and 3 +
        // 54 / 2.
        art::shieldEmblem(cv, {8.5, 3, 43, 54}, false);
    });
    pkg.timeline("shield").add().image(1, r);
}

// Region helpers for parts drawn around their own centre.
RegionRef glowPart(PackageBuilder& pkg, const std::string& name, double r, Color c) {
    return pkg.region(name, {-r, -r, 2 * r, 2 * r}, [=](Canvas& cv) { fx::glowDisc(cv, r, c); });
}
RegionRef ringPart(PackageBuilder& pkg, const std::string& name, double r, double w, Color c) {
    // The box allows the whole line width beyond the radius, plus one unit: r 20 and w 4 give e =
    // 25, a region 50 units square.
    double e = r + w + 1;
    return pkg.region(name, {-e, -e, 2 * e, 2 * e}, [=](Canvas& cv) { fx::ring(cv, r, w, c); });
}
RegionRef shardPart(PackageBuilder& pkg, const std::string& name, double len, Color c) {
    // The box is 0.4 of the length high, with a spare unit at both ends: a shard of 12 gets 14 by
    // 4.8.
    return pkg.region(name, {-len / 2 - 1, -len * 0.2, len + 2, len * 0.4},
                      [=](Canvas& cv) { fx::shard(cv, len, c); });
}
RegionRef sparklePart(PackageBuilder& pkg, const std::string& name, double r, Color c) {
    // Drawing at 0.95 of r keeps the points of the sparkle off the region's edge.
    return pkg.region(name, {-r, -r, 2 * r, 2 * r},
                      [=](Canvas& cv) { style::sparkle(cv, 0, 0, r * 0.95, c); });
}

Affine at(double x, double y, double s = 1, double rot = 0) {
    // Read from right to left: scale, then turn, then move. The part therefore grows and spins
    // about its own origin, and x and y are not affected by s or rot.
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(s);
}

// A piece popping: placed at the piece's top-left, so it centres on (28, 28).
void effRemovePiece(PackageBuilder& pkg) {
    RegionRef flash = glowPart(pkg, "rmFlash", 26, kGold);
    RegionRef ring = ringPart(pkg, "rmRing", 20, 4, kWarm);
    RegionRef shard = shardPart(pkg, "rmShard", 12, kGold);
    kit::Timeline t = pkg.timeline("effRemovePiece", 24, false);
    const int n = 10;
    t.frames(n, [&](int f, kit::Frame& fr) {
        // k is 0 on frame 1 and exactly 1 on frame 10, so the ring and the shards have faded to
        // nothing when the clip ends.
        double k = (f - 1) / double(n - 1);
        fr.image(1, flash, at(28, 28, lerp(0.7, 1.3, easeOut(k)))).alpha = 1 - easeIn(k);
        fr.image(2, ring, at(28, 28, lerp(0.35, 1.45, easeOut(k)))).alpha = std::pow(1 - k, 1.2);
        // Eight shards fly out from 8 to 36 units. Passing a as the rotation too points each one
        // along its own path, and 3 + i keeps their ids clear of the flash and the ring.
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 + 0.2;
            double d = lerp(8, 36, easeOut(k));
            fr.image(3 + i, shard,
                     at(28 + std::cos(a) * d, 28 + std::sin(a) * d, lerp(1.1, 0.4, k), a))
                .alpha = 1 - k * k;
        }
    });
}

// The sword hit: a slash across the opponent, whose middle is at (385, 280)
// from the effect's origin (the opponent's character on the battle screen).
void effSword(PackageBuilder& pkg) {
    const double cx = 385, cy = 280;
    RegionRef slash = pkg.region("swSlash", {-120, -52, 240, 60}, [](Canvas& cv) {
        fx::slash(cv, 236, 36, Color::hex(0xfffbe0), Color::hex(0xffa530));
    });
    RegionRef burst = pkg.region("swBurst", {-46, -46, 92, 92}, [](Canvas& cv) {
        fx::starburst(cv, 45, 10, Color::hex(0xff7a2a));
    });
    RegionRef spark = shardPart(pkg, "swSpark", 14, kGold);
    RegionRef flash = glowPart(pkg, "swFlash", 60, Color::hex(0xffcf6a));
    kit::Timeline t = pkg.timeline("effSword", 24, false);
    const int n = 14;
    t.frames(n, [&](int f, kit::Frame& fr) {
        // The hit comes in overlapping stages: the slash grows over frames 1 to 4, the burst and
        // sparks join on frame 3, and the slash fades from frame 6.
        double grow = easeOut(span(f, 1, 4));
        double fade = span(f, 6, n);
        // Tilts the slash by about 32 degrees. The matrix below shifts and scales along the
        // slash's own axis before turning it; the 118 is half its length of 236, so it begins near
        // its left end and reaches its full place once grow is 1.
        double rot = 0.55;
        // The slash draws in from its upper-left end.
        Affine m = at(cx, cy, 1, rot) * Affine::translate(-118 * (1 - grow), 0) *
                   Affine::scale(lerp(0.15, 1, grow), lerp(1, 0.35, fade));
        fr.image(1, flash, at(cx, cy, lerp(0.4, 1.3, span(f, 2, 7)))).alpha =
            bell(span(f, 2, 11)) * 0.8;
        fr.image(2, slash, m).alpha = 1 - fade;
        if (f >= 3) {
            double b = span(f, 3, 9);
            fr.image(3, burst, at(cx, cy, lerp(0.3, 1.25, easeOut(b)), b * 0.6)).alpha =
                1 - easeIn(span(f, 6, n));
            for (int i = 0; i < 7; ++i) {
                // Seven steps of 0.9 radians add up to 6.3, almost exactly a full turn, so the
                // sparks spread evenly round the hit.
                double a = -0.4 + i * 0.9;
                double d = lerp(10, 75, easeOut(span(f, 3, n)));
                fr.image(4 + i, spark, at(cx + std::cos(a) * d, cy + std::sin(a) * d, 1.0, a))
                    .alpha = 1 - span(f, 8, n);
            }
        }
    });
}

// Values gained: sparkles rising from around (45, 40) of the origin.
void effPoint(PackageBuilder& pkg) {
    RegionRef sp = sparklePart(pkg, "ptSparkle", 11, Color::hex(0xfff1a8));
    RegionRef glow = glowPart(pkg, "ptGlow", 34, Color::hex(0xffe27a));
    RegionRef ring = ringPart(pkg, "ptRing", 24, 3, Color::hex(0xffe27a));
    kit::Timeline t = pkg.timeline("effPoint", 24, false);
    const int n = 16;
    // The two arrays are read in step by the loop over five sparkles, so they must keep the same
    // length as that count.
    const double xs[] = {22, 45, 68, 34, 58};
    const double starts[] = {1, 2, 3, 5, 6};
    t.frames(n, [&](int f, kit::Frame& fr) {
        fr.image(1, glow, at(45, 40, lerp(0.6, 1.1, span(f, 1, 8)))).alpha =
            0.7 * (1 - span(f, 3, 10));
        fr.image(2, ring, at(45, 40, lerp(0.4, 1.6, easeOut(span(f, 1, 9))))).alpha =
            1 - span(f, 2, 9);
        for (int i = 0; i < 5; ++i) {
            // Each sparkle lives for ten frames after its start. The latest starts on frame 6 and
            // finishes on 16, the last frame, so a later start needs a larger n.
            double k = span(f, starts[i], starts[i] + 10);
            if (f < starts[i]) continue;
            // Adding i shifts the phase, so the sparkles sway up to 4 units to each side without
            // moving in step.
            double wob = std::sin(k * 6 + i) * 4;
            // y falls from 55 to -15, which is upwards on screen.
            fr.image(3 + i, sp,
                     at(xs[i] + wob, lerp(55, -15, easeOut(k)), lerp(0.5, 1.1, bell(k)), k * 2))
                .alpha = bell(k);
        }
    });
}

// The bomb: a round blast three cells across, centred 18 units in from its
// origin (the board places it at the piece's position plus 10).
void effBuzz(PackageBuilder& pkg) {
    const double c = 18;
    RegionRef core = glowPart(pkg, "bzCore", 60, Color::hex(0xffe066));
    RegionRef fire = pkg.region("bzFire", {-60, -60, 120, 120}, [](Canvas& cv) {
        cv.radial(0, 0, 0, 58,
                  {{0, Color::hex(0xfff4c2)},
                   {0.3, Color::hex(0xffb021)},
                   {0.65, Color::hex(0xf0541b).alpha(0.85)},
                   {1, Color::hex(0xb3200f).alpha(0)}});
        cv.fill(shape::softStar(0, 0, 58, 40, 9, 0.8));
    });
    RegionRef shock = ringPart(pkg, "bzShock", 40, 7, Color::hex(0xffc24a));
    RegionRef spark = shardPart(pkg, "bzSpark", 16, Color::hex(0xffd04a));
    RegionRef puff = pkg.region("bzSmoke", {-30, -30, 60, 60},
                                [](Canvas& cv) { fx::smoke(cv, 20, Color::hex(0x5d5466)); });
    kit::Timeline t = pkg.timeline("effBuzz", 24, false);
    const int n = 14;
    // The ids are shared out so that no two parts collide: 1 to 5 for smoke, 6 fire, 7 shock ring,
    // 8 core and 9 to 20 for sparks. Changing the number of puffs means moving the ones after it.
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = (f - 1) / double(n - 1);
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * kPi / 5 + 0.4;
            double d = lerp(20, 55, easeOut(span(f, 4, n)));
            // The smoke waits until frame 4, when the fire has already opened, and drifts outwards
            // as the fire fades.
            if (f >= 4)
                fr.image(
                      1 + i, puff,
                      at(c + std::cos(a) * d, c + std::sin(a) * d, lerp(0.6, 1.4, span(f, 4, n))))
                    .alpha = 0.7 * bell(span(f, 4, n + 2));
        }
        // At its largest the fire's radius is 58 x 1.45, about 84 units, which is half the width
        // of three 56-unit pieces.
        fr.image(6, fire, at(c, c, lerp(0.35, 1.45, easeOut(span(f, 1, 8))), k * 0.8)).alpha =
            1 - span(f, 6, n);
        fr.image(7, shock, at(c, c, lerp(0.3, 2.1, easeOut(span(f, 1, 10))))).alpha =
            1 - span(f, 3, 11);
        fr.image(8, core, at(c, c, lerp(0.6, 1.3, span(f, 1, 4)))).alpha = 1 - span(f, 3, 8);
        for (int i = 0; i < 12; ++i) {
            // The small extra angle and the two reaches, 95 and 105, break up what would be a
            // regular twelve-pointed ring.
            double a = i * kPi / 6 + 0.13 * (i % 3);
            double d = lerp(14, 95 + 10 * (i % 2), easeOut(span(f, 2, n)));
            if (f >= 2)
                fr.image(9 + i, spark, at(c + std::cos(a) * d, c + std::sin(a) * d, 1.0, a)).alpha =
                    1 - span(f, 7, n);
        }
    });
}

// The intersect piece: a cross of light along its row and column, centred 18
// units in from the origin like the bomb.
void effLazer(PackageBuilder& pkg) {
    const double c = 18;
    RegionRef beam = pkg.region("lzBeam", {-470, -16, 940, 32}, [](Canvas& cv) {
        fx::fadingBeam(cv, 240, 468, 30, Color::hex(0xbff6ff), Color::hex(0x3dd3ff));
    });
    RegionRef flare = pkg.region("lzFlare", {-40, -40, 80, 80}, [](Canvas& cv) {
        fx::starburst(cv, 39, 8, Color::hex(0x6fe6ff));
    });
    kit::Timeline t = pkg.timeline("effLazer", 24, false);
    const int n = 12;
    t.frames(n, [&](int f, kit::Frame& fr) {
        // The beams snap open to 1.2 of their width by frame 3, then narrow to 0.05 by frame 12.
        // Their alpha only drops to 0.4, so it is mostly the thinning that makes them vanish.
        double w = f <= 3 ? lerp(0.25, 1.2, easeOut(span(f, 1, 3)))
                          : lerp(1.2, 0.05, easeIn(span(f, 4, n)));
        double reach = easeOut(span(f, 1, 4));
        fr.image(1, beam, at(c, c) * Affine::scale(lerp(0.2, 1, reach), w)).alpha =
            1 - span(f, 9, n) * 0.6;
        // The column uses the same image, turned a quarter. The scale is applied before the turn,
        // so reach still works along the beam and w across it.
        fr.image(2, beam, at(c, c, 1, kPi / 2) * Affine::scale(lerp(0.2, 1, reach), w)).alpha =
            1 - span(f, 9, n) * 0.6;
        fr.image(3, flare, at(c, c, lerp(0.5, 1.4, bell(span(f, 1, n))), f * 0.15)).alpha =
            1 - span(f, 7, n);
    });
}

// A sweep along one line of the board: the beam draws in from the start of
// the line and a flare rides its tip, then it fades.
void sweep(PackageBuilder& pkg, const std::string& linkage, const RegionRef& beam, double len,
           const Affine& line, const RegionRef& flare, int firstId, kit::Frame& fr, int f, int n) {
    (void)pkg;
    (void)linkage;
    // The beam reaches its full length on frame 7 and begins to thin only after that, so the two
    // movements do not overlap.
    double reach = easeInOut(span(f, 1, 7));
    double thin = span(f, 8, n);
    // On frame 1 reach is 0. The floor of 0.02 keeps the x scale above zero, since a matrix with a
    // zero scale cannot be inverted.
    fr.image(firstId, beam,
             line * Affine::scale(std::max(0.02, reach), lerp(1.0, 0.15, easeIn(thin))))
        .alpha = 1 - thin * 0.7;
    // The flare moves len x reach along the line's own x axis and so stays on the beam's tip; len
    // has to match the length the beam was drawn with. The sweep takes two ids, firstId and the
    // next.
    fr.image(firstId + 1, flare,
             line * Affine::translate(len * reach, 0) * Affine::scale(lerp(0.8, 1.2, bell(reach))))
        .alpha = 1 - span(f, 6, 10);
}

void lineSweeps(PackageBuilder& pkg) {
    // The board puts these at the line's cell plus 10: a row's middle is 18
    // below the origin and spans x -238 .. 218, a column likewise on y, and
    // the diagonals run corner to corner through (-10, -10).
    const double len = 456, diag = 456 * std::sqrt(2.0);
    // Returns a drawing function that holds its own copy of the length, so it stays usable after
    // beamArt has returned. Each beam is a wide warm one with a narrow white core over it.
    auto beamArt = [](double l) {
        return [l](Canvas& cv) {
            fx::beam(cv, l, 46, Color::hex(0xfff6c8), Color::hex(0xffa72e));
            fx::beam(cv, l, 18, pal::white, Color::hex(0xfff0a0));
        };
    };
    // The beam's start lies on x = 0, so scaling it in x draws it out from the beginning of the
    // line.
    RegionRef beam = pkg.region("swpBeam", {0, -23, len, 46}, beamArt(len));
    RegionRef beamD = pkg.region("swpBeamDiag", {0, -23, diag, 46}, beamArt(diag));
    RegionRef flare = pkg.region("swpFlare", {-44, -44, 88, 88}, [](Canvas& cv) {
        fx::starburst(cv, 43, 8, Color::hex(0xffc44a));
    });
    const int n = 14;
    kit::Timeline hor = pkg.timeline("eff1Hor", 24, false);
    hor.frames(n, [&](int f, kit::Frame& fr) {
        sweep(pkg, "eff1Hor", beam, len, Affine::translate(-238, 18), flare, 1, fr, f, n);
    });
    kit::Timeline ver = pkg.timeline("eff1Ver", 24, false);
    // A quarter turn sends the beam's x axis down the screen: from (18, -238) it ends at (18,
    // 218).
    ver.frames(n, [&](int f, kit::Frame& fr) {
        sweep(pkg, "eff1Ver", beam, len, Affine::translate(18, -238) * Affine::rotate(kPi / 2),
              flare, 1, fr, f, n);
    });
    kit::Timeline dia = pkg.timeline("eff2Cheo", 24, false);
    dia.frames(n, [&](int f, kit::Frame& fr) {
        // The first diagonal runs from (-238, -238) at 45 degrees to (218, 218).
        sweep(pkg, "eff2Cheo", beamD, diag, Affine::translate(-238, -238) * Affine::rotate(kPi / 4),
              flare, 1, fr, f, n);
        // The second starts at the opposite top corner and runs at 135 degrees to (-238, 218). Its
        // ids begin at 3 because the first sweep has used 1 and 2.
        sweep(pkg, "eff2Cheo", beamD, diag,
              Affine::translate(218, -238) * Affine::rotate(3 * kPi / 4), flare, 3, fr, f, n);
    });
}

// Looping overlays of special pieces, centred on their origin (the board
// puts them at the piece's middle).
void piece4Huong(PackageBuilder& pkg) {
    RegionRef glow = pkg.region("p4Glow", {-30, -30, 60, 60}, [](Canvas& cv) {
        // The same soft bar is drawn twice, the second time turned a quarter, which makes a cross
        // that is brightest in the middle.
        for (double rot : {0.0, kPi / 2}) {
            cv.with(Affine::rotate(rot), [&] {
                cv.linear(-30, 0, 30, 0,
                          {{0, Color::hex(0xfff3b0).alpha(0)},
                           {0.3, Color::hex(0xfff3b0).alpha(0.5)},
                           {0.5, pal::white.alpha(0.75)},
                           {0.7, Color::hex(0xfff3b0).alpha(0.5)},
                           {1, Color::hex(0xfff3b0).alpha(0)}});
                cv.fill(shape::roundRect({-30, -5, 60, 10}, 5));
            });
        }
    });
    RegionRef arrow = pkg.region("p4Arrow", {-7, -8, 14, 16}, [](Canvas& cv) {
        // The fourth point cuts a notch into the back edge, giving a chevron that points along +x;
        // the turn by a below relies on that direction.
        Path p = shape::polygon({{-5, -6.5}, {5.5, 0}, {-5, 6.5}, {-2.5, 0}});
        cv.stroke(p, 2.6, Color::hex(0x6b3a00));
        cv.linear(-5, 0, 5.5, 0, {{0, Color::hex(0xffd24a)}, {1, pal::white}});
        cv.fill(p);
    });
    kit::Timeline t = pkg.timeline("piece4Huong", 24, true);
    const int n = 16;
    t.frames(n, [&](int f, kit::Frame& fr) {
        // Dividing by n rather than n - 1 matters in a loop: frame 17 would equal frame 1, so the
        // clip wraps round without showing the same pose twice.
        double ph = (f - 1) / double(n) * 2 * kPi;
        fr.image(1, glow, at(0, 0, 1.0 + 0.06 * std::sin(ph))).alpha = 0.55 + 0.3 * std::sin(ph);
        for (int i = 0; i < 4; ++i) {
            double a = i * kPi / 2;
            // The arrows move between 18.5 and 23.5 units from the centre, furthest out when the
            // glow is at its brightest.
            double d = 21 + 2.5 * std::sin(ph);
            fr.image(2 + i, arrow, at(std::cos(a) * d, std::sin(a) * d, 1, a));
        }
    });
}

void pieceBuzz(PackageBuilder& pkg) {
    RegionRef ringArt = pkg.region("pbRing", {-29, -29, 58, 58}, [](Canvas& cv) {
        Path circle = [](cairo_t* cr) {
            // Starts a fresh subpath, so that cairo does not join an earlier current point to the
            // start of the arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 25, 0, 2 * kPi);
        };
        cv.stroke(circle, 5, Color::hex(0x5a1d00).alpha(0.85));
        // The dash pattern is part of the cairo state; saving it here confines the dashes to the
        // orange stroke and lets them end with this drawing.
        kit::SaveState s(cv.cr());
        double dash[] = {5, 3.2};
        cairo_set_dash(cv.cr(), dash, 2, 0);
        cv.stroke(circle, 2.6, Color::hex(0xffb13b));
    });
    RegionRef spark = sparklePart(pkg, "pbSpark", 10, Color::hex(0xffd84a));
    RegionRef ember = glowPart(pkg, "pbEmber", 6, Color::hex(0xff7a1a));
    kit::Timeline t = pkg.timeline("pieceBuzz", 24, true);
    const int n = 12;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = (f - 1) / double(n);
        fr.image(1, ringArt, at(0, 0, 1, k * kPi / 3));
        // The spark starts at the top and makes one full clockwise turn per loop, so it arrives
        // where it began.
        double a = -kPi / 2 + k * 2 * kPi;
        for (int i = 1; i <= 3; ++i) {
            // Each ember sits 0.22 radians further behind the spark, smaller and fainter: scales
            // 0.78, 0.56, 0.34 with alphas 0.6, 0.4, 0.2. A fourth would get an alpha of 0.
            double b = a - i * 0.22;
            fr.image(1 + i, ember, at(std::cos(b) * 25, std::sin(b) * 25, 1.0 - i * 0.22)).alpha =
                0.8 - i * 0.2;
        }
        // The flicker repeats every three frames: 0.9, 1.05, 1.25. With n = 12, a multiple of
        // three, it runs on evenly over the loop's end.
        double flick = (f % 3 == 0) ? 1.25 : (f % 3 == 1 ? 0.9 : 1.05);
        fr.image(5, spark, at(std::cos(a) * 25, std::sin(a) * 25, flick, f * 0.5));
    });
}

void pieceHut(PackageBuilder& pkg) {
    RegionRef swirl = pkg.region("phSwirl", {-30, -30, 60, 60}, [](Canvas& cv) {
        // The arms must stay identical and a third of a turn apart, because the timeline below
        // turns the swirl by only that much per loop.
        for (int i = 0; i < 3; ++i) {
            Path arm = shape::swirlArm(0, 0, 5, 27, i * 2 * kPi / 3, kPi * 1.05, 7);
            cv.fill(arm, Color::hex(0xc7a0ff).alpha(0.8));
            cv.stroke(arm, 1.0, Color::hex(0x3b1070).alpha(0.6));
        }
    });
    RegionRef core = pkg.region("phCore", {-16, -16, 32, 32}, [](Canvas& cv) {
        cv.radial(0, 0, 0, 15,
                  {{0, Color::hex(0x0a0014)},
                   {0.45, Color::hex(0x2a0a4f).alpha(0.85)},
                   {1, Color::hex(0x7c3cff).alpha(0)}});
        cv.fill(shape::circle(0, 0, 15));
    });
    RegionRef halo = glowPart(pkg, "phHalo", 30, Color::hex(0x9b59ff));
    kit::Timeline t = pkg.timeline("pieceHut", 24, true);
    const int n = 24;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = (f - 1) / double(n);
        fr.image(1, halo, at(0, 0, 1.0)).alpha = 0.35 + 0.15 * std::sin(k * 2 * kPi);
        fr.image(2, swirl, at(0, 0, 1, -k * 2 * kPi / 3));  // three arms: a third turn loops
        // The core swells and shrinks between 0.78 and 1.02, in step with the halo's alpha, and
        // both return to their starting value when the loop wraps.
        fr.image(3, core, at(0, 0, 0.9 + 0.12 * std::sin(k * 2 * kPi)));
    });
}

}  // namespace

// Every clip goes into one package, which is written once at the end, so a builder must run before
// that call to be included. Each effect's region names carry their own prefix, such as "rm" or
// "bz", which keeps the parts of different clips apart.
void buildUiGamePlay(const std::string& path) {
    PackageBuilder pkg;
    vs(pkg);
    skills(pkg);
    delay(pkg);
    // The stops run from the bar's left end to its right, so the red belongs to the end that stays
    // in place as the bar empties. Designated initialisers have to follow the order of BarLook's
    // fields.
    bar(pkg, {.linkage = "health",
              .h = 16,
              .fill = {{0, Color::hex(0xe8443a)},
                       {0.22, Color::hex(0xf7c744)},
                       {0.5, Color::hex(0x7fdc4c)},
                       {1, Color::hex(0x37c95a)}}});
    bar(pkg, {.linkage = "mana",
              .h = 7,
              .fill = {{0, Color::hex(0x2456d6)}, {1, Color::hex(0x62c2ff)}}});
    bar(pkg, {.linkage = "limit",
              .h = 7,
              .fill = {{0, Color::hex(0xf06a00)}, {1, Color::hex(0xffcf3d)}}});
    shield(pkg);
    effRemovePiece(pkg);
    effSword(pkg);
    effPoint(pkg);
    effBuzz(pkg);
    effLazer(pkg);
    lineSweeps(pkg);
    piece4Huong(pkg);
    pieceBuzz(pkg);
    pieceHut(pkg);
    pkg.write(path);
}

}  // namespace ui
