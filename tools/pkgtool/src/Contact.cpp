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
constexpr int kRowsPerPage = 6;
constexpr float kCellW = 180, kCellH = 135, kPad = 8, kTitleH = 30, kLabelH = 20;
constexpr float kPageW = kCols * kCellW + (kCols + 1) * kPad;
constexpr float kRowH = kLabelH + kCellH + kPad;

// Frames 1 .. n, or kCols of them spread evenly from the first to the last.
std::vector<int> sampleFrames(int n) {
    std::vector<int> out;
    if (n <= kCols) {
        for (int f = 1; f <= n; ++f) out.push_back(f);
        return out;
    }
    for (int k = 0; k < kCols; ++k)
        out.push_back(1 + static_cast<int>(std::lround(double(k) * (n - 1) / (kCols - 1))));
    return out;
}

std::shared_ptr<engine::TextField> label(const std::string& text, float w, float size,
                                         std::uint32_t color) {
    auto t = std::make_shared<engine::TextField>(w, size + 10, text, "Liberation Sans", size,
                                                 color, false);
    t->setHAlign(engine::HAlign::Left);
    return t;
}

// One row: the sampled frames of a timeline, all at one scale and offset
// (the union of their bounds fitted to a cell), so motion reads across the row.
void addRow(engine::Stage& stage, const engine::anim::BundlePtr& bundle, int timeline,
            const std::vector<int>& frames, float y, const engine::TexturePtr& cellBg) {
    std::vector<engine::anim::MovieClipPtr> clips;
    engine::Rect all;
    bool any = false;
    for (int f : frames) {
        auto clip = bundle->createClip(timeline);
        if (clip) {
            clip->gotoAndStop(f);
            const engine::Rect b = clip->localBounds();
            if (b.width > 0 && b.height > 0) {
                if (!any) {
                    all = b;
                } else {
                    const float x1 = std::max(all.x + all.width, b.x + b.width);
                    const float y1 = std::max(all.y + all.height, b.y + b.height);
                    all.x = std::min(all.x, b.x);
                    all.y = std::min(all.y, b.y);
                    all.width = x1 - all.x;
                    all.height = y1 - all.y;
                }
                any = true;
            }
        }
        clips.push_back(std::move(clip));
    }
    const float s = any ? std::min({(kCellW - 8) / all.width, (kCellH - 20) / all.height, 2.0f}) : 1;
    for (std::size_t c = 0; c < frames.size(); ++c) {
        const float x = kPad + static_cast<float>(c) * (kCellW + kPad);
        auto bg = std::make_shared<engine::Image>(cellBg);
        bg->setPosition(x, y);
        stage.addChild(bg);
        if (any && clips[c]) {
            clips[c]->setScale(s);
            clips[c]->setPosition(x + (kCellW - all.width * s) / 2 - all.x * s,
                                  y + (kCellH - 16 - all.height * s) / 2 - all.y * s);
            stage.addChild(clips[c]);
        }
        auto n = label("frame " + std::to_string(frames[c]), kCellW - 8, 11, 0xc8c8d0);
        n->setPosition(x + 4, y + kCellH - 18);
        stage.addChild(n);
    }
}

}  // namespace

int writeContactSheets(const engine::anim::BundlePtr& bundle, const std::string& title,
                       const std::string& outPrefix) {
    const int total = bundle->timelineCount();
    const int pages = std::max(1, (total + kRowsPerPage - 1) / kRowsPerPage);
    auto cellBg = engine::Texture::fromColor(int(kCellW), int(kCellH), 0xff55556a);
    int written = 0;
    for (int page = 0; page < pages; ++page) {
        const int first = page * kRowsPerPage;
        const int rows = std::min(kRowsPerPage, total - first);
        const float h = kTitleH + std::max(rows, 1) * kRowH + kPad;
        engine::Stage stage(kPageW, h);
        stage.setColor(0x26262e);
        auto head = label(title + "  (" + std::to_string(page + 1) + "/" + std::to_string(pages) +
                              ")",
                          kPageW - 2 * kPad, 16, 0xffffff);
        head->setPosition(kPad, 6);
        stage.addChild(head);
        for (int r = 0; r < rows; ++r) {
            const int ti = first + r;
            const auto* t = bundle->timeline(ti);
            const float y = kTitleH + r * kRowH;
            auto l = label(t->linkage + "   " + std::to_string(t->frames.size()) + " frames, " +
                               (t->loop ? "loop" : "once"),
                           kPageW - 2 * kPad, 13, 0xffe9a0);
            l->setPosition(kPad, y);
            stage.addChild(l);
            addRow(stage, bundle, ti, sampleFrames(static_cast<int>(t->frames.size())), y + kLabelH,
                   cellBg);
        }
        auto target = engine::SdlRenderTarget::software(int(kPageW), int(h));
        if (!target) {
            std::fprintf(stderr, "pkgtool: no software target for %s\n", title.c_str());
            return written;
        }
        engine::Painter painter(*target);
        painter.drawStage(stage);
        const std::string path = outPrefix + "_" + std::to_string(page + 1) + ".png";
        if (!target->savePng(path)) {
            std::fprintf(stderr, "pkgtool: cannot write %s\n", path.c_str());
            return written;
        }
        ++written;
        stage.dispose();
    }
    return written;
}

}  // namespace pkgtool
