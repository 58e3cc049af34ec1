// Our software rasteriser against a plain model of what a quad must give:
// each pixel takes the texel under its centre, tinted and faded, then put
// over the target with straight alpha, every step rounded to the nearest
// whole value. The rasteriser's spans (upright ones stepped in fixed point,
// four pixels at a time where SSE2 is there, turned ones, solid fills) must
// give exactly the model's colours. The one tolerance: a pixel centre within
// a millionth of a texel of a texel edge may take either neighbour (or, at
// the quad's own edge, be left as it was), as the model's floating point and
// the spans' fixed point round such ties each their own way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SoftwareRaster.hpp"
#include "engine/Texture.hpp"

namespace {

constexpr int kW = 97, kH = 61;  // odd sizes: spans that end part way into a group of four

struct Case {
    const char* name;
    float x, y, sx, sy;  // top-left corner and scale (negative: mirrored)
    float turn;          // radians about the top-left corner
    int rx, ry, rw, rh;  // region of the source image; rw 0: a solid quad
    std::uint32_t tint;
    float alpha;
};

const Case kCases[] = {
    {"unscaled", 10, 7, 1, 1, 0, 0, 0, 31, 23, 0xffffff, 1},
    {"unscaled off whole pixels", 10.4f, 7.7f, 1, 1, 0, 3, 2, 29, 21, 0xffffff, 1},
    {"scaled 1.6", 3.3f, 2.6f, 1.6f, 1.6f, 0, 0, 0, 37, 29, 0xffffff, 1},
    {"scaled 0.95 on whole pixels", 5, 4, 0.95f, 0.95f, 0, 0, 0, 40, 33, 0xffffff, 1},
    {"shrunk 0.3", 20.2f, 11.9f, 0.3f, 0.3f, 0, 0, 0, 40, 33, 0xffffff, 1},
    {"enlarged 2.25", 1.1f, 0.7f, 2.25f, 2.25f, 0, 5, 4, 17, 13, 0xffffff, 1},
    {"stretched unevenly", 2.5f, 3.5f, 2.7f, 0.6f, 0, 0, 0, 31, 33, 0xffffff, 1},
    {"mirrored across", 80.6f, 5.2f, -1.6f, 1.6f, 0, 0, 0, 37, 29, 0xffffff, 1},
    {"mirrored upside down", 6.3f, 55.1f, 1.3f, -1.3f, 0, 0, 0, 37, 29, 0xffffff, 1},
    {"faded", 3.3f, 2.6f, 1.6f, 1.6f, 0, 0, 0, 37, 29, 0xffffff, 0.55f},
    {"tinted", 3.3f, 2.6f, 1.6f, 1.6f, 0, 0, 0, 37, 29, 0x80c0ff, 1},
    {"tinted and faded", 8.8f, 2.1f, 1.25f, 1.25f, 0, 0, 0, 40, 33, 0xff4020, 0.3f},
    {"faded unscaled", 10, 7, 1, 1, 0, 0, 0, 31, 23, 0xffffff, 0.7f},
    {"turned", 40.2f, 3.7f, 1.4f, 1.4f, 0.6f, 0, 0, 31, 23, 0xffffff, 1},
    {"turned, tinted and faded", 45.5f, 1.5f, 1.1f, 0.9f, 2.2f, 0, 0, 37, 29, 0x60ff90, 0.8f},
    {"turned a quarter", 70.0f, 2.0f, 1.5f, 1.5f, 1.5707964f, 0, 0, 31, 23, 0xffffff, 1},
    {"over the left and top edges", -13.4f, -9.2f, 1.7f, 1.7f, 0, 0, 0, 37, 29, 0xffffff, 1},
    {"over the right and bottom edges", 70.6f, 40.3f, 1.9f, 1.9f, 0, 0, 0, 37, 29, 0xc0c0c0, 1},
    {"turned over every edge", 48, -30, 3.5f, 3.5f, 0.5f, 0, 0, 37, 33, 0xffffff, 0.9f},
    {"one pixel wide", 50.3f, 3, 0.1f, 1.5f, 0, 0, 0, 9, 29, 0xffffff, 1},
    {"two or three pixels wide", 30.3f, 20.2f, 0.25f, 1, 0, 0, 0, 9, 23, 0xffffff, 1},
    {"five pixels wide", 40.1f, 20.2f, 0.55f, 1, 0, 0, 0, 9, 23, 0xffffff, 0.9f},
    {"seven pixels wide", 60.7f, 30.2f, 0.19f, 1, 0, 1, 1, 37, 23, 0x8080ff, 1},
    {"solid", 12.3f, 9.6f, 41.7f, 30.2f, 0, 0, 0, 0, 0, 0x336699, 1},
    {"solid faded", 12.3f, 9.6f, 41.7f, 30.2f, 0, 0, 0, 0, 0, 0x336699, 0.4f},
    {"solid turned", 50.3f, 5.2f, 30, 20, 0.7f, 0, 0, 0, 0, 0xff8000, 0.65f},
};

SDL_Surface* surface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

std::uint8_t* at(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

std::uint32_t word(SDL_Surface* s, int x, int y) {
    const std::uint8_t* p = at(s, x, y);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// An image with every kind of alpha (clear, opaque and between) and a target
// whose own alpha varies too, both from a fixed seed.
struct Pictures {
    Pictures() : image(surface(40, 33)), target(surface(kW, kH)) {
        std::mt19937 rng(17);
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x) {
                std::uint8_t* p = at(image.get(), x, y);
                for (int ch = 0; ch < 3; ++ch) p[ch] = std::uint8_t(rng());
                const int kind = int(rng() % 4);
                p[3] = kind == 0 ? 0 : kind == 1 ? 255 : std::uint8_t(rng());
            }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = at(target.get(), x, y);
                for (int ch = 0; ch < 3; ++ch) p[ch] = std::uint8_t(rng());
                p[3] = (x + y) % 3 ? 255 : std::uint8_t(rng());
            }
    }
    engine::SurfacePtr image, target;
};

void corners(const Case& c, engine::QuadVertex (&q)[4]) {
    const float w = float(c.rw ? c.rw : 1) * c.sx, h = float(c.rh ? c.rh : 1) * c.sy;
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    const float dx[4] = {0, w, 0, w}, dy[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i)
        q[i] = {c.x + dx[i] * cs - dy[i] * sn, c.y + dx[i] * sn + dy[i] * cs};
}

void draw(const Case& c, SDL_Surface* dst, SDL_Surface* image, const SDL_Rect& clip) {
    engine::QuadVertex q[4];
    corners(c, q);
    engine::raster::drawQuad(dst, clip, c.rw ? image : nullptr, c.rx, c.ry, c.rw, c.rh, q, c.tint,
                             c.alpha);
}

std::uint32_t rounded(double v) {
    return std::uint32_t(std::lround(v));
}

// The model: the colours a pixel may have once the quad is drawn over `d`.
std::vector<std::uint32_t> allowed(const Case& c, SDL_Surface* image, const std::uint8_t* d, int x,
                                   int y) {
    engine::QuadVertex q[4];
    corners(c, q);
    const bool solid = c.rw == 0;
    const double w = solid ? 1 : c.rw, h = solid ? 1 : c.rh;
    // Solve p = q0 + u * (q1 - q0) / w + v * (q2 - q0) / h at the pixel centre.
    const double ax = (double(q[1].x) - q[0].x) / w, ay = (double(q[1].y) - q[0].y) / w;
    const double bx = (double(q[2].x) - q[0].x) / h, by = (double(q[2].y) - q[0].y) / h;
    const double px = x + 0.5 - q[0].x, py = y + 0.5 - q[0].y;
    const double det = ax * by - ay * bx;
    const double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
    auto texels = [](double t, int size) {
        std::vector<int> out;  // -1: outside the quad
        const double near = std::round(t);
        const int options[2] = {std::abs(t - near) < 1e-6 ? int(near) - 1 : int(std::floor(t)),
                                std::abs(t - near) < 1e-6 ? int(near) : int(std::floor(t))};
        for (int o : options) out.push_back(o >= 0 && o < size ? o : -1);
        return out;
    };
    const std::uint32_t before =
        std::uint32_t(d[0]) << 24 | std::uint32_t(d[1]) << 16 | std::uint32_t(d[2]) << 8 | d[3];
    std::vector<std::uint32_t> out;
    // The fade in 255ths, as the game's alpha (a float) gives it.
    const double fade = double(std::lround(std::clamp(c.alpha, 0.0f, 1.0f) * 255.0f));
    const double tint[3] = {double(c.tint >> 16 & 255), double(c.tint >> 8 & 255),
                            double(c.tint & 255)};
    for (int tx : texels(u, int(w)))
        for (int ty : texels(v, int(h))) {
            if (tx < 0 || ty < 0) {
                out.push_back(before);
                continue;
            }
            double s[4];
            if (solid) {
                for (int ch = 0; ch < 3; ++ch) s[ch] = tint[ch];
                s[3] = fade;
            } else {
                const std::uint8_t* t = at(image, c.rx + tx, c.ry + ty);
                for (int ch = 0; ch < 3; ++ch) s[ch] = double(rounded(t[ch] * tint[ch] / 255));
                s[3] = double(rounded(t[3] * fade / 255));
            }
            const double a = s[3];
            std::uint32_t px32 = 0;
            for (int ch = 0; ch < 3; ++ch)
                px32 = px32 << 8 | rounded((s[ch] * a + d[ch] * (255 - a)) / 255);
            px32 = px32 << 8 | std::uint32_t(a + double(rounded(d[3] * (255 - a) / 255)));
            out.push_back(px32);
        }
    return out;
}

std::string hex(std::uint32_t v) {
    std::ostringstream o;
    o << std::hex << v;
    return o.str();
}

}  // namespace

TEST(SoftwareRaster, EveryKindOfSpanGivesTheModelsPixels) {
    Pictures p;
    for (const Case& c : kCases) {
        engine::SurfacePtr dst(SDL_DuplicateSurface(p.target.get()));
        draw(c, dst.get(), p.image.get(), SDL_Rect{0, 0, kW, kH});
        int drawn = 0, wrong = 0;
        std::string first;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t got = word(dst.get(), x, y);
                drawn += got != word(p.target.get(), x, y);
                const auto ok = allowed(c, p.image.get(), at(p.target.get(), x, y), x, y);
                if (std::find(ok.begin(), ok.end(), got) != ok.end()) continue;
                if (wrong++ == 0)
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                            hex(got) + ", the model gives " + hex(ok.front());
            }
        EXPECT_EQ(wrong, 0) << c.name << ": " << first;
        EXPECT_GT(drawn, 0) << c.name << ": nothing drawn";
    }
}

// Drawn through a clip, a quad gives inside it exactly the pixels it gives
// drawn whole, and touches nothing outside: clips that start at every place
// in a group of four pixels, thin ones and ones of a single pixel.
TEST(SoftwareRaster, AClipGivesTheWholeDrawsPixelsAndNothingElse) {
    Pictures p;
    std::vector<SDL_Rect> clips;
    for (int x = 0; x < 8; ++x) clips.push_back({x, 3 + x, 41 + x, 29});
    clips.push_back({33, 0, 1, kH});
    clips.push_back({0, 20, kW, 1});
    clips.push_back({47, 25, 1, 1});
    clips.push_back({60, 10, 37, 51});
    for (const Case& c : kCases) {
        engine::SurfacePtr whole(SDL_DuplicateSurface(p.target.get()));
        draw(c, whole.get(), p.image.get(), SDL_Rect{0, 0, kW, kH});
        for (const SDL_Rect& clip : clips) {
            engine::SurfacePtr part(SDL_DuplicateSurface(p.target.get()));
            draw(c, part.get(), p.image.get(), clip);
            int wrong = 0;
            std::string first;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const SDL_Point pt{x, y};
                    SDL_Surface* expected =
                        SDL_PointInRect(&pt, &clip) ? whole.get() : p.target.get();
                    if (word(part.get(), x, y) == word(expected, x, y)) continue;
                    if (wrong++ == 0)
                        first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                                hex(word(part.get(), x, y)) + ", expected " +
                                hex(word(expected, x, y));
                }
            EXPECT_EQ(wrong, 0) << c.name << " through " << clip.x << "," << clip.y << " " << clip.w
                                << "x" << clip.h << ": " << first;
        }
    }
}
