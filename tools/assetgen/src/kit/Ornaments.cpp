/*
 * Paints small decorations at the caller's coordinates. The shadow and the dot set a radial
 * gradient that fades to nothing at its rim and then fill a circle of that same radius, so no hard
 * edge shows. The crown is a shaded polygon with jewels laid over it.
 */
#include "Ornaments.hpp"

#include <algorithm>

#include "Cairo.hpp"
#include "Shapes.hpp"
#include "Style.hpp"

namespace kit::style {

void groundShadow(const Canvas& cv, double cx, double cy, double rx, double ry, double alpha) {
    const Color shade = Color::hex(0x0d0819);
    // A unit circle under a scale stretches shape and gradient together into an ellipse. Neither
    // radius may be 0, since cairo rejects a matrix it cannot invert.
    cv.with(Affine::translate(cx, cy) * Affine::scale(rx, ry), [&] {
        cv.radial(0, 0, 0, 1,
                  {{0, shade.alpha(alpha)}, {0.6, shade.alpha(alpha * 0.7)}, {1, shade.alpha(0)}});
        cv.fill(shape::circle(0, 0, 1));
    });
}

void glowDot(const Canvas& cv, double cx, double cy, double r, Color c, double alpha) {
    cv.radial(cx, cy, 0, r,
              {{0, pal::white.alpha(alpha)}, {0.25, c.alpha(alpha * 0.9)}, {1, c.alpha(0)}});
    cv.fill(shape::circle(cx, cy, r));
}

void crown(const Canvas& cv, double cx, double cy, double w) {
    // y grows downwards, so the tips lie at smaller y than the base. At w 100, h is 62, the middle
    // tip is 62 above cy, and the side tips are about 48 above and 4 beyond the base on each side.
    const double h = w * 0.62, x0 = cx - w / 2;
    const shape::Pt left{x0 - w * 0.04, cy - h * 0.78}, top{cx, cy - h},
        right{x0 + w * 1.04, cy - h * 0.78};
    Path band = shape::polygon({{x0, cy},
                                left,
                                {x0 + w * 0.25, cy - h * 0.4},
                                top,
                                {x0 + w * 0.75, cy - h * 0.4},
                                right,
                                {x0 + w, cy}});
    shaded(cv, band, pal::goldLight, {x0, cy - h, w, h}, kFigure.outlined(std::max(1.5, w * 0.06)));
    // The floor keeps the rim visible on small crowns; it applies below a width of about 29.
    const double rim = std::max(1.0, w * 0.035);
    auto jewel = [&](shape::Pt at, double r, Color fill, Color edge) {
        Path p = shape::circle(at.x, at.y, r);
        cv.fill(p, fill);
        cv.stroke(p, rim, edge);
    };
    for (shape::Pt tip : {left, top, right})
        jewel(tip, w * 0.075, Color::hex(0xfff1b8), Color::hex(0x7a4a10));
    jewel({cx, cy - h * 0.28}, w * 0.1, pal::sword, Color::hex(0x6a1020));
    cv.fill(shape::circle(cx - w * 0.03, cy - h * 0.32, w * 0.035), pal::white.alpha(0.8));
}

}  // namespace kit::style
