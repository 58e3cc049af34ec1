// ui/popupEndGame.zip: the result popup. "mWin" and "mLose" are the two
// pictures (the game shows one); "btnClose" is the continue button. A won
// chapter's skill icon is put at (250, 120): the win picture holds a laurel
// medallion there whose trophy the icon covers.
#include <cmath>

#include "Anim.hpp"
#include "Art.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

// Builds the result popup: a still frame and a continue button, with a win clip and a lose clip
// lying in the same place between them. Each clip pairs one still picture with a few small regions
// that its 48 frames move, so the large art is drawn once. medal, laurel and stars are shared by
// both pictures and vary only by their arguments. Both clips use the medallion's centre as the
// anchor for their moving parts.
const Rect kPanel{190, 84, 420, 312};
// The middle of the reward icon the game places at (250, 120).
constexpr double kMedalX = 278, kMedalY = 148;

// Lays two branches of seven leaves round a circle, starting near the bottom. With y growing
// downwards, kPi / 2 is the lowest point; side 1 climbs on the left and side -1 on the right.
void laurel(Canvas& cv, double cx, double cy, double r, Color leaf) {
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 7; ++i) {
            // Leaves sit 0.5 to 0.5 + 6 * 0.36 = 2.66 radians from the bottom. That leaves a gap
            // of 1 radian below and about 0.96 above, so the branches don't meet.
            double a = kPi / 2 + side * (0.5 + i * 0.36);
            double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            // Turning by a quarter circle lines the leaf up with the direction its branch climbs,
            // and the further 0.5 tips its leading end inwards. Both terms carry side so that the
            // branches mirror each other.
            cv.with(Affine::translate(x, y) * Affine::rotate(a + side * kPi / 2 + side * 0.5), [&] {
                Path l = shape::ellipse(0, 0, 9, 4.2);
                cv.fill(l, leaf);
                cv.stroke(l, 1.4, leaf.outline());
            });
        }
}

void medal(Canvas& cv, bool won) {
    const Color leaf = won ? Color::hex(0x6cc24a) : Color::hex(0x7c8494);
    // The laurel comes first because its leaves, centred at radius 38 and up to 9 long either way,
    // reach under the disc of radius 33, which then hides their inner ends.
    laurel(cv, kMedalX, kMedalY, 38, leaf);
    Path disc = shape::circle(kMedalX, kMedalY, 33);
    style::softShadow(cv, disc, 1.5, 3, 3, 0.5);
    cv.radial(kMedalX - 8, kMedalY - 10, 3, 40,
              won ? std::vector<kit::Stop>{{0, Color::hex(0xfff3b0)}, {1, pal::goldDark}}
                  : std::vector<kit::Stop>{{0, Color::hex(0xc9ced8)}, {1, Color::hex(0x59606e)}});
    cv.fill(disc);
    style::inset(cv, Rect::centred(kMedalX, kMedalY, 50, 50), 10,
                 won ? Color::hex(0x2c3a6e) : Color::hex(0x2a2e3a));
    style::outline(cv, disc, 2, pal::ink);
}

// Stars fill from the left: those with an index below lit are gold and the rest are dark outlines.
// The callers use 3 for a win and 0 for a defeat.
void stars(Canvas& cv, int lit) {
    const double xs[] = {440, 494, 548}, ys[] = {152, 136, 152}, rs[] = {20, 26, 20};
    for (int i = 0; i < 3; ++i) {
        if (i < lit) {
            art::goldStar(cv, xs[i], ys[i], rs[i]);
        } else {
            Path s = shape::softStar(xs[i], ys[i], rs[i], rs[i] * 0.5, 5, 0.3);
            cv.fill(s, Color::hex(0x10142b));
            cv.stroke(s, 2, Color::hex(0x59606e));
        }
    }
}

void win(PackageBuilder& pkg) {
    RegionRef still = pkg.region("winStill", {186, 30, 428, 290}, [](Canvas& cv) {
        widget::ribbon(cv, 400, 72, 330, 58, "VICTORY!", Color::hex(0x3fbf4a), 32);
        medal(cv, true);
        widget::glyphTrophy(cv, kMedalX, kMedalY + 1, 40);
        stars(cv, 3);
        style::TextStyle big = widget::labelStyle(34);
        big.wide = 1.08;
        big.fillBottom = pal::goldLight;
        big.outlineWidth = 6;
        style::textCentred(cv, "YOU WIN!", 400, 232, big);
        style::textCentred(cv, "Your foe is knocked out!", 400, 270,
                           widget::labelStyle(17, Color::hex(0xc9d1e6)));
    });
    // The rays are drawn round the origin, not at the medallion, so that the rotation applied to
    // each frame turns them about their own middle.
    RegionRef rays = pkg.region("winRays", {-90, -90, 180, 180}, [](Canvas& cv) {
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            cv.fill(shape::polygon({{0, 0},
                                    {std::cos(a - 0.12) * 88, std::sin(a - 0.12) * 88},
                                    {std::cos(a + 0.12) * 88, std::sin(a + 0.12) * 88}}),
                    Color::hex(0xfff3b0, 0.3));
        }
        cv.radial(0, 0, 20, 90, {{0, Color::hex(0xfff3b0, 0.5)}, {1, Color::hex(0xfff3b0, 0)}});
        cv.fill(shape::circle(0, 0, 90));
    });
    RegionRef spark = pkg.region("winSpark", {-10, -10, 20, 20}, [](Canvas& cv) {
        style::sparkle(cv, 0, 0, 9.5, Color::hex(0xfff1a8));
    });
    kit::Timeline t = pkg.timeline("endWin", 24, true);
    const int n = 48;
    const double sx[] = {430, 560, 520, 330, 470, 248};
    const double sy[] = {112, 120, 182, 200, 96, 196};
    t.frames(n, [&](int f, kit::Frame& fr) {
        // Frames count from 1, so k runs from 0 to 47/48 and stops one step short of 1. Reaching 1
        // would show the same position twice where the loop joins.
        double k = (f - 1) / double(n);
        // Twelve rays a turn: a twelfth of a turn per loop comes round seamlessly.
        fr.image(1, rays, Affine::translate(kMedalX, kMedalY) * Affine::rotate(k * kPi / 6));
        fr.image(2, still);
        for (int i = 0; i < 6; ++i) {
            // The sparks share one cycle but start a sixth of it apart, and fmod wraps them round.
            // Spark 3 begins at p = 0.5 and is back at 0 on frame 25, where k is 0.5.
            double p = std::fmod(k + i / 6.0, 1.0);
            fr.image(3 + i, spark, Affine::translate(sx[i], sy[i]) * Affine::scale(0.3 + bell(p)))
                .alpha = bell(p);
        }
    });
}

// The region, ribbon, medallion and text positions match those in win, so either picture fits the
// same frame and clears the continue button.
void lose(PackageBuilder& pkg) {
    RegionRef still = pkg.region("loseStill", {186, 30, 428, 290}, [](Canvas& cv) {
        widget::ribbon(cv, 400, 72, 330, 58, "DEFEAT", Color::hex(0x5b6b8c), 32);
        medal(cv, false);
        // A broken blade in the medallion.
        cv.with(Affine::translate(kMedalX, kMedalY) * Affine::rotate(0.6), [&] {
            Path top = shape::polygon({{-4, -22}, {0, -28}, {4, -22}, {4, -4}, {-1, -1}, {-4, -6}});
            Path bottom = shape::polygon({{-4, 2}, {1, 0}, {4, 4}, {4, 10}, {-4, 10}});
            for (const Path& p : {top, bottom}) {
                cv.fill(p, Color::hex(0xc9d3de));
                cv.stroke(p, 1.6, pal::ink);
            }
            Path guard = shape::roundRect({-11, 10, 22, 5}, 2);
            cv.fill(guard, Color::hex(0x8a7a5a));
            cv.stroke(guard, 1.6, pal::ink);
            Path grip = shape::rect({-2.5, 15, 5, 10});
            cv.fill(grip, Color::hex(0x5a3f2a));
            cv.stroke(grip, 1.4, pal::ink);
        });
        stars(cv, 0);
        style::TextStyle big = widget::labelStyle(34, Color::hex(0xdfe6f5));
        big.wide = 1.08;
        big.outlineWidth = 6;
        style::textCentred(cv, "YOU LOSE", 400, 232, big);
        style::textCentred(cv, "Train up and try again!", 400, 270,
                           widget::labelStyle(17, Color::hex(0xc9d1e6)));
    });
    RegionRef drop = pkg.region("loseDrop", {-6, -8, 12, 16}, [](Canvas& cv) {
        Path d = shape::drop({-4, -7, 8, 13});
        cv.fill(d, Color::hex(0x9fd0ff));
        cv.stroke(d, 1.2, pal::ink);
    });
    kit::Timeline t = pkg.timeline("endLose", 24, true);
    const int n = 48;
    t.frames(n, [&](int f, kit::Frame& fr) {
        fr.image(1, still);
        // A rain of small drops over the medallion.
        for (int i = 0; i < 4; ++i) {
            // Drops start a quarter cycle apart, so on frame 1 they stand at y 112, 130.5, 149 and
            // 167.5. Their columns are fixed at x 254, 270, 286 and 302, and each one wraps from
            // 186 back to 112.
            double p = std::fmod((f - 1) / double(n) + i / 4.0, 1.0);
            fr.image(2 + i, drop, Affine::translate(kMedalX - 24 + i * 16, lerp(112, 186, p)))
                .alpha = bell(p) * 0.8;
        }
    });
}

}  // namespace

void buildPopupEndGame(const std::string& path) {
    PackageBuilder pkg;
    RegionRef frame = pkg.region("endFrame", {0, 0, widget::kStageW, widget::kStageH},
                                 [](Canvas& cv) { widget::popupFrame(cv, kPanel, ""); });
    // The region leaves 6 units at the sides, 4 above and 8 below the button's rectangle, the
    // larger margin being on the lower edge.
    RegionRef close = pkg.region("btnClose", {310, 310, 180, 72}, [](Canvas& cv) {
        style::ButtonStyle b;
        b.face = pal::buttonGreen;
        b.radius = 16;
        b.fontSize = 24;
        style::button(cv, {316, 314, 168, 60}, "CONTINUE", b);
    });
    kit::Timeline t = pkg.timeline("popupEndGame", 24, true);
    kit::Frame f = t.add();
    f.image(1, frame);
    // endWin and endLose are timelines that win and lose add further down. Clips find them by
    // name, so a renamed timeline has to be changed in both places, and write has to stay last.
    f.clip(2, "endWin", {}, "mWin");
    f.clip(3, "endLose", {}, "mLose");
    f.image(4, close, {}, "btnClose");
    win(pkg);
    lose(pkg);
    pkg.write(path);
}

}  // namespace ui
