/*
 * Checks what reaches the pixels: textures decoded from PNG bytes, filters, stage stretching,
 * frame skipping and text layout. Pixel tests put objects on the harness stage, save a screenshot
 * into its data directory and read single pixels back through the same PNG decoder the textures
 * use. The frame-skipping test counts drawn quads instead, and the text tests measure layout
 * bounds without drawing.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileLoader.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"
#include "engine/Render.hpp"
#include "engine/TextField.hpp"

using namespace engine;

namespace {
// Makes a solid PNG by saving a texture and reading the file back, since savePng writes to a path.
// The colour goes in as ARGB, while pixelRGBA reports RGBA: 0xff336699 comes back as 0x336699ff.
std::vector<std::uint8_t> pngOf(int w, int h, std::uint32_t argb) {
    auto t = Texture::fromColor(w, h, argb);
    // ctest runs test processes side by side: each writes its own file.
    static int serial = 0;
    std::string path =
        (std::filesystem::temp_directory_path() /
         ("m3b-solid-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png"))
            .string();
    EXPECT_TRUE(savePng(t->pixels()->surface(), path));
    auto r = readFile(path);
    std::filesystem::remove(path);
    return r.bytes;
}

// Red, green, blue of one pixel of a PNG file.
std::array<int, 3> pixelOfPng(const std::string& path, int x, int y) {
    auto r = readFile(path);
    auto tex = Texture::fromPngBytes(r.bytes, 1, path);
    EXPECT_TRUE(tex);
    // A failed load has already been reported above; the 0 only keeps the unpacking below from
    // touching a null texture.
    std::uint32_t v = tex ? tex->pixelRGBA(x, y) : 0;
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}
}  // namespace

TEST(Textures, ContentScaleFactorDividesPixelsIntoUnits) {
    auto bytes = pngOf(64, 32, 0xff336699);
    auto t1 = Texture::fromPngBytes(bytes, 1);
    auto t2 = Texture::fromPngBytes(bytes, 2);
    ASSERT_TRUE(t1 && t2);
    EXPECT_FLOAT_EQ(t1->width(), 64);
    EXPECT_FLOAT_EQ(t2->width(), 32);
    EXPECT_FLOAT_EQ(t2->height(), 16);
    // The region is given in pixels, not units: 16 pixels at scale 2 make a width of 8.
    auto sub = Texture::subTexture(t2, 8, 0, 16, 16);
    EXPECT_FLOAT_EQ(sub->width(), 8);
    EXPECT_EQ(sub->pixelRGBA(0, 0), 0x336699ffu);
}

TEST(Textures, BrokenImagesGiveNoTexture) {
    auto good = pngOf(4, 4, 0xffffffff);
    // The signature takes 8 bytes and the header chunk 25 more, so a cut at 30 falls inside the
    // header chunk.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
    std::vector<std::uint8_t> notPng = {'h', 'e', 'l', 'l', 'o'};
    auto huge = good;  // claims 100000 x 100000 pixels in its header
    // Width sits at bytes 16 to 19 and height at 20 to 23, high byte first: 0x000186a0 is 100000.
    // The image must be refused without an attempt to hold that many pixels.
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = 0x86;
    huge[19] = 0xa0;
    huge[20] = 0;
    huge[21] = 1;
    huge[22] = 0x86;
    huge[23] = 0xa0;
    for (auto* bytes : {&truncated, &notPng, &huge}) {
        EXPECT_EQ(Texture::fromPngBytes(*bytes, 1, "bad.png"), nullptr);
    }
}

TEST(Filters, BrightnessOffsetsEachChannelAndZeroRestores) {
    Harness h;
    h.startEmpty();
    // The image fills the whole 800 x 480 stage, so any sampled pixel shows the filtered colour.
    // Each channel starts at 0x80, which is 128.
    auto img = std::make_shared<Image>(Texture::fromColor(800, 480, 0xff808080));
    h.stage().addChild(img);
    const std::string dir = h.dataDir();

    img->setFilter(ColorMatrixFilter{-0.5f});
    ASSERT_TRUE(h.screenshot(dir + "/dark.png"));
    // The offset is a fraction of the full range: 128 - 0.5 * 255 is about 0, and the limit of 1
    // leaves room for rounding.
    for (int c : pixelOfPng(dir + "/dark.png", 400, 240)) EXPECT_LE(c, 1);

    // The earlier filter must not linger: an offset of 0 has to give the plain grey again.
    img->setFilter(ColorMatrixFilter{0.0f});
    ASSERT_TRUE(h.screenshot(dir + "/plain.png"));
    for (int c : pixelOfPng(dir + "/plain.png", 400, 240)) EXPECT_NEAR(c, 128, 1);

    img->setFilter(ColorMatrixFilter{0.25f});
    ASSERT_TRUE(h.screenshot(dir + "/bright.png"));
    for (int c : pixelOfPng(dir + "/bright.png", 10, 10)) EXPECT_NEAR(c, 128 + 64, 1);
}

TEST(Rendering, TheStageIsStretchedPerAxisOverTheViewport) {
    // The stage stays 800 x 480 units, so x is scaled by 1600 / 800 = 2 and y by 720 / 480 = 1.5.
    // The two probes below sit just either side of the quad's corner at pixel (800, 360).
    Harness h({.screenWidth = 1600, .screenHeight = 720});
    h.startEmpty();
    auto q = std::make_shared<Quad>(400, 240, 0x00ff00);  // the top-left quarter
    h.stage().addChild(q);
    const std::string path = h.dataDir() + "/stretch.png";
    ASSERT_TRUE(h.screenshot(path));
    EXPECT_EQ(pixelOfPng(path, 790, 350)[1], 255);  // inside: (395, 233) in units
    EXPECT_EQ(pixelOfPng(path, 810, 370)[1], 0);    // outside: (405, 247)
}

TEST(Rendering, AnUnchangedFrameIsNotDrawnAgain) {
    Harness h;
    h.startEmpty();
    h.engine().setSkipUnchangedFrames(true);
    auto q = std::make_shared<Quad>(10, 10, 0xffffff);
    h.stage().addChild(q);
    // The first step has to draw, because the quad is new; its count is the baseline for the idle
    // frames.
    h.step();
    const auto drawn = h.nullTarget().quadsDrawn;
    h.step(5);
    EXPECT_EQ(h.nullTarget().quadsDrawn, drawn);
    // Moving the quad makes the frame differ, so the running count must grow again.
    q->setX(5);
    h.step();
    EXPECT_GT(h.nullTarget().quadsDrawn, drawn);
}

TEST(Text, BitmapFontsParseAndLayOut) {
    const std::string xml =
        R"(<font><info face="test" size="10"/><common lineHeight="12" base="10"/>
        <chars count="2"><char id="65" x="0" y="0" width="6" height="10" xoffset="0" yoffset="1" xadvance="7"/>
        <char id="66" x="6" y="0" width="6" height="10" xoffset="0" yoffset="1" xadvance="7"/></chars>
        <kernings><kerning first="65" second="66" amount="-1"/></kernings></font>)";
    auto font = BitmapFont::fromXml(xml, Texture::fromColor(12, 10, 0xffffffff));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyph('A')->xAdvance, 7);
    EXPECT_EQ(font->kerning('A', 'B'), -1);
    // Malformed XML yields no font rather than a partly filled one.
    EXPECT_EQ(BitmapFont::fromXml("<font><oops", Texture::fromColor(1, 1, 0)), nullptr);
    Fonts::registerBitmapFont("test", font);
    TextField tf(100, 20, "AB", "test", 20);
    // Drawn at twice the font's size: (7 - 1 + 7) px of glyph advance become 26 units.
    EXPECT_FLOAT_EQ(tf.textBounds().width, 26);
    // Registration goes through static calls, so without this the name would stay known to later
    // tests in the same process.
    Fonts::unregisterBitmapFont("test");
}

TEST(Text, TrueTypeTextIsCentredInItsBox) {
    TextField tf(200, 50, "Hello", "Arial", 16, 0xffffff);
    Rect r = tf.textBounds();
    // An empty rectangle in the middle of the box would pass the centre checks too, so the width
    // is required first.
    ASSERT_GT(r.width, 10);
    EXPECT_NEAR(r.x + r.width / 2, 100, 1);
    EXPECT_NEAR(r.y + r.height / 2, 25, 1);
}
