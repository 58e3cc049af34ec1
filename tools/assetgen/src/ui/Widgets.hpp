// Interface pieces shared by the menus and popups: ribbons, title plates,
// popup frames, icon buttons, hero badges, the help screen's little pets and
// the pointing hand.
#pragma once

#include <functional>
#include <string>

#include "kit/Kit.hpp"

namespace widget {

using kit::Canvas;
using kit::Color;
using kit::Rect;

inline constexpr double kStageW = 800;
inline constexpr double kStageH = 480;

// A curved ribbon banner with folded tails, the label across it.
void ribbon(Canvas& cv, double cx, double cy, double w, double h, const std::string& label,
            Color face, double fontSize = 0);
// A navy plate with a gold trim and a label: popup titles.
void titlePlate(Canvas& cv, double cx, double cy, double w, double h, const std::string& label);
// The whole-stage veil, the panel and, when `title` is set, its title plate.
void popupFrame(Canvas& cv, Rect panel, const std::string& title, double veilAlpha = 0.6);

// A raised square button with an icon over its label.
using IconFn = std::function<void(Canvas&, double cx, double cy, double s)>;
void iconButton(Canvas& cv, Rect r, const std::string& label, Color face, const IconFn& icon);

// Small white glyphs for buttons, centred on (cx, cy), `s` across.
void glyphPlay(Canvas& cv, double cx, double cy, double s);
void glyphSwords(Canvas& cv, double cx, double cy, double s);
void glyphHelmet(Canvas& cv, double cx, double cy, double s);
void glyphBook(Canvas& cv, double cx, double cy, double s);
void glyphQuestion(Canvas& cv, double cx, double cy, double s);
void glyphTrophy(Canvas& cv, double cx, double cy, double s);
void glyphInfo(Canvas& cv, double cx, double cy, double s);
void glyphArrow(Canvas& cv, double cx, double cy, double s, bool right);

// A hero's round portrait badge: n 0 is the first hero, 1..10 the chapter heroes.
void heroBadge(Canvas& cv, double cx, double cy, double r, int n);

// A round little pet with eyes that can blink (0 open .. 1 shut), `s` tall.
void critter(Canvas& cv, double cx, double cy, double s, Color body, int kind, double blink);
// A pointing hand whose fingertip is at (x, y).
void hand(Canvas& cv, double x, double y, double s, bool pressed);

// Text helpers with the house style.
kit::style::TextStyle labelStyle(double size, Color fill = kit::pal::white);

}  // namespace widget
