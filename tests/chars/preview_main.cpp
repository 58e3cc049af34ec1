// Contact sheets of the generated characters and map pages, for looking at
// the art: chars_preview <outDir>.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "chars/Creature.hpp"
#include "chars/Hero.hpp"
#include "maps/MapPage.hpp"

// The first argument names the output directory, with /tmp when none is given. It must be an
// existing directory, since cairo creates the PNG files but not the folders above them.
int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "/tmp";
    for (int page = 1; page <= maps::kPages; ++page) {
        auto pkg = maps::buildPage(page);
        // The caller owns the surface that renderFrame returns and destroys it after writing the
        // PNG. Reading frames[5] needs a first timeline with at least six frames.
        cairo_surface_t* s = rig::renderFrame(pkg, pkg.timelines[0].frames[5], 800, 480, 1.0);
        cairo_surface_write_to_png(s, (out + "/map" + std::to_string(page) + ".png").c_str());
        cairo_surface_destroy(s);
    }
    // Any second argument, whatever its text, ends the run once the map pages are written.
    if (argc > 2) return 0;
    const double scale = 1.0;
    for (int chapter = 1; chapter <= 10; ++chapter) {
        const int cols = 5, cell = 160;
        // The sheet is 800 by 640 pixels: five columns of 160, and two rows of pets in which each
        // pet takes two cells, its frame 6 above and its blink frame below.
        cairo_surface_t* sheet = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, cols * cell * scale, 2 * cell * 2 * scale);
        cairo_t* cr = cairo_create(sheet);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgb(cr, 0.55, 0.75, 0.6);
        cairo_paint(cr);
        for (int k = 0; k < 10; ++k) {
            // Chapter 1 covers ids 2 to 11, chapter 2 covers 12 to 21 and chapter 10 covers 92 to
            // 101, so the sheets follow on without gaps or repeats.
            int id = 10 * chapter - 8 + k;
            auto t = creature::traitsFor(id);
            auto pkg = creature::buildIdle(t);
            // Integer division picks the row: k = 7 gives column 2 and row 1, so x = 325 and y =
            // 325.
            double x = (k % cols) * cell + 5, y = (k / cols) * cell * 2 + 5;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            rig::drawFrame(cr, pkg, pkg.timelines[0].frames[6]);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y + cell);
            rig::drawFrame(cr, pkg, pkg.timelines[0].frames[t.blinkFrame]);
            cairo_restore(cr);
            cairo_save(cr);
            // 6.3 is just over two pi, so the arc closes into a full circle. The same path is
            // filled white and then used as the clip, which is why the fill has to preserve it.
            cairo_arc(cr, x + 120, y + cell + 30, 28, 0, 6.3);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_clip(cr);
            creature::drawBust(cr, t, x + 120, y + cell + 30, 28);
            // Restoring also drops the circular clip. A cairo clip can only shrink, so without
            // this the later pets would be cut to this circle.
            cairo_restore(cr);
        }
        // The context holds its own reference to the sheet, and destroying it leaves the surface
        // alive for the write below.
        cairo_destroy(cr);
        std::string path = out + "/pets_ch" + std::to_string(chapter) + ".png";
        cairo_surface_write_to_png(sheet, path.c_str());
        cairo_surface_destroy(sheet);
    }
    // Heroes: idle, then attack strips.
    {
        // There is room for eleven columns of 150 pixels, so a twelfth hero id would be drawn past
        // the right edge.
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 11 * 150, 2 * 160);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.55, 0.75, 0.6);
        cairo_paint(cr);
        int col = 0;
        for (int id : hero::heroIds()) {
            auto pkg = hero::buildIdle(id);
            for (int row = 0; row < 2; ++row) {
                cairo_save(cr);
                cairo_translate(cr, col * 150, row * 160 + 5);
                // The upper row shows frame 5 and the lower row frame 17, so a hero's idle
                // timeline needs at least 18 frames.
                rig::drawFrame(cr, pkg, pkg.timelines[0].frames[row ? 17 : 5]);
                cairo_restore(cr);
            }
            ++col;
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(sheet, (out + "/heroes.png").c_str());
        cairo_surface_destroy(sheet);
        // Close-up at 2x, the way the atlas draws them.
        sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * 300, 300);
        cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.55, 0.75, 0.6);
        cairo_paint(cr);
        // Scaling comes after the paint and before the translations, so a step of 150 units covers
        // 300 pixels and four heroes fill the 1200 pixel width.
        cairo_scale(cr, 2, 2);
        for (int k = 0; k < 4; ++k) {
            // The index runs 0, 3, 6, 9, a spread through the list that stays below 11.
            auto pkg = hero::buildIdle(hero::heroIds()[static_cast<size_t>(k * 3 % 11)]);
            cairo_save(cr);
            cairo_translate(cr, k * 150, 0);
            rig::drawFrame(cr, pkg, pkg.timelines[0].frames[0]);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(sheet, (out + "/heroes_zoom.png").c_str());
        cairo_surface_destroy(sheet);
    }
    for (int which = 1; which <= 2; ++which) {
        for (int id : {1, -7, -11}) {
            auto pkg = hero::buildAttack(id, which);
            // This is a reference into pkg, so pkg has to live as long as the frames are drawn.
            const auto& frames = pkg.timelines[0].frames;
            int n = static_cast<int>(frames.size());
            // Rounds up so that a last partial step still gets a row: 10 frames give 3 shots,
            // frames 0, 4 and 8. The last index, (shots - 1) * step, is always below n.
            int step = 4, shots = (n + step - 1) / step;
            cairo_surface_t* sheet =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 760, shots * 110);
            cairo_t* cr = cairo_create(sheet);
            cairo_set_source_rgb(cr, 0.55, 0.75, 0.6);
            cairo_paint(cr);
            for (int k = 0; k < shots; ++k) {
                cairo_save(cr);
                // Rows are 110 pixels apart but each drawing starts 40 pixels above its row, so
                // the first one begins at y = -40.
                cairo_translate(cr, 20, k * 110 - 40);
                cairo_scale(cr, 1, 1);
                rig::drawFrame(cr, pkg, frames[k * step]);
                cairo_restore(cr);
                char label[32];
                // The label gives the frame index and its time in seconds; at 24 frames a second,
                // frame 12 would read "f12 0.50s".
                snprintf(label, sizeof label, "f%d %.2fs", k * step,
                         k * step / pkg.timelines[0].fps);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, 700, k * 110 + 20);
                cairo_show_text(cr, label);
            }
            cairo_destroy(cr);
            cairo_surface_write_to_png(
                sheet,
                (out + "/atk" + std::to_string(which) + "_" + std::to_string(id) + ".png").c_str());
            cairo_surface_destroy(sheet);
        }
    }
    return 0;
}
