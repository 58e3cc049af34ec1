/*
 * Runs drawing callbacks into cairo image surfaces and turns the pixels into PNG files. render
 * sizes a bitmap, prepares a context in unit space, calls the drawing and flushes, so that later
 * raw reads see finished pixels. The image writers chain render, encodePng and writeFileAtomic.
 * The pixel methods bypass cairo and touch the surface memory directly, which is why flush and
 * mark-dirty calls surround such work.
 */
#include "Raster.hpp"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kit {

// Sizes below 1 are raised to 1, so an empty region still gets a valid surface and width() then
// reports 1, not 0. Cairo signals failure through the surface status rather than a null pointer,
// hence the check in the body.
Bitmap::Bitmap(int w, int h)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1))),
      w_(std::max(w, 1)),
      h_(std::max(h, 1)) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " image");
}

ContextPtr unitContext(cairo_surface_t* s, Rect bounds, int scale) {
    ContextPtr cr = makeContext(s);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr.get(), fo);
    cairo_font_options_destroy(fo);
    // Scaling comes before the translation, so the offset is in units. With bounds.x = -10 and
    // scale 2, unit x = -10 lands on pixel 0 and x = 5 on pixel 30.
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -bounds.x, -bounds.y);
    return cr;
}

Bitmap Bitmap::render(Rect bounds, int scale, const DrawFn& draw) {
    // The small subtraction absorbs floating-point noise: 20.0000000001 stays 20 pixels instead of
    // growing to 21, while a true 20.4 still rounds up to 21.
    int w = int(std::ceil(bounds.w * scale - 1e-6));
    int h = int(std::ceil(bounds.h * scale - 1e-6));
    Bitmap bm(w, h);
    {
        ContextPtr cr = unitContext(bm.surface(), bounds, scale);
        Canvas cv(cr.get(), scale);
        draw(cv);
        // Cairo errors stick to the context, so one check after the callback catches a failure
        // from any drawing call inside it.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("drawing failed: ") +
                                     cairo_status_to_string(cairo_status(cr.get())));
    }
    cairo_surface_flush(bm.surface());
    return bm;
}

// No range check: x and y must lie inside the image. memcpy reads the four bytes without alignment
// or aliasing trouble.
std::uint32_t Bitmap::pixel(int x, int y) const {
    const unsigned char* d = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t v;
    std::memcpy(&v, d + y * stride + x * 4, 4);
    return v;
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    unsigned char* d = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    std::memcpy(d + y * stride + x * 4, &argb, 4);
}

void Bitmap::blit(const Bitmap& src, int x, int y) {
    cairo_surface_flush(surface_.get());
    const unsigned char* s = cairo_image_surface_get_data(src.surface());
    int ss = cairo_image_surface_get_stride(src.surface());
    unsigned char* d = cairo_image_surface_get_data(surface_.get());
    int ds = cairo_image_surface_get_stride(surface_.get());
    for (int row = 0; row < src.height(); ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= h_) continue;
        // x0 and x1 are source columns that survive clipping. For a 6 wide source on a 10 wide
        // target, x = -2 copies columns 2 to 5, and x = 7 copies columns 0 to 2.
        int x0 = std::max(0, -x), x1 = std::min(src.width(), w_ - x);
        if (x1 <= x0) continue;
        std::memcpy(d + dy * ds + (x + x0) * 4, s + row * ss + x0 * 4, std::size_t(x1 - x0) * 4);
    }
    cairo_surface_mark_dirty(surface_.get());
}

Bitmap Bitmap::crop(int x, int y, int w, int h) const {
    Bitmap out(w, h);
    // Negative offsets bring source pixel (x, y) to (0, 0). Parts of the rectangle outside the
    // source stay transparent.
    out.blit(*this, -x, -y);
    return out;
}

void Bitmap::opaqueBounds(int& x, int& y, int& w, int& h) const {
    // The maxima start at -1, so a fully transparent image is recognised by maxX never moving.
    // They are inclusive, hence the + 1 below: columns 3 to 7 give w = 5.
    int minX = w_, minY = h_, maxX = -1, maxY = -1;
    for (int py = 0; py < h_; ++py)
        for (int px = 0; px < w_; ++px)
            if (pixel(px, py) >> 24) {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
    if (maxX < 0) {
        x = y = w = h = 0;
        return;
    }
    x = minX;
    y = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
}

std::vector<std::uint8_t> Bitmap::encodePng() const {
    std::vector<std::uint8_t> out;
    // Cairo hands over the PNG in chunks. The lambda captures nothing so that it converts to a C
    // callback; the vector travels through the closure pointer instead.
    auto sink = [](void* closure, const unsigned char* data, unsigned int len) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(closure);
        v->insert(v->end(), data, data + len);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t st = cairo_surface_write_to_png_stream(surface_.get(), sink, &out);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("png encoding failed: ") + cairo_status_to_string(st));
    return out;
}

void Bitmap::writePng(const std::string& path) const {
    writeFileAtomic(path, encodePng());
}

void writeImage(const std::string& path, double w, double h, int scale, const DrawFn& draw) {
    Bitmap::render({0, 0, w, h}, scale, draw).writePng(path);
}

void writeImagePair(const std::string& dir, const std::string& key, double w, double h,
                    const DrawFn& draw) {
    writeImage(dir + "/" + key + ".png", w, h, 1, draw);
    writeImage(dir + "/" + key + "@2x.png", w, h, 2, draw);
}

void writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // The temporary file sits beside the target, so the rename stays within one file system and
    // can replace the old file in one step. The inner scope closes the stream before that rename.
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, p);
}

}  // namespace kit
