// ui/Heroes.zip: the hero popup. "mLstHero" is the list: eleven hero cards,
// each with a choose button "btnChoose<N>" (hidden while the hero is not won,
// which uncovers the card's lock plate) and a detail button "btnDetail<N>",
// and the list's "btnClose". "mDetail" is the detail panel over it, with its
// own "btnClose" and the text field "txtDetail".
#include <cctype>
#include <vector>

#include "Art.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

// Builds the hero popup as a root timeline that places two clips, the card list and the detail
// panel. The rectangles from card and chooseBox serve both the card art and the button regions, so
// the lock plate painted on a card and the button that covers it always coincide. Hero 0 has fixed
// texts, while heroes 1 to 10 take title and plate number from the chapter of the same number.
// buildHeroes writes the archive once every part is in.
constexpr int kHeroes = 11;
constexpr double kCardW = 104, kCardH = 162;

// Six cards on the top row, five centred below.
Rect card(int n) {
    // The top row is 6 * 104 + 5 * 10 = 674 wide, so a start at 63 centres it on x 400; the five
    // below span 560 from 120 and share that centre. A new card width or gap needs both starts
    // worked out again.
    if (n < 6) return {63 + n * (kCardW + 10), 84, kCardW, kCardH};
    return {120 + (n - 6) * (kCardW + 10), 262, kCardW, kCardH};
}
Rect chooseBox(int n) {
    Rect c = card(n);
    return {c.x + 10, c.y + 118, c.w - 20, 36};
}

std::string heroTitle(int n) {
    if (n == 0) return "ROOKIE";
    std::string s = art::chapterName(n);
    // The cast matters where char is signed, because toupper is undefined for negative values
    // other than EOF.
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

void cardArt(Canvas& cv, int n) {
    Rect c = card(n);
    const Color theme = art::chapterColor(n);
    Path body = shape::roundRect(c, 12);
    style::softShadow(cv, body, 2, 3, 3, 0.5);
    cv.linear(0, c.y, 0, c.bottom(),
              {{0, theme.mix(pal::navyTop, 0.55)}, {1, theme.mix(pal::navyBottom, 0.8)}});
    cv.fill(body);
    style::rims(cv, body, 2, 0.35, 0.3);
    cv.stroke(shape::roundRect(c.inset(3), 10), 1.2, pal::goldLight.alpha(0.5));
    style::outline(cv, body, 2, pal::ink);
    widget::heroBadge(cv, c.cx(), c.y + 52, 38, n);
    style::TextStyle t = widget::labelStyle(14);
    double tw = style::textWidth(cv, heroTitle(n), t);
    // Only a title too wide for the card is squeezed. The limit is 104 - 12 = 92, so a title that
    // measures 115 gets a width factor of 0.8.
    if (tw > c.w - 12) t.wide = (c.w - 12) / tw;
    style::textCentred(cv, heroTitle(n), c.cx(), c.y + 104, t);
    // The lock plate the choose button covers once the hero is won.
    Rect plate = chooseBox(n);
    style::inset(cv, plate, 10, Color::hex(0x0c1024));
    art::padlock(cv, plate.x + 16, plate.cy() - 1, 20);
    style::TextStyle lt = widget::labelStyle(12, Color::hex(0xc9d1e6));
    lt.align = style::Align::Left;
    style::textCentred(cv, n == 0 ? "START" : "CH. " + std::to_string(n), plate.x + 30, plate.cy(),
                       lt);
}

void list(PackageBuilder& pkg) {
    RegionRef frame =
        pkg.region("heroFrame", {0, 0, widget::kStageW, widget::kStageH}, [](Canvas& cv) {
            widget::popupFrame(cv, {40, 24, 720, 420}, "HEROES");
            style::TextStyle t = widget::labelStyle(14, Color::hex(0xc9d1e6));
            style::textCentred(cv, "Complete a chapter to win its hero", 400, 434, t);
        });
    std::vector<RegionRef> cards, choose, detail;
    for (int n = 0; n < kHeroes; ++n) {
        Rect c = card(n);
        // The art is drawn in stage coordinates, and the region exceeds the card by 4 units left
        // and above and 6 right and below, which leaves room for outline and shadow.
        cards.push_back(pkg.region("heroCard" + std::to_string(n),
                                   {c.x - 4, c.y - 4, c.w + 10, c.h + 10},
                                   [n](Canvas& cv) { cardArt(cv, n); }));
        Rect b = chooseBox(n);
        choose.push_back(pkg.region("btnChoose" + std::to_string(n),
                                    {b.x - 3, b.y - 3, b.w + 7, b.h + 8}, [b](Canvas& cv) {
                                        style::ButtonStyle bs;
                                        bs.face = pal::buttonGreen;
                                        bs.radius = 10;
                                        bs.fontSize = 16;
                                        style::button(cv, b, "PICK", bs);
                                    }));
        double dx = c.right() - 14, dy = c.y + 14;
        detail.push_back(pkg.region(
            "btnDetail" + std::to_string(n), {dx - 17, dy - 17, 34, 36}, [dx, dy](Canvas& cv) {
                style::roundButton(cv, dx, dy, 13, pal::buttonBlue, [](Canvas& c2, double r) {
                    widget::glyphInfo(c2, 0, 1, r * 1.3);
                });
            }));
    }
    RegionRef close = pkg.region("heroClose", {708, 12, 58, 58},
                                 [](Canvas& cv) { style::closeButton(cv, 736, 40, 24); });

    kit::Timeline t = pkg.timeline("heroList", 24, true);
    kit::Frame f = t.add();
    int id = 1;
    // With eleven heroes the frame gets id 1, the cards 2 to 12, the choose buttons 13 to 23, the
    // detail buttons 24 to 34 and the close button 35. Cards go in before the buttons that lie
    // over them.
    f.image(id++, frame);
    for (int n = 0; n < kHeroes; ++n) f.image(id++, cards[n]);
    for (int n = 0; n < kHeroes; ++n) f.image(id++, choose[n], {}, "btnChoose" + std::to_string(n));
    for (int n = 0; n < kHeroes; ++n) f.image(id++, detail[n], {}, "btnDetail" + std::to_string(n));
    f.image(id++, close, {}, "btnClose");
}

void detailPanel(PackageBuilder& pkg) {
    const Rect panel{200, 146, 400, 196};
    RegionRef frame =
        pkg.region("detailFrame", {0, 0, widget::kStageW, widget::kStageH}, [panel](Canvas& cv) {
            widget::popupFrame(cv, panel, "HOW TO WIN", 0.45);
            Rect scroll{232, 196, 336, 118};
            style::inset(cv, scroll, 12, Color::hex(0x141a3a));
        });
    RegionRef close = pkg.region("detailClose", {560, 120, 56, 56},
                                 [](Canvas& cv) { style::closeButton(cv, 588, 148, 22); });
    kit::Timeline t = pkg.timeline("heroDetail", 24, true);
    kit::Frame f = t.add();
    f.image(1, frame);
    kit::TextField tf;
    tf.text = "";
    tf.font = "Liberation Sans Bold";
    tf.size = 20;
    tf.color = 0xffffff;
    tf.w = 320;
    tf.h = 100;
    tf.bold = true;
    // The field covers x 240 to 560 and y 205 to 305, inside the box drawn from 232 to 568 and 196
    // to 314, so text stays 8 units clear at the sides and 9 above and below.
    f.text(2, "txtDetail", tf, Affine::translate(240, 205));
    f.image(3, close, {}, "btnClose");
}

}  // namespace

void buildHeroes(const std::string& path) {
    PackageBuilder pkg;
    kit::Timeline t = pkg.timeline("heroes", 24, true);
    kit::Frame f = t.add();
    // Both clips refer by name to timelines that list and detailPanel add afterwards, so the names
    // must match and both calls must come before write.
    f.clip(1, "heroList", {}, "mLstHero");
    f.clip(2, "heroDetail", {}, "mDetail");
    list(pkg);
    detailPanel(pkg);
    pkg.write(path);
}

}  // namespace ui
