/*
 * Turns a string into a single texture, either by copying glyphs out of a registered bitmap font
 * or by rasterising a TrueType file, and places that texture in a fixed box. Setters only mark a
 * field as out of date. The work happens in rebuild(), which render(), textBounds() and drawsAt()
 * run first when the field is dirty or the global render scale differs from the one last used. The
 * font registries, that scale and the cache of open TrueType fonts are process-wide and shared by
 * all fields.
 */
#include "engine/TextField.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "engine/Render.hpp"

namespace engine {

namespace {

// Held inside the function so that it is built on first use, even if a font is registered while
// other globals are still being initialised.
std::map<std::string, std::shared_ptr<BitmapFont>>& bitmapFonts() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> m;
    return m;
}
std::map<std::string, std::string>& ttfMap() {
    static std::map<std::string, std::string> m;
    return m;
}
// Pixels per text unit for TrueType rasters, kept at 1 or more by setRenderScale().
float gRenderScale = 1;

struct TtfFontDeleter {
    void operator()(TTF_Font* f) const {
        if (f) TTF_CloseFont(f);
    }
};

// The cache owns the returned font, so callers must not close it. Fonts stay open for the whole
// run, one for each pair of path and pixel size.
TTF_Font* openTtf(const std::string& path, int px) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, TtfFontDeleter>> cache;
    // The renderer starts on the first request. A failed start is not remembered, so the next call
    // tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "text: cannot start the font renderer: %s\n", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, px);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) std::fprintf(stderr, "text: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    // A failed open is stored as null too, so the same path and size is reported once and not
    // tried again.
    cache[key].reset(f);
    return f;
}

// Decodes one UTF-8 code point; advances i.
std::uint32_t nextCodepoint(const std::string& s, std::size_t& i) {
    // The caller must make sure that i is inside the string; both layout loops test it before each
    // call.
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the number of bytes that follow, and the mask below strips its length
    // bits. For 0xC3 0xA9, extra is 1, the mask 0x1f leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    std::uint32_t cp = c & (0x3f >> extra);
    // The size test stops a sequence cut off at the end of the string from reading past it.
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (s[i++] & 0x3f);
    return cp;
}

const char* kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char* kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
const char* kWide = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

// ------------------------------------------------------------ bitmap fonts

std::shared_ptr<BitmapFont> BitmapFont::fromXml(const std::string& xml, TexturePtr texture) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        std::fprintf(stderr, "bitmap font: the glyph description does not parse\n");
        return nullptr;
    }
    auto font = doc.child("font");
    if (!font || !texture) {
        std::fprintf(stderr, "bitmap font: no <font> element or no texture\n");
        return nullptr;
    }
    auto f = std::make_shared<BitmapFont>();
    f->face_ = font.child("info").attribute("face").as_string();
    // The sign is dropped because a font description may give its size as a negative number.
    f->size_ = std::fabs(font.child("info").attribute("size").as_float());
    f->lineHeight_ = font.child("common").attribute("lineHeight").as_float();
    f->base_ = font.child("common").attribute("base").as_float();
    f->texture_ = std::move(texture);
    for (auto ch : font.child("chars").children("char")) {
        BitmapGlyph g;
        g.x = ch.attribute("x").as_int();
        g.y = ch.attribute("y").as_int();
        g.w = ch.attribute("width").as_int();
        g.h = ch.attribute("height").as_int();
        g.xOffset = ch.attribute("xoffset").as_int();
        g.yOffset = ch.attribute("yoffset").as_int();
        g.xAdvance = ch.attribute("xadvance").as_int();
        f->glyphs_[ch.attribute("id").as_uint()] = g;
    }
    for (auto k : font.child("kernings").children("kerning")) {
        // The first character fills the upper 32 bits and the second the lower, so the pair (A, V)
        // differs from (V, A). kerning() must build its key in the same way.
        std::uint64_t key =
            (std::uint64_t(k.attribute("first").as_uint()) << 32) | k.attribute("second").as_uint();
        f->kernings_[key] = k.attribute("amount").as_int();
    }
    // Size is settled before line height because each can stand in for the other; with both
    // missing they become 16. rebuild() relies on a positive size to work out the texture scale.
    if (f->size_ <= 0) f->size_ = f->lineHeight_ > 0 ? f->lineHeight_ : 16;
    if (f->lineHeight_ <= 0) f->lineHeight_ = f->size_;
    return f;
}

// The pointer leads into this font's own table, so it is good only while the font lives. Null
// means the font lacks the character, and the layout loops skip it.
const BitmapGlyph* BitmapFont::glyph(std::uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(std::uint32_t a, std::uint32_t b) const {
    auto it = kernings_.find((std::uint64_t(a) << 32) | b);
    return it == kernings_.end() ? 0 : it->second;
}

// A font already held under this name is replaced. Existing fields are not marked dirty, so they
// take up the new glyphs at their next rebuild.
void Fonts::registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    bitmapFonts()[name] = std::move(font);
}
std::shared_ptr<BitmapFont> Fonts::bitmapFont(const std::string& name) {
    auto it = bitmapFonts().find(name);
    return it == bitmapFonts().end() ? nullptr : it->second;
}
void Fonts::unregisterBitmapFont(const std::string& name) {
    bitmapFonts().erase(name);
}

void Fonts::mapTrueType(const std::string& name, const std::string& path) {
    ttfMap()[name] = path;
}

// An explicit mapping wins and ignores the bold flag. Otherwise the choice rests on words inside
// the name, ignoring case, and "wide" is tested before "bold", so "WideBold" gets the wide face.
std::string Fonts::trueTypePath(const std::string& name, bool bold) {
    auto it = ttfMap().find(name);
    if (it != ttfMap().end()) return it->second;
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), ::tolower);
    std::string path;
    if (n.find("wide") != std::string::npos)
        path = kWide;
    else if (n.find("bold") != std::string::npos || bold)
        path = kSansBold;
    else
        path = kSans;
    // The error_code form reports a failed lookup as "not there" instead of throwing, which leads
    // to the fallback path.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) path = kFallback;
    return path;
}

// Fields are not visited here. Each one notices the new scale by comparing it with renderedScale_
// the next time it is drawn or measured.
void Fonts::setRenderScale(float s) {
    gRenderScale = std::max(1.0f, s);
    DisplayObject::markChanged();
}
float Fonts::renderScale() {
    return gRenderScale;
}

// --------------------------------------------------------------- text field

TextField::TextField(float width, float height, std::string text, std::string fontName,
                     float fontSize, std::uint32_t color, bool bold)
    : text_(std::move(text)),
      fontName_(std::move(fontName)),
      fontSize_(fontSize),
      color_(color),
      bold_(bold),
      boxW_(width),
      boxH_(height) {}

// Only sets flags, so several setters in a row cost one rebuild.
void TextField::invalidate() {
    dirty_ = true;
    markChanged();
}
void TextField::setText(std::string t) {
    // Assigning the same text again, for instance on each frame, keeps the current texture. The
    // other setters invalidate even when the value is unchanged.
    if (t != text_) {
        text_ = std::move(t);
        invalidate();
    }
}
void TextField::setFontName(std::string f) {
    fontName_ = std::move(f);
    invalidate();
}
void TextField::setFontSize(float s) {
    fontSize_ = s;
    invalidate();
}
void TextField::setColor(std::uint32_t c) {
    color_ = c;
    invalidate();
}
void TextField::setBold(bool b) {
    bold_ = b;
    invalidate();
}
void TextField::setHAlign(HAlign a) {
    hAlign_ = a;
    invalidate();
}
void TextField::setVAlign(VAlign a) {
    vAlign_ = a;
    invalidate();
}
void TextField::setBoxSize(float w, float h) {
    boxW_ = w;
    boxH_ = h;
    invalidate();
}

// The rectangle is relative to the box and may stick out of it: centred text 120 wide in a box of
// 100 starts at x = -10. It is empty when there is nothing to draw.
Rect TextField::textBounds() {
    if (dirty_ || renderedScale_ != Fonts::renderScale()) rebuild();
    return textRect_;
}

// Uses localBounds() and not the ink, so a touch between or beside the letters can still count.
// drawsAt() is the stricter test.
DisplayObject* TextField::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

bool TextField::drawsAt(Point local) {
    // inkRect_ is only current after a rebuild, so it has to be refreshed before the test.
    if (dirty_ || renderedScale_ != Fonts::renderScale()) rebuild();
    return visible() && alpha() > 0 && inkRect_.contains(local);
}

// The pixels of a rendered text that are not wholly clear; a wrapped text's
// surface is as wide as the box, whatever its lines.
static SDL_Rect inkOf(SDL_Surface* s) {
    // Without a 32-bit alpha format there is nothing to scan, so the whole surface counts as ink.
    if (!s || !s->format->Amask || s->format->BytesPerPixel != 4)
        return {0, 0, s ? s->w : 0, s ? s->h : 0};
    // The bounds start inside out, so the first visible pixel sets all four. If r is still -1 at
    // the end, no pixel was visible. Ink in columns 3 to 7 gives x = 3 and a width of 7 - 3 + 1 =
    // 5.
    int l = s->w, t = s->h, r = -1, b = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (!(row[x] & s->format->Amask)) continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    return r < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{l, t, r - l + 1, b - t + 1};
}

void TextField::rebuild() {
    // The flag, the old results and the scale are settled before any early return. A failed
    // rebuild therefore leaves the field empty and is not repeated on each frame, only after a
    // setter or a scale change.
    dirty_ = false;
    rendered_.reset();
    textRect_ = {};
    inkRect_ = {};
    renderedScale_ = Fonts::renderScale();
    if (text_.empty() || fontSize_ <= 0) return;
    const float scale = renderedScale_;
    SDL_Surface* surf = nullptr;
    float texScale = scale;
    // A registered bitmap font takes precedence over any TrueType mapping of the same name.
    if (auto bf = Fonts::bitmapFont(fontName_)) {
        // Lay out glyphs at the font's own size, then scale the texture.
        auto* src =
            bf->texture() && bf->texture()->pixels() ? bf->texture()->pixels()->surface() : nullptr;
        if (!src) return;
        std::vector<std::string> lines{""};
        // Bitmap text breaks only at newlines and is not wrapped to the box. Splitting by bytes is
        // sound because a newline byte cannot occur inside a longer UTF-8 sequence.
        for (char c : text_) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        std::vector<int> widths;
        // Starts at 1 so that text without any known glyph still gets a surface of valid width.
        int maxW = 1;
        for (auto& line : lines) {
            int w = 0;
            std::uint32_t prev = 0;
            for (std::size_t i = 0; i < line.size();) {
                std::uint32_t cp = nextCodepoint(line, i);
                if (auto* g = bf->glyph(cp)) w += g->xAdvance + (prev ? bf->kerning(prev, cp) : 0);
                prev = cp;
            }
            widths.push_back(w);
            maxW = std::max(maxW, w);
        }
        const int lh = static_cast<int>(bf->lineHeight());
        const int h = std::max(1, lh * static_cast<int>(lines.size()));
        surf = SDL_CreateRGBSurfaceWithFormat(0, maxW, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surf) return;
        SDL_FillRect(surf, nullptr, 0);
        // Glyph pixels are copied with their alpha as they are. Blending them onto the clear
        // surface would multiply their colour by alpha and darken soft edges.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        const int ox = bf->texture()->regionX(), oy = bf->texture()->regionY();
        for (std::size_t li = 0; li < lines.size(); ++li) {
            // Lines are aligned within the widest line; the block as a whole is placed in the box
            // further down. With widths 80 and 50, the second line starts at 30 for right and 15
            // for centre.
            int x = hAlign_ == HAlign::Left    ? 0
                    : hAlign_ == HAlign::Right ? maxW - widths[li]
                                               : (maxW - widths[li]) / 2;
            std::uint32_t prev = 0;
            for (std::size_t i = 0; i < lines[li].size();) {
                std::uint32_t cp = nextCodepoint(lines[li], i);
                const BitmapGlyph* g = bf->glyph(cp);
                if (!g) continue;
                if (prev) x += bf->kerning(prev, cp);
                // Glyph positions count from the font texture's own region, which may be part of a
                // larger surface, so the region's origin is added.
                SDL_Rect s{ox + g->x, oy + g->y, g->w, g->h};
                SDL_Rect d{x + g->xOffset, static_cast<int>(li) * lh + g->yOffset, g->w, g->h};
                SDL_BlitSurface(src, &s, surf, &d);
                x += g->xAdvance;
                prev = cp;
            }
        }
        // Pixels per text unit, as in the other branch. A font of size 32 shown at 16 on a texture
        // of scale 1 gives 2, which halves the glyphs on screen.
        texScale = bf->size() / fontSize_ * bf->texture()->scale();
    } else {
        // Rasterises at the final pixel size so that the text stays sharp: size 12.5 at scale 1.5
        // is 18.75, rounded to 19.
        const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
        TTF_Font* font = openTtf(Fonts::trueTypePath(fontName_, bold_), px);
        if (!font) return;
        // The cached font is shared between fields, so style and alignment are set again before
        // each use. Bold comes from the chosen file and not from a style flag.
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        TTF_SetFontWrappedAlign(font, hAlign_ == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : hAlign_ == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
        // The 0xRRGGBB colour is baked into the pixels here, which is why a colour change needs a
        // rebuild.
        SDL_Color col{static_cast<Uint8>((color_ >> 16) & 255),
                      static_cast<Uint8>((color_ >> 8) & 255), static_cast<Uint8>(color_ & 255),
                      255};
        // The wrap width is in pixels, so a box of 200 at scale 2 wraps at 400. It stays at 1 or
        // more because SDL_ttf reads 0 as "break only at newlines".
        const auto wrap = static_cast<Uint32>(std::max(1.0f, boxW_ * scale));
        surf = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), col, wrap);
        if (!surf) return;
    }
    // Must be measured before the next line, which takes ownership of the surface and may free it
    // after a format conversion.
    const SDL_Rect ink = inkOf(surf);
    auto tex = Texture::fromSurface(SurfacePtr(surf), texScale);
    if (!tex) return;
    const float w = tex->width(), h = tex->height();
    float x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? boxW_ - w : (boxW_ - w) / 2;
    float y = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Bottom ? boxH_ - h : (boxH_ - h) / 2;
    textRect_ = {x, y, w, h};
    // Text units per pixel, to bring the ink out of pixel coordinates. A texture 50 units wide
    // with 100 pixels gives 0.5, so ink starting at pixel 10 starts 5 units into the text.
    const float unit = w / float(std::max(1, tex->pixelWidth()));
    inkRect_ = {x + ink.x * unit, y + ink.y * unit, ink.w * unit, ink.h * unit};
    rendered_ = std::move(tex);
}

void TextField::render(Painter& painter, const Matrix& m, float alpha) {
    if (dirty_ || renderedScale_ != Fonts::renderScale()) rebuild();
    if (!rendered_) return;
    // The texture's corner is moved to its aligned place in the box before the field's own
    // transform applies.
    Matrix mm = m.concat(Matrix{1, 0, 0, 1, textRect_.x, textRect_.y});
    const bool bitmap = Fonts::bitmapFont(fontName_) != nullptr;
    // Bitmap glyphs get their colour here as a tint. TrueType pixels already carry it, so they are
    // drawn with white to avoid colouring them twice.
    painter.drawTexture(rendered_, textRect_.width, textRect_.height, mm, alpha,
                        bitmap ? color_ : 0xffffff);
}

// dirty_ is left as it was, so a field that was up to date draws nothing afterwards until a setter
// or a scale change causes a rebuild.
void TextField::dispose() {
    rendered_.reset();
    DisplayObject::dispose();
}

}  // namespace engine
