#include "MapPage.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "chars/Creature.hpp"
#include "kit/Kit.hpp"
#include "kit/Random.hpp"

namespace maps {

using kit::Color;
using kit::Rect;
using rig::Affine;
namespace shape = kit::shape;
namespace style = kit::style;

namespace {

constexpr double kW = 800, kH = 480;
constexpr int kAmbientFrames = 48;
constexpr double kAmbientFps = 12;
constexpr double kButtonR = 29, kRewardR = 38;

// The page's small captions: bold, outlined, centred on x, no drop shadow.
style::TextStyle labelStyle(double size, Color fill, Color outline, double outlineWidth) {
    style::TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = outline;
    t.outlineWidth = outlineWidth;
    t.shadow = 0;
    return t;
}

enum class Far {
    Hills,
    Forest,
    Dunes,
    Marsh,
    Peaks,
    Volcano,
    Clouds,
    Sea,
    Columns,
    Spires,
    Summit
};
enum class Ambient {
    Butterflies,
    Fireflies,
    Sand,
    Bubbles,
    Snow,
    Embers,
    Clouds,
    Shimmer,
    Motes,
    Wisps,
    Fireworks
};

struct Theme {
    const char* title;
    Color skyTop, skyBottom, farColour, ground, groundDark, path, pathEdge, deco;
    Far far;
    Ambient ambient;
};

Theme themeOf(int page) {
    switch (page) {
        case 1:
            return {"Sunny Meadow",       Color::hex(0x6ec6ff), Color::hex(0xd8f4ff),
                    Color::hex(0x8fd88a), Color::hex(0x8ad45a), Color::hex(0x5aa83a),
                    Color::hex(0xf2dca0), Color::hex(0xb08a50), Color::hex(0xff8fb0),
                    Far::Hills,           Ambient::Butterflies};
        case 2:
            return {"Whispering Forest",  Color::hex(0x5ab8a8), Color::hex(0xc8f0d0),
                    Color::hex(0x2f7a5a), Color::hex(0x4a9a4a), Color::hex(0x2f6a3a),
                    Color::hex(0xc8a46a), Color::hex(0x7a5a30), Color::hex(0x2f8a4a),
                    Far::Forest,          Ambient::Fireflies};
        case 3:
            return {"Golden Desert",      Color::hex(0xffb05a), Color::hex(0xfff0c0),
                    Color::hex(0xe8a860), Color::hex(0xf0cc80), Color::hex(0xd0a050),
                    Color::hex(0xfff0d0), Color::hex(0xb07a3a), Color::hex(0x6fa85a),
                    Far::Dunes,           Ambient::Sand};
        case 4:
            return {"Misty Swamp",        Color::hex(0x6a8a7a), Color::hex(0xc8d8b0),
                    Color::hex(0x4a6a4a), Color::hex(0x6a8a3a), Color::hex(0x4a6a2a),
                    Color::hex(0xb8a070), Color::hex(0x6a5a30), Color::hex(0x3a8a7a),
                    Far::Marsh,           Ambient::Bubbles};
        case 5:
            return {"Frost Peaks",        Color::hex(0x7ab0f0), Color::hex(0xe8f4ff),
                    Color::hex(0xb8d0f0), Color::hex(0xe8f4ff), Color::hex(0xb0ccec),
                    Color::hex(0xa8d8ff), Color::hex(0x5a8ac0), Color::hex(0x8ad0ff),
                    Far::Peaks,           Ambient::Snow};
        case 6:
            return {"Ember Volcano",      Color::hex(0x3a1a2a), Color::hex(0xff8a4a),
                    Color::hex(0x4a2a2a), Color::hex(0x5a3a3a), Color::hex(0x3a2424),
                    Color::hex(0x8a6a5a), Color::hex(0xff6a2a), Color::hex(0xff7a1a),
                    Far::Volcano,         Ambient::Embers};
        case 7:
            return {"Cloud Kingdom",      Color::hex(0x8ac8ff), Color::hex(0xfff0f8),
                    Color::hex(0xffffff), Color::hex(0xf8f8ff), Color::hex(0xd0d8f0),
                    Color::hex(0xffe08a), Color::hex(0xd0a040), Color::hex(0xffb0d0),
                    Far::Clouds,          Ambient::Clouds};
        case 8:
            return {"Coral Ocean",        Color::hex(0x4ab0ff),
                    Color::hex(0xc8f0ff), Color::hex(0x2a8ad0),
                    Color::hex(0x3ab8d8), Color::hex(0x2a88b8),
                    Color::hex(0xf8e0a8), Color::hex(0xc09a5a),
                    Color::hex(0xff7a6a), Far::Sea,
                    Ambient::Shimmer};
        case 9:
            return {"Ancient Ruins",      Color::hex(0xa0b8c8), Color::hex(0xf0e8d0),
                    Color::hex(0x8a9aa0), Color::hex(0xb8b070), Color::hex(0x8a8a50),
                    Color::hex(0xd8ccb0), Color::hex(0x8a7a60), Color::hex(0x5ff0d0),
                    Far::Columns,         Ambient::Motes};
        case 10:
            return {"Shadow Realm",       Color::hex(0x140c2a), Color::hex(0x5a2a7a),
                    Color::hex(0x2a1a4a), Color::hex(0x3a2a5a), Color::hex(0x241a3e),
                    Color::hex(0x6a5a8a), Color::hex(0xb07aff), Color::hex(0xb06aff),
                    Far::Spires,          Ambient::Wisps};
        default:
            return {"Victory Summit",     Color::hex(0x3a5ad0), Color::hex(0xffc8a0),
                    Color::hex(0x8a9ad0), Color::hex(0xd8e8f8), Color::hex(0xa8b8d8),
                    Color::hex(0xf2c14e), Color::hex(0xa8741a), Color::hex(0xffd84d),
                    Far::Summit,          Ambient::Fireworks};
    }
}

// ---------------------------------------------------------------------------
// The road

std::vector<std::pair<double, double>> baseLayout() {
    // Bottom-left to the top, back and forth; the top-left corner stays clear
    // for the back button and the top centre for the title.
    return {{80, 405},  {200, 425}, {325, 398}, {455, 420}, {590, 392},
            {705, 300}, {575, 262}, {440, 285}, {300, 250}, {180, 160}};
}

std::vector<std::pair<double, double>> layoutOf(int page) {
    auto pts = baseLayout();
    kit::Rng rnd(static_cast<uint64_t>(page) * 7717 + 3);
    bool mirror = page % 2 == 0;
    for (auto& [x, y] : pts) {
        x += rnd.range(-14, 14);
        y += rnd.range(-10, 10);
        if (mirror) x = kW - x;
    }
    return pts;
}

// Points of the road itself: in from the bottom edge, through the nodes, and
// up past the last one.
std::vector<std::pair<double, double>> roadOf(int page) {
    auto nodes = layoutOf(page);
    std::vector<std::pair<double, double>> road;
    road.push_back({nodes.front().first - 60, kH + 30});
    road.insert(road.end(), nodes.begin(), nodes.end());
    road.push_back({nodes.back().first + (page % 2 == 0 ? -30 : 30), nodes.back().second - 90});
    return road;
}

void roadPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        auto P = [&](long k) {
            return p[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(p.size()) - 1))];
        };
        long j = static_cast<long>(i);
        auto [x0, y0] = P(j - 1);
        auto [x1, y1] = P(j);
        auto [x2, y2] = P(j + 1);
        auto [x3, y3] = P(j + 2);
        cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6,
                       y2 - (y3 - y1) / 6, x2, y2);
    }
}

// Distance from a point to the road's polyline (nodes joined straight).
double roadDistance(const std::vector<std::pair<double, double>>& p, double x, double y) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        double ax = p[i].first, ay = p[i].second, bx = p[i + 1].first, by = p[i + 1].second;
        double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        double t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

// ---------------------------------------------------------------------------
// Scenery pieces, each drawn standing on (x, y) at scale s.

void tree(cairo_t* cr, double x, double y, double s, Color leaf) {
    auto trunk = [=](cairo_t* c) {
        shape::roundRect({x - 5 * s, y - 30 * s, 10 * s, 31 * s}, 3 * s)(c);
    };
    style::shaded(cr, trunk, Color::hex(0x8a5a30), {x - 5 * s, y - 30 * s, 10 * s, 30 * s},
                  style::kFigure.outlined(1.6));
    auto crown = [=](cairo_t* c) {
        double pts[] = {x,          y - 76 * s, x + 22 * s, y - 66 * s, x + 28 * s,
                        y - 44 * s, x + 16 * s, y - 28 * s, x - 14 * s, y - 26 * s,
                        x - 28 * s, y - 42 * s, x - 22 * s, y - 64 * s};
        shape::smooth(pts, 7)(c);
    };
    style::shaded(cr, crown, leaf, {x - 28 * s, y - 76 * s, 56 * s, 50 * s},
                  style::kFigure.outlined(1.8));
}

void pine(cairo_t* cr, double x, double y, double s, Color leaf) {
    auto trunk = [=](cairo_t* c) { cairo_rectangle(c, x - 4 * s, y - 14 * s, 8 * s, 14 * s); };
    style::shaded(cr, trunk, Color::hex(0x6a4020), {x - 4 * s, y - 14 * s, 8 * s, 14 * s},
                  style::kFigure.outlined(1.4));
    for (int i = 0; i < 3; ++i) {
        double base = y - 10 * s - i * 18 * s, w = (26 - i * 6) * s, h = 30 * s;
        auto tier = [=](cairo_t* c) {
            cairo_move_to(c, x - w, base);
            cairo_curve_to(c, x - w * 0.5, base - h * 0.4, x - w * 0.2, base - h * 0.8, x,
                           base - h);
            cairo_curve_to(c, x + w * 0.2, base - h * 0.8, x + w * 0.5, base - h * 0.4, x + w,
                           base);
            cairo_close_path(c);
        };
        style::shaded(cr, tier, leaf.lighter(i * 0.06), {x - w, base - h, 2 * w, h},
                      style::kFigure.outlined(1.6));
    }
}

void rock(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 18 * s, y,          x - 14 * s, y - 14 * s, x - 2 * s,
                        y - 22 * s, x + 14 * s, y - 16 * s, x + 20 * s, y};
        shape::smooth(pts, 5)(cc);
    };
    style::shaded(cr, p, c, {x - 20 * s, y - 22 * s, 40 * s, 22 * s}, style::kFigure.outlined(1.6));
}

void flower(cairo_t* cr, double x, double y, double s, Color petal) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 12 * s);
    cairo_set_line_width(cr, 2 * s);
    kit::setSource(cr, Color::hex(0x3a8a2a));
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        shape::ellipse(x + std::cos(a) * 4 * s, y - 14 * s + std::sin(a) * 4 * s, 3.4 * s,
                       3.4 * s)(cr);
        kit::setSource(cr, petal);
        cairo_fill(cr);
    }
    shape::ellipse(x, y - 14 * s, 2.4 * s, 2.4 * s)(cr);
    kit::setSource(cr, Color::hex(0xffe05a));
    cairo_fill(cr);
}

void bush(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 22 * s, y,          x - 20 * s, y - 14 * s, x - 8 * s,  y - 22 * s,
                        x + 8 * s,  y - 22 * s, x + 20 * s, y - 12 * s, x + 22 * s, y};
        shape::smooth(pts, 6)(cc);
    };
    style::shaded(cr, p, c, {x - 22 * s, y - 22 * s, 44 * s, 22 * s}, style::kFigure.outlined(1.6));
}

void cactus(cairo_t* cr, double x, double y, double s) {
    Color c = Color::hex(0x5aa84a);
    auto trunk = [=](cairo_t* cc) {
        shape::roundRect({x - 7 * s, y - 50 * s, 14 * s, 50 * s}, 7 * s)(cc);
    };
    auto arm1 = [=](cairo_t* cc) {
        shape::roundRect({x - 20 * s, y - 38 * s, 8 * s, 20 * s}, 4 * s)(cc);
        shape::roundRect({x - 20 * s, y - 22 * s, 16 * s, 7 * s}, 3.5 * s)(cc);
    };
    auto arm2 = [=](cairo_t* cc) {
        shape::roundRect({x + 12 * s, y - 44 * s, 8 * s, 18 * s}, 4 * s)(cc);
        shape::roundRect({x + 4 * s, y - 30 * s, 16 * s, 7 * s}, 3.5 * s)(cc);
    };
    style::shaded(cr, arm1, c, {x - 20 * s, y - 38 * s, 16 * s, 24 * s},
                  style::kFigure.outlined(1.6));
    style::shaded(cr, arm2, c, {x + 4 * s, y - 44 * s, 16 * s, 22 * s},
                  style::kFigure.outlined(1.6));
    style::shaded(cr, trunk, c, {x - 7 * s, y - 50 * s, 14 * s, 50 * s},
                  style::kFigure.outlined(1.6));
}

void reeds(cairo_t* cr, double x, double y, double s) {
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x + i * 3 * s, y);
        cairo_curve_to(cr, x + i * 4 * s, y - 16 * s, x + i * 6 * s, y - 26 * s, x + i * 7 * s,
                       y - (30 - std::abs(i) * 4) * s);
        cairo_set_line_width(cr, 2.4 * s);
        kit::setSource(cr, Color::hex(0x5a7a2a));
        cairo_stroke(cr);
        if (i % 2 == 0) {
            auto cat = [=](cairo_t* c) {
                shape::roundRect({x + i * 7 * s - 2.5 * s, y - (30 - std::abs(i) * 4) * s - 10 * s,
                                  5 * s, 11 * s},
                                 2.5 * s)(c);
            };
            style::shaded(cr, cat, Color::hex(0x8a5a30), {x - 20 * s, y - 40 * s, 40 * s, 12 * s},
                          style::kFigure.outlined(1.2));
        }
    }
}

void pool(cairo_t* cr, double x, double y, double s, Color water) {
    auto p = [=](cairo_t* c) { shape::ellipse(x, y, 42 * s, 13 * s)(c); };
    style::shaded(cr, p, water, {x - 42 * s, y - 13 * s, 84 * s, 26 * s},
                  style::kFigure.outlined(1.6));
    auto pad = [=](cairo_t* c) { shape::ellipse(x + 14 * s, y - 2 * s, 9 * s, 4 * s)(c); };
    style::shaded(cr, pad, Color::hex(0x6ac05a), {x + 5 * s, y - 6 * s, 18 * s, 8 * s},
                  style::kFigure.outlined(1.2));
}

void crystal(cairo_t* cr, double x, double y, double s, Color c) {
    const double shards[3][3] = {{-9, 26, -0.25}, {0, 40, 0}, {10, 22, 0.3}};
    for (auto& sh : shards) {
        cairo_save(cr);
        cairo_translate(cr, x + sh[0] * s, y);
        cairo_rotate(cr, sh[2]);
        double h = sh[1] * s, w = 7 * s;
        auto p = [=](cairo_t* cc) {
            cairo_move_to(cc, -w, 0);
            cairo_line_to(cc, -w, -h * 0.75);
            cairo_line_to(cc, 0, -h);
            cairo_line_to(cc, w, -h * 0.75);
            cairo_line_to(cc, w, 0);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c, {-w, -h, 2 * w, h}, style::kFigure.outlined(1.5));
        cairo_restore(cr);
    }
}

void mushroom(cairo_t* cr, double x, double y, double s, Color cap, bool glowing) {
    if (glowing) style::glowDot(cr, x, y - 14 * s, 24 * s, cap, 0.45);
    auto stem = [=](cairo_t* c) {
        shape::roundRect({x - 4 * s, y - 14 * s, 8 * s, 14 * s}, 3 * s)(c);
    };
    style::shaded(cr, stem, Color::hex(0xf0e8d8), {x - 4 * s, y - 14 * s, 8 * s, 14 * s},
                  style::kFigure.outlined(1.3));
    auto top = [=](cairo_t* c) {
        cairo_move_to(c, x - 14 * s, y - 12 * s);
        cairo_curve_to(c, x - 14 * s, y - 28 * s, x + 14 * s, y - 28 * s, x + 14 * s, y - 12 * s);
        cairo_close_path(c);
    };
    style::shaded(cr, top, cap, {x - 14 * s, y - 26 * s, 28 * s, 14 * s},
                  style::kFigure.outlined(1.5));
    for (int i = -1; i <= 1; ++i) {
        shape::ellipse(x + i * 6 * s, y - 18 * s - (i == 0 ? 3 * s : 0), 2.2 * s, 2 * s)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
}

void column(cairo_t* cr, double x, double y, double s, Color c, bool broken) {
    double h = (broken ? 40 : 64) * s;
    auto shaft = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 8 * s, y);
        cairo_line_to(cc, x - 8 * s, y - h);
        if (broken) {
            cairo_line_to(cc, x - 2 * s, y - h - 6 * s);
            cairo_line_to(cc, x + 3 * s, y - h + 2 * s);
        }
        cairo_line_to(cc, x + 8 * s, y - h - (broken ? 4 * s : 0));
        cairo_line_to(cc, x + 8 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, shaft, c, {x - 8 * s, y - h, 16 * s, h}, style::kFigure.outlined(1.5));
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, x + i * 3 * s, y - 2 * s);
        cairo_line_to(cr, x + i * 3 * s, y - h + 4 * s);
    }
    cairo_set_line_width(cr, 1.2 * s);
    kit::setSource(cr, (c.darker(0.3)).alpha(0.6));
    cairo_stroke(cr);
    auto base = [=](cairo_t* cc) { cairo_rectangle(cc, x - 11 * s, y - 5 * s, 22 * s, 5 * s); };
    style::shaded(cr, base, c.darker(0.1), {x - 11 * s, y - 5 * s, 22 * s, 5 * s},
                  style::kFigure.outlined(1.3));
    if (!broken) {
        auto cap = [=](cairo_t* cc) {
            cairo_rectangle(cc, x - 12 * s, y - h - 6 * s, 24 * s, 6 * s);
        };
        style::shaded(cr, cap, c.darker(0.1), {x - 12 * s, y - h - 6 * s, 24 * s, 6 * s},
                      style::kFigure.outlined(1.3));
    }
}

void lavaRock(cairo_t* cr, double x, double y, double s) {
    rock(cr, x, y, s, Color::hex(0x4a3838));
    cairo_move_to(cr, x - 8 * s, y - 4 * s);
    cairo_line_to(cr, x - 2 * s, y - 12 * s);
    cairo_line_to(cr, x + 6 * s, y - 8 * s);
    cairo_set_line_width(cr, 2.4 * s);
    kit::setSource(cr, Color::hex(0xffa03a));
    cairo_stroke(cr);
}

void coral(cairo_t* cr, double x, double y, double s, Color c) {
    auto branch = [&](double w) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 2 * s, y - 14 * s, x - 12 * s, y - 18 * s, x - 14 * s, y - 30 * s);
        cairo_move_to(cr, x, y - 8 * s);
        cairo_curve_to(cr, x + 4 * s, y - 20 * s, x + 12 * s, y - 22 * s, x + 12 * s, y - 34 * s);
        cairo_move_to(cr, x - 4 * s, y - 16 * s);
        cairo_line_to(cr, x + 1 * s, y - 28 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, w);
    };
    branch(9 * s);
    kit::setSource(cr, c.outline());
    cairo_stroke(cr);
    branch(5 * s);
    kit::setSource(cr, c);
    cairo_stroke(cr);
}

void spire(cairo_t* cr, double x, double y, double s, Color c) {
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 10 * s, y);
        cairo_line_to(cc, x - 6 * s, y - 30 * s);
        cairo_line_to(cc, x + 1 * s, y - 56 * s);
        cairo_line_to(cc, x + 6 * s, y - 28 * s);
        cairo_line_to(cc, x + 12 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, c, {x - 10 * s, y - 56 * s, 22 * s, 56 * s}, style::kFigure.outlined(1.5));
    style::glowDot(cr, x + 1 * s, y - 30 * s, 6 * s, Color::hex(0xc07aff), 0.9);
}

void cloudPuff(cairo_t* cr, double x, double y, double s, Color c, double outline = 1.8) {
    auto p = [=](cairo_t* cc) {
        double pts[] = {x - 40 * s, y,          x - 36 * s, y - 14 * s, x - 18 * s,
                        y - 24 * s, x + 2 * s,  y - 30 * s, x + 24 * s, y - 22 * s,
                        x + 40 * s, y - 10 * s, x + 38 * s, y + 2 * s};
        shape::smooth(pts, 7)(cc);
    };
    style::shaded(cr, p, c, {x - 40 * s, y - 30 * s, 80 * s, 32 * s},
                  style::kFigure.outlined(outline));
}

void iceberg(cairo_t* cr, double x, double y, double s) {
    auto p = [=](cairo_t* cc) {
        cairo_move_to(cc, x - 26 * s, y);
        cairo_line_to(cc, x - 16 * s, y - 22 * s);
        cairo_line_to(cc, x - 4 * s, y - 18 * s);
        cairo_line_to(cc, x + 6 * s, y - 34 * s);
        cairo_line_to(cc, x + 18 * s, y - 14 * s);
        cairo_line_to(cc, x + 26 * s, y);
        cairo_close_path(cc);
    };
    style::shaded(cr, p, Color::hex(0xe0f4ff), {x - 26 * s, y - 34 * s, 52 * s, 34 * s},
                  style::kFigure.outlined(1.5));
}

// ---------------------------------------------------------------------------
// The far landscape behind the playfield.

void ridge(cairo_t* cr, double base, std::initializer_list<std::array<double, 3>> waves, Color c,
           double outline = 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (double x = 0; x <= kW; x += 8) {
        double y = base;
        for (auto& w : waves) y += w[0] * std::sin(x * w[1] + w[2]);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    auto p = [path](cairo_t* cc) { cairo_append_path(cc, path); };
    if (outline > 0)
        style::shaded(cr, p, c, {0, base - 60, kW, kH - base + 60},
                      style::kFigure.outlined(outline));
    else
        style::shaded(cr, p, c, {0, base - 60, kW, kH - base + 60}, style::kFigure.outlined(0));
    cairo_path_destroy(path);
}

void peaks(cairo_t* cr, double base, const std::vector<std::array<double, 3>>& tips, Color c,
           Color cap) {
    for (auto& t : tips) {
        double x = t[0], h = t[1], w = t[2];
        auto p = [=](cairo_t* cc) {
            cairo_move_to(cc, x - w, base);
            cairo_line_to(cc, x - w * 0.2, base - h * 0.85);
            cairo_line_to(cc, x, base - h);
            cairo_line_to(cc, x + w * 0.3, base - h * 0.8);
            cairo_line_to(cc, x + w, base);
            cairo_close_path(cc);
        };
        style::shaded(cr, p, c, {x - w, base - h, 2 * w, h}, style::kFigure.outlined(1.6));
        auto snow = [=](cairo_t* cc) {
            cairo_move_to(cc, x - w * 0.2 - w * 0.06, base - h * 0.72);
            cairo_line_to(cc, x - w * 0.2, base - h * 0.85);
            cairo_line_to(cc, x, base - h);
            cairo_line_to(cc, x + w * 0.3, base - h * 0.8);
            cairo_line_to(cc, x + w * 0.36, base - h * 0.68);
            cairo_line_to(cc, x + w * 0.12, base - h * 0.74);
            cairo_line_to(cc, x - w * 0.04, base - h * 0.66);
            cairo_close_path(cc);
        };
        snow(cr);
        kit::setSource(cr, cap.alpha(0.95));
        cairo_fill(cr);
    }
}

void drawFar(cairo_t* cr, const Theme& th, int page) {
    const double horizon = 180;
    switch (th.far) {
        case Far::Hills:
            ridge(cr, horizon - 30, {{{18, 0.012, 0.5}}, {{8, 0.03, 1.2}}}, th.farColour);
            ridge(cr, horizon, {{{14, 0.017, 2.0}}, {{6, 0.05, 0.3}}},
                  th.farColour.mix(th.ground, 0.5));
            break;
        case Far::Forest:
            ridge(cr, horizon - 10, {{{10, 0.02, 0.5}}}, th.farColour.mix(th.skyBottom, 0.4));
            for (int i = 0; i < 22; ++i)
                pine(cr, 10 + i * 38 + (i % 3) * 6, horizon + 8 + (i % 2) * 6, 0.9 + (i % 3) * 0.15,
                     th.farColour.mix(th.skyBottom, 0.15));
            break;
        case Far::Dunes:
            ridge(cr, horizon - 20, {{{22, 0.009, 0.2}}, {{6, 0.025, 1.0}}}, th.farColour);
            ridge(cr, horizon + 6, {{{14, 0.013, 2.4}}}, th.farColour.mix(th.ground, 0.6));
            // A pyramid far away.
            {
                double x = page % 2 ? 620 : 180, b = horizon - 8;
                auto p = [=](cairo_t* c) {
                    cairo_move_to(c, x - 60, b);
                    cairo_line_to(c, x, b - 70);
                    cairo_line_to(c, x + 60, b);
                    cairo_close_path(c);
                };
                style::shaded(cr, p, Color::hex(0xe0b070), {x - 60, b - 70, 120, 70},
                              style::kFigure.outlined(1.6));
                auto shade = [=](cairo_t* c) {
                    cairo_move_to(c, x, b - 70);
                    cairo_line_to(c, x + 60, b);
                    cairo_line_to(c, x + 10, b);
                    cairo_close_path(c);
                };
                shade(cr);
                cairo_set_source_rgba(cr, 0.5, 0.3, 0.1, 0.25);
                cairo_fill(cr);
            }
            break;
        case Far::Marsh:
            ridge(cr, horizon - 16, {{{8, 0.02, 0.5}}, {{4, 0.06, 1.0}}}, th.farColour);
            for (int i = 0; i < 9; ++i)
                tree(cr, 40 + i * 92, horizon + 6, 0.85,
                     (Color::hex(0x4a6a3a)).mix(th.skyBottom, 0.3));
            // Mist band.
            {
                cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon - 30, 0, horizon + 30);
                cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
                cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.35);
                cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
                cairo_rectangle(cr, 0, horizon - 30, kW, 60);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
            break;
        case Far::Peaks:
            peaks(cr, horizon + 10,
                  {{{90, 120, 90}},
                   {{260, 150, 110}},
                   {{430, 110, 90}},
                   {{600, 160, 120}},
                   {{760, 120, 90}}},
                  th.farColour, Color::hex(0xffffff));
            break;
        case Far::Volcano: {
            ridge(cr, horizon - 10, {{{12, 0.015, 0.4}}}, th.farColour.mix(th.skyBottom, 0.3));
            double x = page % 2 ? 560 : 240, b = horizon + 10;
            style::glowDot(cr, x, b - 150, 90, Color::hex(0xff6a1a), 0.6);
            auto cone = [=](cairo_t* c) {
                cairo_move_to(c, x - 170, b);
                cairo_curve_to(c, x - 90, b - 60, x - 50, b - 130, x - 30, b - 150);
                cairo_line_to(c, x + 30, b - 150);
                cairo_curve_to(c, x + 50, b - 130, x + 90, b - 60, x + 170, b);
                cairo_close_path(c);
            };
            style::shaded(cr, cone, Color::hex(0x4a2e30), {x - 170, b - 150, 340, 150},
                          style::kFigure.outlined(2));
            auto lava = [=](cairo_t* c) {
                cairo_move_to(c, x - 26, b - 148);
                cairo_curve_to(c, x - 22, b - 110, x - 40, b - 80, x - 36, b - 40);
                cairo_curve_to(c, x - 28, b - 70, x - 8, b - 110, x - 4, b - 148);
                cairo_move_to(c, x + 10, b - 148);
                cairo_curve_to(c, x + 20, b - 120, x + 30, b - 90, x + 46, b - 60);
                cairo_curve_to(c, x + 30, b - 96, x + 24, b - 124, x + 24, b - 148);
                cairo_close_path(c);
            };
            lava(cr);
            kit::setSource(cr, Color::hex(0xff8a2a));
            cairo_fill(cr);
            auto rim = [=](cairo_t* c) { shape::ellipse(x, b - 150, 31, 6)(c); };
            style::shaded(cr, rim, Color::hex(0xffb03a), {x - 31, b - 156, 62, 12},
                          style::kFigure.outlined(1.6));
            break;
        }
        case Far::Clouds:
            for (int i = 0; i < 8; ++i)
                cloudPuff(cr, 50 + i * 105, horizon + 10 + (i % 2) * 10, 1.3,
                          (Color::hex(0xffffff)).mix(th.skyTop, 0.2), 0);
            // A floating castle.
            {
                double x = page % 2 ? 620 : 180, b = horizon - 20;
                cloudPuff(cr, x, b + 14, 1.2, Color::hex(0xffffff));
                for (int k = -1; k <= 1; ++k) {
                    double tx = x + k * 24, h = k == 0 ? 70 : 50;
                    auto tower = [=](cairo_t* c) { cairo_rectangle(c, tx - 9, b - h, 18, h); };
                    style::shaded(cr, tower, Color::hex(0xf0e8ff), {tx - 9, b - h, 18, h},
                                  style::kFigure.outlined(1.6));
                    auto roof = [=](cairo_t* c) {
                        cairo_move_to(c, tx - 12, b - h);
                        cairo_line_to(c, tx, b - h - 22);
                        cairo_line_to(c, tx + 12, b - h);
                        cairo_close_path(c);
                    };
                    style::shaded(cr, roof, Color::hex(0xff8ab0), {tx - 12, b - h - 22, 24, 22},
                                  style::kFigure.outlined(1.6));
                }
                cloudPuff(cr, x - 10, b + 20, 0.9, Color::hex(0xffffff));
            }
            break;
        case Far::Sea: {
            cairo_rectangle(cr, 0, horizon - 30, kW, kH);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon - 30, 0, kH);
            Color a = th.farColour, b = th.ground;
            cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // Distant islands.
            for (int i = 0; i < 2; ++i) {
                double x = i ? 640 : 150, y = horizon - 28;
                auto isl = [=](cairo_t* c) {
                    cairo_move_to(c, x - 60, y);
                    cairo_curve_to(c, x - 40, y - 24, x + 40, y - 24, x + 60, y);
                    cairo_close_path(c);
                };
                style::shaded(cr, isl, Color::hex(0x5aa05a), {x - 60, y - 24, 120, 24},
                              style::kFigure.outlined(1.4));
            }
            break;
        }
        case Far::Columns:
            ridge(cr, horizon - 24, {{{14, 0.013, 0.8}}}, th.farColour);
            for (int i = 0; i < 9; ++i)
                column(cr, 40 + i * 92, horizon + 4, 0.9,
                       (Color::hex(0xc8c0a8)).mix(th.skyBottom, 0.35), i % 3 == 1);
            break;
        case Far::Spires:
            ridge(cr, horizon - 10, {{{16, 0.02, 0.3}}, {{6, 0.07, 1.0}}}, th.farColour);
            for (int i = 0; i < 10; ++i)
                spire(cr, 30 + i * 82, horizon + 10, 1.1 + (i % 3) * 0.3,
                      th.farColour.mix(Color::hex(0x000000), 0.2));
            break;
        case Far::Summit:
            peaks(cr, horizon + 40, {{{120, 140, 130}}, {{680, 150, 140}}}, th.farColour,
                  Color::hex(0xffffff));
            break;
    }
}

void drawGround(cairo_t* cr, const Theme& th) {
    if (th.far == Far::Sea) return;  // the sea is its own ground
    const double top = 190;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top + 6);
    cairo_curve_to(cr, 200, top - 10, 560, top + 16, kW, top - 4);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, kH);
    cairo_pattern_add_color_stop_rgb(g, 0, th.groundDark.r, th.groundDark.g, th.groundDark.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, th.ground.r, th.ground.g, th.ground.b);
    Color lo = th.ground.darker(0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Ground texture and props, kept off the road.
void drawScenery(cairo_t* cr, const Theme& th, int page,
                 const std::vector<std::pair<double, double>>& road) {
    kit::Rng rnd(static_cast<uint64_t>(page) * 31337 + 5);
    struct Prop {
        double x, y, s;
        int kind;
    };
    std::vector<Prop> props;
    // Small tufts first, then bigger props.
    for (int i = 0; i < 260 && props.size() < 34; ++i) {
        double x = rnd.range(10, kW - 10), y = rnd.range(215, kH - 4);
        if (roadDistance(road, x, y) < 58) continue;
        if (x < 130 && y < 80) continue;
        bool near = false;
        for (auto& p : props) near = near || std::hypot(p.x - x, p.y - y) < 46;
        if (near) continue;
        double s = 0.7 + (y - 215) / (kH - 215) * 0.55;
        props.push_back({x, y, s, rnd.below(4)});
    }
    std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.y < b.y; });
    for (auto& p : props) {
        double x = p.x, y = p.y, s = p.s;
        switch (th.far) {
            case Far::Hills:
                if (p.kind == 0)
                    tree(cr, x, y, s * 0.9, Color::hex(0x6cc24a));
                else if (p.kind == 1)
                    bush(cr, x, y, s, Color::hex(0x5ab83a));
                else if (p.kind == 2) {
                    flower(cr, x, y, s, th.deco);
                    flower(cr, x + 10 * s, y + 3, s * 0.9, Color::hex(0xffffff));
                    flower(cr, x - 9 * s, y + 2, s * 0.8, Color::hex(0xffd84d));
                } else
                    rock(cr, x, y, s * 0.8, Color::hex(0xb8b8c0));
                break;
            case Far::Forest:
                if (p.kind <= 1)
                    pine(cr, x, y, s * 1.1, p.kind ? Color::hex(0x2f8a4a) : Color::hex(0x3f9a5a));
                else if (p.kind == 2)
                    mushroom(cr, x, y, s, Color::hex(0xe0443a), false);
                else
                    bush(cr, x, y, s, Color::hex(0x3a8a3a));
                break;
            case Far::Dunes:
                if (p.kind == 0)
                    cactus(cr, x, y, s * 0.9);
                else if (p.kind == 1)
                    rock(cr, x, y, s, Color::hex(0xd09a60));
                else if (p.kind == 2) {
                    // A bleached bone.
                    auto b = [=](cairo_t* c) {
                        shape::roundRect({x - 12 * s, y - 5 * s, 24 * s, 5 * s}, 2.5 * s)(c);
                    };
                    style::shaded(cr, b, Color::hex(0xfff8e8),
                                  {x - 12 * s, y - 5 * s, 24 * s, 5 * s},
                                  style::kFigure.outlined(1.2));
                } else
                    cactus(cr, x, y, s * 0.6);
                break;
            case Far::Marsh:
                if (p.kind == 0)
                    reeds(cr, x, y, s);
                else if (p.kind == 1)
                    pool(cr, x, y, s, Color::hex(0x4a9a8a));
                else if (p.kind == 2)
                    mushroom(cr, x, y, s, Color::hex(0x9a6ac0), true);
                else
                    tree(cr, x, y, s * 0.8, Color::hex(0x5a7a3a));
                break;
            case Far::Peaks:
                if (p.kind == 0)
                    pine(cr, x, y, s, Color::hex(0x3a7a6a));
                else if (p.kind == 1)
                    crystal(cr, x, y, s, Color::hex(0x9ae0ff));
                else if (p.kind == 2)
                    iceberg(cr, x, y, s * 0.8);
                else
                    rock(cr, x, y, s * 0.8, Color::hex(0xc8d8ec));
                break;
            case Far::Volcano:
                if (p.kind <= 1)
                    lavaRock(cr, x, y, s);
                else if (p.kind == 2)
                    crystal(cr, x, y, s * 0.8, Color::hex(0xff7a3a));
                else {
                    auto crack = [=](cairo_t* c) { shape::ellipse(x, y, 26 * s, 7 * s)(c); };
                    style::shaded(cr, crack, Color::hex(0xff8a2a),
                                  {x - 26 * s, y - 7 * s, 52 * s, 14 * s},
                                  style::kFigure.outlined(1.6));
                    style::glowDot(cr, x, y, 30 * s, Color::hex(0xff6a1a), 0.4);
                }
                break;
            case Far::Clouds:
                if (p.kind <= 1)
                    cloudPuff(cr, x, y, s * 0.6, Color::hex(0xffffff));
                else if (p.kind == 2) {
                    style::sparkle(cr, x, y - 10, 8 * s, Color::hex(0xffe08a));
                } else
                    flower(cr, x, y, s, th.deco);
                break;
            case Far::Sea:
                if (p.kind == 0)
                    coral(cr, x, y, s, Color::hex(0xff7a6a));
                else if (p.kind == 1)
                    coral(cr, x, y, s, Color::hex(0xffb04a));
                else if (p.kind == 2)
                    rock(cr, x, y, s, Color::hex(0x5a8aa0));
                else {
                    // A starfish.
                    cairo_new_path(cr);
                    for (int k = 0; k < 10; ++k) {
                        double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2 ? 4 : 10) * s;
                        if (k == 0)
                            cairo_move_to(cr, x + r * std::cos(a), y - 8 + r * std::sin(a));
                        else
                            cairo_line_to(cr, x + r * std::cos(a), y - 8 + r * std::sin(a));
                    }
                    cairo_close_path(cr);
                    cairo_path_t* path = cairo_copy_path(cr);
                    style::shaded(
                        cr, [path](cairo_t* c) { cairo_append_path(c, path); },
                        Color::hex(0xffa05a), {x - 10 * s, y - 18 * s, 20 * s, 20 * s},
                        style::kFigure.outlined(1.4));
                    cairo_path_destroy(path);
                }
                break;
            case Far::Columns:
                if (p.kind == 0)
                    column(cr, x, y, s * 0.9, Color::hex(0xd8d0b8), true);
                else if (p.kind == 1)
                    rock(cr, x, y, s, Color::hex(0xa8a090));
                else if (p.kind == 2)
                    bush(cr, x, y, s * 0.8, Color::hex(0x6a9a4a));
                else
                    crystal(cr, x, y, s * 0.6, Color::hex(0x5ff0d0));
                break;
            case Far::Spires:
                if (p.kind == 0)
                    spire(cr, x, y, s * 0.8, Color::hex(0x3a2a5a));
                else if (p.kind == 1)
                    mushroom(cr, x, y, s, Color::hex(0x8a4ad0), true);
                else if (p.kind == 2)
                    crystal(cr, x, y, s * 0.7, Color::hex(0xa06aff));
                else
                    rock(cr, x, y, s, Color::hex(0x4a3a6a));
                break;
            case Far::Summit:
                if (p.kind <= 1)
                    rock(cr, x, y, s, Color::hex(0xc0c8e0));
                else if (p.kind == 2)
                    pine(cr, x, y, s, Color::hex(0x3a7a6a));
                else
                    flower(cr, x, y, s, Color::hex(0xffd84d));
                break;
        }
    }
}

void drawRoad(cairo_t* cr, const Theme& th, const std::vector<std::pair<double, double>>& road) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, edge, surface, centre highlight, then stepping dots.
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    roadPath(cr, road);
    cairo_set_line_width(cr, 34);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_stroke(cr);
    cairo_restore(cr);
    roadPath(cr, road);
    cairo_set_line_width(cr, 34);
    kit::setSource(cr, th.pathEdge.outline());
    cairo_stroke(cr);
    roadPath(cr, road);
    cairo_set_line_width(cr, 30);
    kit::setSource(cr, th.pathEdge);
    cairo_stroke(cr);
    roadPath(cr, road);
    cairo_set_line_width(cr, 24);
    kit::setSource(cr, th.path);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -2, -3);
    roadPath(cr, road);
    cairo_set_line_width(cr, 8);
    kit::setSource(cr, (th.path.lighter(0.4)).alpha(0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    roadPath(cr, road);
    double dash[] = {2, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    kit::setSource(cr, (th.path.darker(0.2)).alpha(0.55));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawPad(cairo_t* cr, const Theme& th, double x, double y, double r) {
    style::groundShadow(cr, x + 2, y + r * 0.55, r * 1.25, r * 0.42, 0.35);
    auto pad = [=](cairo_t* c) { shape::ellipse(x, y + r * 0.45, r * 1.1, r * 0.38)(c); };
    style::shaded(cr, pad, th.pathEdge.mix(Color::hex(0x8a8a90), 0.4),
                  {x - r * 1.1, y, r * 2.2, r * 0.8}, style::kFigure.outlined(2));
}

void drawBanner(cairo_t* cr, int page, const Theme& th) {
    const double w = 300, h = 46, x = (kW - w) / 2, y = 8;
    style::groundShadow(cr, kW / 2, y + h + 2, w * 0.5, 8, 0.3);
    // Ribbon tails.
    for (int s = -1; s <= 1; s += 2) {
        double ex = kW / 2 + s * (w / 2 + 6);
        auto tail = [=](cairo_t* c) {
            cairo_move_to(c, ex - s * 30, y + 12);
            cairo_line_to(c, ex + s * 26, y + 14);
            cairo_line_to(c, ex + s * 14, y + 28);
            cairo_line_to(c, ex + s * 26, y + 42);
            cairo_line_to(c, ex - s * 30, y + 42);
            cairo_close_path(c);
        };
        style::shaded(cr, tail, Color::hex(0x1d2547),
                      {std::min(ex - s * 30, ex + s * 26), y + 12, 56, 30}, style::kFigure);
    }
    auto gold = [=](cairo_t* c) { shape::roundRect({x - 3, y - 3, w + 6, h + 6}, 14)(c); };
    style::shaded(cr, gold, Color::hex(0xf2c14e), {x - 3, y - 3, w + 6, h + 6},
                  style::kFigure.outlined(2));
    auto face = [=](cairo_t* c) { shape::roundRect({x + 2, y + 2, w - 4, h - 4}, 11)(c); };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x2c / 255.0, 0x3a / 255.0, 0x6e / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0x1d / 255.0, 0x25 / 255.0, 0x47 / 255.0);
    face(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    std::string top = page <= 10 ? "CHAPTER " + std::to_string(page) : "THE END OF THE ROAD";
    style::text(cr, top, kW / 2, y + 18,
                labelStyle(11, Color::hex(0xf2c14e), Color::hex(0x1d2547), 2));
    style::text(cr, th.title, kW / 2, y + 38,
                labelStyle(19, Color::hex(0xffffff), Color::hex(0x0d1230), 4));
}

void drawSummit(cairo_t* cr) {
    // The final peak with a flagpole and a trophy at its top.
    double x = 400, b = 470;
    auto hill = [=](cairo_t* c) {
        cairo_move_to(c, x - 330, b + 20);
        cairo_curve_to(c, x - 200, b - 80, x - 90, b - 220, x - 20, b - 250);
        cairo_line_to(c, x + 20, b - 250);
        cairo_curve_to(c, x + 90, b - 220, x + 200, b - 80, x + 330, b + 20);
        cairo_close_path(c);
    };
    style::shaded(cr, hill, Color::hex(0x9aa8d0), {x - 330, b - 250, 660, 270},
                  style::kFigure.outlined(2));
    auto snow = [=](cairo_t* c) {
        cairo_move_to(c, x - 80, b - 196);
        cairo_curve_to(c, x - 50, b - 232, x - 30, b - 248, x - 20, b - 250);
        cairo_line_to(c, x + 20, b - 250);
        cairo_curve_to(c, x + 40, b - 240, x + 60, b - 220, x + 82, b - 194);
        cairo_curve_to(c, x + 50, b - 200, x + 30, b - 184, x, b - 196);
        cairo_curve_to(c, x - 30, b - 184, x - 50, b - 204, x - 80, b - 196);
        cairo_close_path(c);
    };
    style::shaded(cr, snow, Color::hex(0xffffff), {x - 80, b - 250, 160, 66},
                  style::kFigure.outlined(1.8));
    // Stairs winding up.
    std::vector<std::pair<double, double>> steps = {
        {x - 250, b + 20}, {x - 120, b - 40}, {x + 60, b - 80}, {x - 40, b - 150}, {x, b - 246}};
    drawRoad(cr, themeOf(11), steps);
    // Trophy, and the pole of the flag that waves beside it.
    double ty = b - 250;
    auto pole = [=](cairo_t* c) { shape::roundRect({x + 42, ty - 70, 5, 66}, 2.5)(c); };
    style::shaded(cr, pole, Color::hex(0xd8dce8), {x + 42, ty - 70, 5, 66},
                  style::kFigure.outlined(1.6));
    style::glowDot(cr, x, ty - 40, 80, Color::hex(0xffe08a), 0.7);
    auto cup = [=](cairo_t* c) {
        cairo_move_to(c, x - 30, ty - 78);
        cairo_line_to(c, x + 30, ty - 78);
        cairo_curve_to(c, x + 30, ty - 46, x + 16, ty - 34, x + 6, ty - 30);
        cairo_line_to(c, x + 6, ty - 18);
        cairo_line_to(c, x + 18, ty - 12);
        cairo_line_to(c, x + 18, ty - 4);
        cairo_line_to(c, x - 18, ty - 4);
        cairo_line_to(c, x - 18, ty - 12);
        cairo_line_to(c, x - 6, ty - 18);
        cairo_line_to(c, x - 6, ty - 30);
        cairo_curve_to(c, x - 16, ty - 34, x - 30, ty - 46, x - 30, ty - 78);
        cairo_close_path(c);
    };
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, x + s * 30, ty - 62, 11, 0, 2 * M_PI);
        cairo_set_line_width(cr, 9);
        kit::setSource(cr, Color::hex(0x7a4a10));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        kit::setSource(cr, Color::hex(0xf2c14e));
        cairo_stroke(cr);
    }
    style::shaded(cr, cup, Color::hex(0xf2c14e), {x - 30, ty - 78, 60, 74},
                  style::kFigure.outlined(2.2));
    style::sparkle(cr, x - 12, ty - 64, 8, Color::hex(0xffffff));
    style::text(cr, "1", x, ty - 44, labelStyle(20, Color::hex(0xfff6d0), Color::hex(0x7a4a10), 3));
}

// ---------------------------------------------------------------------------
// Buttons

void drawButton(cairo_t* cr, const Theme& th, const creature::Traits& t, double x, double y,
                double r, int level) {
    // Gold ring, the pet's bust on a themed disc, a level plaque below.
    style::groundShadow(cr, x + 2, y + r * 0.95, r * 0.9, r * 0.25, 0.35);
    auto ring = [=](cairo_t* c) { shape::ellipse(x, y, r, r)(c); };
    style::shaded(cr, ring, Color::hex(0xf2c14e), {x - r, y - r, 2 * r, 2 * r},
                  style::kFigure.outlined(2));
    double ir = r - 5;
    cairo_save(cr);
    shape::ellipse(x, y, ir, ir)(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - ir * 0.3, y - ir * 0.4, 2, x, y, ir * 1.2);
    Color a = th.skyBottom.lighter(0.3), b = th.skyTop.mix(th.ground, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_paint(cr);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    creature::drawBust(cr, t, x, y + ir * 0.12, ir * 0.98);
    // Glass shine.
    shape::ellipse(x - ir * 0.3, y - ir * 0.55, ir * 0.55, ir * 0.25)(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    shape::ellipse(x, y, ir, ir)(cr);
    cairo_set_line_width(cr, 2);
    kit::setSource(cr, Color::hex(0x7a4a10));
    cairo_stroke(cr);
    // Level plaque.
    std::string label = std::to_string(level);
    double pw = label.size() > 1 ? 30 : 24, ph = 17, px = x - pw / 2, py = y + r - 9;
    auto plaque = [=](cairo_t* c) { shape::roundRect({px, py, pw, ph}, 8)(c); };
    style::shaded(cr, plaque, Color::hex(0x2c3a6e), {px, py, pw, ph}, style::kFigure.outlined(2));
    style::text(cr, label, x, py + 13,
                labelStyle(12, Color::hex(0xffffff), Color::hex(0x0d1230), 3));
}

// ---------------------------------------------------------------------------
// Ambient life

struct AmbientPart {
    rig::Part part;
    std::function<Affine(double phase)> at;  // phase 0..1 over the loop
    std::function<double(double phase)> alpha;
};

double wrap(double v) {
    return v - std::floor(v);
}

std::vector<AmbientPart> ambientOf(const Theme& th, int page) {
    std::vector<AmbientPart> out;
    kit::Rng rnd(static_cast<uint64_t>(page) * 4242 + 9);
    auto addPart = [&](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    auto always = [](double) { return 1.0; };
    // Fading in and out at the loop's ends lets travellers wrap unseen.
    auto fadeEnds = [](double p) { return std::sin(M_PI * p); };
    switch (th.ambient) {
        case Ambient::Butterflies:
        case Ambient::Clouds: {
            rig::Part cloud = addPart(
                "cloud", [](cairo_t* cr) { cloudPuff(cr, 0, 0, 1.0, Color::hex(0xffffff), 0); });
            for (int i = 0; i < 3; ++i) {
                double x0 = 150 + i * 250 + rnd.range(-40, 40), y0 = 70 + rnd.range(0, 50),
                       amp = rnd.range(15, 30);
                double ph = rnd.unit();
                out.push_back({cloud,
                               [=](double p) {
                                   return Affine::translate(
                                              x0 + amp * std::sin(2 * M_PI * (p + ph)), y0) *
                                          Affine::scale(0.8 + i * 0.15, 0.8 + i * 0.15);
                               },
                               [](double) { return 0.85; }});
            }
            if (th.ambient == Ambient::Butterflies) {
                rig::Part wing = addPart("butterfly", [](cairo_t* cr) {
                    for (int s = -1; s <= 1; s += 2) {
                        auto w = [=](cairo_t* c) { shape::ellipse(s * 5, -2, 5, 6)(c); };
                        style::shaded(cr, w, s < 0 ? Color::hex(0xff8fb0) : Color::hex(0xffb0c8),
                                      {s * 5 - 5.0, -8, 10, 12}, style::kFigure.outlined(1.2));
                    }
                    shape::ellipse(0, 0, 1.5, 5)(cr);
                    kit::setSource(cr, Color::hex(0x3a2a2a));
                    cairo_fill(cr);
                });
                for (int i = 0; i < 4; ++i) {
                    double cx = rnd.range(100, 700), cy = rnd.range(230, 420), ph = rnd.unit();
                    out.push_back({wing,
                                   [=](double p) {
                                       double a = 2 * M_PI * (p + ph);
                                       double flap = 0.35 + 0.65 * std::abs(std::cos(a * 6));
                                       return Affine::translate(cx + 40 * std::sin(a),
                                                                cy + 16 * std::sin(2 * a)) *
                                              Affine::scale(flap, 1);
                                   },
                                   always});
                }
            }
            break;
        }
        case Ambient::Fireflies:
        case Ambient::Motes:
        case Ambient::Wisps: {
            Color c = th.ambient == Ambient::Fireflies ? Color::hex(0xe8ff6a)
                      : th.ambient == Ambient::Motes   ? Color::hex(0x5ff0d0)
                                                       : Color::hex(0xc07aff);
            double r = th.ambient == Ambient::Wisps ? 11 : 7;
            rig::Part dot =
                addPart("glow", [=](cairo_t* cr) { style::glowDot(cr, 0, 0, r, c, 1.0); });
            for (int i = 0; i < 14; ++i) {
                double cx = rnd.range(30, 770), cy = rnd.range(120, 460), ph = rnd.unit(),
                       ax = rnd.range(10, 30), ay = rnd.range(8, 20);
                int k = 1 + rnd.below(2);
                out.push_back({dot,
                               [=](double p) {
                                   double a = 2 * M_PI * (p + ph);
                                   return Affine::translate(cx + ax * std::sin(a * k),
                                                            cy + ay * std::sin(a * 2 + 1));
                               },
                               [=](double p) {
                                   return 0.35 +
                                          0.65 * (0.5 + 0.5 * std::sin(2 * M_PI * (p * 2 + ph)));
                               }});
            }
            break;
        }
        case Ambient::Sand: {
            rig::Part wisp = addPart("sand", [](cairo_t* cr) {
                cairo_move_to(cr, -30, 0);
                cairo_curve_to(cr, -10, -6, 10, 6, 30, 0);
                cairo_set_line_width(cr, 3);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.8);
                cairo_stroke(cr);
            });
            for (int i = 0; i < 8; ++i) {
                double y = rnd.range(210, 460), ph = rnd.unit(), x0 = rnd.range(-50, 500);
                out.push_back(
                    {wisp, [=](double p) { return Affine::translate(x0 + 300 * wrap(p + ph), y); },
                     [=](double p) { return fadeEnds(wrap(p + ph)); }});
            }
            rig::Part sun = addPart("sun", [](cairo_t* cr) {
                style::glowDot(cr, 0, 0, 60, Color::hex(0xfff0a0), 0.9);
            });
            out.push_back({sun,
                           [=](double p) {
                               double k = 1 + 0.06 * std::sin(2 * M_PI * p);
                               return Affine::translate(page % 2 ? 120 : 680, 70) *
                                      Affine::scale(k, k);
                           },
                           always});
            break;
        }
        case Ambient::Bubbles:
        case Ambient::Shimmer: {
            rig::Part bubble = addPart("bubble", [](cairo_t* cr) {
                shape::ellipse(0, 0, 5, 5)(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1.4);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
                cairo_stroke(cr);
                shape::ellipse(-1.8, -1.8, 1.4, 1.4)(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_fill(cr);
            });
            for (int i = 0; i < 12; ++i) {
                double x = rnd.range(20, 780), y0 = rnd.range(260, 470), ph = rnd.unit();
                out.push_back({bubble,
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   return Affine::translate(x + 4 * std::sin(q * 12), y0 - 60 * q);
                               },
                               [=](double p) { return fadeEnds(wrap(p + ph)); }});
            }
            if (th.ambient == Ambient::Shimmer) {
                rig::Part glint = addPart("glint", [](cairo_t* cr) {
                    style::sparkle(cr, 0, 0, 7, Color::hex(0xffffff));
                });
                for (int i = 0; i < 10; ++i) {
                    double x = rnd.range(20, 780), y = rnd.range(160, 470), ph = rnd.unit();
                    out.push_back(
                        {glint,
                         [=](double p) {
                             double k = 0.4 + 0.6 * std::abs(std::sin(M_PI * wrap(p * 2 + ph)));
                             return Affine::translate(x, y) * Affine::scale(k, k);
                         },
                         [=](double p) { return std::abs(std::sin(M_PI * wrap(p * 2 + ph))); }});
                }
            }
            break;
        }
        case Ambient::Snow: {
            rig::Part flake = addPart("snow", [](cairo_t* cr) {
                style::glowDot(cr, 0, 0, 4.5, Color::hex(0xffffff), 1.0);
            });
            for (int i = 0; i < 24; ++i) {
                double x = rnd.range(0, 800), ph = rnd.unit(), drift = rnd.range(10, 30);
                out.push_back({flake,
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   return Affine::translate(x + drift * std::sin(q * 6.28 * 2),
                                                            -10 + 500 * q);
                               },
                               always});
            }
            break;
        }
        case Ambient::Embers: {
            rig::Part ember = addPart("ember", [](cairo_t* cr) {
                style::glowDot(cr, 0, 0, 5, Color::hex(0xffa03a), 1.0);
            });
            for (int i = 0; i < 18; ++i) {
                double x = rnd.range(0, 800), y0 = rnd.range(300, 480), ph = rnd.unit();
                out.push_back({ember,
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   return Affine::translate(x + 14 * std::sin(q * 9), y0 - 180 * q);
                               },
                               [=](double p) { return fadeEnds(wrap(p + ph)); }});
            }
            rig::Part smoke = addPart(
                "smoke", [](cairo_t* cr) { cloudPuff(cr, 0, 0, 0.6, Color::hex(0x8a7a80), 0); });
            for (int i = 0; i < 3; ++i) {
                double ph = i / 3.0, x = page % 2 ? 560 : 240;
                out.push_back({smoke,
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   double k = 0.6 + q;
                                   return Affine::translate(x + 30 * q, 40 - 40 * q) *
                                          Affine::scale(k, k);
                               },
                               [=](double p) { return 0.8 * fadeEnds(wrap(p + ph)); }});
            }
            break;
        }
        case Ambient::Fireworks: {
            const uint32_t colours[4] = {0xff6f91, 0xffd84d, 0x5ad8ff, 0x9cf05a};
            for (int i = 0; i < 4; ++i) {
                Color c = Color::hex(colours[i]);
                rig::Part burst = addPart("firework" + std::to_string(i), [=](cairo_t* cr) {
                    for (int k = 0; k < 12; ++k) {
                        double a = k * M_PI / 6;
                        cairo_move_to(cr, 10 * std::cos(a), 10 * std::sin(a));
                        cairo_line_to(cr, 36 * std::cos(a), 36 * std::sin(a));
                    }
                    cairo_set_line_width(cr, 3);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    kit::setSource(cr, c);
                    cairo_stroke(cr);
                    for (int k = 0; k < 12; ++k) {
                        double a = k * M_PI / 6;
                        style::glowDot(cr, 38 * std::cos(a), 38 * std::sin(a), 5, c, 1);
                    }
                });
                double x = 120 + i * 190 + rnd.range(-30, 30), y = 100 + rnd.range(0, 70),
                       ph = i / 4.0;
                out.push_back({burst,
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   double k = 0.2 + 1.2 * std::sqrt(q);
                                   return Affine::translate(x, y + 20 * q) * Affine::scale(k, k);
                               },
                               [=](double p) {
                                   double q = wrap(p + ph);
                                   return q < 0.1 ? q * 10 : 1 - (q - 0.1) / 0.9;
                               }});
            }
            rig::Part confetti = addPart("confetti", [](cairo_t* cr) {
                cairo_rectangle(cr, -3, -1.5, 6, 3);
                kit::setSource(cr, Color::hex(0xffffff));
                cairo_fill(cr);
            });
            for (int i = 0; i < 16; ++i) {
                double x = rnd.range(0, 800), ph = rnd.unit();
                out.push_back(
                    {confetti,
                     [=](double p) {
                         double q = wrap(p + ph);
                         return Affine::translate(x + 20 * std::sin(q * 12), -10 + 500 * q) *
                                Affine::rotate(q * 20) * Affine::scale(1, std::cos(q * 30));
                     },
                     always});
            }
            rig::Part flag = addPart("flag", [](cairo_t* cr) {
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 14, -6, 26, 6, 40, 0);
                cairo_line_to(cr, 40, 24);
                cairo_curve_to(cr, 26, 30, 14, 18, 0, 24);
                cairo_close_path(cr);
                cairo_path_t* path = cairo_copy_path(cr);
                style::shaded(
                    cr, [path](cairo_t* c) { cairo_append_path(c, path); }, Color::hex(0xe0393e),
                    {0, -6, 40, 36}, style::kFigure.outlined(2));
                cairo_path_destroy(path);
                style::sparkle(cr, 18, 12, 6, Color::hex(0xffd84d));
            });
            out.push_back({flag,
                           [](double p) {
                               return Affine::translate(447, 152) *
                                      Affine::scale(0.85 + 0.15 * std::sin(2 * M_PI * p * 2), 1);
                           },
                           always});
            break;
        }
    }
    return out;
}

}  // namespace

std::vector<Node> nodesOf(int page) {
    std::vector<Node> nodes;
    if (page < 1 || page > 10) return nodes;
    auto pts = layoutOf(page);
    for (int k = 0; k < 10; ++k)
        nodes.push_back({10 * page - 8 + k, pts[static_cast<size_t>(k)].first,
                         pts[static_cast<size_t>(k)].second, k == 9});
    return nodes;
}

rig::Package buildPage(int page) {
    Theme th = themeOf(page);
    rig::Package pkg;
    auto nodes = nodesOf(page);
    auto road = page <= 10 ? roadOf(page) : std::vector<std::pair<double, double>>{};

    rig::Region bg{
        "background", kW, kH, [=](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, kW, kH);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 230);
            cairo_pattern_add_color_stop_rgb(g, 0, th.skyTop.r, th.skyTop.g, th.skyTop.b);
            cairo_pattern_add_color_stop_rgb(g, 1, th.skyBottom.r, th.skyBottom.g, th.skyBottom.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            if (page == 10 || page == 6) {
                // Stars over the dark skies.
                kit::Rng rnd(static_cast<uint64_t>(page));
                for (int i = 0; i < 40; ++i)
                    style::glowDot(cr, rnd.range(0, kW), rnd.range(0, 150), rnd.range(1.5, 3),
                                   Color::hex(0xffffff), 0.8);
            }
            drawFar(cr, th, page);
            drawGround(cr, th);
            if (page <= 10) {
                drawScenery(cr, th, page, road);
                drawRoad(cr, th, road);
                for (const Node& n : nodes)
                    drawPad(cr, th, n.x, n.y, n.reward ? kRewardR : kButtonR);
            } else {
                drawScenery(cr, th, page, {{400, 480}, {400, 200}});
                drawSummit(cr);
            }
            drawBanner(cr, page, th);
        }};
    pkg.regions.push_back(bg);

    auto ambient = ambientOf(th, page);
    for (const auto& a : ambient)
        if (!pkg.region(a.part.region.name)) pkg.regions.push_back(a.part.region);

    std::vector<rig::Part> buttons;
    for (const Node& n : nodes) {
        creature::Traits t = creature::traitsFor(n.petId);
        double r = n.reward ? kRewardR : kButtonR;
        int level = n.petId - 1;
        double x = n.x, y = n.y;
        rig::Part p = rig::makePart("pet" + std::to_string(n.petId), [=](cairo_t* cr) {
            drawButton(cr, th, t, x, y, r, level);
            if (n.reward) {
                cairo_save(cr);
                cairo_translate(cr, x + 4, y - r + 6);
                cairo_rotate(cr, 0.12);
                style::crown(cr, 0, 0, 34);
                cairo_restore(cr);
            }
        });
        buttons.push_back(p);
        pkg.regions.push_back(p.region);
    }

    rig::Timeline tl;
    tl.linkage = "map" + std::to_string(page);
    tl.fps = kAmbientFps;
    tl.loop = true;
    for (int f = 0; f < kAmbientFrames; ++f) {
        double phase = static_cast<double>(f) / kAmbientFrames;
        rig::Frame fr;
        int id = 1;
        rig::Instance b;
        b.id = id++;
        b.ref = bg.name;
        fr.push_back(b);
        for (const auto& a : ambient) {
            rig::Instance in;
            in.id = id++;
            in.ref = a.part.region.name;
            in.m = rig::at(a.part, a.at(phase));
            in.alpha = std::clamp(a.alpha(phase), 0.0, 1.0);
            in.visible = in.alpha > 0.01;
            fr.push_back(in);
        }
        for (const auto& p : buttons) {
            rig::Instance in;
            in.id = id++;
            in.ref = p.region.name;
            in.name = p.region.name;
            in.m = rig::at(p, Affine());
            fr.push_back(in);
        }
        tl.frames.push_back(std::move(fr));
    }
    pkg.timelines.push_back(std::move(tl));
    return pkg;
}

}  // namespace maps
