// The animated heroes: a figure built from the parts, its idle loop and its
// two attacks, and the portrait bust.
#include "Hero.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "HeroLook.hpp"

namespace hero {

namespace {

// Builds each hero as a set of named parts and writes timelines that place those parts frame by
// frame. A pose holds a few offsets and angles; the idle loop computes it from sine waves, the
// attacks blend it between timed keys, and putFigure turns it into one matrix per part. Effects
// are extra parts, which must be added to the figure before the frames that use them. Instance ids
// are handed out in a fixed order within a frame, so one id means the same thing all through a
// timeline. The bust reuses the first idle frame.
constexpr double kAttackFps = 24;

// ---------------------------------------------------------------------------
// The figure: parts and a pose.

struct Pose {
    double dx = 0, dy = 0;  // whole figure
    double lean = 0;        // rotation about the feet
    double squash = 0;      // + taller, - crouched
    double arm = 0;         // front arm about the shoulder
    double wrist = 0;       // weapon about the hand
    double backArm = 0;
    double headTilt = 0;
    double cape = 0;
    double stride = 0;  // legs apart while running
    bool blink = false;
};

// A part's name is the link between the three containers: frames refer to it, index finds its
// entry in parts, and pkg.regions holds its region at the same position.
struct Figure {
    rig::Package pkg;
    std::vector<rig::Part> parts;
    std::map<std::string, int> index;
    const HeroLook* look = nullptr;  // the look its parts are drawn from

    void add(const std::string& name, std::function<void(cairo_t*)> fn) {
        rig::Part p = rig::makePart(name, std::move(fn));
        index[name] = static_cast<int>(parts.size());
        parts.push_back(p);
        pkg.regions.push_back(p.region);
    }
    // Throws std::out_of_range for a name that was not added, so optional parts are checked with
    // has first.
    const rig::Part& part(const std::string& name) const {
        return parts[static_cast<size_t>(index.at(name))];
    }
    bool has(const std::string& name) const { return index.count(name) != 0; }
};

// The drawing functions hold a reference to s, and the figure a pointer to it, so s must outlive
// whatever still keeps them. Wings and cape exist only for heroes that have them.
Figure makeFigure(const HeroLook& s) {
    Figure f;
    f.look = &s;
    f.add("shadow", [](cairo_t* cr) { style::groundShadow(cr, 72, kGround - 1, 40, 7); });
    if (s.wings) f.add("wings", [&s](cairo_t* cr) { drawWings(cr, s); });
    if (s.hasCape) f.add("cape", [&s](cairo_t* cr) { drawCape(cr, s); });
    f.add("armBack", [&s](cairo_t* cr) { drawArm(cr, s, true); });
    f.add("legBack", [&s](cairo_t* cr) { drawLeg(cr, s, 58, true); });
    f.add("legFront", [&s](cairo_t* cr) { drawLeg(cr, s, 76, false); });
    f.add("torso", [&s](cairo_t* cr) { drawTorso(cr, s); });
    f.add("head", [&s](cairo_t* cr) { drawHead(cr, s); });
    f.add("eyes", [&s](cairo_t* cr) { drawEyes(cr, s, true); });
    f.add("eyesClosed", [&s](cairo_t* cr) {
        // Skin over the open eyes, then the shut lids.
        cairo_save(cr);
        shape::ellipse(kHeadX + 6, kHeadY + 3, 6.5, 7.5)(cr);
        shape::ellipse(kHeadX + 20, kHeadY + 3, 7, 8)(cr);
        kit::setSource(cr, s.skin);
        cairo_fill(cr);
        cairo_restore(cr);
        drawEyes(cr, s, false);
    });
    f.add("weapon", [&s](cairo_t* cr) { drawWeapon(cr, s); });
    f.add("armFront", [&s](cairo_t* cr) { drawArm(cr, s, false); });
    return f;
}

// Appends the figure in `pose` to a frame; ids follow the part order so that
// they stay the same in every frame.
void putFigure(const Figure& f, const Pose& p, rig::Frame& out, int& nextId,
               const std::function<void(const std::string&, const Affine&, rig::Frame&, int&)>&
                   extraAfterWeapon = nullptr) {
    Affine root = Affine::translate(p.dx, p.dy) * rig::place(70, kGround, 70, kGround, p.lean);
    // Joints ride on the breathing torso; everything is then carried by root.
    Affine torso = rig::place(66, kHipY + 6, 66, kHipY + 6, 0, 1 - p.squash * 0.5, 1 + p.squash);
    Affine body = root * torso;
    // Head and arms are only moved by the shift of their joint, not scaled with the torso.
    // Otherwise each breath would stretch the face and the hands.
    double nx = kNeckX, ny = kNeckY;
    torso.apply(nx, ny);
    Affine head = Affine::translate(nx - kNeckX, ny - kNeckY) *
                  rig::place(kNeckX, kNeckY, kNeckX, kNeckY, p.headTilt);
    double sx = kShoulderX, sy = kShoulderY;
    torso.apply(sx, sy);
    Affine arm = Affine::translate(sx - kShoulderX, sy - kShoulderY) *
                 rig::place(kShoulderX, kShoulderY, kShoulderX, kShoulderY, p.arm);
    // The wrist turns inside the arm, so the two angles add up. The charge pose has arm -2.9 and
    // wrist 2.7, which leaves the weapon at only -0.2 from its drawn angle.
    Affine weapon = arm * rig::place(kHandX, kHandY, kHandX, kHandY, p.wrist);
    double bx = kBackShoulderX, by = kBackShoulderY;
    torso.apply(bx, by);
    Affine backArm =
        Affine::translate(bx - kBackShoulderX, by - kBackShoulderY) *
        rig::place(kBackShoulderX, kBackShoulderY, kBackShoulderX, kBackShoulderY, p.backArm);
    Affine cape = body * rig::place(66, 82, 66, 82, p.cape);
    // The legs hang on root and not on the torso, so crouching or breathing does not squeeze them.
    // They swing by opposite angles for a stride.
    Affine legBack = root * rig::place(58, kHipY, 58, kHipY, -p.stride);
    Affine legFront = root * rig::place(76, kHipY, 76, kHipY, p.stride);
    // The shadow follows only dx and stays on the ground. At the top of a hop, dy = -22, it
    // shrinks to 0.912 of its width.
    Affine shadow =
        Affine::translate(p.dx, 0) * rig::place(72, kGround, 72, kGround, 0, 1 + p.dy * 0.004, 1);

    auto put = [&](const std::string& name, const Affine& w, bool visible = true) {
        // The id is taken before the test for the part, so a hero without wings or cape keeps the
        // same numbers for all the parts that follow.
        int id = nextId++;
        if (!f.has(name)) return;
        rig::Instance in;
        in.id = id;
        in.ref = name;
        in.m = rig::at(f.part(name), w);
        in.visible = visible;
        out.push_back(in);
    };
    put("shadow", shadow);
    put("wings", body * rig::place(60, 90, 60, 90, p.cape * 2));
    put("cape", cape);
    put("armBack", root * backArm);
    put("legBack", legBack);
    put("legFront", legFront);
    put("torso", body);
    put("head", root * head);
    // Both eye parts are in every frame and exactly one of them is visible, so a blink changes no
    // ids.
    put("eyes", root * head, !p.blink);
    put("eyesClosed", root * head, p.blink);
    Affine weaponW = root * weapon;
    put("weapon", weaponW);
    // Runs between weapon and front arm, which lets an effect sit on the weapon while the arm
    // still comes after it.
    if (extraAfterWeapon) extraAfterWeapon("weapon", weaponW, out, nextId);
    put("armFront", root * arm);
}

// Frame n would equal frame 0, so the loop closes without a jump. The phase offsets keep the parts
// from moving in step: the arms run ahead of the breath and the head trails it.
Pose idlePose(int f, int n) {
    double ph = 2 * M_PI * f / n;
    Pose p;
    p.squash = 0.018 * std::sin(ph);
    p.arm = 0.05 * std::sin(ph + 0.4);
    p.wrist = 0.04 * std::sin(ph + 0.8);
    p.backArm = -0.06 * std::sin(ph + 0.4);
    p.headTilt = 0.03 * std::sin(ph - 0.6);
    p.cape = 0.05 * std::sin(ph + 1.0);
    return p;
}

// Key poses of an attack, interpolated with a smooth step.
struct Key {
    double t;
    Pose p;
};

// Maps 0 to 0 and 1 to 1 with no speed at either end, so motion comes to rest at each key. A
// quarter of the way in gives about 0.16.
double smooth(double x) {
    return x * x * (3 - 2 * x);
}

// A field left out here stays at its default between keys. That already holds for blink, so
// blended poses have open eyes.
Pose lerp(const Pose& a, const Pose& b, double k) {
    Pose p;
    auto L = [k](double x, double y) { return x + (y - x) * k; };
    p.dx = L(a.dx, b.dx);
    p.dy = L(a.dy, b.dy);
    p.lean = L(a.lean, b.lean);
    p.squash = L(a.squash, b.squash);
    p.arm = L(a.arm, b.arm);
    p.wrist = L(a.wrist, b.wrist);
    p.backArm = L(a.backArm, b.backArm);
    p.headTilt = L(a.headTilt, b.headTilt);
    p.cape = L(a.cape, b.cape);
    p.stride = L(a.stride, b.stride);
    return p;
}

// Keys must be non-empty and sorted by time. Times before the first or after the last key hold
// that key's pose.
Pose sample(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().t) return keys.front().p;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            // Two keys at the same time cannot cause a division by zero, as the earlier interval
            // already catches that time.
            double k = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
            return lerp(keys[i - 1].p, keys[i].p, smooth(k));
        }
    }
    return keys.back().p;
}

int frameOf(double seconds) {
    return static_cast<int>(std::lround(seconds * kAttackFps));
}

// Adds an effect to the frame even when it is hidden, so its id and position in the list hold
// through the whole timeline. Callers may pass an alpha outside 0 to 1.
void putEffect(rig::Frame& out, int& nextId, const Figure& f, const std::string& name,
               const Affine& m, double alpha, bool visible, const std::string& instanceName = "") {
    int id = nextId++;
    if (!f.has(name)) return;
    rig::Instance in;
    in.id = id;
    in.ref = name;
    in.name = instanceName;
    in.m = rig::at(f.part(name), m);
    in.alpha = std::clamp(alpha, 0.0, 1.0);
    in.visible = visible && alpha > 0.001;
    out.push_back(in);
}

// Attack 1: wind up, dash at the foe, strike, hop back home.
void lunge(Figure& f, const HeroLook& s, const Pose& rest, rig::Timeline& tl) {
    // Target of the lunge: in front of the opponent, who stands about
    // 580 units ahead of the attacker's box.
    const double reach = 430;
    f.add("slash", [&s](cairo_t* cr) { drawSlash(cr, s); });
    f.add("hit", [&s](cairo_t* cr) { drawBurst(cr, s, 0, 0, 34); });
    f.add("dust", [](cairo_t* cr) { drawDust(cr); });
    f.add("speed", [&s](cairo_t* cr) { drawSpeedLines(cr, s); });
    Pose wind = rest;
    wind.dx = -10;
    wind.lean = -0.14;
    wind.squash = -0.06;
    wind.arm = -2.5;
    wind.wrist = -0.3;
    wind.backArm = 0.5;
    wind.cape = 0.1;
    Pose dash = wind;
    dash.dx = reach;
    dash.lean = 0.16;
    dash.squash = 0.02;
    dash.arm = -2.7;
    dash.stride = 0.45;
    dash.cape = 0.35;
    dash.backArm = 0.9;
    // Each pose starts as a copy and sets only what changes. Strike and hold therefore keep dx at
    // 430, and the hero stays by the foe until 1.45.
    Pose strike = dash;
    strike.arm = 0.55;
    strike.wrist = 0.5;
    strike.lean = 0.2;
    strike.stride = 0.25;
    strike.squash = -0.04;
    Pose hold = strike;
    hold.arm = 0.45;
    // Starts from rest again so that arms, cape and legs return. The dx of -6 goes slightly past
    // home before the last key settles it.
    Pose back = rest;
    back.dx = -6;
    back.lean = -0.08;
    // Repeating wind at 0.4 and 0.6 holds the pose still for a moment. The times 0.6, 1.02, 1.45
    // and 1.9 are repeated in the loop below and must change with these.
    std::vector<Key> keys = {{0.0, rest},   {0.4, wind},  {0.6, wind}, {1.02, dash},
                             {1.2, strike}, {1.45, hold}, {1.9, back}, {2.15, rest}};
    int blow = frameOf(kBlowAttack1);
    int frames = frameOf(2.15) + 1;
    for (int i = 0; i < frames; ++i) {
        double t = i / kAttackFps;
        Pose p = sample(keys, t);
        // The dash itself accelerates: ease-in rather than the smooth step.
        if (t > 0.6 && t < 1.02) {
            // Halfway through, k = 0.5 gives dx = -10 + 440 * 0.25 = 100 instead of 210. Both ends
            // match the keys, so nothing jumps.
            double k = (t - 0.6) / 0.42;
            p.dx = wind.dx + (dash.dx - wind.dx) * k * k;
        }
        // A hop on the way back.
        if (t > 1.45 && t < 1.9) p.dy = -std::sin((t - 1.45) / 0.45 * M_PI) * 22;
        rig::Frame fr;
        int id = 1;
        // Tied to the take-off spot and not to p.dx, so the dust stays behind, drifting back and
        // up as it fades.
        putEffect(fr, id, f, "dust",
                  Affine::translate(wind.dx + 20 - (t - 0.6) * 40, kGround - 20 - (t - 0.6) * 20),
                  t > 0.6 && t < 1.0 ? 1 - (t - 0.6) / 0.4 : 0, t > 0.6 && t < 1.0);
        putEffect(fr, id, f, "speed", Affine::translate(p.dx - 70, 0),
                  t > 0.7 && t < 1.15 ? 0.9 : 0, t > 0.7 && t < 1.15);
        putFigure(f, p, fr, id);
        // Runs from 0 two frames before the blow to 1 four frames after it. The slash is at full
        // strength up to 0.4 and has faded to 0.16 on its last frame.
        double sk = (i - blow + 2) / 6.0;  // the slash sweeps over a few frames
        putEffect(fr, id, f, "slash",
                  Affine::translate(p.dx, 0) *
                      rig::place(96, 96, 96, 96, -0.4 + sk * 0.5, 0.8 + sk * 0.3, 0.8 + sk * 0.3),
                  1.0 - std::max(0.0, sk - 0.4) * 1.4, i >= blow - 2 && i < blow + 5);
        // Zero on the blow frame itself, so the burst starts there at full alpha, then grows and
        // turns for eight frames.
        double hk = (i - blow) / 8.0;
        putEffect(fr, id, f, "hit",
                  Affine::translate(p.dx + 150, 96) *
                      Affine::scale(0.6 + hk * 1.1, 0.6 + hk * 1.1) * Affine::rotate(hk * 0.6),
                  1.0 - hk * hk, i >= blow && i < blow + 8, kBlowInstance);
        tl.frames.push_back(std::move(fr));
    }
}

// Attack 2: raise the weapon and gather power, then fling an orb at the foe.
void chargedSpecial(Figure& f, const HeroLook& s, const Pose& rest, rig::Timeline& tl) {
    const double target = 560;  // in front of the opponent
    f.add("aura", [&s](cairo_t* cr) { drawAura(cr, s); });
    f.add("glow", [&s](cairo_t* cr) { drawWeaponGlow(cr, s); });
    f.add("spark", [&s](cairo_t* cr) { style::sparkle(cr, 0, 0, 9, s.magic); });
    f.add("orb", [&s](cairo_t* cr) { drawOrb(cr, s); });
    f.add("hit", [&s](cairo_t* cr) { drawBurst(cr, s, 0, 0, 60); });
    Pose charge = rest;
    charge.squash = -0.07;
    charge.arm = -2.9;
    charge.wrist = 2.7;
    charge.backArm = -1.2;
    charge.lean = -0.05;
    charge.cape = 0.2;
    charge.headTilt = -0.1;
    Pose swing = charge;
    swing.arm = 0.7;
    swing.wrist = 0.4;
    swing.lean = 0.14;
    swing.squash = 0.0;
    swing.backArm = 0.6;
    swing.headTilt = 0.05;
    Pose follow = swing;
    follow.arm = 0.5;
    // All these poses share the dx of rest, so the hero stays at home and only the orb travels.
    std::vector<Key> keys = {{0.0, rest},   {0.45, charge}, {1.55, charge},
                             {1.72, swing}, {2.1, follow},  {2.7, rest}};
    int blow = frameOf(kBlowAttack2);
    int release = frameOf(1.72);
    int frames = frameOf(2.9) + 1;
    for (int i = 0; i < frames; ++i) {
        double t = i / kAttackFps;
        Pose p = sample(keys, t);
        // Rises from 0 at 0.2 seconds to 1 at 1.5 and drives the trembling, the aura and the glow
        // together.
        double charging = std::clamp((t - 0.2) / 1.3, 0.0, 1.0);
        bool charged = t > 0.2 && t < 1.8;
        // The sign flips on every frame, and the shake grows to 1.2 units as the power builds.
        if (t > 0.5 && t < 1.55) p.dx = (i % 2 ? 1.2 : -1.2) * charging;  // trembling power
        rig::Frame fr;
        int id = 1;
        double pulse = 1 + 0.08 * std::sin(t * 18);
        double auraScale = (0.5 + 0.6 * charging) * pulse;
        double auraAlpha = t < 1.8 ? charging : std::max(0.0, 1 - (t - 1.8) / 0.4);
        putEffect(fr, id, f, "aura", rig::place(70, 100, 70, 100, 0, auraScale, auraScale),
                  auraAlpha, t > 0.2 && t < 2.2);
        // Made anew for each frame because it reads t and charging by reference. It takes the
        // weapon's matrix, so the glow swings along with it, and it uses up an id even while
        // hidden.
        std::function<void(const std::string&, const Affine&, rig::Frame&, int&)> glowOnWeapon =
            [&](const std::string&, const Affine& w, rig::Frame& out, int& nid) {
                int gid = nid++;
                rig::Instance in;
                in.id = gid;
                in.ref = "glow";
                in.m = rig::at(f.part("glow"), w);
                double a = t < 1.75 ? charging * (0.7 + 0.3 * std::sin(t * 20))
                                    : std::max(0.0, 1 - (t - 1.75) / 0.3);
                in.alpha = std::clamp(a, 0.0, 1.0);
                in.visible = t > 0.2 && t < 2.05;
                out.push_back(in);
            };
        putFigure(f, p, fr, id, glowOnWeapon);
        // Sparks spiral in towards the raised weapon.
        for (int k = 0; k < 8; ++k) {
            // Each spark repeats its trip every 0.625 seconds, an eighth of a cycle apart from the
            // next. With t = 0.5 and k = 4 the phase is 0.3 and the radius 49. Alpha starts at 0,
            // which hides the jump back to the outer ring.
            double ph = std::fmod(t * 1.6 + k / 8.0, 1.0);
            double ang = k * 0.785 + t * 3;
            double rad = 70 * (1 - ph);
            double x = 76 + rad * std::cos(ang), y = 40 + rad * std::sin(ang) * 0.8;
            double sc = 0.6 + 0.6 * (1 - ph);
            putEffect(fr, id, f, "spark", Affine::translate(x, y) * Affine::scale(sc, sc),
                      charged ? std::min(1.0, ph * 3) : 0, charged);
        }
        // The blow must fall on a later frame than the release, since their distance is the
        // divisor. Squaring fk speeds the orb up: halfway through its flight it is at x = 237.5 on
        // the way from 130 to 560.
        double fk = std::clamp(static_cast<double>(i - release) / (blow - release), 0.0, 1.0);
        double ox = 130 + (target - 130) * fk * fk, oy = 70 + 30 * fk;
        double os = 0.8 + 0.5 * fk;
        putEffect(fr, id, f, "orb", Affine::translate(ox, oy) * Affine::scale(os, os), 1.0,
                  i >= release && i < blow);
        // The burst begins on the very frame that hides the orb, so the two never show together.
        double hk = (i - blow) / 12.0;
        putEffect(fr, id, f, "hit",
                  Affine::translate(target + 20, 100) *
                      Affine::scale(0.5 + hk * 1.3, 0.5 + hk * 1.3) * Affine::rotate(hk * 0.8),
                  1.0 - hk * hk, i >= blow && i < blow + 12, kBlowInstance);
        tl.frames.push_back(std::move(fr));
    }
}

}  // namespace

const std::vector<int>& heroIds() {
    // All ids after the first are negative, so they cannot serve as array indexes.
    static const std::vector<int> ids = {1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    return ids;
}

// Twenty-four frames at 12 per second make one breath of two seconds, with a blink of two frames
// near the end.
rig::Package buildIdle(int heroId) {
    const HeroLook& s = lookOf(heroId);
    Figure f = makeFigure(s);
    rig::Timeline tl;
    tl.linkage = "idle";
    tl.fps = 12;
    tl.loop = true;
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        Pose p = idlePose(i, n);
        p.blink = i == 17 || i == 18;
        rig::Frame fr;
        int id = 1;
        putFigure(f, p, fr, id);
        tl.frames.push_back(std::move(fr));
    }
    f.pkg.timelines.push_back(std::move(tl));
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // package would be copied.
    return std::move(f.pkg);
}

// Any value of which other than 1 builds the second attack.
rig::Package buildAttack(int heroId, int which) {
    const HeroLook& s = lookOf(heroId);
    Figure f = makeFigure(s);
    rig::Timeline tl;
    tl.fps = kAttackFps;
    tl.loop = false;
    tl.linkage = which == 1 ? "attack1" : "attack2";
    // The first idle frame, so an attack starts and ends in the pose the idle loop begins with.
    const Pose rest = idlePose(0, 24);
    if (which == 1)
        lunge(f, s, rest, tl);
    else
        chargedSpecial(f, s, rest, tl);
    f.pkg.timelines.push_back(std::move(tl));
    return std::move(f.pkg);
}

void drawBust(cairo_t* cr, int heroId, double cx, double cy, double r) {
    // Builds the whole idle loop to use a single frame, so a bust costs as much as an idle
    // animation.
    rig::Package pkg = buildIdle(heroId);
    // Frame on the face, with the headgear above and the weapon's head beside it.
    const double fx = kHeadX + 6, fy = kHeadY + 4, span = 106;
    // Fits 106 figure units into the diameter, so r = 53 draws at scale 1. r must not be 0,
    // because cairo rejects a zero scale.
    const double k = 2 * r / span;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -fx, -fy);
    rig::Frame frame = pkg.timelines.front().frames.front();
    // The ground shadow is meaningless in a medallion.
    frame.erase(frame.begin());
    rig::drawFrame(cr, pkg, frame);
    cairo_restore(cr);
}

}  // namespace hero
