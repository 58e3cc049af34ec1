// ui/UI_Game.zip: the menu and the markers: the focus arrow, the preloader,
// the main menu, the level map's back button, the skill popup's focus mark,
// the ice and stone overlays of a piece and the flash of a firing skill.
#include <cmath>

#include "Anim.hpp"
#include "Art.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

Affine at(double x, double y, double s = 1, double rot = 0) {
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(s);
}

// A gold arrow pointing down, its tip on the origin, bobbing.
void focusArrow(PackageBuilder& pkg) {
    RegionRef arrow = pkg.region("arrow", {-22, -62, 44, 66}, [](Canvas& cv) {
        Path p = shape::polygon(
            {{0, 0}, {-19, -24}, {-8, -24}, {-8, -56}, {8, -56}, {8, -24}, {19, -24}});
        style::softShadow(cv, p, 1.5, 2.5, 2.5, 0.5);
        cv.linear(-19, 0, 19, 0,
                  {{0, pal::goldLight.lighter(0.45)}, {0.5, pal::goldLight}, {1, pal::goldDark}});
        cv.fill(p);
        style::rims(cv, p, 1.8, 0.5, 0.3);
        style::outline(cv, p, 2, pal::ink);
    });
    kit::Timeline t = pkg.timeline("focusArrow", 24, true);
    const int n = 18;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = (f - 1) / double(n);
        double lift = 9 * (0.5 - 0.5 * std::cos(k * 2 * kPi));
        fr.image(1, arrow, Affine::translate(0, -lift));
    });
}

// Dots chasing round a ring above the word, at (380, 180) on the stage.
void preloader(PackageBuilder& pkg) {
    RegionRef dot = pkg.region("loadDot", {-6, -6, 12, 12}, [](Canvas& cv) {
        Path p = shape::circle(0, 0, 4.5);
        cv.radial(-1.5, -1.5, 0.5, 6, {{0, pal::white}, {1, pal::goldLight}});
        cv.fill(p);
        style::outline(cv, p, 1.5, pal::ink);
    });
    RegionRef word = pkg.region("loadWord", {-40, 44, 120, 26}, [](Canvas& cv) {
        style::TextStyle t = widget::labelStyle(15);
        t.wide = 1.1;
        style::textCentred(cv, "LOADING", 20, 56, t);
    });
    kit::Timeline t = pkg.timeline("Preloader", 24, true);
    const int n = 16;
    t.frames(n, [&](int f, kit::Frame& fr) {
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 - kPi / 2;
            // The lead dot is the largest; the others trail off behind it.
            int age = ((f - 1) / 2 - i + 16) % 8;
            double s = lerp(1.15, 0.45, age / 7.0);
            fr.image(1 + i, dot, at(20 + std::cos(a) * 17, 20 + std::sin(a) * 17, s)).alpha =
                lerp(1.0, 0.35, age / 7.0);
        }
        fr.image(9, word);
    });
}

// A steel sword standing beside the title, tilted by `rot`.
void titleSword(Canvas& cv, double x, double y, double rot) {
    cv.with(Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(1.05), [&] {
        Rect b{-14, -66, 28, 124};
        Path blade = shape::blade(b);
        style::softShadow(cv, blade, 1.5, 3, 3, 0.45);
        cv.linear(-14, 0, 14, 0,
                  {{0, pal::white}, {0.5, Color::hex(0xc9d3de)}, {1, Color::hex(0x7d8a99)}});
        cv.fill(blade);
        style::outline(cv, blade, 2, pal::ink);
    });
}

// The five pieces in a row above the name, the middle one raised.
void titleGems(Canvas& cv) {
    const int types[] = {2, 3, 1, 4, 5};
    for (int i = 0; i < 5; ++i)
        cv.with(Affine::translate(108 + i * 38, 2 + (i == 2 ? -4 : 0)) * Affine::scale(0.6),
                [&] { art::piece(cv, types[i]); });
}

// "MATCH 3" over a gold "BATTLE", a sword standing at each side, clear of
// the letters and of the row of pieces.
void menuTitle(Canvas& cv) {
    style::glow(cv, 200, 70, 190, Color::hex(0xfff3b0), 0.45);
    titleSword(cv, 44, 78, -0.26);
    titleSword(cv, 356, 78, 0.26);
    titleGems(cv);
    style::TextStyle small = widget::labelStyle(26);
    small.wide = 1.15;
    small.fill = pal::white;
    small.fillBottom = Color::hex(0xbfe3ff);
    small.outline = Color::hex(0x0e2a6b);
    small.outlineWidth = 6;
    style::textCentred(cv, "MATCH 3", 200, 58, small);
    style::textCentred(cv, "BATTLE", 200, 104, style::goldHeadline(54));
    style::sparkle(cv, 84, 24, 10, Color::hex(0xfff2a0));
    style::sparkle(cv, 318, 22, 9, Color::hex(0xfff2a0));
}

// The main menu, drawn from (0, 0) so the menu can centre it by its size:
// the title, two wide buttons and a row of three square ones. The hidden
// leaderboard button sits inside the title's box, so hiding it leaves the
// menu's size as it is.
void menu(PackageBuilder& pkg) {
    RegionRef logo = pkg.region("menuLogo", {0, 0, 400, 142}, menuTitle);
    auto wide = [&](const std::string& name, double y, const std::string& label, Color face,
                    const widget::IconFn& icon) {
        return pkg.region(name, {62, y - 4, 276, 78}, [=](Canvas& cv) {
            Rect r{70, y, 260, 68};
            style::ButtonStyle b;
            b.face = face;
            b.radius = 18;
            style::button(cv, r, "", b);
            icon(cv, r.x + 38, r.y + 30, 30);
            style::TextStyle t = widget::labelStyle(30);
            t.wide = 1.1;
            t.outline = face.outline();
            t.outlineWidth = 5;
            style::textCentred(cv, label, r.cx() + 16, r.y + 31, t);
        });
    };
    RegionRef start = wide("btnStart", 152, "PLAY", pal::buttonGreen, widget::glyphPlay);
    RegionRef pvp = wide("btnPvp", 230, "PVP", pal::buttonBlue, widget::glyphSwords);
    auto square = [&](const std::string& name, double x, const std::string& label, Color face,
                      const widget::IconFn& icon) {
        return pkg.region(name, {x - 4, 308, 100, 104}, [=](Canvas& cv) {
            widget::iconButton(cv, {x, 312, 92, 92}, label, face, icon);
        });
    };
    RegionRef hero = square("btnHero", 50, "HEROES", pal::buttonOrange, widget::glyphHelmet);
    RegionRef skill = square("btnSkill", 154, "SKILLS", pal::buttonPurple, widget::glyphBook);
    RegionRef help = square("btnHelp", 258, "HELP", pal::buttonTeal, widget::glyphQuestion);
    RegionRef lead = pkg.region("btnLeadBoard", {344, 0, 54, 54}, [](Canvas& cv) {
        style::roundButton(cv, 371, 26, 22, pal::buttonRed,
                           [](Canvas& c, double r) { widget::glyphTrophy(c, 0, 1, r * 1.2); });
    });

    kit::Timeline list = pkg.timeline("menuButtons", 24, true);
    kit::Frame lf = list.add();
    lf.image(1, start, {}, "btnStart");
    lf.image(2, pvp, {}, "btnPvp");
    lf.image(3, hero, {}, "btnHero");
    lf.image(4, skill, {}, "btnSkill");
    lf.image(5, help, {}, "btnHelp");
    lf.image(6, lead, {}, "btnLeadBoard");

    kit::Timeline t = pkg.timeline("ui_menu", 24, true);
    kit::Frame f = t.add();
    f.image(1, logo);
    f.clip(2, "menuButtons", {}, "lstMenu");
}

// The level map's back button, at the stage's top-left corner where the map
// pages leave open sky.
void backButton(PackageBuilder& pkg) {
    RegionRef r = pkg.region("backButton", {10, 10, 68, 68}, [](Canvas& cv) {
        style::roundButton(cv, 42, 42, 28, pal::buttonOrange, [](Canvas& c, double rr) {
            widget::glyphArrow(c, -1, 0, rr * 1.15, false);
        });
    });
    pkg.timeline("backButton").add().image(1, r);
}

// A pulsing gold frame centred on its origin; the skill popup scales it by
// 1.4 over a 56-unit icon.
void focusTarget(PackageBuilder& pkg) {
    RegionRef frame = pkg.region("focusFrame", {-27, -27, 54, 54}, [](Canvas& cv) {
        Path mid = shape::roundRect({-22.2, -22.2, 44.4, 44.4}, 9);
        cv.stroke(mid, 6.5, pal::ink);
        cairo_t* cr = cv.cr();
        cv.linear(-24, -24, 24, 24,
                  {{0, Color::hex(0xfffbe0)}, {0.5, pal::goldLight}, {1, pal::goldDark}});
        cairo_new_path(cr);
        mid(cr);
        cairo_set_line_width(cr, 3.8);
        cairo_stroke(cr);
        // Corner studs make it read as a target, not a frame of the icon.
        for (auto [x, y] : {std::pair{-22.0, -22.0}, {22.0, -22.0}, {-22.0, 22.0}, {22.0, 22.0}}) {
            Path stud = shape::circle(x, y, 3.6);
            cv.fill(stud, pal::white);
            cv.stroke(stud, 1.2, pal::ink);
        }
    });
    RegionRef glow = pkg.region("focusGlow", {-30, -30, 60, 60},
                                [](Canvas& cv) { fx::ring(cv, 24, 5, Color::hex(0xffe27a)); });
    kit::Timeline t = pkg.timeline("focusTarget", 24, true);
    const int n = 20;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = 0.5 - 0.5 * std::cos((f - 1) / double(n) * 2 * kPi);
        fr.image(1, glow, at(0, 0, lerp(0.98, 1.08, k))).alpha = lerp(0.35, 0.9, k);
        fr.image(2, frame, at(0, 0, lerp(1.0, 1.04, k)));
    });
}

// Ice over a 56-unit piece drawn from (0, 0): a translucent crust with
// cracks, and a glint that crosses it now and then.
void ice(PackageBuilder& pkg) {
    RegionRef crust = pkg.region("iceCrust", {0, 0, 56, 56}, art::iceCrust);
    RegionRef glint = pkg.region("iceGlint", {-5, -22, 10, 44}, [](Canvas& cv) {
        cv.linear(
            -5, 0, 5, 0,
            {{0, pal::white.alpha(0)}, {0.5, pal::white.alpha(0.75)}, {1, pal::white.alpha(0)}});
        cv.fill(shape::rect({-5, -22, 10, 44}));
    });
    kit::Timeline t = pkg.timeline("ui_ice", 24, true);
    const int n = 48;
    t.frames(n, [&](int f, kit::Frame& fr) {
        fr.image(1, crust);
        // The glint sweeps over the first part of the loop, kept inside the crust.
        double k = span(f, 1, 14);
        if (f <= 14) fr.image(2, glint, at(lerp(12, 44, k), 28, 1, 0.35)).alpha = bell(k) * 0.8;
    });
}

// Stone: a grey slab that hides most of the piece beneath it.
void stone(PackageBuilder& pkg) {
    RegionRef slab = pkg.region("stoneSlab", {0, 0, 56, 56}, art::stoneSlab);
    pkg.timeline("ui_stone").add().image(1, slab);
}

// A skill firing: a flash, a ring and rays from the icon's middle; it is
// placed at the icon's centre and plays once.
void activeSkillEff(PackageBuilder& pkg) {
    RegionRef flash = pkg.region("askFlash", {-40, -40, 80, 80},
                                 [](Canvas& cv) { fx::glowDisc(cv, 40, Color::hex(0xffe27a)); });
    RegionRef ringArt = pkg.region("askRing", {-40, -40, 80, 80},
                                   [](Canvas& cv) { fx::ring(cv, 32, 5, Color::hex(0xffc83a)); });
    RegionRef rays = pkg.region("askRays", {-56, -56, 112, 112}, [](Canvas& cv) {
        fx::starburst(cv, 55, 12, Color::hex(0xffb43c));
    });
    RegionRef spark = pkg.region("askSpark", {-10, -10, 20, 20}, [](Canvas& cv) {
        style::sparkle(cv, 0, 0, 9.5, Color::hex(0xfff1a8));
    });
    kit::Timeline t = pkg.timeline("activeSkillEff", 24, false);
    const int n = 16;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double k = (f - 1) / double(n - 1);
        fr.image(1, rays, at(0, 0, lerp(0.3, 1.15, easeOut(span(f, 1, 8))), k * 0.9)).alpha =
            1 - span(f, 6, n);
        fr.image(2, flash, at(0, 0, lerp(0.5, 1.2, span(f, 1, 5)))).alpha = 1 - span(f, 3, 10);
        fr.image(3, ringArt, at(0, 0, lerp(0.4, 1.5, easeOut(span(f, 1, 11))))).alpha =
            1 - span(f, 4, 12);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3 + 0.3;
            double d = lerp(10, 46, easeOut(span(f, 2, n)));
            if (f >= 2)
                fr.image(4 + i, spark, at(std::cos(a) * d, std::sin(a) * d, lerp(1.1, 0.5, k), k))
                    .alpha = 1 - span(f, 9, n);
        }
    });
}

}  // namespace

void buildUiGame(const std::string& path) {
    PackageBuilder pkg;
    focusArrow(pkg);
    preloader(pkg);
    menu(pkg);
    backButton(pkg);
    focusTarget(pkg);
    ice(pkg);
    stone(pkg);
    activeSkillEff(pkg);
    pkg.write(path);
}

}  // namespace ui
