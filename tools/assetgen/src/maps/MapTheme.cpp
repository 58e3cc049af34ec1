// The pages' themes, their captions and the road through them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "kit/Random.hpp"

namespace maps {

// The page's small captions: bold, outlined, centred on x, no drop shadow.
style::TextStyle labelStyle(double size, Color fill, Color outline, double outlineWidth) {
    // Sets only what the captions need; the other fields keep the defaults of TextStyle.
    style::TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = outline;
    t.outlineWidth = outlineWidth;
    t.shadow = 0;
    return t;
}

// The single source of a page's colours, caption, far landscape and ambient kind. The designated
// initialisers must follow the order in which Theme declares its fields, and a field left out
// would silently take its default, so a new field needs a value in every case.
Theme themeOf(int page) {
    switch (page) {
        case 1:
            return {.title = "Sunny Meadow",
                    .skyTop = Color::hex(0x6ec6ff),
                    .skyBottom = Color::hex(0xd8f4ff),
                    .farColour = Color::hex(0x8fd88a),
                    .ground = Color::hex(0x8ad45a),
                    .groundDark = Color::hex(0x5aa83a),
                    .path = Color::hex(0xf2dca0),
                    .pathEdge = Color::hex(0xb08a50),
                    .deco = Color::hex(0xff8fb0),
                    .far = Far::Hills,
                    .ambient = Ambient::Butterflies};
        case 2:
            return {.title = "Whispering Forest",
                    .skyTop = Color::hex(0x5ab8a8),
                    .skyBottom = Color::hex(0xc8f0d0),
                    .farColour = Color::hex(0x2f7a5a),
                    .ground = Color::hex(0x4a9a4a),
                    .groundDark = Color::hex(0x2f6a3a),
                    .path = Color::hex(0xc8a46a),
                    .pathEdge = Color::hex(0x7a5a30),
                    .deco = Color::hex(0x2f8a4a),
                    .far = Far::Forest,
                    .ambient = Ambient::Fireflies};
        case 3:
            return {.title = "Golden Desert",
                    .skyTop = Color::hex(0xffb05a),
                    .skyBottom = Color::hex(0xfff0c0),
                    .farColour = Color::hex(0xe8a860),
                    .ground = Color::hex(0xf0cc80),
                    .groundDark = Color::hex(0xd0a050),
                    .path = Color::hex(0xfff0d0),
                    .pathEdge = Color::hex(0xb07a3a),
                    .deco = Color::hex(0x6fa85a),
                    .far = Far::Dunes,
                    .ambient = Ambient::Sand};
        case 4:
            return {.title = "Misty Swamp",
                    .skyTop = Color::hex(0x6a8a7a),
                    .skyBottom = Color::hex(0xc8d8b0),
                    .farColour = Color::hex(0x4a6a4a),
                    .ground = Color::hex(0x6a8a3a),
                    .groundDark = Color::hex(0x4a6a2a),
                    .path = Color::hex(0xb8a070),
                    .pathEdge = Color::hex(0x6a5a30),
                    .deco = Color::hex(0x3a8a7a),
                    .far = Far::Marsh,
                    .ambient = Ambient::Bubbles};
        // The ground has the same colour as the bottom of the sky, so the two blend where they
        // meet unless something is drawn between them. The road is set off by its bluer tone and
        // its darker edge.
        case 5:
            return {.title = "Frost Peaks",
                    .skyTop = Color::hex(0x7ab0f0),
                    .skyBottom = Color::hex(0xe8f4ff),
                    .farColour = Color::hex(0xb8d0f0),
                    .ground = Color::hex(0xe8f4ff),
                    .groundDark = Color::hex(0xb0ccec),
                    .path = Color::hex(0xa8d8ff),
                    .pathEdge = Color::hex(0x5a8ac0),
                    .deco = Color::hex(0x8ad0ff),
                    .far = Far::Peaks,
                    .ambient = Ambient::Snow};
        // One of the two pages, with 10, over which drawBackground scatters white stars, so the
        // top of its sky has to stay dark. Here the road's edge is brighter than the road, where
        // most pages have a darker one.
        case 6:
            return {.title = "Ember Volcano",
                    .skyTop = Color::hex(0x3a1a2a),
                    .skyBottom = Color::hex(0xff8a4a),
                    .farColour = Color::hex(0x4a2a2a),
                    .ground = Color::hex(0x5a3a3a),
                    .groundDark = Color::hex(0x3a2424),
                    .path = Color::hex(0x8a6a5a),
                    .pathEdge = Color::hex(0xff6a2a),
                    .deco = Color::hex(0xff7a1a),
                    .far = Far::Volcano,
                    .ambient = Ambient::Embers};
        case 7:
            return {.title = "Cloud Kingdom",
                    .skyTop = Color::hex(0x8ac8ff),
                    .skyBottom = Color::hex(0xfff0f8),
                    .farColour = Color::hex(0xffffff),
                    .ground = Color::hex(0xf8f8ff),
                    .groundDark = Color::hex(0xd0d8f0),
                    .path = Color::hex(0xffe08a),
                    .pathEdge = Color::hex(0xd0a040),
                    .deco = Color::hex(0xffb0d0),
                    .far = Far::Clouds,
                    .ambient = Ambient::Clouds};
        // The ground is a water blue and the road a sand colour, so the path stands out by hue
        // more than by brightness.
        case 8:
            return {.title = "Coral Ocean",
                    .skyTop = Color::hex(0x4ab0ff),
                    .skyBottom = Color::hex(0xc8f0ff),
                    .farColour = Color::hex(0x2a8ad0),
                    .ground = Color::hex(0x3ab8d8),
                    .groundDark = Color::hex(0x2a88b8),
                    .path = Color::hex(0xf8e0a8),
                    .pathEdge = Color::hex(0xc09a5a),
                    .deco = Color::hex(0xff7a6a),
                    .far = Far::Sea,
                    .ambient = Ambient::Shimmer};
        case 9:
            return {.title = "Ancient Ruins",
                    .skyTop = Color::hex(0xa0b8c8),
                    .skyBottom = Color::hex(0xf0e8d0),
                    .farColour = Color::hex(0x8a9aa0),
                    .ground = Color::hex(0xb8b070),
                    .groundDark = Color::hex(0x8a8a50),
                    .path = Color::hex(0xd8ccb0),
                    .pathEdge = Color::hex(0x8a7a60),
                    .deco = Color::hex(0x5ff0d0),
                    .far = Far::Columns,
                    .ambient = Ambient::Motes};
        // Shares the stars and the bright road edge with page 6; the star test in drawBackground
        // goes by page number, not by these colours.
        case 10:
            return {.title = "Shadow Realm",
                    .skyTop = Color::hex(0x140c2a),
                    .skyBottom = Color::hex(0x5a2a7a),
                    .farColour = Color::hex(0x2a1a4a),
                    .ground = Color::hex(0x3a2a5a),
                    .groundDark = Color::hex(0x241a3e),
                    .path = Color::hex(0x6a5a8a),
                    .pathEdge = Color::hex(0xb07aff),
                    .deco = Color::hex(0xb06aff),
                    .far = Far::Spires,
                    .ambient = Ambient::Wisps};
        // Serves page 11 and also any number without a case of its own, so themeOf never fails on
        // an odd page.
        default:
            return {.title = "Victory Summit",
                    .skyTop = Color::hex(0x3a5ad0),
                    .skyBottom = Color::hex(0xffc8a0),
                    .farColour = Color::hex(0x8a9ad0),
                    .ground = Color::hex(0xd8e8f8),
                    .groundDark = Color::hex(0xa8b8d8),
                    .path = Color::hex(0xf2c14e),
                    .pathEdge = Color::hex(0xa8741a),
                    .deco = Color::hex(0xffd84d),
                    .far = Far::Summit,
                    .ambient = Ambient::Fireworks};
    }
}
// ---------------------------------------------------------------------------
// The road

namespace {

// The count of ten matters: nodesOf reads indices 0 to 9 and makes the last one the reward. The
// order is the order of play, since pet ids rise along it.
std::vector<std::pair<double, double>> baseLayout() {
    // Bottom-left to the top, back and forth; the top-left corner stays clear
    // for the back button and the top centre for the title.
    return {{80, 405},  {200, 425}, {325, 398}, {455, 420}, {590, 392},
            {705, 300}, {575, 262}, {440, 285}, {300, 250}, {180, 160}};
}

}  // namespace

// nodesOf and roadOf each call this for themselves, and the buttons lie on the road only because
// both get the same points. The seed therefore depends on the page alone.
std::vector<std::pair<double, double>> layoutOf(int page) {
    auto pts = baseLayout();
    kit::Rng rnd(static_cast<uint64_t>(page) * 7717 + 3);
    bool mirror = page % 2 == 0;
    for (auto& [x, y] : pts) {
        // Each point takes two draws, x and then y, so an extra draw here would shift every later
        // point. The first node, at (80, 405), lands somewhere within 66 to 94 across and 395 to
        // 415 down.
        x += rnd.range(-14, 14);
        y += rnd.range(-10, 10);
        // Even pages are flipped left to right after the shift, so their path starts at the right
        // and ends at the upper right.
        if (mirror) x = kW - x;
    }
    return pts;
}

// Points of the road itself: in from the bottom edge, through the nodes, and
// up past the last one.
std::vector<std::pair<double, double>> roadOf(int page) {
    // The result has twelve points, the ten nodes between an entry and an exit. The entry lies 30
    // units below the stage, so the road's start is out of sight.
    auto nodes = layoutOf(page);
    std::vector<std::pair<double, double>> road;
    road.push_back({nodes.front().first - 60, kH + 30});
    road.insert(road.end(), nodes.begin(), nodes.end());
    // The exit rises 90 units above the last node and bends towards the middle of the page, right
    // on odd pages and left on mirrored ones.
    road.push_back({nodes.back().first + (page % 2 == 0 ? -30 : 30), nodes.back().second - 90});
    return road;
}

// Adds a smooth curve through all the points to the current path and leaves stroking to the
// caller. The list must not be empty, since p[0] is read at once.
void roadPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Indices past either end are clamped, so the first and last points stand in as their own
        // neighbours. The index is signed because the first segment asks for -1.
        auto P = [&](long k) {
            return p[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(p.size()) - 1))];
        };
        long j = static_cast<long>(i);
        auto [x0, y0] = P(j - 1);
        auto [x1, y1] = P(j);
        auto [x2, y2] = P(j + 1);
        auto [x3, y3] = P(j + 2);
        // This is a Catmull-Rom spline written as Bezier segments: each control point lies a sixth
        // of the distance between the two neighbours away from its node. Both segments at a node
        // thus share one tangent and meet without a kink. For (0, 0), (60, 0), (120, 60) the first
        // segment gets the controls (10, 0) and (40, -10).
        cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6,
                       y2 - (y3 - y1) / 6, x2, y2);
    }
}

// Distance from a point to the road's polyline (nodes joined straight).
double roadDistance(const std::vector<std::pair<double, double>>& p, double x, double y) {
    // A list with fewer than two points has no segment and returns this large value, which reads
    // as far from any road.
    double best = 1e9;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        double ax = p[i].first, ay = p[i].second, bx = p[i + 1].first, by = p[i + 1].second;
        // Here len is the squared length, which is what the projection below divides by.
        double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        // t says how far along the segment the nearest point lies, held to 0..1 so that it cannot
        // leave the ends. For the segment (0, 0) to (10, 0) and the point (13, 4), t is 1.3, cut
        // to 1, and the distance is 5. Two equal points give t = 0 and avoid a division by zero.
        double t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

}  // namespace maps
