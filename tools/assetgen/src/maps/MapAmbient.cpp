// The ambient life that loops over each page.
#include <algorithm>
#include <cmath>
#include <functional>

#include "MapArt.hpp"
#include "kit/Random.hpp"

namespace maps {

// ---------------------------------------------------------------------------
// Ambient life

namespace {

// The fractional part of v: 1.25 gives 0.25 and -0.25 gives 0.75. Adding a phase to p and wrapping
// starts each traveller at its own point of the same cycle, and p = 0 and p = 1 land on the same
// place.
double wrap(double v) {
    return v - std::floor(v);
}

// Serves both the Clouds and Butterflies themes: the three clouds come with either, the
// butterflies with the second alone. Positions and phases are drawn once here and captured by
// value, because the closures stored in out are called after this function has returned.
void ambientCloudsAndButterflies(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme& th,
                                 int) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    auto always = [](double) { return 1.0; };
    rig::Part cloud =
        addPart("cloud", [](cairo_t* cr) { cloudPuff(cr, 0, 0, 1.0, Color::hex(0xffffff), 0); });
    // Base positions are 150, 400 and 650, each moved by up to 40, and the scales are 0.8, 0.95
    // and 1.1. The sway is one full sine turn per loop, so it ends where it began and needs no
    // fade.
    for (int i = 0; i < 3; ++i) {
        double x0 = 150 + i * 250 + rnd.range(-40, 40), y0 = 70 + rnd.range(0, 50),
               amp = rnd.range(15, 30);
        double ph = rnd.unit();
        out.push_back({cloud,
                       [=](double p) {
                           return Affine::translate(x0 + amp * std::sin(2 * M_PI * (p + ph)), y0) *
                                  Affine::scale(0.8 + i * 0.15, 0.8 + i * 0.15);
                       },
                       [](double) { return 0.85; }});
    }
    if (th.ambient == Ambient::Butterflies) {
        rig::Part wing = addPart("butterfly", [](cairo_t* cr) {
            for (int s = -1; s <= 1; s += 2) {
                auto w = [=](cairo_t* c) { shape::ellipse(s * 5, -2, 5, 6)(c); };
                // The box is the ellipse's own bounds, so the gradient spans the wing: for s = -1
                // the centre is at x -5 with radius 5, giving x from -10 to 0 and y from -8 to 4.
                style::shaded(cr, w, s < 0 ? Color::hex(0xff8fb0) : Color::hex(0xffb0c8),
                              {s * 5 - 5.0, -8, 10, 12}, style::kFigure.outlined(1.2));
            }
            shape::ellipse(0, 0, 1.5, 5)(cr);
            kit::setSource(cr, Color::hex(0x3a2a2a));
            cairo_fill(cr);
        });
        for (int i = 0; i < 4; ++i) {
            double cx = rnd.range(100, 700), cy = rnd.range(230, 420), ph = rnd.unit();
            out.push_back({wing,
                           [=](double p) {
                               // One turn of a per loop traces a figure of eight, since y runs at
                               // twice the rate of x. The factors 2 and 6 must stay whole numbers,
                               // or the path and wings would jump at the seam.
                               double a = 2 * M_PI * (p + ph);
                               // Squeezes the width between 0.35 and 1 to suggest beating wings.
                               // The absolute value doubles the rate, giving 12 beats per loop.
                               double flap = 0.35 + 0.65 * std::abs(std::cos(a * 6));
                               return Affine::translate(cx + 40 * std::sin(a),
                                                        cy + 16 * std::sin(2 * a)) *
                                      Affine::scale(flap, 1);
                           },
                           always});
        }
    }
}

// One glowing dot shape is shared by 14 wanderers, and the theme changes just its colour and
// radius. Each dot circles around its own centre with separate horizontal and vertical reach.
void ambientFireflies(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme& th, int) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    // The last colour is for Wisps, the remaining ambient that the dispatcher sends here.
    Color c = th.ambient == Ambient::Fireflies ? Color::hex(0xe8ff6a)
              : th.ambient == Ambient::Motes   ? Color::hex(0x5ff0d0)
                                               : Color::hex(0xc07aff);
    double r = th.ambient == Ambient::Wisps ? 11 : 7;
    rig::Part dot = addPart("glow", [=](cairo_t* cr) { style::glowDot(cr, 0, 0, r, c, 1.0); });
    for (int i = 0; i < 14; ++i) {
        double cx = rnd.range(30, 770), cy = rnd.range(120, 460), ph = rnd.unit(),
               ax = rnd.range(10, 30), ay = rnd.range(8, 20);
        // A whole number of horizontal swings per loop, so that x meets itself at the seam;
        // varying it keeps the dots from all tracing the same curve.
        int k = 1 + rnd.below(2);
        out.push_back({dot,
                       [=](double p) {
                           double a = 2 * M_PI * (p + ph);
                           return Affine::translate(cx + ax * std::sin(a * k),
                                                    cy + ay * std::sin(a * 2 + 1));
                       },
                       [=](double p) {
                           // Opacity pulses twice per loop between 0.35 and 1, so a dot dims but
                           // doesn't vanish.
                           return 0.35 + 0.65 * (0.5 + 0.5 * std::sin(2 * M_PI * (p * 2 + ph)));
                       }});
    }
}

void ambientSand(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme&, int page) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    auto always = [](double) { return 1.0; };
    // Fading in and out at the loop's ends lets travellers wrap unseen.
    auto fadeEnds = [](double p) { return std::sin(M_PI * p); };
    rig::Part wisp = addPart("sand", [](cairo_t* cr) {
        cairo_move_to(cr, -30, 0);
        cairo_curve_to(cr, -10, -6, 10, 6, 30, 0);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.8);
        cairo_stroke(cr);
    });
    for (int i = 0; i < 8; ++i) {
        // With ph = 0.75, a wisp at p = 0.5 has wrapped to 0.25 and sits 75 units right of x0. At
        // the wrap it jumps back 300 units while its opacity is zero.
        double y = rnd.range(210, 460), ph = rnd.unit(), x0 = rnd.range(-50, 500);
        out.push_back({wisp,
                       [=](double p) { return Affine::translate(x0 + 300 * wrap(p + ph), y); },
                       [=](double p) { return fadeEnds(wrap(p + ph)); }});
    }
    rig::Part sun = addPart(
        "sun", [](cairo_t* cr) { style::glowDot(cr, 0, 0, 60, Color::hex(0xfff0a0), 0.9); });
    out.push_back({sun,
                   [=](double p) {
                       // The sun swells and shrinks by 6% once per loop. Odd pages have it at the
                       // left, even pages at the right.
                       double k = 1 + 0.06 * std::sin(2 * M_PI * p);
                       return Affine::translate(page % 2 ? 120 : 680, 70) * Affine::scale(k, k);
                   },
                   always});
}

// Bubbles appear for both the Bubbles and Shimmer themes; Shimmer adds glints on top of them.
void ambientBubbles(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme& th, int) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    // Fading in and out at the loop's ends lets travellers wrap unseen.
    auto fadeEnds = [](double p) { return std::sin(M_PI * p); };
    rig::Part bubble = addPart("bubble", [](cairo_t* cr) {
        shape::ellipse(0, 0, 5, 5)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_stroke(cr);
        shape::ellipse(-1.8, -1.8, 1.4, 1.4)(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    });
    for (int i = 0; i < 12; ++i) {
        double x = rnd.range(20, 780), y0 = rnd.range(260, 470), ph = rnd.unit();
        out.push_back({bubble,
                       [=](double p) {
                           // Rises 60 units per cycle. The wobble sin(12q) does not return to zero
                           // at q = 1, so this path relies on the fade to hide its sideways jump
                           // as well as the drop back to y0.
                           double q = wrap(p + ph);
                           return Affine::translate(x + 4 * std::sin(q * 12), y0 - 60 * q);
                       },
                       [=](double p) { return fadeEnds(wrap(p + ph)); }});
    }
    if (th.ambient == Ambient::Shimmer) {
        rig::Part glint = addPart(
            "glint", [](cairo_t* cr) { style::sparkle(cr, 0, 0, 7, Color::hex(0xffffff)); });
        for (int i = 0; i < 10; ++i) {
            double x = rnd.range(20, 780), y = rnd.range(160, 470), ph = rnd.unit();
            out.push_back({glint,
                           [=](double p) {
                               // Size follows the same twinkle as the opacity below, from 0.4 when
                               // invisible to 1 at full brightness, twice per loop. Keep the two
                               // phases equal, or glints would be largest while dim.
                               double k = 0.4 + 0.6 * std::abs(std::sin(M_PI * wrap(p * 2 + ph)));
                               return Affine::translate(x, y) * Affine::scale(k, k);
                           },
                           [=](double p) { return std::abs(std::sin(M_PI * wrap(p * 2 + ph))); }});
        }
    }
}

// Flakes stay fully opaque and are spread through the fall by their random phases, so the page has
// snow at every height from the first frame.
void ambientSnow(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme&, int) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    auto always = [](double) { return 1.0; };
    rig::Part flake = addPart(
        "snow", [](cairo_t* cr) { style::glowDot(cr, 0, 0, 4.5, Color::hex(0xffffff), 1.0); });
    for (int i = 0; i < 24; ++i) {
        double x = rnd.range(0, 800), ph = rnd.unit(), drift = rnd.range(10, 30);
        out.push_back({flake,
                       [=](double p) {
                           // A flake falls from y -10 to 490 in one loop. The sideways term makes
                           // very nearly two full swings, so x comes back to about where it
                           // started when the flake returns to the top.
                           double q = wrap(p + ph);
                           return Affine::translate(x + drift * std::sin(q * 6.28 * 2),
                                                    -10 + 500 * q);
                       },
                       always});
    }
}

// Two layers: 18 quick sparks rising from the lower part of the page, and three smoke puffs near
// the top whose side depends on whether the page is odd or even.
void ambientEmbers(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme&, int page) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    // Fading in and out at the loop's ends lets travellers wrap unseen.
    auto fadeEnds = [](double p) { return std::sin(M_PI * p); };
    rig::Part ember = addPart(
        "ember", [](cairo_t* cr) { style::glowDot(cr, 0, 0, 5, Color::hex(0xffa03a), 1.0); });
    for (int i = 0; i < 18; ++i) {
        double x = rnd.range(0, 800), y0 = rnd.range(300, 480), ph = rnd.unit();
        out.push_back({ember,
                       [=](double p) {
                           // Climbs 180 units per cycle. As with other fading travellers, the sway
                           // need not close on itself because the opacity is zero at both ends.
                           double q = wrap(p + ph);
                           return Affine::translate(x + 14 * std::sin(q * 9), y0 - 180 * q);
                       },
                       [=](double p) { return fadeEnds(wrap(p + ph)); }});
    }
    rig::Part smoke =
        addPart("smoke", [](cairo_t* cr) { cloudPuff(cr, 0, 0, 0.6, Color::hex(0x8a7a80), 0); });
    for (int i = 0; i < 3; ++i) {
        // Phases of 0, 1/3 and 2/3 space the puffs evenly, so while one is fading out the others
        // are still visible.
        double ph = i / 3.0, x = page % 2 ? 560 : 240;
        out.push_back({smoke,
                       [=](double p) {
                           double q = wrap(p + ph);
                           // The puff grows from 0.6 to 1.6 as it drifts 30 right and 40 up,
                           // peaking at 0.8 opacity halfway.
                           double k = 0.6 + q;
                           return Affine::translate(x + 30 * q, 40 - 40 * q) * Affine::scale(k, k);
                       },
                       [=](double p) { return 0.8 * fadeEnds(wrap(p + ph)); }});
    }
}

// Combines staggered bursts, tumbling confetti and a waving flag. Each burst colour is baked into
// its drawing, so each needs a part of its own, named firework0 to firework3.
void ambientFireworks(std::vector<AmbientPart>& out, kit::Rng& rnd, const Theme&, int) {
    auto addPart = [](const std::string& name, std::function<void(cairo_t*)> draw) {
        return rig::makePart(name, std::move(draw));
    };
    auto always = [](double) { return 1.0; };
    const uint32_t colours[4] = {0xff6f91, 0xffd84d, 0x5ad8ff, 0x9cf05a};
    for (int i = 0; i < 4; ++i) {
        Color c = Color::hex(colours[i]);
        rig::Part burst = addPart("firework" + std::to_string(i), [=](cairo_t* cr) {
            // Twelve rays, 30 degrees apart, run from radius 10 to 36; the second loop caps each
            // with a glow at radius 38. All rays are gathered into one path before the single
            // stroke.
            for (int k = 0; k < 12; ++k) {
                double a = k * M_PI / 6;
                cairo_move_to(cr, 10 * std::cos(a), 10 * std::sin(a));
                cairo_line_to(cr, 36 * std::cos(a), 36 * std::sin(a));
            }
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            kit::setSource(cr, c);
            cairo_stroke(cr);
            for (int k = 0; k < 12; ++k) {
                double a = k * M_PI / 6;
                style::glowDot(cr, 38 * std::cos(a), 38 * std::sin(a), 5, c, 1);
            }
        });
        // Columns are 190 apart with up to 30 of jitter, and the quarter-loop phases make the
        // bursts go off one after another.
        double x = 120 + i * 190 + rnd.range(-30, 30), y = 100 + rnd.range(0, 70), ph = i / 4.0;
        out.push_back({burst,
                       [=](double p) {
                           double q = wrap(p + ph);
                           // The square root makes the burst open fast and then slow: scale is 0.2
                           // at the start, already 0.8 at q = 0.25, and 1.4 at the end.
                           double k = 0.2 + 1.2 * std::sqrt(q);
                           return Affine::translate(x, y + 20 * q) * Affine::scale(k, k);
                       },
                       [=](double p) {
                           double q = wrap(p + ph);
                           // Flashes up to full opacity over the first tenth, then fades evenly:
                           // 0.5 at q = 0.55 and 0 at q = 1. Both ends are zero, which hides the
                           // snap back to the small size.
                           return q < 0.1 ? q * 10 : 1 - (q - 0.1) / 0.9;
                       }});
    }
    rig::Part confetti = addPart("confetti", [](cairo_t* cr) {
        cairo_rectangle(cr, -3, -1.5, 6, 3);
        kit::setSource(cr, Color::hex(0xffffff));
        cairo_fill(cr);
    });
    for (int i = 0; i < 16; ++i) {
        double x = rnd.range(0, 800), ph = rnd.unit();
        out.push_back({confetti,
                       [=](double p) {
                           // Each piece falls 500 units from y -10 while it spins, and the cosine
                           // on its height flattens and flips it so that it seems to tumble. The
                           // scale applies first, so the flipping follows the piece's own axis.
                           double q = wrap(p + ph);
                           return Affine::translate(x + 20 * std::sin(q * 12), -10 + 500 * q) *
                                  Affine::rotate(q * 20) * Affine::scale(1, std::cos(q * 30));
                       },
                       always});
    }
    rig::Part flag = addPart("flag", [](cairo_t* cr) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 14, -6, 26, 6, 40, 0);
        cairo_line_to(cr, 40, 24);
        cairo_curve_to(cr, 26, 30, 14, 18, 0, 24);
        cairo_close_path(cr);
        // The outline is copied so that it can be replayed each time the shading asks for the
        // shape. The closure holds just the raw pointer, so the copy must be destroyed after
        // shaded has returned and not before.
        cairo_path_t* path = cairo_copy_path(cr);
        style::shaded(
            cr, [path](cairo_t* c) { cairo_append_path(c, path); }, Color::hex(0xe0393e),
            {0, -6, 40, 36}, style::kFigure.outlined(2));
        cairo_path_destroy(path);
        style::sparkle(cr, 18, 12, 6, Color::hex(0xffd84d));
    });
    out.push_back({flag,
                   [](double p) {
                       // The width swings between 0.7 and 1 twice per loop. The art starts at x =
                       // 0, so the hoist edge stays fixed at 447 and the free edge does the
                       // moving.
                       return Affine::translate(447, 152) *
                              Affine::scale(0.85 + 0.15 * std::sin(2 * M_PI * p * 2), 1);
                   },
                   always});
}

}  // namespace

// Picks the builder for the theme and returns its moving parts, each with its position and opacity
// as functions of loop progress p. An ambient matching no case yields an empty list.
std::vector<AmbientPart> ambientOf(const Theme& th, int page) {
    std::vector<AmbientPart> out;
    // Seeded from the page number alone, so a page gets the same layout on every run. The builders
    // draw from it in sequence: adding, removing or reordering a draw shifts the values of those
    // after it.
    kit::Rng rnd(static_cast<uint64_t>(page) * 4242 + 9);
    switch (th.ambient) {
        case Ambient::Butterflies:
        case Ambient::Clouds:
            ambientCloudsAndButterflies(out, rnd, th, page);
            break;
        case Ambient::Fireflies:
        case Ambient::Motes:
        case Ambient::Wisps:
            ambientFireflies(out, rnd, th, page);
            break;
        case Ambient::Sand:
            ambientSand(out, rnd, th, page);
            break;
        case Ambient::Bubbles:
        case Ambient::Shimmer:
            ambientBubbles(out, rnd, th, page);
            break;
        case Ambient::Snow:
            ambientSnow(out, rnd, th, page);
            break;
        case Ambient::Embers:
            ambientEmbers(out, rnd, th, page);
            break;
        case Ambient::Fireworks:
            ambientFireworks(out, rnd, th, page);
            break;
    }
    return out;
}

}  // namespace maps
