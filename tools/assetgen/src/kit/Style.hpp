// The game's look: soft shadows, shaded shapes with a light rim at the
// top-left and a dark rim at the bottom-right, 2-unit dark outlines, navy and
// gold panels, glossy buttons and outlined text. The recurring looks are named
// presets (kFlat, kFigure, goldHeadline) rather than settings repeated by hand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.hpp"
#include "Shapes.hpp"

namespace kit::style {

inline constexpr double kOutline = 2.0;

// A blurred copy of the shape, offset down-right, under what is drawn next.
void softShadow(const Canvas& cv, const Path& p, double dx = 2, double dy = 3, double blur = 3,
                double alpha = 0.45, Color c = pal::ink);
// A radial glow fading to nothing at r.
void glow(const Canvas& cv, double cx, double cy, double r, Color c, double alpha = 1);
// A four-pointed twinkle with a soft halo.
void sparkle(const Canvas& cv, double cx, double cy, double r, Color c, double alpha = 1,
             double rot = 0);

struct Shade {
    enum class Light { Linear, Round };  // a diagonal sweep, or a sphere lit from the top-left
    Light light = Light::Linear;
    double outline = kOutline;          // 0: none
    std::optional<Color> outlineColor;  // default: the fill's own dark tone
    double lighten = 0.38;              // top of the gradient, towards white
    double darken = 0.28;               // bottom, towards black
    double rim = 2.2;                   // width of the rims; 0: none; kRimFromBox: from the box
    double rimLight = 0.55, rimDark = 0.35;
    bool tintedRim = false;  // the dark rim in the fill's own deep tone rather than ink
    bool gloss = false;      // lighter top half
    bool shadow = false;
    Path decor;  // bellies, spots, stripes: drawn clipped to the shape, under the rims

    Shade outlined(double width) const {
        Shade s = *this;
        s.outline = width;
        return s;
    }
    Shade decorated(Path d) const {
        Shade s = *this;
        s.decor = std::move(d);
        return s;
    }
};
// Rims about a tenth of the shape's smaller side, within 1.2 and 5 units.
inline constexpr double kRimFromBox = -1;

// Named looks.
// The interface's shapes: a diagonal gradient with ink rims.
inline const Shade kFlat{};
// Bodies of characters and map things: rounder light, softer rims in the
// fill's own tone.
inline const Shade kFigure{.light = Shade::Light::Round,
                           .lighten = 0.28,
                           .darken = 0.22,
                           .rim = kRimFromBox,
                           .rimLight = 0.32,
                           .rimDark = 0.28,
                           .tintedRim = true};

// Fills the shape with the base colour shaded over `box`, then rims and outline.
void shaded(const Canvas& cv, const Path& p, Color base, Rect box, const Shade& s = kFlat);
// Light crescent at the top-left and dark one at the bottom-right, inside the shape.
void rims(const Canvas& cv, const Path& p, double d, double lightAlpha = 0.55,
          double darkAlpha = 0.35, Color dark = pal::ink);
// The lighter top half of a glossy face.
void gloss(const Canvas& cv, const Path& p, Rect box, double alpha = 0.42);
void outline(const Canvas& cv, const Path& p, double width = kOutline, Color c = pal::ink);

// A rounded navy panel with a gold trim and a soft shadow.
void panel(const Canvas& cv, Rect r, double radius = 12);
// A recessed dark area (troughs, slots, trays).
void inset(const Canvas& cv, Rect r, double radius, Color fill = Color::hex(0x10142b));
// A darkening veil over the whole rectangle.
void veil(const Canvas& cv, Rect r, double alpha = 0.6);

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 18;
    Color fill = pal::white;
    std::optional<Color> fillBottom;  // vertical gradient when set
    Color outline = pal::ink;
    double outlineWidth = 3;  // total stroke width; 0: none
    double shadow = 1.5;      // drop shadow offset; 0: none
    const char* family = "DejaVu Sans";
    bool bold = true;
    double wide = 1.0;  // horizontal stretch: numbers and titles use a wide face
    Align align = Align::Center;
};

// The big gold words (the title, "READY!", "K.O."): cream to amber, a deep
// brown outline and a drop shadow, both growing with the size.
TextStyle goldHeadline(double size);

double textWidth(const Canvas& cv, const std::string& s, const TextStyle& t);
// Draws with its baseline at y.
void text(const Canvas& cv, const std::string& s, double x, double y, const TextStyle& t);
// Draws with its capitals centred on cy.
void textCentred(const Canvas& cv, const std::string& s, double x, double cy, const TextStyle& t);
// The words of `s` in lines no wider than `width`; the last line never holds
// one word alone where the line before can spare one.
std::vector<std::string> wrap(const Canvas& cv, const std::string& s, double width,
                              const TextStyle& t);
// Word-wrapped lines centred as a block in the box.
void paragraph(const Canvas& cv, const std::string& s, Rect box, const TextStyle& t,
               double lineGap = 1.3);

struct ButtonStyle {
    Color face = pal::buttonGreen;
    double radius = 14;
    bool pressed = false;  // one unit lower, no gloss highlight
    double fontSize = 0;   // 0: from the height
};
// A rounded glossy button with a bold label.
void button(const Canvas& cv, Rect r, const std::string& label, const ButtonStyle& b = {});
// A round glossy button; `icon` draws centred on (0, 0) at unit size r.
void roundButton(const Canvas& cv, double cx, double cy, double r, Color face,
                 const std::function<void(Canvas&, double r)>& icon);
// A gold-rimmed round close button with a white X.
void closeButton(const Canvas& cv, double cx, double cy, double r);

}  // namespace kit::style
