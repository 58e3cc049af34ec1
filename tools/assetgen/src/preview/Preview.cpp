/*
 * Renders a small text script to a PNG, drawing clips from animation packages and loose pictures
 * over a flat or chequered backdrop. renderScene reads the script twice, first for the canvas
 * settings and then for the drawing commands, which run in order, so a hide or stop affects only
 * the clips after it. Each package is loaded once per scene and indexed by name, and draw then
 * walks one frame of a timeline, calling itself for nested clips. renderFrame takes the same route
 * through a temporary one-line script.
 */
#include "Preview.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "kit/Kit.hpp"

namespace preview {

namespace {

namespace schema = engine::anim::schema;

// The two maps point into pkg, so they are valid only while this object stays where index filled
// them.
struct Loaded {
    schema::Package pkg;
    std::map<std::string, const schema::Region*> regions;
    std::map<std::string, const schema::Timeline*> timelines;
    // Holds only the atlas pages of the chosen scale, in package order; RegionPlacement::page is
    // used as an index into it.
    std::vector<kit::SurfacePtr> pages;
    int scale = 1;
};

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

kit::SurfacePtr loadPng(const std::vector<std::uint8_t>& bytes) {
    Reader r{&bytes};
    // Cairo calls this for each piece it wants and takes nothing less than the full length, so a
    // request past the end is an error, not a short read.
    auto read = [](void* closure, unsigned char* data, unsigned int len) {
        auto* rd = static_cast<Reader*>(closure);
        if (rd->at + len > rd->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(rd->bytes->data() + rd->at, len, data);
        rd->at += len;
        return CAIRO_STATUS_SUCCESS;
    };
    kit::SurfacePtr s(cairo_image_surface_create_from_png_stream(read, &r));
    // Cairo reports a failed decode through the surface's status, not through a null pointer.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("bad png in package");
    return s;
}

// The frame a nested clip shows: it started when its id first appeared in
// the unbroken run of parent frames that ends at `frame`.
int nestedFrame(const schema::Timeline& parent, int frame, int id, const schema::Timeline& child) {
    // Frames count from 1, so frames[start - 2] is the one before start. For an id present in
    // frames 4 to 9 and frame = 9, start falls to 4 and k is 5; a child of four frames then shows
    // frame 2 if it loops and holds frame 4 if not.
    int start = frame;
    while (start > 1) {
        bool present = false;
        for (const schema::Instance& i : parent.frames[start - 2]) present |= i.id == id;
        if (!present) break;
        --start;
    }
    int n = int(child.frames.size());
    int k = frame - start;
    return child.loop ? k % n + 1 : std::min(k + 1, n);
}

// Instance names a scene hides, and named clips it stops at a frame, the way
// a screen does at run time.
struct Hidden {
    std::set<std::string> names;
    std::map<std::string, int> frames;
    std::size_t count(const std::string& n) const { return names.count(n); }
};

void draw(cairo_t* cr, const Loaded& L, const schema::Timeline& t, int frame, double alpha,
          int depth, const Hidden& hidden) {
    // Bounds the recursion should a clip contain itself.
    if (depth > 16) return;
    frame = std::clamp(frame, 1, int(t.frames.size()));
    for (const schema::Instance& i : t.frames[frame - 1]) {
        // Instances without a name cannot be hidden by the script.
        if (!i.visible || (!i.name.empty() && hidden.count(i.name))) continue;
        kit::SaveState s(cr);
        // The six numbers are in Cairo's own order: xx, yx, xy, yy, x0, y0.
        cairo_matrix_t m{i.m[0], i.m[1], i.m[2], i.m[3], i.m[4], i.m[5]};
        cairo_transform(cr, &m);
        // Opacity multiplies down the nesting: half inside half gives a quarter.
        double a = alpha * i.alpha;
        if (i.kind == schema::Instance::Kind::Image) {
            const schema::Region* r = L.regions.at(i.ref);
            for (const schema::RegionPlacement& p : r->at) {
                // Placements for other scales refer to pages that were not loaded.
                if (p.scale != L.scale) continue;
                // Atlas pixels are fitted to the region's own size: 80 pixels standing for 40
                // units are drawn at 0.5. The clip then keeps neighbours on the same atlas page
                // out of the picture.
                cairo_scale(cr, r->w / p.w, r->h / p.h);
                cairo_rectangle(cr, 0, 0, p.w, p.h);
                cairo_clip(cr);
                cairo_set_source_surface(cr, L.pages[p.page].get(), -p.x, -p.y);
                cairo_paint_with_alpha(cr, a);
            }
        } else if (i.kind == schema::Instance::Kind::Clip) {
            const schema::Timeline* child = L.timelines.at(i.ref);
            auto stopped = hidden.frames.find(i.name);
            // A clip named in a stop command shows that fixed frame; the others run on from when
            // they appeared.
            int f = stopped != hidden.frames.end() && !i.name.empty()
                        ? stopped->second
                        : nestedFrame(t, frame, i.id, *child);
            draw(cr, L, *child, f, a, depth + 1, hidden);
        } else {
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                                   i.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, i.size);
            cairo_rectangle(cr, 0, 0, i.w, i.h);
            // Text fields get a half-transparent magenta frame that shows their bounds, and an
            // empty field shows its name instead.
            cairo_set_source_rgba(cr, 1, 0, 1, 0.5 * a);
            cairo_set_line_width(cr, 0.5);
            cairo_stroke(cr);
            std::string text = i.text.empty() ? i.name : i.text;
            cairo_text_extents_t e;
            cairo_text_extents(cr, text.c_str(), &e);
            // Centred by advance width, with the baseline a little below the middle: height 20 and
            // size 12 put it at 14.2.
            cairo_move_to(cr, (i.w - e.x_advance) / 2, i.h / 2 + i.size * 0.35);
            kit::Color c = kit::Color::hex(i.color, a);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_show_text(cr, text.c_str());
        }
    }
}

}  // namespace

namespace {

// Leaves the maps empty on purpose, since index has to run once the result is in its final place.
Loaded load(const std::string& zipPath, int scale) {
    Loaded L;
    L.scale = scale;
    auto json = kit::readZipEntry(zipPath, std::string(schema::kDescriptionEntry));
    L.pkg = nlohmann::json::parse(json.begin(), json.end()).get<schema::Package>();
    for (const schema::Atlas& a : L.pkg.atlases)
        if (a.scale == scale)
            for (const std::string& page : a.pages)
                L.pages.push_back(loadPng(kit::readZipEntry(zipPath, page)));
    return L;
}

void index(Loaded& L) {
    L.regions.clear();
    L.timelines.clear();
    for (const schema::Region& r : L.pkg.regions) L.regions[r.name] = &r;
    for (const schema::Timeline& t : L.pkg.timelines) L.timelines[t.linkage] = &t;
}

}  // namespace

void renderScene(const std::string& scenePath, const std::string& outPng, int scale) {
    std::ifstream in(scenePath);
    if (!in) throw std::runtime_error("cannot read " + scenePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    double w = 800, h = 480;
    bool grey = false;
    std::string bg;
    // The settings are gathered first because the bitmap's size must be known before anything is
    // drawn; they may stand anywhere in the script.
    for (const std::string& line : lines) {
        std::istringstream ss(line);
        std::string kind;
        ss >> kind;
        if (kind == "size") ss >> w >> h;
        if (kind == "grey") grey = true;
        if (kind == "bg") ss >> bg;
    }
    kit::Bitmap out(int(w * scale), int(h * scale));
    kit::ContextPtr cr = kit::makeContext(out.surface());
    // From here on all coordinates are scene units: 800 by 480 at scale 2 fills 1600 by 960
    // pixels.
    cairo_scale(cr.get(), scale, scale);
    if (!bg.empty()) {
        kit::Color c = kit::Color::hex(std::stoul(bg, nullptr, 16));
        cairo_set_source_rgb(cr.get(), c.r, c.g, c.b);
        cairo_paint(cr.get());
    } else {
        for (int y = 0; y < h; y += 20)
            for (int x = 0; x < w; x += 20) {
                // Cells alternate by the parity of their column plus row, so (20, 0) is dark and
                // (20, 20) light again.
                double v = ((x + y) / 20) % 2 ? 0.42 : 0.47;
                cairo_set_source_rgb(cr.get(), v, v, v + 0.03);
                cairo_rectangle(cr.get(), x, y, 20, 20);
                cairo_fill(cr.get());
            }
    }
    // Entries of a std::map do not move when others are added, which keeps the pointers made by
    // index valid.
    std::map<std::string, Loaded> cache;
    Hidden hidden;
    for (const std::string& line : lines) {
        std::istringstream ss(line);
        std::string kind;
        ss >> kind;
        kit::SaveState st(cr.get());
        if (kind == "hide") {
            // Each hide replaces the previous list, and a bare hide shows everything again,
            // whereas stops add up by name.
            hidden.names.clear();
            for (std::string name; ss >> name;) hidden.names.insert(name);
        } else if (kind == "stop") {
            std::string name;
            int f = 1;
            if (ss >> name >> f) hidden.frames[name] = f;
        } else if (kind == "clip") {
            std::string zip, linkage;
            int frame = 1;
            double tx = 0, ty = 0, sx = 1, sy = 1;
            ss >> zip >> linkage >> frame >> tx >> ty;
            // The scale is optional and needs both numbers; with only one given, both fall back to
            // 1.
            if (!(ss >> sx >> sy)) sx = sy = 1;
            auto it = cache.find(zip);
            if (it == cache.end()) {
                it = cache.emplace(zip, load(zip, scale)).first;
                index(it->second);
            }
            const Loaded& L = it->second;
            // A dash picks the package's first timeline.
            const schema::Timeline* t =
                linkage == "-" ? &L.pkg.timelines.at(0) : L.timelines.at(linkage);
            cairo_translate(cr.get(), tx, ty);
            cairo_scale(cr.get(), sx, sy);
            draw(cr.get(), L, *t, frame, 1.0, 0, hidden);
        } else if (kind == "image") {
            std::string png;
            double x, y, iw, ih;
            ss >> png >> x >> y >> iw >> ih;
            std::ifstream f(png, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
            kit::SurfacePtr s = loadPng(bytes);
            cairo_translate(cr.get(), x, y);
            // Stretches the picture to iw by ih units, whatever its pixel size.
            cairo_scale(cr.get(), iw / cairo_image_surface_get_width(s.get()),
                        ih / cairo_image_surface_get_height(s.get()));
            cairo_set_source_surface(cr.get(), s.get(), 0, 0);
            cairo_paint(cr.get());
        }
    }
    if (grey) {
        // This operator takes saturation from the source and keeps the hue and brightness below;
        // grey has none, so the whole picture loses its colour.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(out.surface());
    out.writePng(outPng);
}

void renderFrame(const std::string& zipPath, const std::string& linkage, int frame,
                 const std::string& outPng, int scale) {
    std::string tmp = outPng + ".scene";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // renderScene opens it.
    std::ofstream(tmp) << "clip " << zipPath << " " << linkage << " " << frame << " 0 0\n";
    renderScene(tmp, outPng, scale);
    std::filesystem::remove(tmp);
}

}  // namespace preview
