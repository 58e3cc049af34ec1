// The ground, its props, the road, the banner and the summit.
#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "kit/Random.hpp"

namespace maps {

// Paints from a gently curved edge, y = 196 at the left and 186 at the right, down to the bottom.
// It must follow drawFar, since it covers the feet of the far landscape.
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
    // The dark tone at the horizon reaches the plain ground colour at 0.35 of the way, about y =
    // 291, then darkens slightly towards the viewer.
    cairo_pattern_add_color_stop_rgb(g, 0.35, th.ground.r, th.ground.g, th.ground.b);
    Color lo = th.ground.darker(0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

namespace {

// A prop of the ground: where it stands, its scale and which of the theme's
// four kinds it is.
struct Prop {
    // The point is the foot of the prop; y also decides the scale and the painting order in
    // drawScenery.
    double x, y, s;
    int kind;
};

// Draws one prop. As in the other props functions, the last branch takes whatever kind is left
// over, so the kind drawn by drawScenery and these branches must change together.
void propsHills(cairo_t* cr, const Theme& th, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        tree(cr, x, y, s * 0.9, Color::hex(0x6cc24a));
    else if (p.kind == 1)
        bush(cr, x, y, s, Color::hex(0x5ab83a));
    else if (p.kind == 2) {
        // A clump of three: the theme's colour in the middle, with smaller white and yellow
        // flowers set beside it and slightly lower. The sideways offsets grow with s, so the clump
        // keeps its spread at each scale.
        flower(cr, x, y, s, th.deco);
        flower(cr, x + 10 * s, y + 3, s * 0.9, Color::hex(0xffffff));
        flower(cr, x - 9 * s, y + 2, s * 0.8, Color::hex(0xffd84d));
    } else
        rock(cr, x, y, s * 0.8, Color::hex(0xb8b8c0));
}

// Kinds 0 and 1 are both pines in two greens, so two of the four kinds keep the page wooded.
void propsForest(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind <= 1)
        pine(cr, x, y, s * 1.1, p.kind ? Color::hex(0x2f8a4a) : Color::hex(0x3f9a5a));
    else if (p.kind == 2)
        mushroom(cr, x, y, s, Color::hex(0xe0443a), false);
    else
        bush(cr, x, y, s, Color::hex(0x3a8a3a));
}

void propsDunes(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        cactus(cr, x, y, s * 0.9);
    else if (p.kind == 1)
        rock(cr, x, y, s, Color::hex(0xd09a60));
    else if (p.kind == 2) {
        // A bleached bone.
        auto b = [=](cairo_t* c) {
            // The corner radius is half the height, which rounds both ends fully. The shape lies
            // on y instead of being centred on it.
            shape::roundRect({x - 12 * s, y - 5 * s, 24 * s, 5 * s}, 2.5 * s)(c);
        };
        style::shaded(cr, b, Color::hex(0xfff8e8), {x - 12 * s, y - 5 * s, 24 * s, 5 * s},
                      style::kFigure.outlined(1.2));
    } else
        cactus(cr, x, y, s * 0.6);
}

void propsMarsh(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        reeds(cr, x, y, s);
    else if (p.kind == 1)
        pool(cr, x, y, s, Color::hex(0x4a9a8a));
    else if (p.kind == 2)
        mushroom(cr, x, y, s, Color::hex(0x9a6ac0), true);
    else
        tree(cr, x, y, s * 0.8, Color::hex(0x5a7a3a));
}

void propsPeaks(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        pine(cr, x, y, s, Color::hex(0x3a7a6a));
    else if (p.kind == 1)
        crystal(cr, x, y, s, Color::hex(0x9ae0ff));
    else if (p.kind == 2)
        iceberg(cr, x, y, s * 0.8);
    else
        rock(cr, x, y, s * 0.8, Color::hex(0xc8d8ec));
}

// Half of the kinds are lava rocks. The last kind is a flat molten patch centred on the point,
// unlike the props that stand on it.
void propsVolcano(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind <= 1)
        lavaRock(cr, x, y, s);
    else if (p.kind == 2)
        crystal(cr, x, y, s * 0.8, Color::hex(0xff7a3a));
    else {
        auto crack = [=](cairo_t* c) { shape::ellipse(x, y, 26 * s, 7 * s)(c); };
        style::shaded(cr, crack, Color::hex(0xff8a2a), {x - 26 * s, y - 7 * s, 52 * s, 14 * s},
                      style::kFigure.outlined(1.6));
        // Wider than the patch, 30 s against 26 s, and drawn over it, so the light spills onto the
        // ground around.
        style::glowDot(cr, x, y, 30 * s, Color::hex(0xff6a1a), 0.4);
    }
}

void propsClouds(cairo_t* cr, const Theme& th, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind <= 1)
        cloudPuff(cr, x, y, s * 0.6, Color::hex(0xffffff));
    else if (p.kind == 2) {
        // Lifted 10 units so that the sparkle floats above its ground point.
        style::sparkle(cr, x, y - 10, 8 * s, Color::hex(0xffe08a));
    } else
        flower(cr, x, y, s, th.deco);
}

void propsSea(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        coral(cr, x, y, s, Color::hex(0xff7a6a));
    else if (p.kind == 1)
        coral(cr, x, y, s, Color::hex(0xffb04a));
    else if (p.kind == 2)
        rock(cr, x, y, s, Color::hex(0x5a8aa0));
    else {
        // A starfish.
        cairo_new_path(cr);
        // Ten points 36 degrees apart, alternating between radius 10 s and 4 s, make five arms.
        // The first angle is -90 degrees, which points up because y grows downwards. With s = 1,
        // point 0 is at (x, y - 18) and point 1 at about (x + 2.4, y - 11.2).
        for (int k = 0; k < 10; ++k) {
            double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2 ? 4 : 10) * s;
            if (k == 0)
                cairo_move_to(cr, x + r * std::cos(a), y - 8 + r * std::sin(a));
            else
                cairo_line_to(cr, x + r * std::cos(a), y - 8 + r * std::sin(a));
        }
        cairo_close_path(cr);
        // Copied so the star can be replayed through a callback; the copy must live until shaded
        // has returned.
        cairo_path_t* path = cairo_copy_path(cr);
        style::shaded(
            cr, [path](cairo_t* c) { cairo_append_path(c, path); }, Color::hex(0xffa05a),
            {x - 10 * s, y - 18 * s, 20 * s, 20 * s}, style::kFigure.outlined(1.4));
        cairo_path_destroy(path);
    }
}

void propsColumns(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        column(cr, x, y, s * 0.9, Color::hex(0xd8d0b8), true);
    else if (p.kind == 1)
        rock(cr, x, y, s, Color::hex(0xa8a090));
    else if (p.kind == 2)
        bush(cr, x, y, s * 0.8, Color::hex(0x6a9a4a));
    else
        crystal(cr, x, y, s * 0.6, Color::hex(0x5ff0d0));
}

void propsSpires(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind == 0)
        spire(cr, x, y, s * 0.8, Color::hex(0x3a2a5a));
    else if (p.kind == 1)
        mushroom(cr, x, y, s, Color::hex(0x8a4ad0), true);
    else if (p.kind == 2)
        crystal(cr, x, y, s * 0.7, Color::hex(0xa06aff));
    else
        rock(cr, x, y, s, Color::hex(0x4a3a6a));
}

void propsSummit(cairo_t* cr, const Theme&, const Prop& p) {
    const double x = p.x;
    const double y = p.y;
    const double s = p.s;
    if (p.kind <= 1)
        rock(cr, x, y, s, Color::hex(0xc0c8e0));
    else if (p.kind == 2)
        pine(cr, x, y, s, Color::hex(0x3a7a6a));
    else
        flower(cr, x, y, s, Color::hex(0xffd84d));
}

}  // namespace

// Ground texture and props, kept off the road.
void drawScenery(cairo_t* cr, const Theme& th, int page,
                 const std::vector<std::pair<double, double>>& road) {
    // Seeding from the page number gives a page the same props on every run; page 1 uses 31342. An
    // added, removed or reordered draw from rnd shifts all props that come after it.
    kit::Rng rnd(static_cast<uint64_t>(page) * 31337 + 5);
    std::vector<Prop> props;
    // Small tufts first, then bigger props.
    for (int i = 0; i < 260 && props.size() < 34; ++i) {
        // At most 260 spots are tried for 34 props, so a page with little free room simply ends up
        // with fewer. The range starts at 215, below the curved edge of the ground.
        double x = rnd.range(10, kW - 10), y = rnd.range(215, kH - 4);
        // Measured from the road's centre line. The widest road stroke reaches 17 to each side,
        // which leaves about 41 units for the body of a prop.
        if (roadDistance(road, x, y) < 58) continue;
        if (x < 130 && y < 80) continue;
        bool near = false;
        // Feet closer than 46 units to an accepted prop are refused, which spreads the props out.
        // A refused spot has used up two random numbers and no kind.
        for (auto& p : props) near = near || std::hypot(p.x - x, p.y - y) < 46;
        if (near) continue;
        // Props grow towards the viewer: 0.7 at y = 215, 0.975 halfway down and about 1.24 at the
        // lowest spot, y = 476.
        double s = 0.7 + (y - 215) / (kH - 215) * 0.55;
        props.push_back({x, y, s, rnd.below(4)});
    }
    // Lower props count as nearer and are painted later, so they overlap those behind. Sorting
    // waits until all spots are chosen and so leaves the random sequence alone.
    std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.y < b.y; });
    for (auto& p : props) {
        // The far landscape also selects the family of props; the theme has no separate setting
        // for it.
        switch (th.far) {
            case Far::Hills:
                propsHills(cr, th, p);
                break;
            case Far::Forest:
                propsForest(cr, th, p);
                break;
            case Far::Dunes:
                propsDunes(cr, th, p);
                break;
            case Far::Marsh:
                propsMarsh(cr, th, p);
                break;
            case Far::Peaks:
                propsPeaks(cr, th, p);
                break;
            case Far::Volcano:
                propsVolcano(cr, th, p);
                break;
            case Far::Clouds:
                propsClouds(cr, th, p);
                break;
            case Far::Sea:
                propsSea(cr, th, p);
                break;
            case Far::Columns:
                propsColumns(cr, th, p);
                break;
            case Far::Spires:
                propsSpires(cr, th, p);
                break;
            case Far::Summit:
                propsSummit(cr, th, p);
                break;
        }
    }
}

// Builds the road by stroking one line again and again, each time narrower. Widths 34, 30 and 24
// leave 2 units of outline and 3 of edge visible on each side. cairo_stroke clears the path, which
// is why roadPath is called before each stroke.
void drawRoad(cairo_t* cr, const Theme& th, const std::vector<std::pair<double, double>>& road) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, edge, surface, centre highlight, then stepping dots.
    cairo_save(cr);
    // Moves the shadow down and to the right; the save and restore pair keeps the shift away from
    // the road itself.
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
    // The highlight moves the opposite way from the shadow, as if lit from the upper left.
    cairo_translate(cr, -2, -3);
    roadPath(cr, road);
    cairo_set_line_width(cr, 8);
    kit::setSource(cr, (th.path.lighter(0.4)).alpha(0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    roadPath(cr, road);
    // Round caps add half the line width at each end, so a 2 unit dash at width 5 becomes a dot 7
    // long, with 9 units of road before the next.
    double dash[] = {2, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    kit::setSource(cr, (th.path.darker(0.2)).alpha(0.55));
    cairo_stroke(cr);
    // The dash pattern is state of the context. Without this reset, later strokes such as the
    // trophy handles in drawSummit would come out dotted.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawPad(cairo_t* cr, const Theme& th, double x, double y, double r) {
    style::groundShadow(cr, x + 2, y + r * 0.55, r * 1.25, r * 0.42, 0.35);
    auto pad = [=](cairo_t* c) { shape::ellipse(x, y + r * 0.45, r * 1.1, r * 0.38)(c); };
    style::shaded(cr, pad, th.pathEdge.mix(Color::hex(0x8a8a90), 0.4),
                  {x - r * 1.1, y, r * 2.2, r * 0.8}, style::kFigure.outlined(2));
}

// Painted from back to front: shadow, ribbon tails, gold plate, blue face, then the two lines of
// text. The plate is centred and covers x from 250 to 550 and y from 8 to 54 before its gold
// border.
void drawBanner(cairo_t* cr, int page, const Theme& th) {
    const double w = 300, h = 46, x = (kW - w) / 2, y = 8;
    style::groundShadow(cr, kW / 2, y + h + 2, w * 0.5, 8, 0.3);
    // Ribbon tails.
    for (int s = -1; s <= 1; s += 2) {
        // The sign s mirrors one outline for both sides. On the right ex is 556: the tail runs
        // from 526, hidden beneath the plate, to 582, with its notch cut back to 570.
        double ex = kW / 2 + s * (w / 2 + 6);
        auto tail = [=](cairo_t* c) {
            cairo_move_to(c, ex - s * 30, y + 12);
            cairo_line_to(c, ex + s * 26, y + 14);
            cairo_line_to(c, ex + s * 14, y + 28);
            cairo_line_to(c, ex + s * 26, y + 42);
            cairo_line_to(c, ex - s * 30, y + 42);
            cairo_close_path(c);
        };
        // On the left the inner end has the larger x, so min picks the box's left edge for either
        // side; the width is 56 both times.
        style::shaded(cr, tail, Color::hex(0x1d2547),
                      {std::min(ex - s * 30, ex + s * 26), y + 12, 56, 30}, style::kFigure);
    }
    // The gold is 3 units larger than the plate all round and the face 2 units smaller, which
    // leaves a frame 5 units wide.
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
    // Pages 1 to 10 are chapters; a later page gets the closing line. drawSummit likewise takes
    // its road colours from page 11.
    std::string top = page <= 10 ? "CHAPTER " + std::to_string(page) : "THE END OF THE ROAD";
    style::text(cr, top, kW / 2, y + 18,
                labelStyle(11, Color::hex(0xf2c14e), Color::hex(0x1d2547), 2));
    style::text(cr, th.title, kW / 2, y + 38,
                labelStyle(19, Color::hex(0xffffff), Color::hex(0x0d1230), 4));
}

void drawSummit(cairo_t* cr) {
    // The final peak with a flagpole and a trophy at its top.
    double x = 400, b = 470;
    // The hill rises from below the page's bottom edge, y = 490, to a flat top 40 units wide at y
    // = 220, where the trophy stands.
    auto hill = [=](cairo_t* c) {
        cairo_move_to(c, x - 330, b + 20);
        cairo_curve_to(c, x - 200, b - 80, x - 90, b - 220, x - 20, b - 250);
        cairo_line_to(c, x + 20, b - 250);
        cairo_curve_to(c, x + 90, b - 220, x + 200, b - 80, x + 330, b + 20);
        cairo_close_path(c);
    };
    style::shaded(cr, hill, Color::hex(0x9aa8d0), {x - 330, b - 250, 660, 270},
                  style::kFigure.outlined(2));
    // Follows the same flat top as the hill; only the lower edge is wavy.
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
    // Reuses the road strokes for the climb. Drawn after the snow so that it crosses over it, and
    // its last point lies 4 units below the flat top, at the foot of the trophy.
    drawRoad(cr, themeOf(11), steps);
    // Trophy, and the pole of the flag that waves beside it.
    double ty = b - 250;
    auto pole = [=](cairo_t* c) { shape::roundRect({x + 42, ty - 70, 5, 66}, 2.5)(c); };
    style::shaded(cr, pole, Color::hex(0xd8dce8), {x + 42, ty - 70, 5, 66},
                  style::kFigure.outlined(1.6));
    // Comes before the handles and cup so that the halo stays behind them.
    style::glowDot(cr, x, ty - 40, 80, Color::hex(0xffe08a), 0.7);
    // Traces the cup clockwise from the upper left: bowl, stem, foot and back up. The left half
    // mirrors the right around x, so a change to one side needs the same change on the other.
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
        // cairo_arc first draws a line from the current point if there is one. A fresh path keeps
        // the handles free of such a line.
        cairo_new_path(cr);
        cairo_arc(cr, x + s * 30, ty - 62, 11, 0, 2 * M_PI);
        cairo_set_line_width(cr, 9);
        kit::setSource(cr, Color::hex(0x7a4a10));
        // Preserving the arc lets the gold stroke follow the same line; widths 9 and 5 leave a
        // brown rim of 2 on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        kit::setSource(cr, Color::hex(0xf2c14e));
        cairo_stroke(cr);
    }
    // Shaded after the handles, whose circles are centred on the cup's sides, so the bowl hides
    // their inner parts and only the outer loops remain.
    style::shaded(cr, cup, Color::hex(0xf2c14e), {x - 30, ty - 78, 60, 74},
                  style::kFigure.outlined(2.2));
    style::sparkle(cr, x - 12, ty - 64, 8, Color::hex(0xffffff));
    style::text(cr, "1", x, ty - 44, labelStyle(20, Color::hex(0xfff6d0), Color::hex(0x7a4a10), 3));
}

}  // namespace maps
