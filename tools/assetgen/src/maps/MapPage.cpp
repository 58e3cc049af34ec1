// A level map page: its still picture, the pet buttons on the road and the
// looping ambient scene.
#include "MapPage.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "chars/Creature.hpp"
#include "kit/Random.hpp"

namespace maps {

namespace {

// ---------------------------------------------------------------------------
// Buttons

void drawButton(cairo_t* cr, const Theme& th, const creature::Traits& t, double x, double y,
                double r, int level) {
    // Gold ring, the pet's bust on a themed disc, a level plaque below.
    style::groundShadow(cr, x + 2, y + r * 0.95, r * 0.9, r * 0.25, 0.35);
    // The path builder copies its centre and radius, and the box passed beside it restates the
    // extent by hand: 2r each way from (x - r, y - r). Change the two together.
    auto ring = [=](cairo_t* c) { shape::ellipse(x, y, r, r)(c); };
    style::shaded(cr, ring, Color::hex(0xf2c14e), {x - r, y - r, 2 * r, 2 * r},
                  style::kFigure.outlined(2));
    double ir = r - 5;
    // The clip keeps the backdrop, the bust and the shine inside the inner disc, 5 units in from
    // the ring's edge.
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
    // Stroked after the restore so that the rim keeps its full width; under the clip its outer
    // half would be cut away.
    shape::ellipse(x, y, ir, ir)(cr);
    cairo_set_line_width(cr, 2);
    kit::setSource(cr, Color::hex(0x7a4a10));
    cairo_stroke(cr);
    // Level plaque.
    std::string label = std::to_string(level);
    // One digit gets 24 units of width, longer labels 30. The plaque starts 9 units above the
    // ring's lowest point and is 17 high, so it hangs 8 below it.
    double pw = label.size() > 1 ? 30 : 24, ph = 17, px = x - pw / 2, py = y + r - 9;
    auto plaque = [=](cairo_t* c) { shape::roundRect({px, py, pw, ph}, 8)(c); };
    style::shaded(cr, plaque, Color::hex(0x2c3a6e), {px, py, pw, ph}, style::kFigure.outlined(2));
    style::text(cr, label, x, py + 13,
                labelStyle(12, Color::hex(0xffffff), Color::hex(0x0d1230), 3));
}

}  // namespace

// Pet ids run on from page to page: page 1 holds 2 to 11, page 2 holds 12 to 21 and page 10 ends
// at 101. The loop reads ten points, as many as layoutOf returns, and the tenth is the reward. A
// page outside 1 to 10 gives an empty list.
std::vector<Node> nodesOf(int page) {
    std::vector<Node> nodes;
    if (page < 1 || page > 10) return nodes;
    auto pts = layoutOf(page);
    for (int k = 0; k < 10; ++k)
        nodes.push_back({10 * page - 8 + k, pts[static_cast<size_t>(k)].first,
                         pts[static_cast<size_t>(k)].second, k == 9});
    return nodes;
}

namespace {

// The page's still picture: sky, far landscape, ground, props, road and pads
// (or the summit). The chapter banner is a part of its own, so that the map
// can hide it under a battle.
void drawBackground(cairo_t* cr, const Theme& th, int page, const std::vector<Node>& nodes,
                    const std::vector<std::pair<double, double>>& road) {
    // Painted back to front, so each later layer covers the ones before it.
    cairo_rectangle(cr, 0, 0, kW, kH);
    kit::Canvas(cr).linear(0, 0, 0, 230, {{0, th.skyTop}, {1, th.skyBottom}});
    cairo_fill(cr);
    if (page == 10 || page == 6) {
        // Stars over the dark skies.
        kit::Rng rnd(static_cast<uint64_t>(page));
        // The generator is seeded with the page number, which gives the two pages star fields of
        // their own.
        for (int i = 0; i < 40; ++i)
            style::glowDot(cr, rnd.range(0, kW), rnd.range(0, 150), rnd.range(1.5, 3),
                           Color::hex(0xffffff), 0.8);
    }
    drawFar(cr, th, page);
    drawGround(cr, th);
    if (page <= 10) {
        drawScenery(cr, th, page, road);
        drawRoad(cr, th, road);
        // Pads go on after the road so that they lie on top of it, with the same two radii
        // buttonPart uses for the buttons above them.
        for (const Node& n : nodes) drawPad(cr, th, n.x, n.y, n.reward ? kRewardR : kButtonR);
    } else {
        // The summit has no nodes or road, so the scenery gets a plain vertical line at x = 400
        // instead.
        drawScenery(cr, th, page, {{400, 480}, {400, 200}});
        drawSummit(cr);
    }
}

// A pet's button on the road, crowned for the chapter's reward pet.
rig::Part buttonPart(const Theme& th, const Node& n) {
    const creature::Traits t = creature::traitsFor(n.petId);
    const double r = n.reward ? kRewardR : kButtonR;
    // Levels count from 1 while pet ids count from 2: pet 2 is level 1, pet 101 is level 100.
    const int level = n.petId - 1;
    return rig::makePart("pet" + std::to_string(n.petId), [=](cairo_t* cr) {
        drawButton(cr, th, t, n.x, n.y, r, level);
        if (n.reward) {
            cairo_save(cr);
            // The origin moves to just inside the ring's top before the turn, so the crown tilts
            // about that spot, by roughly 7 degrees.
            cairo_translate(cr, n.x + 4, n.y - r + 6);
            cairo_rotate(cr, 0.12);
            style::crown(cr, 0, 0, 34);
            cairo_restore(cr);
        }
    });
}

// One frame of the loop: the picture, the banner, the ambient life at
// `phase`, then the buttons, named after their pets.
rig::Frame frameAt(const std::string& background, const rig::Part& banner,
                   const std::vector<AmbientPart>& ambient, const std::vector<rig::Part>& buttons,
                   double phase) {
    // Ids are handed out in one fixed order, background 1 and banner 2, then ambient parts and
    // buttons, so an id means the same child in every frame of the loop.
    rig::Frame fr;
    int id = 1;
    rig::Instance b;
    b.id = id++;
    b.ref = background;
    fr.push_back(b);
    rig::Instance top;
    top.id = id++;
    top.ref = banner.region.name;
    top.name = kBannerName;
    top.m = rig::at(banner, Affine());
    fr.push_back(top);
    for (const auto& a : ambient) {
        rig::Instance in;
        in.id = id++;
        in.ref = a.part.region.name;
        in.m = rig::at(a.part, a.at(phase));
        in.alpha = std::clamp(a.alpha(phase), 0.0, 1.0);
        // A faded part is hidden but still pushed; leaving it out would make the frames differ in
        // their children.
        in.visible = in.alpha > 0.01;
        fr.push_back(in);
    }
    for (const auto& p : buttons) {
        rig::Instance in;
        in.id = id++;
        in.ref = p.region.name;
        in.name = p.region.name;
        // The identity placement is enough because drawButton already works in stage coordinates.
        in.m = rig::at(p, Affine());
        fr.push_back(in);
    }
    return fr;
}

}  // namespace

rig::Package buildPage(int page) {
    const Theme th = themeOf(page);
    rig::Package pkg;
    const auto nodes = nodesOf(page);
    const auto road = page <= 10 ? roadOf(page) : std::vector<std::pair<double, double>>{};
    rig::Region bg{"background", kW, kH,
                   [=](cairo_t* cr) { drawBackground(cr, th, page, nodes, road); }};
    pkg.regions.push_back(bg);
    const rig::Part banner =
        rig::makePart(kBannerName, [=](cairo_t* cr) { drawBanner(cr, page, th); });
    pkg.regions.push_back(banner.region);

    const auto ambient = ambientOf(th, page);
    // Ambient parts may share a region, so a name already in the package is not added again; the
    // frames refer to regions by name.
    for (const auto& a : ambient)
        if (!pkg.region(a.part.region.name)) pkg.regions.push_back(a.part.region);

    std::vector<rig::Part> buttons;
    for (const Node& n : nodes) {
        buttons.push_back(buttonPart(th, n));
        pkg.regions.push_back(buttons.back().region);
    }

    rig::Timeline tl;
    tl.linkage = "map" + std::to_string(page);
    tl.fps = kAmbientFps;
    tl.loop = true;
    // The phase goes from 0 up to, but not including, 1. Four frames would give 0, 0.25, 0.5 and
    // 0.75, and the wrap to 0 then supplies the next step without showing one moment twice.
    for (int f = 0; f < kAmbientFrames; ++f)
        tl.frames.push_back(frameAt(bg.name, banner, ambient, buttons, double(f) / kAmbientFrames));
    pkg.timelines.push_back(std::move(tl));
    return pkg;
}

}  // namespace maps
