/*
 * Collects drawn regions and timelines and turns them into one zipped package. Regions are
 * rendered to pixels as they are added, once per scale, and frames refer to them by name. build()
 * then packs each scale into its own atlas pages, records where every region landed, validates the
 * whole and puts the JSON description ahead of the page images; write() hands those entries to the
 * zip writer.
 */
#include "PackageBuilder.hpp"

#include <cmath>
#include <stdexcept>

#include "AtlasPacker.hpp"

namespace kit {

// Four decimals absorb floating-point noise that would otherwise reach the JSON:
// 0.30000000000000004 becomes 0.3, and -0.00001 becomes plain 0.
double tidy(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no negative zero
}

namespace {
schema::Matrix tidyMatrix(const Affine& m) {
    return {tidy(m.a), tidy(m.b), tidy(m.c), tidy(m.d), tidy(m.tx), tidy(m.ty)};
}
}  // namespace

// The region's pixels start at its bounds' corner, not at the art's origin, so that offset is
// applied before `m`. With bounds at (-28, -28) and a translation to (100, 50), the stored
// position is (72, 22). Edits through the returned reference reach the stored instance.
schema::Instance& Frame::image(int id, const RegionRef& r, const Affine& m,
                               const std::string& name) {
    schema::Instance i;
    i.id = id;
    i.kind = schema::Instance::Kind::Image;
    i.name = name;
    i.ref = r.name;
    i.m = tidyMatrix(m * Affine::translate(r.bounds.x, r.bounds.y));
    list().push_back(i);
    return list().back();
}

// The linkage is stored as given, without a check that such a timeline exists here.
schema::Instance& Frame::clip(int id, const std::string& linkage, const Affine& m,
                              const std::string& name) {
    schema::Instance i;
    i.id = id;
    i.kind = schema::Instance::Kind::Clip;
    i.name = name;
    i.ref = linkage;
    i.m = tidyMatrix(m);
    list().push_back(i);
    return list().back();
}

schema::Instance& Frame::text(int id, const std::string& name, const TextField& t,
                              const Affine& m) {
    schema::Instance i;
    i.id = id;
    i.kind = schema::Instance::Kind::Text;
    i.name = name;
    i.m = tidyMatrix(m);
    i.text = t.text;
    i.font = t.font;
    i.size = t.size;
    i.color = t.color;
    i.w = t.w;
    i.h = t.h;
    i.bold = t.bold;
    list().push_back(i);
    return list().back();
}

Frame Timeline::add() {
    t_->frames.emplace_back();
    // The Frame gets the timeline and an index instead of a reference to the new element, which
    // adding more frames could leave dangling.
    return Frame(*t_, t_->frames.size() - 1);
}

// The callback counts from 1: n of 3 passes 1, 2 and 3, and n of 0 adds nothing.
void Timeline::frames(int n, const std::function<void(int, Frame&)>& fn) {
    for (int f = 1; f <= n; ++f) {
        Frame fr = add();
        fn(f, fr);
    }
}

bool PackageBuilder::hasRegion(const std::string& name) const {
    for (const Drawn& d : regions_)
        if (d.region.name == name) return true;
    return false;
}

// A region of `bounds` with its 1x pixels drawn; the caller adds the 2x ones.
PackageBuilder::Drawn PackageBuilder::drawnAt(const std::string& name, Rect bounds,
                                              const DrawFn& draw) {
    Drawn d;
    d.region.name = name;
    d.region.w = bounds.w;
    d.region.h = bounds.h;
    d.bounds = bounds;
    d.px[0] = Bitmap::render(bounds, 1, draw);
    return d;
}

RegionRef PackageBuilder::region(const std::string& name, Rect bounds, const DrawFn& draw) {
    // Instances find regions by name, so a second one of the same name would be ambiguous.
    if (hasRegion(name)) throw std::runtime_error("region " + name + " drawn twice");
    Drawn d = drawnAt(name, bounds, draw);
    d.px[1] = Bitmap::render(bounds, 2, draw);
    regions_.push_back(std::move(d));
    return {name, bounds};
}

RegionRef PackageBuilder::regionTrimmed(const std::string& name, Rect maxBounds,
                                        const DrawFn& draw) {
    if (hasRegion(name)) throw std::runtime_error("region " + name + " drawn twice");
    // Rendered at 2x to find the ink, and those pixels are reused below for the 2x atlas. Only the
    // 1x version is drawn again, so `draw` runs twice and must give the same picture both times.
    Bitmap big = Bitmap::render(maxBounds, 2, draw);
    int x, y, w, h;
    big.opaqueBounds(x, y, w, h);
    // Whole units, one spare unit around for the soft edges.
    double ux0 = std::max(0.0, std::floor(x / 2.0) - 1);
    double uy0 = std::max(0.0, std::floor(y / 2.0) - 1);
    // Ink at pixel 21, 30 wide, gives ux0 9 and ux1 27, so the crop starts at pixel 18 and is 36
    // wide. The limits keep the spare unit from reaching past maxBounds.
    double ux1 = std::min(std::ceil(maxBounds.w), std::ceil((x + w) / 2.0) + 1);
    double uy1 = std::min(std::ceil(maxBounds.h), std::ceil((y + h) / 2.0) + 1);
    // When nothing was drawn, a 1x1 unit region stands in, so the atlas never gets an empty
    // bitmap.
    if (w == 0) ux0 = uy0 = 0, ux1 = uy1 = 1;
    // Back in the art's own coordinates, so that image() shows the trimmed art where the untrimmed
    // one would have been.
    Rect b{maxBounds.x + ux0, maxBounds.y + uy0, ux1 - ux0, uy1 - uy0};
    Drawn d = drawnAt(name, b, draw);
    d.px[1] = big.crop(int(ux0 * 2), int(uy0 * 2), int(b.w * 2), int(b.h * 2));
    regions_.push_back(std::move(d));
    return {name, b};
}

Timeline PackageBuilder::timeline(const std::string& linkage, double fps, bool loop) {
    for (const schema::Timeline& t : timelines_)
        if (t.linkage == linkage) throw std::runtime_error("timeline " + linkage + " made twice");
    schema::Timeline t;
    t.linkage = linkage;
    t.fps = fps;
    t.loop = loop;
    timelines_.push_back(std::move(t));
    // The Timeline points at the stored element, so frames added later still reach build().
    // Earlier Timelines stay valid only while timelines_ keeps its elements in place as it grows.
    return Timeline(timelines_.back());
}

namespace {

// Repeats each region's edge pixels into its padding so that filtering at the
// edge never samples a neighbour.
void extrude(Bitmap& page, int x, int y, int w, int h, int pad) {
    for (int dy = -pad; dy < h + pad; ++dy) {
        // Clamping picks the nearest content pixel: with h 10 and pad 2, row -2 copies row 0 and
        // row 11 copies row 9. Corners repeat the corner pixel. Width and height must be at least
        // 1.
        int sy = std::clamp(dy, 0, h - 1);
        for (int dx = -pad; dx < w + pad; ++dx) {
            if (dx >= 0 && dx < w && dy >= 0 && dy < h) continue;
            int sx = std::clamp(dx, 0, w - 1);
            page.setPixel(x + dx, y + dy, page.pixel(x + sx, y + sy));
        }
    }
}

}  // namespace

PackageBuilder::Output PackageBuilder::build() const {
    Output out;
    schema::Package& pkg = out.package;
    // Added in the order of regions_, since the loop below matches the two lists by index.
    for (const Drawn& d : regions_) pkg.regions.push_back(d.region);
    std::vector<ZipEntry> pages;
    for (int si = 0; si < 2; ++si) {
        const int scale = si + 1;
        std::vector<PackSize> sizes;
        for (const Drawn& d : regions_) sizes.push_back({d.px[si].width(), d.px[si].height()});
        // Each scale is packed on its own, so a region may sit on a different page and at an
        // unrelated position in each.
        PackResult packed = packRects(sizes, kMaxPage, kPadding);
        schema::Atlas atlas;
        atlas.scale = scale;
        std::vector<Bitmap> bitmaps;
        for (std::size_t p = 0; p < packed.pages.size(); ++p) {
            atlas.pages.push_back("atlas" + std::to_string(scale) + "_" + std::to_string(p) +
                                  ".png");
            bitmaps.emplace_back(packed.pages[p].w, packed.pages[p].h);
        }
        for (std::size_t i = 0; i < regions_.size(); ++i) {
            const PackPlace& at = packed.places[i];
            const Bitmap& src = regions_[i].px[si];
            Bitmap& page = bitmaps[at.page];
            // The art has to be on the page before extrude, which reads its edge pixels from
            // there. Cairo wants a flush before pixels are accessed directly and a dirty mark
            // after they change.
            page.blit(src, at.x, at.y);
            cairo_surface_flush(page.surface());
            extrude(page, at.x, at.y, src.width(), src.height(), kPadding);
            cairo_surface_mark_dirty(page.surface());
            // Position and size are in this scale's pixels and leave out the padding.
            pkg.regions[i].at.push_back({scale, at.page, at.x, at.y, src.width(), src.height()});
        }
        for (std::size_t p = 0; p < bitmaps.size(); ++p)
            pages.push_back({atlas.pages[p], bitmaps[p].encodePng(), false});
        // Moved only now, because the page names above are read from it.
        pkg.atlases.push_back(std::move(atlas));
    }
    for (const schema::Timeline& t : timelines_) pkg.timelines.push_back(t);

    // Runs once both atlases and the timelines are in place; an empty string means no problem was
    // found.
    std::string problem = schema::validate(pkg);
    if (!problem.empty()) throw std::runtime_error("invalid package: " + problem);

    nlohmann::json j = pkg;
    std::string text = j.dump();
    out.entries.push_back({std::string(schema::kDescriptionEntry),
                           std::vector<std::uint8_t>(text.begin(), text.end()), true});
    for (ZipEntry& e : pages) out.entries.push_back(std::move(e));
    return out;
}

void PackageBuilder::write(const std::string& zipPath) const {
    // build() finishes before writeZip is called, so an invalid package throws without reaching
    // the writer.
    writeZip(zipPath, build().entries);
}

}  // namespace kit
