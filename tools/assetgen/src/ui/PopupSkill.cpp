// ui/popupSkill.zip: the skill popup. Ten items "skillItem0".."skillItem9"
// (skills 1..10; frame 1 owned, frame 2 locked), each drawn around its own
// centre so the focus mark, moved to an item's position, sits over its icon.
// They fill the left of the panel; the game's description text goes in the
// box on the right ("detailBox"), which holds the whole text field.
#include "Art.hpp"
#include "Names.hpp"
#include "Ui.hpp"
#include "Widgets.hpp"

namespace ui {

namespace {

constexpr int kItems = 10;
// The game's text field (445, 0, 250 x 400) centres its lines on (570, 200);
// the box holds its whole width with 12 units to spare on either side.
constexpr Rect kBox{433, 92, 274, 216};

double itemX(int i) {
    return 104 + (i % 5) * 72;
}
double itemY(int i) {
    return i < 5 ? 156 : 296;
}

void item(PackageBuilder& pkg, int i) {
    const int id = i + 1;
    const std::string n = std::to_string(i);
    auto label = [id](Canvas& cv, bool locked) {
        style::TextStyle t = widget::labelStyle(13, locked ? Color::hex(0x9aa3b8) : pal::white);
        double tw = style::textWidth(cv, art::skillName(id), t);
        if (tw > 70) t.wide = 70 / tw;
        style::textCentred(cv, art::skillName(id), 0, 42, t);
        style::TextStyle c = widget::labelStyle(11, locked ? Color::hex(0xffb3b3) : pal::goldLight);
        style::textCentred(cv, "CH. " + std::to_string(id), 0, 58, c);
    };
    RegionRef owned = pkg.region("skillOwned" + n, {-36, -32, 72, 100}, [=](Canvas& cv) {
        cv.with(Affine::translate(-28, -28), [&] { art::skillIcon(cv, id); });
        label(cv, false);
    });
    RegionRef locked = pkg.region("skillLocked" + n, {-36, -32, 72, 100}, [=](Canvas& cv) {
        cv.with(Affine::translate(-28, -28), [&] { art::skillIcon(cv, id, true); });
        label(cv, true);
    });
    kit::Timeline t = pkg.timeline("skillItem" + n, 24, false);
    t.add().image(1, owned);
    t.add().image(1, locked);
}

}  // namespace

void buildPopupSkill(const std::string& path) {
    PackageBuilder pkg;
    RegionRef frame =
        pkg.region("skillFrame", {0, 0, widget::kStageW, widget::kStageH}, [](Canvas& cv) {
            widget::popupFrame(cv, {60, 30, 680, 400}, "SKILLS");
            // Two shelves under the rows of icons.
            for (double y : {156.0, 296.0}) style::inset(cv, {70, y - 46, 356, 120}, 14);
            style::TextStyle hint = widget::labelStyle(14, Color::hex(0xc9d1e6));
            style::paragraph(cv, "Tap a skill to read about it",
                             Rect{kBox.x, kBox.bottom() + 8, kBox.w, 40}, hint);
            style::textCentred(cv, "Finish a chapter to win its skill", 254, 442 - 30, hint);
        });
    // The description box, wider than the text field by a margin on each side.
    RegionRef box = pkg.region("detailBox", kBox.inset(-2), [](Canvas& cv) {
        style::inset(cv, kBox, 14, Color::hex(0x141a3a));
    });
    RegionRef close = pkg.region("btnClose", {698, 16, 60, 60},
                                 [](Canvas& cv) { style::closeButton(cv, 728, 46, 24); });
    kit::Timeline t = pkg.timeline("popupSkill", 24, true);
    kit::Frame f = t.add();
    f.image(1, frame);
    f.image(12, box, {}, "detailBox");
    for (int i = 0; i < kItems; ++i)
        f.clip(2 + i, "skillItem" + std::to_string(i), Affine::translate(itemX(i), itemY(i)),
               "skillItem" + std::to_string(i));
    f.image(20, close, {}, "btnClose");
    for (int i = 0; i < kItems; ++i) item(pkg, i);
    pkg.write(path);
}

}  // namespace ui
