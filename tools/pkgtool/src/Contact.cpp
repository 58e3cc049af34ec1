/*
 * Lays out the timelines of a bundle as rows of still frames and writes them as PNG pages. Each
 * row is measured first, which creates its clips, stops them at their frames and fixes the cell
 * size; the row heights then decide where a page ends. Only after all rows are placed are the
 * pages drawn, since the title of each one carries the total. Drawing reuses the clips that
 * measuring created, so a row keeps them until its page is written.
 */
#include "Contact.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Image.hpp"
#include "engine/Render.hpp"
#include "engine/Stage.hpp"
#include "engine/TextField.hpp"
#include "engine/anim/MovieClip.hpp"

namespace pkgtool {

namespace {

constexpr int kCols = 6;
constexpr float kCellW = 180, kCellH = 135, kBigCellW = 540, kPad = 8, kTitleH = 30, kLabelH = 20;
// Six cells with a gap on both sides of each: 6 * 180 + 7 * 8 = 1136.
constexpr float kPageW = kCols * kCellW + (kCols + 1) * kPad;
constexpr float kMaxPageH = 1600;

// Frames 1 .. n, or kCols of them spread evenly from the first to the last.
std::vector<int> sampleFrames(int n) {
    std::vector<int> out;
    if (n <= kCols) {
        for (int f = 1; f <= n; ++f) out.push_back(f);
        return out;
    }
    // Both ends are included: 100 frames give 1, 21, 41, 60, 80 and 100. The step is above 1
    // whenever n > kCols, so no frame comes twice.
    for (int k = 0; k < kCols; ++k)
        out.push_back(1 + static_cast<int>(std::lround(double(k) * (n - 1) / (kCols - 1))));
    return out;
}

std::shared_ptr<engine::TextField> label(const std::string& text, float w, float size,
                                         std::uint32_t color) {
    auto t = std::make_shared<engine::TextField>(w, size + 10, text, "Liberation Sans", size, color,
                                                 false);
    t->setHAlign(engine::HAlign::Left);
    return t;
}

// The smallest rectangle around both. The far edges are taken before the origin moves, because
// width and height count from the new origin.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), 0, 0};
    r.width = x1 - r.x;
    r.height = y1 - r.y;
    return r;
}

// One row: the sampled frames of a timeline, all at one scale and offset
// (the union of their bounds fitted to a cell), so motion reads across the
// row. Cells grow with the art when few frames share the row, so a
// full-screen layout stays readable.
struct Row {
    int timeline = 0;
    std::vector<int> frames;
    // Parallel to frames: a clip that could not be created stays as null, so that one index serves
    // both lists.
    std::vector<engine::anim::MovieClipPtr> clips;
    engine::Rect bounds;
    bool any = false;
    float cellW = kCellW, cellH = kCellH;
    float height() const { return kLabelH + cellH + kPad; }
};

Row measureRow(const engine::anim::BundlePtr& bundle, int timeline) {
    Row row;
    row.timeline = timeline;
    row.frames = sampleFrames(static_cast<int>(bundle->timeline(timeline)->frames.size()));
    for (int f : row.frames) {
        // Each sampled frame needs a clip of its own, because all of them stand on the stage
        // together, each stopped at a different frame.
        auto clip = bundle->createClip(timeline);
        if (clip) {
            clip->gotoAndStop(f);
            const engine::Rect b = clip->localBounds();
            // A frame with nothing to show is left out, or its empty rectangle would stretch the
            // union towards wherever it lies.
            if (b.width > 0 && b.height > 0) {
                row.bounds = row.any ? unite(row.bounds, b) : b;
                row.any = true;
            }
        }
        row.clips.push_back(std::move(clip));
    }
    // The width left for each of k cells: one frame could have 1120 but is held to 540, three get
    // (1136 - 32) / 3 = 368, and six get exactly 180. The cell then takes the width of the art
    // between 180 and that limit, and its height follows at 4:3.
    const float k = static_cast<float>(row.frames.size());
    const float room = std::min(kBigCellW, (kPageW - (k + 1) * kPad) / k);
    row.cellW = std::clamp(row.any ? row.bounds.width : kCellW, kCellW, std::max(kCellW, room));
    row.cellH = row.cellW * kCellH / kCellW;
    return row;
}

void drawRow(engine::Stage& stage, const engine::anim::BundlePtr& bundle, Row& row, float y) {
    const auto* t = bundle->timeline(row.timeline);
    auto l = label(t->linkage + "   " + std::to_string(t->frames.size()) + " frames, " +
                       (t->loop ? "loop" : "once"),
                   kPageW - 2 * kPad, 13, 0xffe9a0);
    l->setPosition(kPad, y);
    stage.addChild(l);
    y += kLabelH;
    const engine::Rect& all = row.bounds;
    // The tighter side decides, and small art is enlarged at most twice. In a 180 x 135 cell, art
    // of 100 x 50 allows 1.72 across and 2.3 down, so 1.72 is used. A row without any visible art
    // has no size to divide by and takes 1.
    const float s =
        row.any ? std::min({(row.cellW - 8) / all.width, (row.cellH - 20) / all.height, 2.0f}) : 1;
    auto cellBg = engine::Texture::fromColor(1, 1, 0xff55556a);
    for (std::size_t c = 0; c < row.frames.size(); ++c) {
        const float x = kPad + static_cast<float>(c) * (row.cellW + kPad);
        auto bg = std::make_shared<engine::Image>(cellBg);
        bg->setSize(row.cellW, row.cellH);
        bg->setPosition(x, y);
        stage.addChild(bg);
        if (row.any && row.clips[c]) {
            row.clips[c]->setScale(s);
            // Centres the union, not the single clip, so a shape that moves between frames also
            // moves between cells. Subtracting all.x * s and all.y * s brings the union's corner
            // to the cell even when the art does not start at its origin. The 16 keeps room for
            // the frame caption below.
            row.clips[c]->setPosition(x + (row.cellW - all.width * s) / 2 - all.x * s,
                                      y + (row.cellH - 16 - all.height * s) / 2 - all.y * s);
            stage.addChild(row.clips[c]);
        }
        auto n = label("frame " + std::to_string(row.frames[c]), row.cellW - 8, 11, 0xc8c8d0);
        n->setPosition(x + 4, y + row.cellH - 18);
        stage.addChild(n);
    }
}

bool writePage(const std::string& title, std::vector<Row>& rows,
               const engine::anim::BundlePtr& bundle, const std::string& path) {
    float h = kTitleH + kPad;
    // The heights are summed before anything is drawn because the stage is created at its final
    // size.
    for (const Row& r : rows) h += r.height();
    engine::Stage stage(kPageW, h);
    stage.setColor(0x26262e);
    auto head = label(title, kPageW - 2 * kPad, 16, 0xffffff);
    head->setPosition(kPad, 6);
    stage.addChild(head);
    float y = kTitleH;
    for (Row& r : rows) {
        drawRow(stage, bundle, r, y);
        y += r.height();
    }
    auto target = engine::SdlRenderTarget::software(int(kPageW), int(std::ceil(h)));
    if (!target) {
        std::fprintf(stderr, "pkgtool: no software target for %s\n", title.c_str());
        return false;
    }
    engine::Painter painter(*target);
    painter.drawStage(stage);
    const bool ok = target->savePng(path);
    if (!ok) std::fprintf(stderr, "pkgtool: cannot write %s\n", path.c_str());
    stage.dispose();
    return ok;
}

}  // namespace

int writeContactSheets(const engine::anim::BundlePtr& bundle, const std::string& title,
                       const std::string& outPrefix) {
    std::vector<std::vector<Row>> pages(1);
    float used = kTitleH + kPad;
    for (int ti = 0; ti < bundle->timelineCount(); ++ti) {
        Row row = measureRow(bundle, ti);
        // An ordinary row is 20 + 135 + 8 = 163 high, so nine of them bring a page to 38 + 1467 =
        // 1505, and a tenth would pass 1600 and opens the next page.
        if (!pages.back().empty() && used + row.height() > kMaxPageH) {
            pages.emplace_back();
            used = kTitleH + kPad;
        }
        used += row.height();
        pages.back().push_back(std::move(row));
    }
    int written = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string head =
            title + "  (" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")";
        if (!writePage(head, pages[p], bundle, outPrefix + "_" + std::to_string(p + 1) + ".png"))
            return written;
        ++written;
    }
    return written;
}

}  // namespace pkgtool
