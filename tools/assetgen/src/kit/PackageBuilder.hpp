// Builds one animation package: regions drawn with the kit, timelines of
// frames of instances, then atlases packed at 1x and 2x and written as a zip.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <engine/anim/PackageSchema.hpp>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.hpp"
#include "Raster.hpp"
#include "Zip.hpp"

namespace kit {

namespace schema = engine::anim::schema;

// A drawn region and where its top-left sits in the art's own coordinates;
// image instances bake that offset into their matrix, so art drawn around
// (0, 0) is placed by its own origin.
struct RegionRef {
    std::string name;
    Rect bounds;
};

struct TextField {
    std::string text;
    std::string font = "Liberation Sans Bold";
    double size = 14;
    std::uint32_t color = 0xffffff;
    double w = 100, h = 20;
    bool bold = true;
};

// A handle on one frame of a timeline; it stays valid as more frames are added.
class Frame {
public:
    Frame(schema::Timeline& t, std::size_t index) : t_(&t), index_(index) {}
    schema::Instance& image(int id, const RegionRef& r, const Affine& m = {},
                            const std::string& name = {});
    schema::Instance& clip(int id, const std::string& linkage, const Affine& m = {},
                           const std::string& name = {});
    schema::Instance& text(int id, const std::string& name, const TextField& t,
                           const Affine& m = {});
    std::vector<schema::Instance>& list() { return t_->frames[index_]; }

private:
    schema::Timeline* t_;
    std::size_t index_;
};

class Timeline {
public:
    explicit Timeline(schema::Timeline& t) : t_(&t) {}
    Frame add();  // appends an empty frame
    // Appends n frames; fn gets the frame number f = 1..n.
    void frames(int n, const std::function<void(int f, Frame&)>& fn);
    int count() const { return int(t_->frames.size()); }
    const std::string& linkage() const { return t_->linkage; }

private:
    schema::Timeline* t_;
};

class PackageBuilder {
public:
    static constexpr int kMaxPage = 2048;
    static constexpr int kPadding = 2;

    // Draws `bounds` (units) of the art at 1x and 2x.
    RegionRef region(const std::string& name, Rect bounds, const DrawFn& draw);
    // The same, trimmed to what the drawing covers within `maxBounds`.
    RegionRef regionTrimmed(const std::string& name, Rect maxBounds, const DrawFn& draw);
    bool hasRegion(const std::string& name) const;

    // Timelines keep the order of creation; the first is the package's default.
    Timeline timeline(const std::string& linkage, double fps = 24, bool loop = true);

    // Packs the atlases and returns the description; pages() then holds the PNGs.
    struct Output {
        schema::Package package;
        std::vector<ZipEntry> entries;  // package.json first, then the pages
    };
    Output build() const;
    void write(const std::string& zipPath) const;

private:
    struct Drawn {
        schema::Region region;
        Rect bounds;
        std::array<Bitmap, 2> px;  // scale 1, scale 2
    };
    static Drawn drawnAt(const std::string& name, Rect bounds, const DrawFn& draw);
    std::vector<Drawn> regions_;
    std::deque<schema::Timeline> timelines_;
};

// Rounds matrix entries so descriptions stay short and stable.
double tidy(double v);

}  // namespace kit
