// ui/Help_Scence.zip: the three-page guide. Page 1 ("mStep1") is a looping
// demonstration of a swap that makes a match; page 2 ("mStep2") shows what
// each piece gives and the bars; page 3 ("mStep3") the special pieces, the
// skills and ice and stone. Two little pets ("pet0", "pet1") peek over the
// panel's top corners; "btnBack" and "btnNext" page through.
#include <array>
#include <cmath>

#include "Anim.hpp"
#include "Art.hpp"
#include "Fx.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

const Rect kPanel{40, 24, 720, 432};
// Where a page draws its content.
const Rect kPage{64, 64, 672, 316};

Affine at(double x, double y, double s = 1, double rot = 0) {
    return Affine::translate(x, y) * Affine::rotate(rot) * Affine::scale(s);
}

style::TextStyle bodyText(double size = 20) {
    style::TextStyle t = widget::labelStyle(size);
    t.outlineWidth = 3.5;
    return t;
}

// A page's heading: gold, darker toward the bottom, at the same place on
// every page so that it does not jump when the page turns.
void heading(Canvas& cv, const std::string& s) {
    style::TextStyle t = bodyText(26);
    t.fill = pal::goldLight;
    t.fillBottom = Color::hex(0xffa619);
    style::textCentred(cv, s, 400, 84, t);
}

// NEXT and BACK: a button with its label and an arrow at the given x.
void pageButton(Canvas& cv, Rect r, const std::string& label, Color face, double labelX,
                double arrowX, bool right) {
    style::ButtonStyle b;
    b.face = face;
    style::button(cv, r, "", b);
    style::TextStyle t = widget::labelStyle(24);
    t.outline = face.outline();
    const double cy = r.y + 25;
    style::textCentred(cv, label, labelX, cy, t);
    widget::glyphArrow(cv, arrowX, cy, 24, right);
}

// "1 / 3" as three dots under a page, the current one gold.
void pageDots(Canvas& cv, int page) {
    for (int i = 1; i <= 3; ++i) {
        Path d = shape::circle(372 + (i - 1) * 28, 372, i == page ? 7 : 5.5);
        cv.fill(d, i == page ? pal::goldLight : pal::white.alpha(0.35));
        cv.stroke(d, 1.5, pal::ink);
    }
}

// A caption strip: a rounded dark plate holding wrapped text.
void caption(Canvas& cv, Rect box, const std::string& s, double size = 19) {
    style::inset(cv, box, 12, Color::hex(0x141a3a));
    style::paragraph(cv, s, box.inset(12), bodyText(size), 1.35);
}

// ---- page 1: the swap demonstration ---------------------------------------

constexpr int kCols = 4, kRows = 3;
constexpr double kCell = 54, kBoardX = 96, kBoardY = 128, kPieceScale = 0.86;
// The starting board; swapping (1, 0) with (1, 1) lines up three hearts.
constexpr std::array<std::array<int, kCols>, kRows> kBoard = {{
    {1, 2, 4, 3},
    {2, 3, 2, 5},
    {4, 5, 1, 4},
}};
// What falls into the top row once the hearts are gone.
constexpr std::array<int, 3> kRefill = {5, 3, 1};

double cellX(double col) {
    return kBoardX + 8 + col * kCell;
}
double cellY(double row) {
    return kBoardY + 8 + row * kCell;
}

// A refill piece takes kDropSteps frames to fall from above the board into
// the top row; dropAt gives how far it has come at each of them.
constexpr int kDropSteps = 10;
double dropAt(int step) {
    return easeOut(double(step) / kDropSteps);
}

// The refill pieces as they fall in, cut off at the board's inner top edge so
// that they never cover the frame: one region a piece and a step, empty
// (no name) while the piece is still wholly above the board.
std::array<std::array<RegionRef, kDropSteps>, 3> dropRegions(PackageBuilder& pkg) {
    std::array<std::array<RegionRef, kDropSteps>, 3> out;
    const double inset = art::kPiece * (1 - kPieceScale) / 2, edge = kBoardY + 3;
    for (int i = 0; i < 3; ++i)
        for (int step = 0; step < kDropSteps; ++step) {
            const double top = cellY(lerp(-1, 0, dropAt(step))) + inset;
            const double cut = (edge - top) / kPieceScale;  // in the piece's own units
            if (cut >= art::kPiece) continue;
            const int type = kRefill[size_t(i)];
            out[size_t(i)][size_t(step)] =
                pkg.region("hpDrop" + std::to_string(type) + "_" + std::to_string(step),
                           {0, 0, art::kPiece, art::kPiece}, [type, cut](Canvas& cv) {
                               kit::SaveState st(cv.cr());
                               cv.clip(shape::rect({-2, cut, art::kPiece + 4, art::kPiece + 2}));
                               art::piece(cv, type);
                           });
        }
    return out;
}

// The demo's board: a dark tray with a checker of cells and a gold rim.
void demoTray(Canvas& cv) {
    Rect r{kBoardX, kBoardY, kCols * kCell + 16, kRows * kCell + 16};
    style::inset(cv, r, 14, Color::hex(0x10142b));
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            cv.fill(shape::roundRect({cellX(col) + 1, cellY(row) + 1, kCell - 4, kCell - 4}, 7),
                    Color::hex((row + col) % 2 ? 0x222a5a : 0x2d3670));
    style::outline(cv, shape::roundRect(r, 14), 2, pal::goldDark);
}

void demoText(Canvas& cv) {
    heading(cv, "SWAP AND MATCH");
    caption(cv, {374, 128, 334, 112},
            "Drag a piece onto its neighbour to swap them. Line up 3 or more of a kind to "
            "clear them!");
    caption(cv, {374, 250, 334, 56}, "Both boards play at once: be quick!", 18);
    pageDots(cv, 1);
}

// Everything the swap demo shows.
struct DemoArt {
    std::array<RegionRef, 6> piece;
    std::array<std::array<RegionRef, kDropSteps>, 3> drop;
    RegionRef tray, text, glow, burst, handUp, handDown;
};

DemoArt demoArt(PackageBuilder& pkg) {
    DemoArt a;
    for (int type = 1; type <= 5; ++type)
        a.piece[type] = pkg.region("hp" + std::to_string(type), {0, 0, art::kPiece, art::kPiece},
                                   [type](Canvas& cv) { art::piece(cv, type); });
    a.tray =
        pkg.region("hpTray", {kBoardX - 4, kBoardY - 4, 4 * kCell + 24, 3 * kCell + 24}, demoTray);
    a.drop = dropRegions(pkg);
    a.glow = pkg.region("hpGlow", {-34, -34, 68, 68},
                        [](Canvas& cv) { fx::glowDisc(cv, 34, Color::hex(0xff9fbf)); });
    a.burst = pkg.region("hpBurst", {-40, -40, 80, 80},
                         [](Canvas& cv) { fx::starburst(cv, 39, 8, Color::hex(0xff6f91)); });
    a.handUp = pkg.region("hpHand", {-20, -4, 48, 58},
                          [](Canvas& cv) { widget::hand(cv, 0, 0, 40, false); });
    a.handDown = pkg.region("hpHandDown", {-20, -4, 48, 58},
                            [](Canvas& cv) { widget::hand(cv, 0, 0, 40, true); });
    a.text = pkg.region("hpText", {kPage.x, kPage.y, kPage.w, kPage.h}, demoText);
    return a;
}

constexpr int kDemoFrames = 84;
constexpr double kPieceInset = art::kPiece * (1 - kPieceScale) / 2;

// Where a piece of the demo sits in cell (col, row), `scale` about its centre.
Affine demoPlace(double col, double row, double scale = 1) {
    const double k = kPieceScale * scale, d = art::kPiece * k / 2;
    const double half = art::kPiece * kPieceScale / 2;
    return Affine::translate(cellX(col) + kPieceInset + half - d,
                             cellY(row) + kPieceInset + half - d) *
           Affine::scale(k);
}

double demoSwap(int f) {
    return easeInOut(span(f, 20, 30));
}
double demoPop(int f) {
    return span(f, 38, 46);
}

// The board's pieces: two swap, three hearts pop, the pieces above fall in.
void demoPieces(kit::Frame& fr, const DemoArt& a, int f) {
    const double swap = demoSwap(f), pop = demoPop(f);
    const double fall = easeIn(span(f, 46, 53));
    const double boardAlpha = std::min(span(f, 1, 4), 1 - span(f, 76, kDemoFrames));
    int id = 10;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col, ++id) {
            int type = kBoard[row][col];
            double c = col, r = row, scale = 1, alpha = boardAlpha;
            if (col == 1 && row == 0) r = lerp(0, 1, swap);
            if (col == 1 && row == 1) r = lerp(1, 0, swap);
            bool matched = (row == 1 && col <= 2 && col != 1) || (col == 1 && row == 0);
            if (matched) {
                if (pop >= 1) continue;
                scale = lerp(1, 0.2, easeIn(pop));
                alpha *= 1 - pop * pop;
                if (f >= 31 && f < 38) scale *= 1 + 0.08 * std::sin((f - 31) * 0.9);
            }
            // The top row falls into the gap left by the hearts.
            bool fallsIn = row == 0 && col != 1 && col <= 2;
            if (col == 1 && row == 1) fallsIn = true;  // the swapped 3 sits on top now
            if (fallsIn && f >= 46) r = (col == 1 ? 0 : r) + fall;
            fr.image(id, a.piece[type], demoPlace(c, r, scale)).alpha = alpha;
        }
}

// New pieces drop in from above, shown only inside the board.
void demoRefill(kit::Frame& fr, const DemoArt& a, int f) {
    if (f < 50) return;
    const double fadeOut = span(f, 76, kDemoFrames);
    for (int i = 0; i < 3; ++i) {
        const int step = std::min(f - (50 + i * 2), kDropSteps);
        if (step < 0) continue;
        const double k = dropAt(step);
        const RegionRef& look = step < kDropSteps ? a.drop[i][step] : a.piece[kRefill[i]];
        if (look.name.empty()) continue;  // still wholly above the board
        fr.image(30 + i, look, demoPlace(i, lerp(-1, 0, k))).alpha =
            std::min(k * 1.5, 1.0) * (1 - fadeOut);
    }
}

// The match lights up, then bursts.
void demoBurst(kit::Frame& fr, const DemoArt& a, int f) {
    if (f < 31 || f >= 48) return;
    const double pop = demoPop(f), half = art::kPiece * kPieceScale / 2;
    for (int col = 0; col < 3; ++col) {
        const double gx = cellX(col) + half + kPieceInset, gy = cellY(1) + half + kPieceInset;
        const double g = f < 38 ? 0.8 + 0.2 * std::sin((f - 31) * 0.9) : 1 - span(f, 38, 48);
        fr.image(40 + col, a.glow, at(gx, gy, 0.9 + 0.2 * g)).alpha = clamp01(g);
        if (f >= 38)
            fr.image(44 + col, a.burst, at(gx, gy, lerp(0.4, 1.3, easeOut(pop)), pop)).alpha =
                1 - pop;
    }
}

// The hand: in from the right, presses on the top piece, drags it down.
void demoHand(kit::Frame& fr, const DemoArt& a, int f) {
    const double px = cellX(1) + 26, py0 = cellY(0) + 26, py1 = cellY(1) + 26;
    double hx = px, hy = py0, ha = 1;
    const bool pressed = f >= 14 && f <= 31;
    if (f < 14) {
        double k = easeOut(span(f, 2, 13));
        hx = lerp(300, px, k);
        hy = lerp(300, py0, k);
        ha = clamp01(k * 2);
    } else if (f <= 31) {
        hy = lerp(py0, py1, demoSwap(f));
    } else {
        double k = easeIn(span(f, 32, 44));
        hx = lerp(px, 320, k);
        hy = lerp(py1, 330, k);
        ha = 1 - k;
    }
    if (ha > 0) fr.image(50, pressed ? a.handDown : a.handUp, at(hx, hy)).alpha = ha;
}

void step1(PackageBuilder& pkg) {
    const DemoArt a = demoArt(pkg);
    kit::Timeline t = pkg.timeline("helpStep1", 24, true);
    t.frames(kDemoFrames, [&](int f, kit::Frame& fr) {
        fr.image(1, a.tray);
        fr.image(2, a.text);
        demoPieces(fr, a, f);
        demoRefill(fr, a, f);
        demoBurst(fr, a, f);
        demoHand(fr, a, f);
    });
}

// ---- page 2: what the pieces give -----------------------------------------

void miniBar(Canvas& cv, Rect r, Color a, Color b, double fill, const std::string& label) {
    style::inset(cv, r, r.h / 2, Color::hex(0x05060f));
    Rect in{r.x + 3, r.y + 3, (r.w - 6) * fill, r.h - 6};
    Path p = shape::roundRect(in, in.h / 2);
    cv.linear(in.x, 0, in.right(), 0, {{0, a}, {1, b}});
    cv.fill(p);
    style::gloss(cv, p, in, 0.4);
    Path cap = shape::roundRect({r.right() - 6, r.y - 2, 12, r.h + 4}, 4);
    cv.linear(0, r.y, 0, r.bottom(), {{0, pal::goldLight.lighter(0.4)}, {1, pal::goldDark}});
    cv.fill(cap);
    style::outline(cv, cap, 1.5, pal::ink);
    style::outline(cv, shape::roundRect(r, r.h / 2), 2, pal::ink);
    style::TextStyle t = bodyText(15);
    t.align = style::Align::Left;
    style::textCentred(cv, label, r.x, r.y - 12, t);
}

void step2(PackageBuilder& pkg, RegionRef& out) {
    out = pkg.region("helpStep2", {kPage.x, kPage.y, kPage.w, kPage.h}, [](Canvas& cv) {
        heading(cv, "EVERY PIECE COUNTS");
        const char* what[] = {"",
                              "Sword: hits your foe",
                              "Blood: heals you",
                              "Mana: fills the mana bar",
                              "Limit: fills the limit bar",
                              "Armour: blocks damage"};
        for (int type = 1; type <= 5; ++type) {
            double y = 108 + (type - 1) * 52;
            cv.with(Affine::translate(84, y) * Affine::scale(0.8), [&] { art::piece(cv, type); });
            style::TextStyle t = bodyText(19);
            t.align = style::Align::Left;
            style::textCentred(cv, what[type], 142, y + 22, t);
        }
        // The bars on the right, as they look in battle.
        Rect box{430, 106, 284, 246};
        style::inset(cv, box, 14, Color::hex(0x141a3a));
        miniBar(cv, {452, 146, 230, 18}, Color::hex(0xe53935), pal::green, 0.8, "HEALTH");
        miniBar(cv, {452, 196, 230, 14}, Color::hex(0x1c4fb8), pal::mana, 0.55, "MANA");
        miniBar(cv, {452, 242, 230, 14}, Color::hex(0xd9640a), pal::limit, 0.95, "LIMIT");
        style::paragraph(cv, "A full mana or limit bar unleashes your hero's attack!",
                         {446, 268, 252, 74}, bodyText(17), 1.3);
        pageDots(cv, 2);
    });
}

// ---- page 3: special pieces, skills, ice and stone -------------------------

// Small stand-ins for the looping overlays of the special pieces.
void overlayCross(Canvas& cv, double cx, double cy) {
    style::glow(cv, cx, cy, 30, Color::hex(0xfff3b0), 0.8);
    for (double rot : {0.0, kPi / 2, kPi, 1.5 * kPi}) {
        double ux = std::cos(rot), uy = std::sin(rot);
        Path a = shape::arrow({cx + ux * 14, cy + uy * 14}, {cx + ux * 28, cy + uy * 28}, 4, 10);
        cv.stroke(a, 2, pal::ink);
        cv.fill(a, Color::hex(0xfff6c8));
    }
}
void overlayFuse(Canvas& cv, double cx, double cy) {
    cv.stroke(shape::circle(cx, cy, 25), 4, Color::hex(0xff7a2a));
    cv.stroke(shape::circle(cx, cy, 25), 1.5, Color::hex(0xfff1a8));
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 + 0.5;
        style::sparkle(cv, cx + std::cos(a) * 25, cy + std::sin(a) * 25, 7, Color::hex(0xffd04a));
    }
}
void overlaySwirl(Canvas& cv, double cx, double cy) {
    style::glow(cv, cx, cy, 32, Color::hex(0xc9a6ff), 0.8);
    for (int i = 0; i < 3; ++i)
        cv.fill(shape::swirlArm(cx, cy, 8, 27, i * 2 * kPi / 3, kPi * 0.9, 6),
                pal::violet.lighter(0.3).alpha(0.85));
}

void step3(PackageBuilder& pkg, RegionRef& out) {
    out = pkg.region("helpStep3", {kPage.x, kPage.y, kPage.w, kPage.h}, [](Canvas& cv) {
        heading(cv, "SPECIALS AND SKILLS");
        struct Special {
            int type;
            void (*overlay)(Canvas&, double, double);
            const char* how;
            const char* does;
        };
        const Special sp[] = {
            {.type = 4,
             .overlay = overlayCross,
             .how = "Cross two matches",
             .does = "clears row and column"},
            {.type = 1, .overlay = overlayFuse, .how = "Match 4", .does = "bomb: blasts 3 x 3"},
            {.type = 3,
             .overlay = overlaySwirl,
             .how = "Match 5",
             .does = "black hole: eats one kind"},
        };
        for (int i = 0; i < 3; ++i) {
            double x = 84, y = 106 + i * 70;
            cv.with(Affine::translate(x, y), [&] { art::piece(cv, sp[i].type); });
            sp[i].overlay(cv, x + 28, y + 28);
            style::TextStyle a = bodyText(19);
            a.align = style::Align::Left;
            a.fill = pal::goldLight;
            style::textCentred(cv, sp[i].how, 156, y + 16, a);
            style::TextStyle b = bodyText(17);
            b.align = style::Align::Left;
            style::textCentred(cv, sp[i].does, 156, y + 40, b);
        }
        // Skills and the two hazards on the right.
        Rect box{436, 106, 278, 246};
        style::inset(cv, box, 14, Color::hex(0x141a3a));
        const int skills[] = {1, 2, 6};
        for (int i = 0; i < 3; ++i)
            cv.with(Affine::translate(464 + i * 66, 118) * Affine::scale(0.85),
                    [&] { art::skillIcon(cv, skills[i]); });
        style::paragraph(cv, "Skills fire on their own when their timer runs out.",
                         {448, 172, 254, 50}, bodyText(17), 1.3);
        // A piece under ice, and one turned to stone.
        cv.with(Affine::translate(466, 234) * Affine::scale(0.8), [&] {
            art::piece(cv, 3);
            art::iceCrust(cv);
        });
        cv.with(Affine::translate(524, 234) * Affine::scale(0.8), [&] {
            art::piece(cv, 2);
            art::stoneSlab(cv);
        });
        style::TextStyle t = bodyText(15);
        t.align = style::Align::Left;
        style::textCentred(cv, "Ice and stone", 580, 248, t);
        style::textCentred(cv, "lock a piece.", 580, 266, t);
        style::paragraph(cv, "Match or blast it to break it free!", {448, 286, 254, 56},
                         bodyText(17), 1.3);
        pageDots(cv, 3);
    });
}

// ---- the pets --------------------------------------------------------------

void pet(PackageBuilder& pkg, const std::string& linkage, Color body, int kind, double phase) {
    std::array<RegionRef, 3> look;
    const double blinks[] = {0, 0.6, 1};
    for (int i = 0; i < 3; ++i)
        look[i] =
            pkg.region(linkage + "_" + std::to_string(i), {-40, -54, 80, 92},
                       [=](Canvas& cv) { widget::critter(cv, 0, 0, 64, body, kind, blinks[i]); });
    kit::Timeline t = pkg.timeline(linkage, 24, true);
    const int n = 48;
    t.frames(n, [&](int f, kit::Frame& fr) {
        double a = (f - 1) / double(n) * 2 * kPi + phase;
        double bob = std::sin(a) * 3.5;
        double squash = 1 + std::cos(a * 2) * 0.025;
        int blink = (f >= 30 && f <= 34) ? (f == 32 ? 2 : 1) : 0;
        fr.image(1, look[blink],
                 Affine::translate(0, bob) * Affine::scale(1 / squash, squash) *
                     Affine::rotate(std::sin(a) * 0.05));
    });
}

}  // namespace

void buildHelp(const std::string& path) {
    PackageBuilder pkg;
    RegionRef frame = pkg.region("helpFrame", {0, 0, widget::kStageW, widget::kStageH},
                                 [](Canvas& cv) { widget::popupFrame(cv, kPanel, "HOW TO PLAY"); });
    RegionRef next = pkg.region("btnNext", {572, 384, 168, 64}, [](Canvas& cv) {
        pageButton(cv, {578, 388, 156, 54}, "NEXT", pal::buttonGreen, 642, 706, true);
    });
    RegionRef back = pkg.region("btnBack", {60, 384, 168, 64}, [](Canvas& cv) {
        pageButton(cv, {66, 388, 156, 54}, "BACK", pal::buttonOrange, 156, 94, false);
    });
    RegionRef s2, s3;
    step2(pkg, s2);
    step3(pkg, s3);

    // The first timeline is the screen the game reads its children from.
    kit::Timeline t = pkg.timeline("help", 24, true);
    kit::Frame f = t.add();
    f.image(1, frame);
    f.clip(2, "helpPet0", Affine::translate(96, 46), "pet0");
    f.clip(3, "helpPet1", Affine::translate(704, 46) * Affine::scale(-1, 1), "pet1");
    f.clip(4, "helpStep1", {}, "mStep1");
    f.image(5, s2, {}, "mStep2");
    f.image(6, s3, {}, "mStep3");
    f.image(7, back, {}, "btnBack");
    f.image(8, next, {}, "btnNext");

    step1(pkg);
    pet(pkg, "helpPet0", Color::hex(0x7ed957), 0, 0);
    pet(pkg, "helpPet1", Color::hex(0xff9fd0), 1, 1.7);
    pkg.write(path);
}

}  // namespace ui
