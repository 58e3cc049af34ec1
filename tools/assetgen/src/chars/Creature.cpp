#include "Creature.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/Random.hpp"

namespace creature {

using kit::Color;
using kit::Rect;
using rig::Affine;
namespace shape = kit::shape;
namespace style = kit::style;
using rig::kGround;

namespace {

constexpr int kIdleFrames = 24;
constexpr double kIdleFps = 12;

struct ChapterLook {
    std::array<uint32_t, 10> colours;
    std::array<uint32_t, 3> accents;
    std::vector<Head> heads;
    std::vector<Tail> tails;
    std::vector<Wings> wings;
    std::vector<Pattern> patterns;
    std::vector<Plan> plans;
    uint32_t iris;
    bool glowing;
};

const ChapterLook& lookOf(int chapter) {
    using H = Head;
    using T = Tail;
    using W = Wings;
    using P = Pattern;
    using L = Plan;
    static const std::array<ChapterLook, 10> looks = {{
        // 1 meadow
        {{0xffa8c5, 0xffd84d, 0x8fe3a6, 0x8ecbff, 0xffb27a, 0xc9a7ff, 0x7ccf5a, 0xfff0c2, 0xff8a8a,
          0x7fe0d8},
         {0xffffff, 0xff6f91, 0xffd84d},
         {H::CatEars, H::RoundEars, H::LongEars, H::Sprout, H::Antennae, H::None},
         {T::Curl, T::Fluffy, T::None, T::Leaf},
         {W::None, W::None, W::Insect, W::Feather},
         {P::None, P::Spots, P::Belly, P::Belly},
         {L::Blob, L::Chibi, L::Beast, L::Blob, L::Floater},
         0x4a2c1a,
         false},
        // 2 forest
        {{0x6fae4f, 0xa0714a, 0x3f8f5a, 0xd9534f, 0xc98a3c, 0x8f9a3a, 0x2f9d7a, 0xd8a66b, 0x4fb39a,
          0x9e5fb8},
         {0xf2e3c0, 0xffb347, 0x7a4a2a},
         {H::Antlers, H::Sprout, H::RoundEars, H::Horns, H::CatEars, H::LongEars},
         {T::Fluffy, T::Leaf, T::Curl, T::None},
         {W::None, W::None, W::Insect, W::Feather},
         {P::Spots, P::Stripes, P::Belly, P::None},
         {L::Beast, L::Chibi, L::Blob, L::Beast, L::Floater},
         0x2a1a10,
         false},
        // 3 desert
        {{0xe8c27a, 0xd06a3c, 0x6fa85a, 0xf0a45a, 0xb5654a, 0xe0b030, 0xe89a8a, 0xc2a46a, 0x3fc0b8,
          0xa84a2a},
         {0xfff3d6, 0x3fc0b8, 0x8a4a1a},
         {H::LongEars, H::Horns, H::Crest, H::CatEars, H::None, H::Antennae},
         {T::Spiked, T::Curl, T::None, T::Fluffy},
         {W::None, W::None, W::Bat, W::Insect},
         {P::Stripes, P::Belly, P::Spots, P::None},
         {L::Beast, L::Blob, L::Chibi, L::Beast, L::Floater},
         0x3a1a0a,
         false},
        // 4 swamp
        {{0x6d9a3a, 0x5ab04a, 0x4a8a7a, 0x8a5aa8, 0x9ab83a, 0x8a6a4a, 0x3a9a8a, 0xb0a040, 0x70c070,
          0x7a4a7a},
         {0xe8f0a0, 0xff7a5a, 0xc0e060},
         {H::Antennae, H::None, H::Horns, H::Crest, H::Sprout, H::RoundEars},
         {T::Fin, T::None, T::Curl, T::Spiked},
         {W::None, W::Insect, W::Fins, W::None},
         {P::Spots, P::Belly, P::Stripes, P::Spots},
         {L::Blob, L::Beast, L::Chibi, L::Blob, L::Floater},
         0x1a2a10,
         false},
        // 5 ice
        {{0xa8e0ff, 0xf2f8ff, 0x7fb8e8, 0x5fa0d0, 0xc8b8f0, 0xb8f0e0, 0x9ab0d0, 0xd8f2ff, 0x8f9ff0,
          0x6fd0d0},
         {0xe0f8ff, 0x5a8ad0, 0xffffff},
         {H::Crystal, H::RoundEars, H::Horns, H::CatEars, H::Crest, H::LongEars},
         {T::Fluffy, T::None, T::Curl, T::Fin},
         {W::None, W::Feather, W::None, W::Insect},
         {P::Belly, P::Spots, P::None, P::Stripes},
         {L::Blob, L::Beast, L::Chibi, L::Floater, L::Beast},
         0x1a3a6a,
         false},
        // 6 volcano
        {{0xe8482a, 0xff7a2a, 0xc8302a, 0x6a5a62, 0x4a3a4f, 0xf0c040, 0x5a4040, 0xb04a2a, 0xff9a3a,
          0xa02030},
         {0xffd04a, 0x3a2a2a, 0xff8a2a},
         {H::Flame, H::Horns, H::Crest, H::Flame, H::Horns, H::None},
         {T::Flame, T::Spiked, T::None, T::Curl},
         {W::None, W::Bat, W::None, W::Bat},
         {P::Stripes, P::Spots, P::Belly, P::Runes},
         {L::Beast, L::Blob, L::Chibi, L::Floater, L::Beast},
         0x3a0a00,
         false},
        // 7 sky
        {{0xf4f6ff, 0x8ecfff, 0xffb07a, 0xffb3d9, 0xffd25a, 0xc0a8ff, 0xa8f0d8, 0xff8fa8, 0x5aa8ff,
          0xe8d8ff},
         {0xffffff, 0xffd25a, 0x8ecfff},
         {H::Antennae, H::Crest, H::RoundEars, H::LongEars, H::None, H::Sprout},
         {T::Fluffy, T::Curl, T::Leaf, T::None},
         {W::Feather, W::Feather, W::Insect, W::Bat},
         {P::Belly, P::None, P::Spots, P::Stripes},
         {L::Floater, L::Blob, L::Chibi, L::Floater, L::Beast},
         0x2a3a7a,
         false},
        // 8 ocean
        {{0x2fb8b0, 0x2f6fd0, 0xff7a6a, 0x8fe8d0, 0xffc8a8, 0x4a5ac0, 0x5ad8f0, 0x4a9a5a, 0xe8f0ff,
          0x9a5ac0},
         {0xfff0e0, 0xff7a6a, 0xffd25a},
         {H::Antennae, H::Crest, H::Horns, H::None, H::RoundEars, H::Crystal},
         {T::Fin, T::Fin, T::Curl, T::None},
         {W::Fins, W::Fins, W::None, W::Insect},
         {P::Spots, P::Stripes, P::Belly, P::None},
         {L::Floater, L::Blob, L::Beast, L::Chibi, L::Blob},
         0x0a2a4a,
         false},
        // 9 ruins
        {{0xa0a0a8, 0x7a9a5a, 0xd8b888, 0xb08a4a, 0x6a7a8a, 0x4aa88a, 0xc08a6a, 0xe8e0c8, 0x9a6a5a,
          0x5a8ab0},
         {0x5ff0e0, 0xffd25a, 0x8ad0ff},
         {H::Horns, H::Crystal, H::Crest, H::None, H::Antennae, H::Horns},
         {T::Spiked, T::None, T::Curl, T::Leaf},
         {W::None, W::None, W::Feather, W::Bat},
         {P::Runes, P::Runes, P::Spots, P::Stripes},
         {L::Chibi, L::Blob, L::Beast, L::Floater, L::Blob},
         0x102a2a,
         true},
        // 10 shadow
        {{0x4a3f8a, 0x7a4ac0, 0x3a3458, 0x6a2a6a, 0xb0a8d8, 0x2a3a7a, 0x8a2a50, 0x5a5a78, 0x9a6ae0,
          0x2f2f4a},
         {0xc07aff, 0xffd84d, 0x5ff0ff},
         {H::Horns, H::CatEars, H::Flame, H::Crest, H::Antennae, H::Horns},
         {T::Spiked, T::Curl, T::Flame, T::None},
         {W::Bat, W::Bat, W::None, W::Feather},
         {P::Runes, P::Stripes, P::Spots, P::None},
         {L::Floater, L::Chibi, L::Beast, L::Blob, L::Floater},
         0x000000,
         true},
    }};
    return looks[static_cast<size_t>(std::clamp(chapter, 1, 10) - 1)];
}

// ---------------------------------------------------------------------------
// Geometry of one creature in its 150 x 150 box.

struct Geo {
    double cx = 75;
    // body
    double bodyTop = 0, bodyBottom = 0, bodyW = 0;
    // head: for blobs and floaters the upper part of the body
    double headCx = 0, headCy = 0, headRx = 0, headRy = 0;
    double faceX = 0, faceY = 0, eyeR = 0, eyeGap = 0;
    double tailX = 0, tailY = 0;
    double wingX = 0, wingY = 0;
    double neckX = 0, neckY = 0;  // where a separate head sits on the body
    double shoulderX = 0, shoulderY = 0;
    bool separateHead = false;
};

Geo geometryOf(const Traits& t) {
    Geo g;
    switch (t.plan) {
        case Plan::Blob: {
            static const double W[4] = {96, 84, 100, 114}, H[4] = {92, 106, 96, 80};
            g.bodyW = W[t.shape];
            g.bodyBottom = 140;
            g.bodyTop = g.bodyBottom - H[t.shape];
            g.headCx = g.cx + 3;
            g.headRx = g.bodyW * (t.shape == 2 ? 0.4 : 0.46);
            g.headCy = g.bodyTop + g.headRx * 0.9;
            g.headRy = g.headRx;
            g.faceX = g.cx + g.bodyW * 0.15;
            g.faceY = g.bodyTop + H[t.shape] * (t.shape == 3 ? 0.42 : 0.38);
            g.eyeR = std::max(8.5, g.bodyW * 0.1);
            g.eyeGap = g.bodyW * 0.27;
            g.tailX = g.cx - g.bodyW * 0.44;
            g.tailY = g.bodyTop + H[t.shape] * 0.7;
            g.wingX = g.cx - g.bodyW * 0.2;
            g.wingY = g.bodyTop + H[t.shape] * 0.42;
            g.shoulderX = g.cx + g.bodyW * 0.42;
            g.shoulderY = g.bodyTop + H[t.shape] * 0.62;
            break;
        }
        case Plan::Floater: {
            g.bodyW = t.shape == 3 ? 100 : 88;
            g.bodyTop = t.shape == 2 ? 20 : 28;
            g.bodyBottom = 126;
            g.headCx = g.cx;
            g.headRx = g.bodyW / 2;
            g.headRy = g.headRx;
            g.headCy = g.bodyTop + g.headRx;
            g.faceX = g.cx + g.bodyW * 0.14;
            g.faceY = g.bodyTop + (t.shape == 2 ? 58 : 44);
            g.eyeR = 9.5;
            g.eyeGap = g.bodyW * 0.28;
            g.tailX = g.cx - g.bodyW * 0.42;
            g.tailY = g.bodyTop + 70;
            g.wingX = g.cx - g.bodyW * 0.18;
            g.wingY = g.bodyTop + 40;
            g.shoulderX = g.cx + g.bodyW * 0.45;
            g.shoulderY = g.bodyTop + 66;
            break;
        }
        case Plan::Chibi: {
            static const double RX[4] = {40, 44, 36, 40}, RY[4] = {35, 31, 38, 34};
            g.separateHead = true;
            g.bodyW = t.shape == 1 ? 64 : 56;
            g.bodyBottom = 140;
            g.bodyTop = 92;
            g.headRx = RX[t.shape];
            g.headRy = RY[t.shape];
            g.headCx = 79;
            g.headCy = g.bodyTop - g.headRy * 0.72;
            g.neckX = 74;
            g.neckY = g.bodyTop + 4;
            g.faceX = g.headCx + g.headRx * 0.24;
            g.faceY = g.headCy + 2;
            g.eyeR = 9.5;
            g.eyeGap = g.headRx * 0.62;
            g.tailX = g.cx - g.bodyW * 0.42;
            g.tailY = 126;
            g.wingX = 62;
            g.wingY = 104;
            g.shoulderX = g.cx + g.bodyW * 0.4;
            g.shoulderY = 104;
            break;
        }
        case Plan::Beast: {
            static const double R[4] = {30, 28, 33, 26};
            g.separateHead = true;
            g.bodyW = t.shape == 2 ? 100 : 92;
            g.bodyTop = t.shape == 3 ? 82 : 86;
            g.bodyBottom = 134;
            g.headRx = R[t.shape];
            g.headRy = R[t.shape] * 0.94;
            g.headCx = 104;
            g.headCy = g.bodyTop - 6;
            g.neckX = 96;
            g.neckY = g.bodyTop + 12;
            g.faceX = g.headCx + g.headRx * 0.3;
            g.faceY = g.headCy - 2;
            g.eyeR = 8;
            g.eyeGap = g.headRx * 0.66;
            g.tailX = 22;
            g.tailY = g.bodyTop + 14;
            g.wingX = 58;
            g.wingY = g.bodyTop + 6;
            g.shoulderX = 0;
            g.shoulderY = 0;
            break;
        }
    }
    return g;
}

// ---------------------------------------------------------------------------
// Paths

void bodyPath(cairo_t* cr, const Traits& t, const Geo& g) {
    double top = g.bodyTop, bot = g.bodyBottom, h = bot - top, cx = g.cx, hw = g.bodyW / 2;
    switch (t.plan) {
        case Plan::Blob: {
            double wt = t.shape == 1 ? 0.62 : t.shape == 2 ? 0.6 : 0.82;
            double wm = t.shape == 2 ? 0.94 : 1.0;
            double wb = t.shape == 2 ? 1.08 : t.shape == 3 ? 1.0 : 0.92;
            double pts[] = {cx + 2,
                            top,
                            cx + hw * wt,
                            top + h * 0.16,
                            cx + hw * wm,
                            top + h * 0.52,
                            cx + hw * wb * 0.86,
                            bot - h * 0.07,
                            cx,
                            bot,
                            cx - hw * wb * 0.86,
                            bot - h * 0.07,
                            cx - hw * wm,
                            top + h * 0.52,
                            cx - hw * wt,
                            top + h * 0.16};
            shape::smooth(pts, 8)(cr);
            break;
        }
        case Plan::Floater: {
            double r = hw;
            cairo_new_sub_path(cr);
            if (t.shape == 2) {
                // A wisp: the top curls into a point.
                cairo_move_to(cr, cx - r, top + r * 1.15);
                cairo_curve_to(cr, cx - r, top + r * 0.3, cx - r * 0.1, top + r * 0.2, cx + r * 0.2,
                               top - 6);
                cairo_curve_to(cr, cx + r * 0.3, top + r * 0.35, cx + r, top + r * 0.5, cx + r,
                               top + r * 1.15);
            } else {
                cairo_arc(cr, cx, top + r, r, M_PI, 2 * M_PI);
            }
            int waves = t.shape == 1 ? 5 : 4;
            double y = bot - (t.shape == 1 ? 14 : 8);
            cairo_line_to(cr, cx + r, y);
            double step = 2 * r / waves;
            for (int i = 0; i < waves; ++i) {
                double x0 = cx + r - i * step, x1 = x0 - step;
                double dip = t.shape == 1 ? 16 : 10;
                cairo_curve_to(cr, x0 - step * 0.1, y + dip, x1 + step * 0.1, y + dip, x1, y);
            }
            cairo_close_path(cr);
            break;
        }
        case Plan::Chibi: {
            double pts[] = {cx + 2,
                            top,
                            cx + hw * 0.8,
                            top + 6,
                            cx + hw,
                            top + h * 0.55,
                            cx + hw * 0.8,
                            bot - 2,
                            cx,
                            bot,
                            cx - hw * 0.8,
                            bot - 2,
                            cx - hw,
                            top + h * 0.55,
                            cx - hw * 0.8,
                            top + 6};
            shape::smooth(pts, 8)(cr);
            break;
        }
        case Plan::Beast: {
            double bx = 62, by = (top + bot) / 2, rx = hw, ry = h / 2;
            double pts[] = {bx - rx * 0.2,
                            by - ry,
                            bx + rx * 0.55,
                            by - ry * 0.95,
                            bx + rx,
                            by - ry * 0.1,
                            bx + rx * 0.7,
                            by + ry * 0.9,
                            bx,
                            by + ry,
                            bx - rx * 0.75,
                            by + ry * 0.85,
                            bx - rx,
                            by,
                            bx - rx * 0.7,
                            by - ry * 0.8};
            shape::smooth(pts, 8)(cr);
            break;
        }
    }
}

void headPath(cairo_t* cr, const Traits& t, const Geo& g) {
    if (t.plan == Plan::Beast && t.shape == 1) {
        // Long snout pointing forward.
        double x = g.headCx, y = g.headCy, r = g.headRx;
        double pts[] = {x - r * 0.2,  y - r,       x + r * 0.7,  y - r * 0.8,
                        x + r * 1.05, y - r * 0.1, x + r * 1.45, y + r * 0.25,
                        x + r * 1.3,  y + r * 0.7, x + r * 0.3,  y + r * 0.9,
                        x - r * 0.8,  y + r * 0.6, x - r * 0.95, y - r * 0.3};
        shape::smooth(pts, 8)(cr);
        return;
    }
    if (t.plan == Plan::Chibi && t.shape == 3) {
        // Heart-ish chin.
        double x = g.headCx, y = g.headCy, rx = g.headRx, ry = g.headRy;
        double pts[] = {x,
                        y - ry,
                        x + rx * 0.85,
                        y - ry * 0.7,
                        x + rx,
                        y + ry * 0.1,
                        x + rx * 0.6,
                        y + ry * 0.8,
                        x + rx * 0.1,
                        y + ry * 1.08,
                        x - rx * 0.6,
                        y + ry * 0.75,
                        x - rx,
                        y + ry * 0.05,
                        x - rx * 0.85,
                        y - ry * 0.7};
        shape::smooth(pts, 8)(cr);
        return;
    }
    shape::ellipse(g.headCx, g.headCy, g.headRx, g.headRy)(cr);
}

Rect bodyBox(const Geo& g) {
    return {g.cx - g.bodyW / 2, g.bodyTop, g.bodyW, g.bodyBottom - g.bodyTop};
}
Rect headBox(const Geo& g) {
    return {g.headCx - g.headRx, g.headCy - g.headRy, g.headRx * 2, g.headRy * 2};
}

// ---------------------------------------------------------------------------
// Decorations on the body

void drawPattern(cairo_t* cr, const Traits& t, const Geo& g, Rect b) {
    kit::Rng rnd(static_cast<uint64_t>(t.id) * 7919 + 17);
    Color dark = t.main.darker(0.28), light = t.main.lighter(0.5);
    switch (t.pattern) {
        case Pattern::None:
            break;
        case Pattern::Spots: {
            Color c = rnd.chance(0.5) ? dark : light;
            for (int i = 0; i < 7; ++i) {
                double x = b.x + b.w * rnd.range(0.05, 0.6), y = b.y + b.h * rnd.range(0.1, 0.85);
                if (std::hypot(x - g.faceX, y - g.faceY) < g.eyeGap * 1.3) continue;
                double r = rnd.range(3.5, 8.0);
                shape::ellipse(x, y, r, r * 0.85)(cr);
                kit::setSource(cr, c.alpha(0.75));
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::Stripes: {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 3; ++i) {
                double x = b.x + b.w * (0.12 + 0.16 * i);
                cairo_move_to(cr, x - 6, b.y - 4);
                cairo_curve_to(cr, x + 6, b.y + b.h * 0.25, x - 4, b.y + b.h * 0.4, x + 2,
                               b.y + b.h * 0.55);
                cairo_set_line_width(cr, 6.5);
                kit::setSource(cr, dark.alpha(0.7));
                cairo_stroke(cr);
            }
            break;
        }
        case Pattern::Belly: {
            double bx = t.plan == Plan::Beast ? 70 : g.cx + g.bodyW * 0.12;
            double by = t.plan == Plan::Beast ? g.bodyBottom - 8
                                              : g.bodyBottom - (g.bodyBottom - g.bodyTop) * 0.28;
            double rx = t.plan == Plan::Beast ? 30 : g.bodyW * 0.3,
                   ry = t.plan == Plan::Beast ? 12 : (g.bodyBottom - g.bodyTop) * 0.26;
            shape::ellipse(bx, by, rx, ry)(cr);
            kit::setSource(cr, t.belly.alpha(0.95));
            cairo_fill(cr);
            break;
        }
        case Pattern::Runes: {
            Color c = t.accent;
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            double x = b.x + b.w * 0.3, y = b.y + b.h * 0.62;
            style::glowDot(cr, x, y, 16, c, 0.45);
            kit::setSource(cr, (c.lighter(0.3)).alpha(0.95));
            cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_move_to(cr, x, y - 12);
            cairo_line_to(cr, x, y + 12);
            cairo_move_to(cr, x - 12, y + 3);
            cairo_line_to(cr, x - 18, y + 8);
            cairo_move_to(cr, x + 12, y - 3);
            cairo_line_to(cr, x + 18, y - 8);
            cairo_stroke(cr);
            break;
        }
        case Pattern::Count:
            break;
    }
}

// ---------------------------------------------------------------------------
// Head features, anchored on the top of the head.

struct Anchor {
    double x, y, r;  // top centre of the head and its half width
};

Anchor headAnchor(const Geo& g) {
    return {g.headCx, g.headCy - g.headRy, g.headRx};
}

void earShape(cairo_t* cr, const Traits& t, Head h, double x, double y, double r, double tilt,
              bool far) {
    Color fill = far ? t.main.darker(0.12) : t.main;
    Color inner = t.main.mix(Color::hex(0xff8fb0), 0.55);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    switch (h) {
        case Head::CatEars: {
            double w = r * 0.42, hh = r * 0.62;
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, -w, hh * 0.35);
                cairo_curve_to(c, -w * 0.6, -hh * 0.4, -w * 0.2, -hh, 0, -hh);
                cairo_curve_to(c, w * 0.3, -hh, w * 0.7, -hh * 0.3, w, hh * 0.35);
                cairo_close_path(c);
            };
            style::shaded(cr, p, fill, {-w, -hh, 2 * w, hh * 1.35}, style::kFigure);
            cairo_move_to(cr, -w * 0.5, hh * 0.2);
            cairo_curve_to(cr, -w * 0.3, -hh * 0.3, -w * 0.1, -hh * 0.7, 0, -hh * 0.7);
            cairo_curve_to(cr, w * 0.2, -hh * 0.6, w * 0.4, -hh * 0.2, w * 0.5, hh * 0.2);
            cairo_close_path(cr);
            kit::setSource(cr, inner.alpha(0.9));
            cairo_fill(cr);
            break;
        }
        case Head::RoundEars: {
            double rr = r * 0.3;
            auto p = [=](cairo_t* c) { shape::ellipse(0, -rr * 0.6, rr, rr)(c); };
            style::shaded(cr, p, fill, {-rr, -rr * 1.6, 2 * rr, 2 * rr}, style::kFigure);
            shape::ellipse(0, -rr * 0.5, rr * 0.55, rr * 0.55)(cr);
            kit::setSource(cr, inner.alpha(0.85));
            cairo_fill(cr);
            break;
        }
        case Head::LongEars: {
            double w = r * 0.26, hh = r * 1.15;
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, -w * 0.7, 4);
                cairo_curve_to(c, -w * 1.2, -hh * 0.5, -w * 0.6, -hh, 0, -hh);
                cairo_curve_to(c, w * 0.8, -hh, w * 1.2, -hh * 0.5, w * 0.7, 4);
                cairo_close_path(c);
            };
            style::shaded(cr, p, fill, {-w, -hh, 2 * w, hh}, style::kFigure);
            shape::ellipse(0, -hh * 0.5, w * 0.4, hh * 0.38)(cr);
            kit::setSource(cr, inner.alpha(0.85));
            cairo_fill(cr);
            break;
        }
        case Head::Horns: {
            Color c = t.accent;
            double s = r * 0.55;
            auto p = [=](cairo_t* cc) {
                cairo_move_to(cc, -s * 0.35, s * 0.2);
                cairo_curve_to(cc, -s * 0.4, -s * 0.6, s * 0.1, -s * 1.1, s * 0.55, -s * 1.2);
                cairo_curve_to(cc, s * 0.15, -s * 0.8, s * 0.25, -s * 0.3, s * 0.35, s * 0.2);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, far ? c.darker(0.15) : c, {-s * 0.4, -s * 1.2, s, s * 1.4},
                          style::kFigure);
            cairo_set_line_width(cr, 1.4);
            kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
            for (int i = 0; i < 3; ++i) {
                double yy = -s * (0.1 + 0.25 * i);
                cairo_move_to(cr, -s * 0.3 + i * 0.05 * s, yy);
                cairo_line_to(cr, s * 0.3 - i * 0.02 * s, yy - s * 0.05);
            }
            cairo_stroke(cr);
            break;
        }
        default:
            break;
    }
    cairo_restore(cr);
}

void drawHeadgear(cairo_t* cr, const Traits& t, const Geo& g) {
    Anchor a = headAnchor(g);
    double farX = a.x - a.r * 0.5, nearX = a.x + a.r * 0.42;
    double farY = a.y + a.r * 0.22, nearY = a.y + a.r * 0.16;
    switch (t.head) {
        case Head::CatEars:
        case Head::RoundEars:
        case Head::Horns:
            earShape(cr, t, t.head, farX, farY, a.r, -0.45, true);
            earShape(cr, t, t.head, nearX, nearY, a.r, 0.35, false);
            break;
        case Head::LongEars:
            earShape(cr, t, t.head, farX + 4, farY, a.r, -0.35, true);
            earShape(cr, t, t.head, nearX - 2, nearY, a.r, 0.22, false);
            break;
        case Head::Antlers: {
            Color c = t.accent.r + t.accent.g + t.accent.b > 2.4 ? Color::hex(0xc89a5a) : t.accent;
            for (int side = 0; side < 2; ++side) {
                double x = side ? nearX : farX, y = (side ? nearY : farY) + 2, dir = side ? 1 : -1;
                auto stroke = [&](double w, Color col) {
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_move_to(cr, x, y);
                    cairo_curve_to(cr, x + dir * 4, y - 14, x + dir * 10, y - 22, x + dir * 18,
                                   y - 32);
                    cairo_move_to(cr, x + dir * 6, y - 16);
                    cairo_line_to(cr, x - dir * 4, y - 28);
                    cairo_move_to(cr, x + dir * 12, y - 25);
                    cairo_line_to(cr, x + dir * 22, y - 22);
                    cairo_set_line_width(cr, w);
                    kit::setSource(cr, col);
                    cairo_stroke(cr);
                };
                stroke(8.5, c.outline());
                stroke(4.5, side ? c : c.darker(0.15));
            }
            break;
        }
        case Head::Antennae: {
            for (int side = 0; side < 2; ++side) {
                double x = side ? nearX - 2 : farX + 4, y = a.y + 4, dir = side ? 1 : -1;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + dir * 2, y - 14, x + dir * 10, y - 22, x + dir * 14, y - 28);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(cr, 5);
                kit::setSource(cr, t.main.outline());
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 2.2);
                kit::setSource(cr, t.main.darker(0.1));
                cairo_stroke(cr);
                double bx = x + dir * 14, by = y - 29;
                auto ball = [=](cairo_t* c) { shape::ellipse(bx, by, 5.5, 5.5)(c); };
                style::shaded(cr, ball, t.accent, {bx - 5.5, by - 5.5, 11, 11},
                              style::kFigure.outlined(1.8));
                if (t.chapter == 8 || t.glowingEyes) style::glowDot(cr, bx, by, 12, t.accent, 0.6);
            }
            break;
        }
        case Head::Crest: {
            for (int i = 0; i < 3; ++i) {
                double x = a.x - a.r * 0.45 + i * a.r * 0.4, y = a.y + 6 + std::abs(i - 1) * 3;
                double hgt = 20 - std::abs(i - 1) * 5;
                auto p = [=](cairo_t* c) {
                    cairo_move_to(c, x - 8, y + 4);
                    cairo_curve_to(c, x - 6, y - hgt * 0.5, x - 2, y - hgt, x + 4, y - hgt);
                    cairo_curve_to(c, x + 3, y - hgt * 0.5, x + 6, y - 2, x + 8, y + 4);
                    cairo_close_path(c);
                };
                style::shaded(cr, p, t.accent, {x - 8, y - hgt, 16, hgt + 4}, style::kFigure);
            }
            break;
        }
        case Head::Sprout: {
            double x = a.x + 2, y = a.y + 3;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x - 1, y - 8, x + 2, y - 12, x + 1, y - 18);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 6);
            kit::setSource(cr, Color::hex(0x1f4a1a));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3);
            kit::setSource(cr, Color::hex(0x5aa83a));
            cairo_stroke(cr);
            for (int s = -1; s <= 1; s += 2) {
                auto leaf = [=](cairo_t* c) {
                    double bx = x + 1, by = y - 17;
                    cairo_move_to(c, bx, by);
                    cairo_curve_to(c, bx + s * 6, by - 12, bx + s * 18, by - 12, bx + s * 22,
                                   by - 6);
                    cairo_curve_to(c, bx + s * 16, by + 2, bx + s * 6, by + 2, bx, by);
                    cairo_close_path(c);
                };
                style::shaded(cr, leaf, s < 0 ? Color::hex(0x5ec24a) : Color::hex(0x7fdc5a),
                              {x - 22, y - 30, 44, 16}, style::kFigure);
            }
            break;
        }
        case Head::Flame: {
            Color outer = t.chapter == 10 ? Color::hex(0x9a5aff) : Color::hex(0xff7a1a);
            Color inner = t.chapter == 10 ? Color::hex(0xe0c0ff) : Color::hex(0xffe05a);
            double x = a.x, y = a.y + 8;
            auto flame = [=](cairo_t* c, double s) {
                cairo_move_to(c, x - 16 * s, y);
                cairo_curve_to(c, x - 22 * s, y - 16 * s, x - 6 * s, y - 22 * s, x - 4 * s,
                               y - 36 * s);
                cairo_curve_to(c, x + 2 * s, y - 26 * s, x + 8 * s, y - 30 * s, x + 10 * s,
                               y - 42 * s);
                cairo_curve_to(c, x + 20 * s, y - 26 * s, x + 22 * s, y - 12 * s, x + 16 * s, y);
                cairo_close_path(c);
            };
            style::glowDot(cr, x + 2, y - 18, 30, outer, 0.35);
            style::shaded(
                cr, [&](cairo_t* c) { flame(c, 1.0); }, outer, {x - 22, y - 42, 44, 42},
                style::kFigure);
            cairo_save(cr);
            cairo_translate(cr, 2, 0);
            flame(cr, 0.55);
            kit::setSource(cr, inner.alpha(0.95));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        case Head::Crystal: {
            Color c = t.chapter == 9 ? Color::hex(0x5ff0d0) : Color::hex(0x9ae6ff);
            const double shards[3][4] = {{-12, 2, 9, 22}, {2, 0, 11, 32}, {15, 4, 8, 18}};
            for (auto& s : shards) {
                double x = a.x + s[0], y = a.y + 6 + s[1], w = s[2], h = s[3];
                auto p = [=](cairo_t* cc) {
                    cairo_move_to(cc, x - w * 0.6, y);
                    cairo_line_to(cc, x - w * 0.55, y - h * 0.7);
                    cairo_line_to(cc, x, y - h);
                    cairo_line_to(cc, x + w * 0.55, y - h * 0.7);
                    cairo_line_to(cc, x + w * 0.6, y);
                    cairo_close_path(cc);
                };
                style::shaded(cr, p, c, {x - w, y - h, 2 * w, h}, style::kFigure);
                cairo_move_to(cr, x, y - h);
                cairo_line_to(cr, x, y);
                cairo_set_line_width(cr, 1.2);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
                cairo_stroke(cr);
            }
            break;
        }
        case Head::None:
        case Head::Count:
            break;
    }
}

// ---------------------------------------------------------------------------
// Face

void eyePositions(const Traits& t, const Geo& g, double pos[2][3], int& count) {
    if (t.eyes == Eyes::Cyclops) {
        count = 1;
        pos[0][0] = g.faceX - 2;
        pos[0][1] = g.faceY;
        pos[0][2] = g.eyeR * 1.55;
        return;
    }
    count = 2;
    pos[0][0] = g.faceX - g.eyeGap / 2;
    pos[0][1] = g.faceY;
    pos[0][2] = g.eyeR * 0.9;  // the far eye, a bit smaller
    pos[1][0] = g.faceX + g.eyeGap / 2;
    pos[1][1] = g.faceY;
    pos[1][2] = g.eyeR;
}

void drawEyesOpen(cairo_t* cr, const Traits& t, const Geo& g) {
    double pos[2][3];
    int n = 0;
    eyePositions(t, g, pos, n);
    Color ink = t.main.outline();
    for (int i = 0; i < n; ++i) {
        double x = pos[i][0], y = pos[i][1], r = pos[i][2];
        double rx = r, ry = r * 1.12;
        if (t.eyes == Eyes::Tall) rx = r * 0.82, ry = r * 1.42;
        Color sclera = t.glowingEyes ? Color::hex(0xfff27a) : Color::hex(0xffffff);
        if (t.glowingEyes) style::glowDot(cr, x, y, r * 2.2, t.accent, 0.55);
        shape::ellipse(x, y, rx, ry)(cr);
        kit::setSource(cr, sclera);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        kit::setSource(cr, ink);
        cairo_stroke(cr);
        // Iris and pupil look forward (to the right).
        double ix = x + rx * 0.22, iy = y + ry * 0.08;
        if (t.glowingEyes) {
            shape::ellipse(ix, iy, rx * 0.22, ry * 0.72)(cr);
            kit::setSource(cr, Color::hex(0x1a0a20));
            cairo_fill(cr);
        } else {
            cairo_pattern_t* gr = cairo_pattern_create_linear(0, iy - ry, 0, iy + ry);
            Color top = t.iris.darker(0.1), bottom = t.iris.lighter(0.35);
            cairo_pattern_add_color_stop_rgb(gr, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(gr, 1, bottom.r, bottom.g, bottom.b);
            shape::ellipse(ix, iy, rx * 0.7, ry * 0.74)(cr);
            cairo_set_source(cr, gr);
            cairo_fill(cr);
            cairo_pattern_destroy(gr);
            shape::ellipse(ix + rx * 0.05, iy, rx * 0.36, ry * 0.4)(cr);
            kit::setSource(cr, Color::hex(0x0d0a14));
            cairo_fill(cr);
            shape::ellipse(ix - rx * 0.28, iy - ry * 0.32, rx * 0.26, ry * 0.24)(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
            shape::ellipse(ix + rx * 0.3, iy + ry * 0.3, rx * 0.12, ry * 0.11)(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
        if (t.eyes == Eyes::Sleepy) {
            // A heavy lid over the top of the eye.
            cairo_save(cr);
            shape::ellipse(x, y, rx + 1, ry + 1)(cr);
            cairo_clip(cr);
            cairo_rectangle(cr, x - rx - 2, y - ry - 2, 2 * rx + 4, ry * 0.85);
            kit::setSource(cr, t.main.darker(0.08));
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_move_to(cr, x - rx, y - ry * 0.15);
            cairo_curve_to(cr, x - rx * 0.4, y - ry * 0.05, x + rx * 0.4, y - ry * 0.05, x + rx,
                           y - ry * 0.15);
            cairo_set_line_width(cr, 2.2);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
        }
        if (t.eyes == Eyes::Fierce) {
            double dir = i == n - 1 ? 1 : -1;
            cairo_move_to(cr, x - rx * 1.1 * (dir > 0 ? 1 : -1) * -1,
                          y - ry * 1.35 + (dir > 0 ? -3 : 3));
            cairo_line_to(cr, x + rx * 1.0 * (dir > 0 ? -1 : 1) * -1,
                          y - ry * 1.1 + (dir > 0 ? 3 : -3));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 4);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
        }
    }
}

void drawEyesClosed(cairo_t* cr, const Traits& t, const Geo& g) {
    double pos[2][3];
    int n = 0;
    eyePositions(t, g, pos, n);
    Color ink = t.main.outline();
    for (int i = 0; i < n; ++i) {
        double x = pos[i][0], y = pos[i][1] + pos[i][2] * 0.2, r = pos[i][2];
        // The lid colour under the line hides the open eye drawn by others.
        cairo_move_to(cr, x - r, y - 1);
        cairo_curve_to(cr, x - r * 0.5, y + r * 0.55, x + r * 0.5, y + r * 0.55, x + r, y - 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3);
        kit::setSource(cr, ink);
        cairo_stroke(cr);
        cairo_move_to(cr, x + r * 0.95, y - 1);
        cairo_line_to(cr, x + r * 1.25, y - r * 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void drawMouth(cairo_t* cr, const Traits& t, const Geo& g) {
    Color ink = t.main.outline();
    double mx = g.faceX + g.eyeGap * 0.12, my = g.faceY + g.eyeR * 1.75;
    if (t.eyes == Eyes::Cyclops) my += g.eyeR * 0.5;
    // Cheeks first, under everything else of the face.
    if (!t.glowingEyes) {
        for (int s = -1; s <= 1; s += 2) {
            double cx = g.faceX + s * (g.eyeGap * 0.5 + g.eyeR * 0.55), cy = g.faceY + g.eyeR * 1.3;
            shape::ellipse(cx, cy, g.eyeR * 0.55, g.eyeR * 0.32)(cr);
            cairo_set_source_rgba(cr, 1, 0.42, 0.55, 0.45);
            cairo_fill(cr);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (t.mouth) {
        case Mouth::Smile:
        case Mouth::Fang:
        case Mouth::Tusks:
            cairo_move_to(cr, mx - 7, my - 1);
            cairo_curve_to(cr, mx - 3, my + 4, mx + 3, my + 4, mx + 7, my - 1);
            cairo_set_line_width(cr, 2.4);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
            if (t.mouth == Mouth::Fang) {
                cairo_move_to(cr, mx + 1, my + 2);
                cairo_line_to(cr, mx + 3.5, my + 8);
                cairo_line_to(cr, mx + 5.5, my + 1.4);
                cairo_close_path(cr);
                kit::setSource(cr, Color::hex(0xffffff));
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1.4);
                kit::setSource(cr, ink);
                cairo_stroke(cr);
            }
            if (t.mouth == Mouth::Tusks) {
                for (int s = -1; s <= 1; s += 2) {
                    double x = mx + s * 8;
                    cairo_move_to(cr, x - 2.5, my + 1);
                    cairo_curve_to(cr, x - 2, my - 6, x + s * 1, my - 9, x + s * 2.5, my - 11);
                    cairo_curve_to(cr, x + s * 2.5, my - 6, x + 3, my - 2, x + 2.5, my + 1);
                    cairo_close_path(cr);
                    kit::setSource(cr, Color::hex(0xfff6e0));
                    cairo_fill_preserve(cr);
                    cairo_set_line_width(cr, 1.5);
                    kit::setSource(cr, ink);
                    cairo_stroke(cr);
                }
            }
            break;
        case Mouth::Grin: {
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, mx - 8, my - 2);
                cairo_curve_to(c, mx - 6, my + 9, mx + 6, my + 9, mx + 8, my - 2);
                cairo_close_path(c);
            };
            p(cr);
            kit::setSource(cr, Color::hex(0x7a1a2a));
            cairo_fill(cr);
            cairo_save(cr);
            p(cr);
            cairo_clip(cr);
            shape::ellipse(mx + 1, my + 7, 5, 3.5)(cr);
            kit::setSource(cr, Color::hex(0xff7a8a));
            cairo_fill(cr);
            cairo_restore(cr);
            p(cr);
            cairo_set_line_width(cr, 2.2);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
            break;
        }
        case Mouth::Beak: {
            double bx = mx - 4, by = my - 4;
            auto p = [=](cairo_t* c) {
                cairo_move_to(c, bx, by - 5);
                cairo_curve_to(c, bx + 8, by - 6, bx + 14, by - 2, bx + 17, by + 2);
                cairo_curve_to(c, bx + 10, by + 5, bx + 4, by + 6, bx, by + 5);
                cairo_close_path(c);
            };
            style::shaded(cr, p, Color::hex(0xffa93a), {bx, by - 6, 17, 12},
                          style::kFigure.outlined(1.8));
            cairo_move_to(cr, bx + 1, by + 0.5);
            cairo_line_to(cr, bx + 14, by + 1.5);
            cairo_set_line_width(cr, 1.2);
            kit::setSource(cr, Color::hex(0x8a4a10));
            cairo_stroke(cr);
            break;
        }
        case Mouth::Cat: {
            shape::ellipse(mx, my - 4, 2.6, 1.9)(cr);
            kit::setSource(cr, Color::hex(0xff6f91));
            cairo_fill(cr);
            cairo_move_to(cr, mx - 7, my);
            cairo_curve_to(cr, mx - 5, my + 4, mx - 1, my + 4, mx, my);
            cairo_curve_to(cr, mx + 1, my + 4, mx + 5, my + 4, mx + 7, my);
            cairo_set_line_width(cr, 2.2);
            kit::setSource(cr, ink);
            cairo_stroke(cr);
            break;
        }
        case Mouth::Count:
            break;
    }
}

// ---------------------------------------------------------------------------
// Tail and wings

void drawTail(cairo_t* cr, const Traits& t, const Geo& g) {
    double x = g.tailX, y = g.tailY;
    Color c = t.main;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (t.tail) {
        case Tail::Curl: {
            auto stroke = [&](double w, Color col) {
                cairo_move_to(cr, x + 6, y);
                cairo_curve_to(cr, x - 14, y + 2, x - 24, y - 12, x - 18, y - 24);
                cairo_curve_to(cr, x - 13, y - 33, x - 2, y - 28, x - 6, y - 20);
                cairo_set_line_width(cr, w);
                kit::setSource(cr, col);
                cairo_stroke(cr);
            };
            stroke(11, c.outline());
            stroke(7, c.darker(0.05));
            cairo_move_to(cr, x + 2, y - 2);
            cairo_curve_to(cr, x - 12, y - 1, x - 20, y - 10, x - 17, y - 20);
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_stroke(cr);
            break;
        }
        case Tail::Fluffy: {
            auto p = [=](cairo_t* cc) {
                double pts[] = {x + 8,  y + 4,  x - 10, y + 6,  x - 26, y - 6,  x - 30, y - 26,
                                x - 20, y - 42, x - 8,  y - 38, x - 10, y - 22, x + 4,  y - 8};
                shape::smooth(pts, 8)(cc);
            };
            style::shaded(cr, p, c, {x - 30, y - 42, 38, 48}, style::kFigure);
            auto tip = [=](cairo_t* cc) {
                double pts[] = {x - 28, y - 30, x - 20, y - 42, x - 9, y - 37, x - 14, y - 28};
                shape::smooth(pts, 4)(cc);
            };
            tip(cr);
            kit::setSource(cr, t.belly.alpha(0.95));
            cairo_fill(cr);
            break;
        }
        case Tail::Spiked: {
            // Segmented, curling up over the back, with a stinger.
            const double seg[5][3] = {{x + 2, y, 8},
                                      {x - 10, y - 6, 7.5},
                                      {x - 17, y - 18, 7},
                                      {x - 16, y - 31, 6.5},
                                      {x - 8, y - 40, 6}};
            for (auto& s : seg) {
                auto p = [=](cairo_t* cc) { shape::ellipse(s[0], s[1], s[2], s[2] * 0.9)(cc); };
                style::shaded(cr, p, c, {s[0] - s[2], s[1] - s[2], 2 * s[2], 2 * s[2]},
                              style::kFigure.outlined(1.8));
            }
            double sx = x - 4, sy = y - 46;
            auto sting = [=](cairo_t* cc) {
                cairo_move_to(cc, sx - 7, sy + 6);
                cairo_curve_to(cc, sx - 6, sy - 4, sx + 2, sy - 8, sx + 10, sy - 8);
                cairo_curve_to(cc, sx + 6, sy - 2, sx + 6, sy + 4, sx + 5, sy + 8);
                cairo_close_path(cc);
            };
            style::shaded(cr, sting, t.accent, {sx - 7, sy - 8, 17, 16},
                          style::kFigure.outlined(1.8));
            break;
        }
        case Tail::Flame: {
            Color outer = t.chapter == 10 ? Color::hex(0x9a5aff) : Color::hex(0xff6a1a);
            Color inner = t.chapter == 10 ? Color::hex(0xe8c8ff) : Color::hex(0xffe05a);
            auto f = [=](cairo_t* cc, double s) {
                cairo_move_to(cc, x + 6, y + 4 * s);
                cairo_curve_to(cc, x - 12 * s, y + 8 * s, x - 30 * s, y - 4 * s, x - 34 * s,
                               y - 30 * s);
                cairo_curve_to(cc, x - 22 * s, y - 20 * s, x - 20 * s, y - 26 * s, x - 18 * s,
                               y - 40 * s);
                cairo_curve_to(cc, x - 8 * s, y - 26 * s, x + 2, y - 14 * s, x + 6, y - 6 * s);
                cairo_close_path(cc);
            };
            style::glowDot(cr, x - 16, y - 16, 28, outer, 0.35);
            style::shaded(
                cr, [&](cairo_t* cc) { f(cc, 1); }, outer, {x - 34, y - 40, 40, 48},
                style::kFigure);
            f(cr, 0.6);
            kit::setSource(cr, inner.alpha(0.9));
            cairo_fill(cr);
            break;
        }
        case Tail::Fin: {
            auto p = [=](cairo_t* cc) {
                cairo_move_to(cc, x + 8, y - 4);
                cairo_curve_to(cc, x - 6, y - 6, x - 14, y - 10, x - 26, y - 26);
                cairo_curve_to(cc, x - 22, y - 10, x - 22, y + 4, x - 28, y + 16);
                cairo_curve_to(cc, x - 14, y + 6, x - 4, y + 6, x + 8, y + 6);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, c.mix(t.accent, 0.35), {x - 28, y - 26, 36, 42}, style::kFigure);
            cairo_set_line_width(cr, 1.3);
            kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, x + 2, y + i * 2 - 2);
                cairo_line_to(cr, x - 20, y - 18 + i * 14);
            }
            cairo_stroke(cr);
            break;
        }
        case Tail::Leaf: {
            auto p = [=](cairo_t* cc) {
                cairo_move_to(cc, x + 6, y);
                cairo_curve_to(cc, x - 6, y - 4, x - 16, y - 2, x - 20, y - 8);
                cairo_curve_to(cc, x - 38, y - 14, x - 40, y - 36, x - 34, y - 44);
                cairo_curve_to(cc, x - 18, y - 38, x - 6, y - 24, x - 14, y - 10);
                cairo_curve_to(cc, x - 6, y - 6, x + 2, y - 6, x + 6, y - 6);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, Color::hex(0x6cc24a), {x - 40, y - 44, 46, 44}, style::kFigure);
            cairo_move_to(cr, x - 16, y - 10);
            cairo_curve_to(cr, x - 24, y - 20, x - 30, y - 30, x - 33, y - 40);
            cairo_set_line_width(cr, 1.6);
            kit::setSource(cr, (Color::hex(0x2a6a1a)).alpha(0.8));
            cairo_stroke(cr);
            break;
        }
        case Tail::None:
        case Tail::Count:
            break;
    }
}

void drawWing(cairo_t* cr, const Traits& t, const Geo& g, bool far) {
    double x = g.wingX + (far ? 14 : 0), y = g.wingY - (far ? 4 : 0);
    double s = far ? 0.82 : 1.0;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    if (far) cairo_rotate(cr, 0.35);
    Color base = far ? t.main.darker(0.18) : t.main;
    if (t.wings == Wings::Bat) cairo_scale(cr, 1.25, 1.25);
    switch (t.wings) {
        case Wings::Feather: {
            Color c = base.mix(Color::hex(0xffffff), 0.5);
            auto p = [](cairo_t* cc) {
                cairo_move_to(cc, 6, 2);
                cairo_curve_to(cc, -4, -18, -22, -40, -46, -46);
                cairo_curve_to(cc, -50, -40, -50, -34, -46, -30);
                cairo_curve_to(cc, -54, -26, -54, -18, -48, -14);
                cairo_curve_to(cc, -52, -8, -48, -1, -40, 0);
                cairo_curve_to(cc, -40, 6, -32, 10, -24, 8);
                cairo_curve_to(cc, -16, 12, -4, 10, 6, 8);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, c, {-54, -46, 60, 56}, style::kFigure);
            // Feather lines.
            cairo_set_line_width(cr, 1.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            kit::setSource(cr, (c.darker(0.35)).alpha(0.55));
            const double ends[4][2] = {{-42, -30}, {-44, -14}, {-36, 0}, {-22, 6}};
            for (auto& e : ends) {
                cairo_move_to(cr, -8, -6);
                cairo_line_to(cr, e[0] * 0.8, e[1] * 0.8);
            }
            cairo_stroke(cr);
            break;
        }
        case Wings::Bat: {
            Color c = (base.mix(Color::hex(0x4a2a5a), 0.4)).darker(0.1);
            auto p = [](cairo_t* cc) {
                cairo_move_to(cc, 4, 4);
                cairo_curve_to(cc, -8, -14, -22, -36, -40, -42);
                cairo_curve_to(cc, -40, -32, -44, -24, -50, -18);
                cairo_curve_to(cc, -42, -18, -36, -12, -34, -4);
                cairo_curve_to(cc, -26, -8, -18, -4, -14, 4);
                cairo_curve_to(cc, -8, 2, -2, 4, 4, 8);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, c, {-50, -42, 54, 50}, style::kFigure);
            cairo_set_line_width(cr, 1.6);
            kit::setSource(cr, (c.darker(0.5)).alpha(0.7));
            cairo_move_to(cr, 2, 4);
            cairo_line_to(cr, -38, -38);
            cairo_move_to(cr, -12, -10);
            cairo_line_to(cr, -46, -18);
            cairo_move_to(cr, -14, -6);
            cairo_line_to(cr, -32, -4);
            cairo_stroke(cr);
            break;
        }
        case Wings::Insect: {
            for (int i = 0; i < 2; ++i) {
                double rot = i ? -0.9 : -0.35, len = i ? 22 : 32, wid = i ? 10 : 13;
                cairo_save(cr);
                cairo_rotate(cr, rot);
                shape::ellipse(-len, 0, len, wid)(cr);
                cairo_pattern_t* gr = cairo_pattern_create_linear(-2 * len, 0, 0, 0);
                cairo_pattern_add_color_stop_rgba(gr, 0, 0.85, 0.97, 1, 0.55);
                cairo_pattern_add_color_stop_rgba(gr, 1, 0.6, 0.9, 1, 0.35);
                cairo_set_source(cr, gr);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(gr);
                cairo_set_line_width(cr, 1.8);
                cairo_set_source_rgba(cr, 0.15, 0.3, 0.45, 0.85);
                cairo_stroke(cr);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, -2 * len * 0.9, 0);
                cairo_move_to(cr, -len * 0.8, 0);
                cairo_line_to(cr, -len * 1.4, -wid * 0.6);
                cairo_set_line_width(cr, 1);
                cairo_set_source_rgba(cr, 0.15, 0.3, 0.45, 0.5);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Wings::Fins: {
            Color c = base.mix(t.accent, 0.4);
            auto p = [](cairo_t* cc) {
                cairo_move_to(cc, 6, 4);
                cairo_curve_to(cc, -6, -10, -18, -26, -30, -34);
                cairo_curve_to(cc, -30, -20, -28, -6, -22, 6);
                cairo_curve_to(cc, -12, 6, -2, 8, 6, 8);
                cairo_close_path(cc);
            };
            style::shaded(cr, p, c, {-30, -34, 36, 42}, style::kFigure);
            cairo_set_line_width(cr, 1.2);
            kit::setSource(cr, (c.darker(0.35)).alpha(0.6));
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 2, 4);
                cairo_line_to(cr, -28 + i * 4, -28 + i * 12);
            }
            cairo_stroke(cr);
            break;
        }
        case Wings::None:
        case Wings::Count:
            break;
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Limbs

void drawFoot(cairo_t* cr, const Traits& t, double x, double y, bool far) {
    Color c = far ? t.main.darker(0.18) : t.main.darker(0.05);
    auto p = [=](cairo_t* cc) { shape::ellipse(x, y, 13, 7.5)(cc); };
    style::shaded(cr, p, c, {x - 13, y - 7.5, 26, 15}, style::kFigure);
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, x + 5 + i * 3, y + 2);
        cairo_line_to(cr, x + 5 + i * 3, y + 6);
    }
    cairo_set_line_width(cr, 1.4);
    kit::setSource(cr, (c.outline()).alpha(0.7));
    cairo_stroke(cr);
}

void drawLeg(cairo_t* cr, const Traits& t, double x, double top, bool far) {
    Color c = far ? t.main.darker(0.2) : t.main;
    auto p = [=](cairo_t* cc) { shape::roundRect({x - 7.5, top, 15, kGround - top - 1}, 7)(cc); };
    style::shaded(cr, p, c, {x - 7.5, top, 15, kGround - top}, style::kFigure);
    auto paw = [=](cairo_t* cc) { shape::ellipse(x + 2, kGround - 4, 9.5, 5.5)(cc); };
    style::shaded(cr, paw, c.darker(0.08), {x - 8, kGround - 9, 19, 11}, style::kFigure);
}

void drawArm(cairo_t* cr, const Traits& t, const Geo& g, bool far) {
    double x = g.shoulderX - (far ? g.bodyW * 0.84 : 0), y = g.shoulderY - (far ? 2 : 0);
    Color c = far ? t.main.darker(0.2) : t.main;
    auto p = [=](cairo_t* cc) {
        cairo_save(cc);
        cairo_translate(cc, x, y);
        cairo_rotate(cc, far ? 0.5 : -0.45);
        shape::ellipse(0, 9, 7.5, 12)(cc);
        cairo_restore(cc);
    };
    style::shaded(cr, p, c, {x - 8, y - 2, 16, 24}, style::kFigure);
}

// ---------------------------------------------------------------------------

double hueDistance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Draws options in turn from a shuffled deck, so that a chapter spreads over
// all of its options instead of repeating a few.
template <class T>
struct Deck {
    std::vector<T> cards;
    size_t next = 0;
    Deck(const std::vector<T>& options, kit::Rng& rnd, int copies = 3) {
        for (int i = 0; i < copies; ++i) cards.insert(cards.end(), options.begin(), options.end());
        rnd.shuffle(cards);
    }
    T draw() { return cards[next++ % cards.size()]; }
};

template <class E>
std::vector<E> allOf() {
    std::vector<E> v;
    for (int i = 0; i < static_cast<int>(E::Count); ++i) v.push_back(static_cast<E>(i));
    return v;
}

struct Decks {
    Deck<Head> heads;
    Deck<Tail> tails;
    Deck<Wings> wings;
    Deck<Pattern> patterns;
    Deck<Eyes> eyes;
    Deck<Mouth> mouths;
    Decks(const ChapterLook& look, kit::Rng& rnd)
        : heads(look.heads, rnd),
          tails(look.tails, rnd),
          wings(look.wings, rnd),
          patterns(look.patterns, rnd),
          eyes(allOf<Eyes>(), rnd),
          mouths(allOf<Mouth>(), rnd) {}
};

Traits makeTraits(int id, kit::Rng& rnd, Decks& decks, const ChapterLook& look, int chapter,
                  int colourIndex, Plan plan) {
    Traits t;
    t.id = id;
    t.chapter = chapter;
    t.plan = plan;
    t.shape = rnd.below(4);
    t.colourIndex = colourIndex;
    t.main = Color::hex(look.colours[static_cast<size_t>(colourIndex)]);
    t.accent = Color::hex(look.accents[static_cast<size_t>(rnd.below(3))]);
    if (hueDistance(t.accent, t.main) < 0.5) t.accent = Color::hex(look.accents[0]);
    t.belly = t.main.lighter(0.6);
    if (t.main.r + t.main.g + t.main.b > 2.6) t.belly = Color::hex(0xffe0ec);
    t.iris = Color::hex(look.iris);
    if (!look.glowing && rnd.chance(0.4)) t.iris = Color::hsv(rnd.range(0, 360), 0.55, 0.45);
    t.glowingEyes = look.glowing && (chapter == 10 || rnd.chance(0.5));
    t.eyes = decks.eyes.draw();
    t.mouth = decks.mouths.draw();
    t.head = decks.heads.draw();
    t.tail = decks.tails.draw();
    t.wings = decks.wings.draw();
    t.pattern = decks.patterns.draw();
    if (t.plan == Plan::Floater && t.tail == Tail::Fluffy) t.tail = Tail::None;
    if (t.plan == Plan::Beast && t.mouth == Mouth::Beak) t.mouth = Mouth::Grin;
    t.blinkFrame = 8 + rnd.below(12);
    return t;
}

int distance(const Traits& a, const Traits& b) {
    auto sa = a.signature(), sb = b.signature();
    int d = 0;
    for (size_t i = 0; i < sa.size(); ++i) d += sa[i] != sb[i];
    return d;
}

}  // namespace

std::array<int, 9> Traits::signature() const {
    return {static_cast<int>(plan),
            shape,
            colourIndex,
            static_cast<int>(head),
            static_cast<int>(tail),
            static_cast<int>(wings),
            static_cast<int>(eyes),
            static_cast<int>(mouth),
            static_cast<int>(pattern)};
}

int chapterOf(int petId) {
    return std::clamp((petId + 8) / 10, 1, 10);
}

Traits traitsFor(int petId) {
    int chapter = chapterOf(petId);
    const ChapterLook& look = lookOf(chapter);
    kit::Rng rnd(static_cast<uint64_t>(chapter) * 1000003ULL + 11);
    std::vector<int> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    rnd.shuffle(colours);
    // Every plan shows up at least twice in a chapter.
    std::vector<Plan> plans = {Plan::Blob, Plan::Chibi, Plan::Beast, Plan::Floater,
                               Plan::Blob, Plan::Chibi, Plan::Beast, Plan::Floater};
    plans.push_back(look.plans[0]);
    plans.push_back(look.plans[1]);
    rnd.shuffle(plans);
    Decks decks(look, rnd);
    std::vector<Traits> chosen;
    int first = 10 * chapter - 8;
    for (int k = 0; k < 10; ++k) {
        int id = first + k;
        Traits best;
        int bestDist = -1;
        for (int attempt = 0; attempt < 40; ++attempt) {
            Traits t = makeTraits(id, rnd, decks, look, chapter, colours[static_cast<size_t>(k)],
                                  plans[static_cast<size_t>(k)]);
            int d = 100;
            for (const auto& o : chosen) d = std::min(d, distance(t, o));
            if (d > bestDist) best = t, bestDist = d;
            if (d >= 5) break;
        }
        // Later pets of a chapter are tougher, so they stand a little taller.
        best.size = 0.84 + 0.016 * k;
        if (k == 9) {
            best.crowned = true;
            best.size = 1.0;
        }
        chosen.push_back(best);
        if (id == petId) return best;
    }
    return chosen.front();
}

// ---------------------------------------------------------------------------

rig::Package buildIdle(const Traits& t) {
    Geo g = geometryOf(t);
    rig::Package pkg;
    std::vector<rig::Part> parts;
    auto add = [&](const std::string& name, std::function<void(cairo_t*)> fn) -> int {
        rig::Part p = rig::makePart(name, std::move(fn));
        if (p.empty) return -1;
        parts.push_back(p);
        pkg.regions.push_back(p.region);
        return static_cast<int>(parts.size()) - 1;
    };
    bool floating = t.plan == Plan::Floater;
    double shadowW = t.plan == Plan::Beast ? 56 : g.bodyW * 0.55;
    int shadow =
        add("shadow", [=](cairo_t* cr) { style::groundShadow(cr, 72, kGround - 1, shadowW, 7); });
    int tail = t.tail == Tail::None ? -1 : add("tail", [=](cairo_t* cr) { drawTail(cr, t, g); });
    int wingFar = t.wings == Wings::None
                      ? -1
                      : add("wingBack", [=](cairo_t* cr) { drawWing(cr, t, g, true); });
    int wingNear =
        t.wings == Wings::None ? -1 : add("wing", [=](cairo_t* cr) { drawWing(cr, t, g, false); });
    bool arms = t.plan == Plan::Chibi || (t.plan == Plan::Blob && t.shape != 3);
    int armFar = arms ? add("armBack", [=](cairo_t* cr) { drawArm(cr, t, g, true); }) : -1;
    int legsFar = -1, legsNear = -1;
    if (t.plan == Plan::Beast) {
        double top = g.bodyBottom - 16;
        legsFar = add("legsBack", [=](cairo_t* cr) {
            drawLeg(cr, t, 50, top, true);
            drawLeg(cr, t, 96, top - 4, true);
        });
        legsNear = add("legs", [=](cairo_t* cr) {
            drawLeg(cr, t, 34, top, false);
            drawLeg(cr, t, 80, top - 2, false);
        });
    } else if (!floating) {
        legsNear = add("feet", [=](cairo_t* cr) {
            drawFoot(cr, t, g.cx - g.bodyW * 0.2, kGround - 6, true);
            drawFoot(cr, t, g.cx + g.bodyW * 0.2 + 4, kGround - 5, false);
        });
    }
    int gearBack = -1;
    if (g.separateHead || t.head != Head::None)
        gearBack = add("headgear", [=](cairo_t* cr) { drawHeadgear(cr, t, g); });
    int body = add("body", [=](cairo_t* cr) {
        Rect b = bodyBox(g);
        style::shaded(
            cr, [&](cairo_t* c) { bodyPath(c, t, g); }, t.main, b,
            style::kFigure.decorated([&](cairo_t* c) { drawPattern(c, t, g, b); }));
        if (!g.separateHead) drawMouth(cr, t, g);
    });
    int head = -1;
    if (g.separateHead) {
        head = add("head", [=](cairo_t* cr) {
            Rect b = headBox(g);
            style::shaded(
                cr, [&](cairo_t* c) { headPath(c, t, g); }, t.main, b, style::kFigure);
            if (t.plan == Plan::Beast) {
                // A lighter muzzle.
                shape::ellipse(g.faceX + 6, g.faceY + g.eyeR * 1.6, g.headRx * 0.42,
                               g.headRy * 0.3)(cr);
                kit::setSource(cr, t.belly.alpha(0.8));
                cairo_fill(cr);
            }
            drawMouth(cr, t, g);
        });
    }
    int eyesOpen = add("eyes", [=](cairo_t* cr) { drawEyesOpen(cr, t, g); });
    int eyesShut = add("eyesClosed", [=](cairo_t* cr) {
        // The closed lids are the face colour over the open eyes' place.
        double pos[2][3];
        int n = 0;
        eyePositions(t, g, pos, n);
        cairo_save(cr);
        for (int i = 0; i < n; ++i) {
            double rx = pos[i][2] * (t.eyes == Eyes::Tall ? 0.82 : 1.0) + 2.5;
            double ry = pos[i][2] * (t.eyes == Eyes::Tall ? 1.42 : 1.12) + 2.5;
            shape::ellipse(pos[i][0], pos[i][1], rx, ry)(cr);
        }
        cairo_clip(cr);
        if (g.separateHead)
            style::shaded(
                cr, [&](cairo_t* c) { headPath(c, t, g); }, t.main, headBox(g),
                style::kFigure.outlined(0));
        else
            style::shaded(
                cr, [&](cairo_t* c) { bodyPath(c, t, g); }, t.main, bodyBox(g),
                style::kFigure.outlined(0));
        cairo_restore(cr);
        drawEyesClosed(cr, t, g);
    });
    int armNear = arms ? add("arm", [=](cairo_t* cr) { drawArm(cr, t, g, false); }) : -1;
    int crownPart = -1;
    if (t.crowned) {
        Anchor a = headAnchor(g);
        crownPart = add("crown", [=](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, a.x + a.r * 0.1, a.y + 5);
            cairo_rotate(cr, 0.18);
            style::crown(cr, 0, 0, 34);
            cairo_restore(cr);
        });
    }

    rig::Timeline tl;
    tl.linkage = "idle";
    tl.fps = kIdleFps;
    tl.loop = true;
    const Affine sizeM = rig::place(75, kGround, 75, kGround, 0, t.size, t.size);
    const double bodyH = g.bodyBottom - g.bodyTop;
    for (int f = 0; f < kIdleFrames; ++f) {
        double p = 2 * M_PI * f / kIdleFrames;
        double breath = std::sin(p);
        double lift = floating ? -5 * std::sin(p) : 0;
        double sx = 1 - 0.022 * breath, sy = 1 + 0.04 * breath;
        Affine bodyW =
            Affine::translate(0, lift) * rig::place(g.cx, g.bodyBottom, g.cx, g.bodyBottom,
                                                    floating ? 0.025 * std::sin(p + 1) : 0, sx, sy);
        // A separate head rides on the top of the body and nods a little.
        Affine headW = bodyW;
        if (g.separateHead) {
            double nx = g.neckX, ny = g.neckY;
            bodyW.apply(nx, ny);
            headW = rig::place(nx, ny + 0.6 * std::sin(p - 0.6), g.neckX, g.neckY,
                               0.035 * std::sin(p - 0.9));
        }
        (void)bodyH;
        Affine tailW =
            bodyW * rig::place(g.tailX, g.tailY, g.tailX, g.tailY, 0.14 * std::sin(p + 1.2));
        double flap =
            (t.wings == Wings::Insect || floating) ? 0.28 * std::sin(2 * p) : 0.16 * std::sin(p);
        Affine wingW = bodyW * rig::place(g.wingX, g.wingY, g.wingX, g.wingY, flap);
        Affine wingFarW =
            bodyW * rig::place(g.wingX + 14, g.wingY - 4, g.wingX + 14, g.wingY - 4, -flap * 0.8);
        Anchor a = headAnchor(g);
        Affine gearW = headW * rig::place(a.x, a.y + a.r * 0.3, a.x, a.y + a.r * 0.3,
                                          0.03 * std::sin(p - 1.4));
        Affine armW = bodyW * rig::place(g.shoulderX, g.shoulderY, g.shoulderX, g.shoulderY,
                                         0.14 * std::sin(p + 0.4));
        double fx = g.shoulderX - g.bodyW * 0.84, fy = g.shoulderY - 2;
        Affine armFarW = bodyW * rig::place(fx, fy, fx, fy, -0.12 * std::sin(p + 0.4));
        double sh = floating ? 1 - 0.12 * std::sin(p) : 1 + 0.02 * breath;
        Affine shadowW2 = rig::place(72, kGround - 1, 72, kGround - 1, 0, sh, 1);
        bool blink = f == t.blinkFrame || f == t.blinkFrame + 1;

        rig::Frame fr;
        int nextId = 1;
        auto put = [&](int part, const Affine& w, bool visible = true) {
            int id = nextId++;
            if (part < 0) return;
            rig::Instance in;
            in.id = id;
            in.ref = parts[static_cast<size_t>(part)].region.name;
            in.m = sizeM * rig::at(parts[static_cast<size_t>(part)], w);
            in.visible = visible;
            fr.push_back(in);
        };
        put(shadow, shadowW2);
        put(tail, tailW);
        put(wingFar, wingFarW);
        put(armFar, armFarW);
        put(legsFar, Affine());
        if (g.separateHead) {
            put(body, bodyW);
            put(legsNear, Affine());
            put(gearBack, gearW);
            put(head, headW);
        } else {
            put(gearBack, gearW);
            put(body, bodyW);
            put(legsNear, Affine());
        }
        put(eyesOpen, headW, !blink);
        put(eyesShut, headW, blink);
        put(wingNear, wingW);
        put(armNear, armW);
        put(crownPart, gearW);
        tl.frames.push_back(std::move(fr));
    }
    pkg.timelines.push_back(std::move(tl));
    return pkg;
}

void drawBust(cairo_t* cr, const Traits& t, double cx, double cy, double r) {
    rig::Package pkg = buildIdle(t);
    Geo g = geometryOf(t);
    // Frame on the face: the head and a little of the body under it.
    double fx = t.plan == Plan::Beast ? g.headCx - 4 : g.headCx + 2;
    double fy = g.separateHead ? g.headCy + 6 : g.faceY + 4;
    double span = g.separateHead ? std::max(g.headRx, g.headRy) * 2.5 : g.bodyW * 1.25;
    double k = 2 * r / span;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // Undo the size scale around the ground point so every bust fills its frame.
    cairo_translate(cr, -fx, -fy);
    cairo_translate(cr, 75, kGround);
    cairo_scale(cr, 1 / t.size, 1 / t.size);
    cairo_translate(cr, -75, -kGround);
    rig::Frame frame = pkg.timelines.front().frames.front();
    // The ground shadow is meaningless in a medallion.
    frame.erase(frame.begin());
    rig::drawFrame(cr, pkg, frame);
    cairo_restore(cr);
}

}  // namespace creature
