// The bitmap font the game registers as "desyrel": a gold display face with
// a dark outline, drawn glyph by glyph from a system TrueType face, packed on
// one page (embedded/DesyrelTexture.png, 1x) and described in the common XML
// glyph format (embedded/DesyrelXml.xml).
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Ui.hpp"
#include "kit/Kit.hpp"

namespace ui {

namespace {

constexpr double kSize = 30;       // em size in px
constexpr double kOutline = 4;     // stroke width, half of it outside the glyph
constexpr double kShadow = 2;      // drop shadow offset
constexpr int kPad = 3;            // px around each glyph's ink
constexpr const char* kFace = "DejaVu Serif";

// Measuring in writeBitmapFont and drawing in drawGlyph both set the font here. If they differed
// in face, slant or size, the measured boxes would no longer fit the ink.
void selectFace(cairo_t* cr) {
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kSize);
}

// Filled in stages: the box and advance from measuring, px from rendering, at from packing. x0 and
// y0 count from the pen on the baseline with y downward, so y0 is negative for ink above the line.
struct Glyph {
    std::uint32_t code = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // ink box around the pen, px, padded
    int advance = 0;
    kit::Bitmap px;
    kit::PackPlace at;
};

// Holds only for codes below 128, where one byte is a whole UTF-8 character, the encoding cairo's
// text calls expect.
std::string glyphText(std::uint32_t c) { return std::string(1, char(c)); }

void drawGlyph(kit::Canvas& cv, const std::string& s) {
    cairo_t* cr = cv.cr();
    selectFace(cr);
    // Round joins keep the stroke within half its width of the glyph; mitred corners could spike
    // out past the measured box.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, outline, then a gold face with a bright top.
    cairo_new_path(cr);
    cairo_move_to(cr, kShadow * 0.5, kShadow);
    cairo_text_path(cr, s.c_str());
    cairo_set_source_rgba(cr, 0.09, 0.06, 0.16, 0.6);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // cairo_text_path starts at the current point and leaves it after the glyph, so each layer
    // clears the path and sets the pen again.
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, s.c_str());
    cv.set(kit::Color::hex(0x3a1c00));
    cairo_set_line_width(cr, kOutline);
    // The gold fill below reuses this path and covers the inner half of the stroke, leaving 2 of
    // its 4 px showing around the letter.
    cairo_stroke_preserve(cr);
    // Tied to the baseline, from y = -22.5 to 3, rather than to each glyph's own height, so
    // neighbouring letters shade alike.
    cv.linear(0, -kSize * 0.75, 0, kSize * 0.1,
              {{0, kit::Color::hex(0xfffbe6)}, {0.45, kit::Color::hex(0xffd75e)},
               {1, kit::Color::hex(0xe08a12)}});
    cairo_fill(cr);
}

}  // namespace

void writeBitmapFont(const std::string& dir) {
    std::vector<std::uint32_t> codes;
    for (std::uint32_t c = 32; c < 127; ++c) codes.push_back(c);

    kit::Bitmap scratch(4, 4);
    kit::ContextPtr mcr = kit::unitContext(scratch.surface(), {0, 0, 4, 4}, 1);
    selectFace(mcr.get());
    cairo_font_extents_t fe;
    cairo_font_extents(mcr.get(), &fe);
    const int ascent = int(std::ceil(fe.ascent));
    const int lineHeight = int(std::ceil(fe.ascent + fe.descent)) + 2;
    const int base = ascent + kPad;

    std::vector<Glyph> glyphs;
    std::vector<kit::PackSize> sizes;
    for (std::uint32_t c : codes) {
        Glyph g;
        g.code = c;
        const std::string s = glyphText(c);
        cairo_text_extents_t e;
        cairo_text_extents(mcr.get(), s.c_str(), &e);
        // The outline widens each glyph, so the pen moves a little further.
        g.advance = int(std::lround(e.x_advance + kOutline * 0.5));
        if (c != ' ') {
            // Room for the outer half of the stroke plus the padding: 2 + 3 = 5 px. With x_bearing
            // 1.3 and width 14.2, x0 is floor(-3.7) = -4, the right edge is ceil(22.5) = 23 with
            // the shadow, and w is 27.
            const double grow = kOutline / 2 + kPad;
            g.x0 = int(std::floor(e.x_bearing - grow));
            g.y0 = int(std::floor(e.y_bearing - grow));
            g.w = int(std::ceil(e.x_bearing + e.width + grow + kShadow)) - g.x0;
            g.h = int(std::ceil(e.y_bearing + e.height + grow + kShadow)) - g.y0;
            g.px = kit::Bitmap::render({double(g.x0), double(g.y0), double(g.w), double(g.h)}, 1,
                                       [&s](kit::Canvas& cv) { drawGlyph(cv, s); });
        }
        // A space has no bitmap but still takes a 1 x 1 slot, so sizes, places and glyphs keep the
        // same index.
        sizes.push_back({std::max(g.w, 1), std::max(g.h, 1)});
        glyphs.push_back(std::move(g));
    }
    kit::PackResult packed = kit::packRects(sizes, 512, 1);
    // The XML names a single page and puts every glyph on page 0. Throwing here comes before
    // either output is written.
    if (packed.pages.size() != 1) throw std::runtime_error("the font does not fit one page");
    kit::Bitmap page(packed.pages[0].w, packed.pages[0].h);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].at = packed.places[i];
        if (!glyphs[i].px.empty() && glyphs[i].w > 0) page.blit(glyphs[i].px, glyphs[i].at.x, glyphs[i].at.y);
    }
    page.writePng(dir + "/DesyrelTexture.png");

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font>\n";
    xml << "  <info face=\"Desyrel\" size=\"" << int(kSize)
        << "\" bold=\"1\" italic=\"1\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" "
           "aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\"/>\n";
    xml << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\""
        << page.width() << "\" scaleH=\"" << page.height() << "\" pages=\"1\" packed=\"0\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"DesyrelTexture.png\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << glyphs.size() << "\">\n";
    // yoffset turns the baseline-relative y0 into a distance from the top of the line: with base
    // 31 and y0 -27 it is 4. Characters appear only as numeric ids, so quotes and ampersands need
    // no escaping.
    for (const Glyph& g : glyphs) {
        xml << "    <char id=\"" << g.code << "\" x=\"" << g.at.x << "\" y=\"" << g.at.y
            << "\" width=\"" << g.w << "\" height=\"" << g.h << "\" xoffset=\"" << g.x0
            << "\" yoffset=\"" << base + g.y0 << "\" xadvance=\"" << g.advance
            << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
    const std::string text = xml.str();
    kit::writeFileAtomic(dir + "/DesyrelXml.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace ui
