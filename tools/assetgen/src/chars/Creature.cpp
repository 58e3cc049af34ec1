// The pets' idle loops, assembled from their parts, and the map busts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CreatureParts.hpp"

namespace creature {

namespace {

// 24 frames at 12 fps make a loop of two seconds. The motions below run one or two whole sine
// cycles over these frames, so the last frame leads back into the first without a jump.
constexpr int kIdleFrames = 24;
constexpr double kIdleFps = 12;

// The parts of one pet, as indices into `parts`; -1 where the pet has none.
struct PetParts {
    rig::Package pkg;
    std::vector<rig::Part> parts;
    int shadow = -1, tail = -1, wingFar = -1, wingNear = -1, armFar = -1, armNear = -1;
    int legsFar = -1, legsNear = -1, gear = -1, body = -1, head = -1;
    int eyesOpen = -1, eyesShut = -1, crown = -1;

    // Draws one part and returns its index, or -1 when nothing was painted, which frameAt then
    // skips. The part and its region are pushed together, so both lists keep the same order.
    int add(const std::string& name, std::function<void(cairo_t*)> fn) {
        rig::Part p = rig::makePart(name, std::move(fn));
        if (p.empty) return -1;
        parts.push_back(p);
        pkg.regions.push_back(p.region);
        return static_cast<int>(parts.size()) - 1;
    }
};

// Beasts must stay out of this: their geometry has no real shoulder point.
bool hasArms(const Traits& t) {
    return t.plan == Plan::Chibi || (t.plan == Plan::Blob && t.shape != 3);
}

// Beasts stand on four legs, floaters on none, the rest on two feet.
void addLegs(PetParts& p, const Traits& t, const Geo& g) {
    if (t.plan == Plan::Beast) {
        // The legs start 16 above the body's lower edge so that they overlap it: with bodyBottom
        // at 134 the first near leg starts at 118.
        const double top = g.bodyBottom - 16;
        p.legsFar = p.add("legsBack", [=](cairo_t* cr) {
            drawLeg(cr, t, 50, top, true);
            drawLeg(cr, t, 96, top - 4, true);
        });
        p.legsNear = p.add("legs", [=](cairo_t* cr) {
            drawLeg(cr, t, 34, top, false);
            drawLeg(cr, t, 80, top - 2, false);
        });
    } else if (t.plan != Plan::Floater) {
        p.legsNear = p.add("feet", [=](cairo_t* cr) {
            drawFoot(cr, t, g.cx - g.bodyW * 0.2, kGround - 6, true);
            drawFoot(cr, t, g.cx + g.bodyW * 0.2 + 4, kGround - 5, false);
        });
    }
}

void drawBody(cairo_t* cr, const Traits& t, const Geo& g) {
    const Rect b = bodyBox(g);
    style::shaded(
        cr, [&](cairo_t* c) { bodyPath(c, t, g); }, t.main, b,
        style::kFigure.decorated([&](cairo_t* c) { drawPattern(c, t, g, b); }));
    // The mouth belongs to whichever part carries the face, so that it moves with it; pets with a
    // separate head get theirs in drawSeparateHead.
    if (!g.separateHead) drawMouth(cr, t, g);
}

void drawSeparateHead(cairo_t* cr, const Traits& t, const Geo& g) {
    style::shaded(
        cr, [&](cairo_t* c) { headPath(c, t, g); }, t.main, headBox(g), style::kFigure);
    if (t.plan == Plan::Beast) {
        // A lighter muzzle.
        shape::ellipse(g.faceX + 6, g.faceY + g.eyeR * 1.6, g.headRx * 0.42, g.headRy * 0.3)(cr);
        kit::setSource(cr, t.belly.alpha(0.8));
        cairo_fill(cr);
    }
    drawMouth(cr, t, g);
}

// The closed lids: the face colour over the open eyes' place, then the lids.
void drawLids(cairo_t* cr, const Traits& t, const Geo& g) {
    double pos[2][3];
    // eyePositions sets n and fills one row per eye with x, y and radius; there is room for two.
    int n = 0;
    eyePositions(t, g, pos, n);
    cairo_save(cr);
    for (int i = 0; i < n; ++i) {
        // The patch follows the proportions of the open eye plus a margin of 2.5, so no rim shows
        // around it. A radius of 10 gives 10.7 by 16.7 for tall eyes and 12.5 by 13.7 for the
        // others.
        double rx = pos[i][2] * (t.eyes == Eyes::Tall ? 0.82 : 1.0) + 2.5;
        double ry = pos[i][2] * (t.eyes == Eyes::Tall ? 1.42 : 1.12) + 2.5;
        shape::ellipse(pos[i][0], pos[i][1], rx, ry)(cr);
    }
    cairo_clip(cr);
    // Repaints the whole head or body through the clip, with the same path, colour and box as the
    // real one, so the shading in the patch matches its surroundings.
    if (g.separateHead)
        style::shaded(
            cr, [&](cairo_t* c) { headPath(c, t, g); }, t.main, headBox(g),
            style::kFigure.outlined(0));
    else
        style::shaded(
            cr, [&](cairo_t* c) { bodyPath(c, t, g); }, t.main, bodyBox(g),
            style::kFigure.outlined(0));
    // The clip has to go before the lids are drawn, or they would be cut off at the patches.
    cairo_restore(cr);
    drawEyesClosed(cr, t, g);
}

// Every part, back to front in the order they are added.
PetParts partsOf(const Traits& t, const Geo& g) {
    // The stacking on screen is decided by the put() calls in frameAt: the near wing is added
    // early here but put after the eyes. The drawing functions capture their inputs by value and
    // so do not depend on the caller's variables.
    PetParts p;
    const double shadowW = t.plan == Plan::Beast ? 56 : g.bodyW * 0.55;
    p.shadow =
        p.add("shadow", [=](cairo_t* cr) { style::groundShadow(cr, 72, kGround - 1, shadowW, 7); });
    if (t.tail != Tail::None) p.tail = p.add("tail", [=](cairo_t* cr) { drawTail(cr, t, g); });
    if (t.wings != Wings::None) {
        p.wingFar = p.add("wingBack", [=](cairo_t* cr) { drawWing(cr, t, g, true); });
        p.wingNear = p.add("wing", [=](cairo_t* cr) { drawWing(cr, t, g, false); });
    }
    if (hasArms(t)) p.armFar = p.add("armBack", [=](cairo_t* cr) { drawArm(cr, t, g, true); });
    addLegs(p, t, g);
    // Pets with a separate head ask for headgear even when their head trait is None; if nothing
    // gets painted, add() returns -1 and the part drops out.
    if (g.separateHead || t.head != Head::None)
        p.gear = p.add("headgear", [=](cairo_t* cr) { drawHeadgear(cr, t, g); });
    p.body = p.add("body", [=](cairo_t* cr) { drawBody(cr, t, g); });
    if (g.separateHead) p.head = p.add("head", [=](cairo_t* cr) { drawSeparateHead(cr, t, g); });
    // Both eye parts are made for each pet; frameAt shows one and hides the other.
    p.eyesOpen = p.add("eyes", [=](cairo_t* cr) { drawEyesOpen(cr, t, g); });
    p.eyesShut = p.add("eyesClosed", [=](cairo_t* cr) { drawLids(cr, t, g); });
    if (hasArms(t)) p.armNear = p.add("arm", [=](cairo_t* cr) { drawArm(cr, t, g, false); });
    if (t.crowned) {
        const Anchor a = headAnchor(g);
        p.crown = p.add("crown", [=](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, a.x + a.r * 0.1, a.y + 5);
            cairo_rotate(cr, 0.18);
            style::crown(cr, 0, 0, 34);
            cairo_restore(cr);
        });
    }
    return p;
}

// Where the moving parts are at one moment of the loop: breathing, a nod, a
// wagging tail, flapping wings and swinging arms.
struct Motion {
    Affine body, head, tail, wing, wingFar, gear, arm, armFar, shadow;
};

Motion motionAt(const Traits& t, const Geo& g, int f) {
    const bool floating = t.plan == Plan::Floater;
    // The phase p runs through one full turn per loop. At frame 6 it is a quarter turn, so breath
    // is 1, sx is 0.978 and sy is 1.04: the body is at its narrowest and tallest, and a floater is
    // lifted by 5.
    const double p = 2 * M_PI * f / kIdleFrames;
    const double breath = std::sin(p);
    const double lift = floating ? -5 * std::sin(p) : 0;
    const double sx = 1 - 0.022 * breath, sy = 1 + 0.04 * breath;
    Motion m;
    // Scaling is pinned to the bottom centre, so a breathing body grows upward and its underside
    // stays on the feet.
    m.body =
        Affine::translate(0, lift) * rig::place(g.cx, g.bodyBottom, g.cx, g.bodyBottom,
                                                floating ? 0.025 * std::sin(p + 1) : 0, sx, sy);
    // A separate head rides on the top of the body and nods a little.
    m.head = m.body;
    if (g.separateHead) {
        double nx = g.neckX, ny = g.neckY;
        // Only the neck point is carried through the body's matrix. The head is then placed on the
        // moved point with a transform of its own, so it follows the breathing without being
        // stretched by it.
        m.body.apply(nx, ny);
        m.head = rig::place(nx, ny + 0.6 * std::sin(p - 0.6), g.neckX, g.neckY,
                            0.035 * std::sin(p - 0.9));
    }
    // The added phase keeps the parts from moving in step: 1.2 radians puts the tail about 4.6
    // frames ahead of the breath.
    m.tail = m.body * rig::place(g.tailX, g.tailY, g.tailX, g.tailY, 0.14 * std::sin(p + 1.2));
    // Insect wings and floaters beat twice per loop, the others once and with a smaller swing.
    const double flap =
        (t.wings == Wings::Insect || floating) ? 0.28 * std::sin(2 * p) : 0.16 * std::sin(p);
    m.wing = m.body * rig::place(g.wingX, g.wingY, g.wingX, g.wingY, flap);
    m.wingFar =
        m.body * rig::place(g.wingX + 14, g.wingY - 4, g.wingX + 14, g.wingY - 4, -flap * 0.8);
    const Anchor a = headAnchor(g);
    m.gear =
        m.head * rig::place(a.x, a.y + a.r * 0.3, a.x, a.y + a.r * 0.3, 0.03 * std::sin(p - 1.4));
    m.arm = m.body * rig::place(g.shoulderX, g.shoulderY, g.shoulderX, g.shoulderY,
                                0.14 * std::sin(p + 0.4));
    // This is the far shoulder as drawArm computes it; the offsets 0.84 and 2 must match there, or
    // the arm turns around a point beside its joint.
    const double fx = g.shoulderX - g.bodyW * 0.84, fy = g.shoulderY - 2;
    m.armFar = m.body * rig::place(fx, fy, fx, fy, -0.12 * std::sin(p + 0.4));
    // A floater's shadow shrinks as it rises, to 0.88 of its width at frame 6; for the others it
    // widens slightly with the breath.
    const double sh = floating ? 1 - 0.12 * std::sin(p) : 1 + 0.02 * breath;
    m.shadow = rig::place(72, kGround - 1, 72, kGround - 1, 0, sh, 1);
    return m;
}

// One frame of the loop. Instance ids follow the drawing order, whether a
// part is there or not, so they are the same in every frame.
rig::Frame frameAt(const PetParts& p, const Traits& t, const Geo& g, int f) {
    // Scaling around the ground point keeps pets of any size standing on the same line.
    const Affine sizeM = rig::place(75, kGround, 75, kGround, 0, t.size, t.size);
    const Motion m = motionAt(t, g, f);
    // The lids are shut for two frames, 16 and 17 by default. blinkFrame must be at most 22 for
    // both to fall inside the loop.
    const bool blink = f == t.blinkFrame || f == t.blinkFrame + 1;
    rig::Frame fr;
    int nextId = 1;
    auto put = [&](int part, const Affine& w, bool visible = true) {
        // The id is used up before the check for a missing part: without a tail, id 2 is skipped
        // and the far wing still gets 3.
        int id = nextId++;
        if (part < 0) return;
        rig::Instance in;
        in.id = id;
        in.ref = p.parts[static_cast<size_t>(part)].region.name;
        in.m = sizeM * rig::at(p.parts[static_cast<size_t>(part)], w);
        in.visible = visible;
        fr.push_back(in);
    };
    // The shadow has to stay first, because drawBust removes the first instance of the frame.
    put(p.shadow, m.shadow);
    put(p.tail, m.tail);
    put(p.wingFar, m.wingFar);
    put(p.armFar, m.armFar);
    // Legs get no motion of their own, so the feet stay planted while the body breathes.
    put(p.legsFar, Affine());
    // Headgear goes directly behind whatever carries the face: between body and head here, behind
    // the whole body in the other branch.
    if (g.separateHead) {
        put(p.body, m.body);
        put(p.legsNear, Affine());
        put(p.gear, m.gear);
        put(p.head, m.head);
    } else {
        put(p.gear, m.gear);
        put(p.body, m.body);
        put(p.legsNear, Affine());
    }
    // Both eye instances are present in each frame and only their visibility changes.
    put(p.eyesOpen, m.head, !blink);
    put(p.eyesShut, m.head, blink);
    put(p.wingNear, m.wing);
    put(p.armNear, m.arm);
    put(p.crown, m.gear);
    return fr;
}

}  // namespace

rig::Package buildIdle(const Traits& t) {
    const Geo g = geometryOf(t);
    PetParts p = partsOf(t, g);
    rig::Timeline tl;
    tl.linkage = "idle";
    tl.fps = kIdleFps;
    tl.loop = true;
    for (int f = 0; f < kIdleFrames; ++f) tl.frames.push_back(frameAt(p, t, g, f));
    p.pkg.timelines.push_back(std::move(tl));
    // A member of a local is not moved on return by itself; without std::move the whole package
    // would be copied.
    return std::move(p.pkg);
}

void drawBust(cairo_t* cr, const Traits& t, double cx, double cy, double r) {
    rig::Package pkg = buildIdle(t);
    Geo g = geometryOf(t);
    // Frame on the face: the head and a little of the body under it.
    double fx = t.plan == Plan::Beast ? g.headCx - 4 : g.headCx + 2;
    double fy = g.separateHead ? g.headCy + 6 : g.faceY + 4;
    // The span is the width of artwork that fills the circle's diameter. A head with radii 40 and
    // 35 gives 100, so a bust of radius 25 is drawn at scale 0.5.
    double span = g.separateHead ? std::max(g.headRx, g.headRy) * 2.5 : g.bodyW * 1.25;
    double k = 2 * r / span;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // Undo the size scale around the ground point so every bust fills its frame.
    cairo_translate(cr, -fx, -fy);
    // frameAt has baked the size scale around (75, kGround) into the instances, so the inverse is
    // applied around the same point. A size of 0.8 is met with 1.25.
    cairo_translate(cr, 75, kGround);
    cairo_scale(cr, 1 / t.size, 1 / t.size);
    cairo_translate(cr, -75, -kGround);
    // A copy, since the next step removes an instance from it. Frame 0 has open eyes as long as
    // blinkFrame is not 0.
    rig::Frame frame = pkg.timelines.front().frames.front();
    // The ground shadow is meaningless in a medallion.
    frame.erase(frame.begin());
    rig::drawFrame(cr, pkg, frame);
    cairo_restore(cr);
}

}  // namespace creature
