// effect/endGame.zip: the knock-out. The board puts it at (50, -50) on the
// battle screen, so the stage's middle (400, 240) is (350, 290) here. A white
// flash, a darkening, the "K.O." stamp slamming down with a shock ring and
// shards; it plays once (2.5 s) and holds the stamp until the result popup.
#include <cmath>

#include "Anim.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

constexpr double kCx = 350, kCy = 290;

Affine at(double x, double y, double s = 1, double rot = 0) {
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(s);
}

void stamp(Canvas& cv) {
    // A jagged red burst behind the letters.
    Path burst = shape::star(0, 0, 152, 120, 18, 0.1);
    style::softShadow(cv, burst, 3, 6, 6, 0.5);
    cv.radial(0, -30, 10, 160,
              {{0, Color::hex(0xff6a3d)}, {0.6, Color::hex(0xd7263d)}, {1, Color::hex(0x7a0f22)}});
    cv.fill(burst);
    style::rims(cv, burst, 4, 0.4, 0.35);
    style::outline(cv, burst, 3, pal::ink);
    style::TextStyle t = style::goldHeadline(92);
    t.wide = 1.0;
    style::textCentred(cv, "K.O.", 0, 0, t);
}

}  // namespace

void buildEndGame(const std::string& path) {
    PackageBuilder pkg;
    // Full-stage layers come from small tiles scaled up.
    RegionRef white = pkg.region("koWhite", {0, 0, 8, 8}, [](Canvas& cv) {
        cv.fill(shape::rect({0, 0, 8, 8}), pal::white);
    });
    RegionRef dark = pkg.region("koDark", {0, 0, 8, 8}, [](Canvas& cv) {
        cv.fill(shape::rect({0, 0, 8, 8}), pal::ink);
    });
    RegionRef word = pkg.region("koStamp", {-160, -160, 320, 320}, stamp);
    RegionRef shock = pkg.region("koShock", {-120, -120, 240, 240},
                                 [](Canvas& cv) { fx::ring(cv, 108, 10, Color::hex(0xffb43c)); });
    RegionRef glow = pkg.region("koGlow", {-150, -150, 300, 300},
                                [](Canvas& cv) { fx::glowDisc(cv, 150, Color::hex(0xffc96a)); });
    RegionRef shard = pkg.region("koShard", {-16, -6, 32, 12},
                                 [](Canvas& cv) { fx::shard(cv, 30, Color::hex(0xffd04a)); });
    RegionRef dust = pkg.region("koDust", {-34, -34, 68, 68},
                                [](Canvas& cv) { fx::smoke(cv, 22, Color::hex(0xd9cfc2)); });

    kit::Timeline t = pkg.timeline("endGame", 24, false);
    const int n = 60;
    const Affine stage = Affine::translate(-50, 50);  // the stage's top-left here
    t.frames(n, [&](int f, kit::Frame& fr) {
        fr.image(1, dark, stage * Affine::scale(100, 60)).alpha = 0.45 * easeOut(span(f, 1, 10));
        if (f <= 8)
            fr.image(2, white, stage * Affine::scale(100, 60)).alpha = 0.85 * (1 - span(f, 1, 8));
        if (f >= 3)
            fr.image(10, glow, at(kCx, kCy, lerp(0.6, 1.1, bell(span(f, 8, 40))))).alpha =
                0.8 * bell(span(f, 8, 40)) + 0.25 * span(f, 30, n);
        if (f >= 10) {
            // Dust kicked up along the floor, then the ring and shards of the impact.
            for (int i = 0; i < 6; ++i) {
                double side = i % 2 ? 1 : -1;
                double d = lerp(120, 260 + 20 * (i / 2), easeOut(span(f, 10, 40)));
                fr.image(
                      20 + i, dust,
                      at(kCx + side * d, kCy + 120 - (i / 2) * 18, lerp(0.7, 1.7, span(f, 10, 40))))
                    .alpha = 0.6 * (1 - span(f, 14, 44));
            }
            double k = span(f, 10, 26);
            fr.image(30, shock, at(kCx, kCy, lerp(0.4, 2.6, easeOut(k)))).alpha = 1 - k;
            for (int i = 0; i < 14; ++i) {
                double a = i * 2 * kPi / 14 + 0.15 * (i % 3);
                double d = lerp(90, 300 + 30 * (i % 2), easeOut(span(f, 10, 30)));
                fr.image(31 + i, shard, at(kCx + std::cos(a) * d, kCy + std::sin(a) * d, 1.5, a))
                    .alpha = 1 - span(f, 18, 32);
            }
        }
        if (f >= 3) {
            double in = span(f, 3, 10);
            double s = f < 10 ? lerp(3.2, 1.0, easeIn(in))
                              : 1 + 0.06 * std::sin((f - 10) * 0.6) * std::exp(-(f - 10) * 0.15);
            double shake = f >= 10 && f < 20 ? std::sin(f * 2.7) * (20 - f) * 0.9 : 0;
            fr.image(60, word, at(kCx + shake, kCy, s, lerp(-0.35, -0.08, easeIn(in)))).alpha =
                clamp01(in * 2);
        }
    });
    pkg.write(path);
}

}  // namespace ui
