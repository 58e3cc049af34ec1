// The hue filter of Utilities on rendered pixels: a rendered texture and a
// solid quad drawn through the software target, then read back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "Game/utilities/Utilities.hpp"
#include "engine/FileLoader.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"

namespace {
using Rgb = std::array<int, 3>;

struct HueStage {
    // A texture of one colour, or a solid quad of it, over the whole stage.
    HueStage(Rgb c, bool textured) {
        h.startEmpty();
        const std::uint32_t rgb = std::uint32_t(c[0] << 16 | c[1] << 8 | c[2]);
        if (textured)
            obj = std::make_shared<engine::Image>(
                engine::Texture::fromColor(80, 48, 0xff000000 | rgb));
        else
            obj = std::make_shared<engine::Quad>(80, 48, rgb);
        obj->setScale(10);
        h.stage().addChild(obj);
    }
    Rgb shown() {
        const std::string path = h.dataDir() + "/hue-" + std::to_string(shots++) + ".png";
        EXPECT_TRUE(h.screenshot(path));
        auto tex = engine::Texture::fromPngBytes(engine::readFile(path).bytes, 1, path);
        EXPECT_TRUE(tex);
        const std::uint32_t v = tex ? tex->pixelRGBA(400, 240) : 0;
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    engine::Harness h;
    engine::DisplayObjectPtr obj;
    int shots = 0;
};

double luminance(Rgb c) {
    return 0.213 * c[0] + 0.715 * c[1] + 0.072 * c[2];
}
int strongest(Rgb c) {
    return c[0] >= c[1] && c[0] >= c[2] ? 0 : (c[1] >= c[2] ? 1 : 2);
}
}  // namespace

TEST(HueFilter, GreysStayGreyAndZeroLeavesEveryColour) {
    for (bool textured : {true, false}) {
        for (Rgb grey : {Rgb{128, 128, 128}, Rgb{30, 30, 30}, Rgb{240, 240, 240}}) {
            HueStage s(grey, textured);
            for (double hue : {-1.0, -0.4, 0.25, 2.0 / 3, 1.0}) {
                Utilities::addHue(s.obj, hue);
                const Rgb got = s.shown();
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(got[ch], grey[0], 1) << textured << " " << hue;
            }
        }
        const Rgb colour{200, 90, 40};
        HueStage s(colour, textured);
        Utilities::addHue(s.obj, 0.0);
        EXPECT_EQ(s.shown(), colour) << textured;
    }
}

TEST(HueFilter, ColoursTurnRoundTheWheelKeepingTheirLightness) {
    struct Case {
        Rgb in;
        double hue;  // half turns
        int strongestOut;
    };
    const Case cases[] = {
        {{200, 60, 60}, 2.0 / 3, 1},     // red a third of a turn on: green
        {{200, 60, 60}, -2.0 / 3, 2},    // a third back: blue
        {{100, 180, 100}, 2.0 / 3, 2},   // green on: blue
        {{100, 100, 220}, 2.0 / 3, 0},   // blue on: red
        {{100, 180, 100}, -2.0 / 3, 0},  // green back: red
    };
    for (bool textured : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.in[0]) + "," + std::to_string(c.in[1]) + " hue " +
                         std::to_string(c.hue) + (textured ? " texture" : " quad"));
            HueStage s(c.in, textured);
            Utilities::addHue(s.obj, c.hue);
            const Rgb got = s.shown();
            EXPECT_EQ(strongest(got), c.strongestOut);
            EXPECT_NE(got, c.in);
            EXPECT_NEAR(luminance(got), luminance(c.in), 3);
        }
    }
}

TEST(HueFilter, TheHueComesOnTopOfTheBrightnessAndBrightnessAloneReplacesIt) {
    for (bool textured : {true, false}) {
        SCOPED_TRACE(textured);
        const Rgb colour{180, 120, 120};
        HueStage s(colour, textured);
        Utilities::addHue(s.obj, 2.0 / 3);
        const Rgb hueOnly = s.shown();
        Utilities::addBrighness(s.obj, 0.2);
        const Rgb brightOnly = s.shown();
        // Brightness, then hue: the offset stays on the turned colour.
        Utilities::addHue(s.obj, 2.0 / 3);
        const Rgb both = s.shown();
        const int offset = static_cast<int>(std::lround(0.2 * 255));
        for (int ch = 0; ch < 3; ++ch) {
            // No clamping in the way.
            ASSERT_LE(hueOnly[ch] + offset, 255) << ch;
            ASSERT_LE(colour[ch] + offset, 255) << ch;
            EXPECT_EQ(brightOnly[ch], colour[ch] + offset) << ch;
            EXPECT_NEAR(both[ch], hueOnly[ch] + offset, 1) << ch;
        }
        // The brightness filter is a new one: the hue is gone.
        Utilities::addBrighness(s.obj, 0.2);
        EXPECT_EQ(s.shown(), brightOnly);
        Utilities::addBrighness(s.obj, 0.0);
        EXPECT_EQ(s.shown(), colour);
    }
}
