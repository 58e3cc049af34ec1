// Colours, straight alpha, components 0..1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // Reads 0xRRGGBB: 0xf2c14e gives 242/255, 193/255 and 78/255. Bits above the low 24 are
    // ignored.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    // Alpha is blended along with the colour, and t is not clamped: 0 gives this colour, 1 gives
    // `o`, and values outside that range can leave 0..1.
    Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // The target carries this colour's own alpha, so only the colour moves and the opacity stays.
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    // Replaces the alpha rather than scaling it, so an earlier transparency is lost.
    Color alpha(double al) const { return {r, g, b, al}; }
    // The dark outline that goes with a fill: same hue, much darker.
    Color outline() const { return darker(0.72).mix(Color::hex(0x140c24), 0.35); }
    // The weights add up to 1, so white gives 1; alpha plays no part.
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    // Hue in degrees (any value), saturation and value 0..1.
    static Color hsv(double h, double s, double v) {
        // The double fmod brings negative angles into range: -30 becomes 330, then 5.5 as a
        // position among six sectors.
        h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
        const int i = int(h);
        // p is the lowest channel, q falls and t rises across a sector. Hue 90 at full saturation
        // and value has i 1 and f 0.5, so q is 0.5 and the result is {0.5, 1, 0}.
        const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
            case 0:
                return {v, t, p};
            case 1:
                return {q, v, p};
            case 2:
                return {p, v, t};
            case 3:
                return {p, q, v};
            case 4:
                return {t, p, v};
            default:
                return {v, p, q};
        }
    }
};

// The palette of the art direction.
namespace pal {
// Opaque, as hex defaults to alpha 1; use alpha() on an entry for a translucent version.
inline constexpr Color navyTop = Color::hex(0x2c3a6e);
inline constexpr Color navyBottom = Color::hex(0x1d2547);
inline constexpr Color goldLight = Color::hex(0xf2c14e);
inline constexpr Color goldDark = Color::hex(0xa8741a);
inline constexpr Color ink = Color::hex(0x161029);  // outlines and text rims
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color sword = Color::hex(0xe0393e);
inline constexpr Color blood = Color::hex(0xff6f91);
inline constexpr Color mana = Color::hex(0x3d8bff);
inline constexpr Color limit = Color::hex(0xff9f1c);
inline constexpr Color armour = Color::hex(0x9aa5b1);
inline constexpr Color green = Color::hex(0x4cd964);
inline constexpr Color violet = Color::hex(0x9b59ff);
inline constexpr Color ice = Color::hex(0x9fe3ff);
inline constexpr Color buttonGreen = Color::hex(0x3fbf4a);
inline constexpr Color buttonBlue = Color::hex(0x3a8ef0);
inline constexpr Color buttonOrange = Color::hex(0xf5a623);
inline constexpr Color buttonRed = Color::hex(0xe5484d);
inline constexpr Color buttonPurple = Color::hex(0x9b59d0);
inline constexpr Color buttonTeal = Color::hex(0x1fb5a8);
}  // namespace pal

}  // namespace kit
