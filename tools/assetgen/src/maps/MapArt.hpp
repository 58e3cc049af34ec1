// The drawing of the level map's pages, shared by the files that draw the
// themes, scenery, far landscapes, ground, ambient life and buttons.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "chars/Creature.hpp"
#include "chars/Rig.hpp"
#include "kit/Kit.hpp"

namespace maps {

using kit::Color;
using rig::Affine;
namespace style = kit::style;
using kit::Rect;
namespace shape = kit::shape;

inline constexpr double kW = 800, kH = 480;
inline constexpr int kAmbientFrames = 48;
inline constexpr double kAmbientFps = 12;
inline constexpr double kButtonR = 29, kRewardR = 38;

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

// A page's look: its name, sky, far landscape, ground, road and life.
struct Theme {
    const char* title = "";
    Color skyTop, skyBottom, farColour, ground, groundDark, path, pathEdge, deco;
    Far far = Far::Hills;
    Ambient ambient = Ambient::Butterflies;
};

struct AmbientPart {
    rig::Part part;
    std::function<Affine(double phase)> at;  // phase 0..1 over the loop
    std::function<double(double phase)> alpha;
};

// The page's small captions: bold, outlined, centred on x, no drop shadow.
style::TextStyle labelStyle(double size, Color fill, Color outline, double outlineWidth);
Theme themeOf(int page);

// The road: the button positions of a page, the points the road runs
// through, its path and the distance of a point from it.
std::vector<std::pair<double, double>> layoutOf(int page);
std::vector<std::pair<double, double>> roadOf(int page);
void roadPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p);
double roadDistance(const std::vector<std::pair<double, double>>& p, double x, double y);

// Scenery pieces, each standing on (x, y) at scale s.
void tree(cairo_t* cr, double x, double y, double s, Color leaf);
void pine(cairo_t* cr, double x, double y, double s, Color leaf);
void rock(cairo_t* cr, double x, double y, double s, Color c);
void flower(cairo_t* cr, double x, double y, double s, Color petal);
void bush(cairo_t* cr, double x, double y, double s, Color c);
void cactus(cairo_t* cr, double x, double y, double s);
void reeds(cairo_t* cr, double x, double y, double s);
void pool(cairo_t* cr, double x, double y, double s, Color water);
void crystal(cairo_t* cr, double x, double y, double s, Color c);
void mushroom(cairo_t* cr, double x, double y, double s, Color cap, bool glowing);
void column(cairo_t* cr, double x, double y, double s, Color c, bool broken);
void lavaRock(cairo_t* cr, double x, double y, double s);
void coral(cairo_t* cr, double x, double y, double s, Color c);
void spire(cairo_t* cr, double x, double y, double s, Color c);
void cloudPuff(cairo_t* cr, double x, double y, double s, Color c, double outline = 1.8);
void iceberg(cairo_t* cr, double x, double y, double s);

// The layers of a page, back to front.
void drawFar(cairo_t* cr, const Theme& th, int page);
void drawGround(cairo_t* cr, const Theme& th);
void drawScenery(cairo_t* cr, const Theme& th, int page,
                 const std::vector<std::pair<double, double>>& road);
void drawRoad(cairo_t* cr, const Theme& th, const std::vector<std::pair<double, double>>& road);
void drawPad(cairo_t* cr, const Theme& th, double x, double y, double r);
void drawBanner(cairo_t* cr, int page, const Theme& th);
void drawSummit(cairo_t* cr);

// The looping life of a page: clouds, butterflies, fireflies, snow and the like.
std::vector<AmbientPart> ambientOf(const Theme& th, int page);

}  // namespace maps
