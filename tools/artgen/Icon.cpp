// The program's icon for the desktop menu and the window: a polish bottle and a painted nail with a
// heart on a candy-pink tile. Drawn as shapes at every size, so small icons stay sharp.
#include "Draw.h"
#include "Generator.h"

namespace artgen {
namespace {

constexpr const char* FAMILY = "icon";
constexpr double DESIGN = 512;  // the icon is laid out on a 512 px tile and scaled to each size

void DrawIconTile(cairo_t* cr, int size) {
    const double s = size / DESIGN;
    cairo_scale(cr, s, s);
    // Small sizes get heavier outlines so the shapes still read at 48 px.
    const double outline = size < 100 ? 16 : size < 200 ? 11 : 8;

    const PathFn tile = [](cairo_t* c) { RoundRectPath(c, 24, 24, 464, 464, 104); };
    cairo_new_path(cr);
    tile(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 24, 0, 488);
    cairo_pattern_add_color_stop_rgb(g, 0, PINK.r, PINK.g, PINK.b);
    cairo_pattern_add_color_stop_rgb(g, 1, LAVENDER.r, LAVENDER.g, LAVENDER.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);

    // The nail: a tall rounded shape, cream with a mint tip and a heart.
    cairo_save(cr);
    cairo_translate(cr, 318, 270);
    cairo_rotate(cr, 0.18);
    const PathFn nail = [](cairo_t* c) { RoundRectPath(c, -82, -150, 164, 300, 82); };
    DrawShape(cr, nail, CREAM, Style{outline, PLUM, 10, true});
    cairo_save(cr);
    cairo_new_path(cr);
    nail(cr);
    cairo_clip(cr);
    SetColour(cr, MINT);
    cairo_rectangle(cr, -90, -160, 180, 90);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_translate(cr, 0, 30);
    DrawMotif(cr, Motif::Heart, 110, PINK, LAVENDER, Style{outline * 0.8, PLUM, 0, true});
    cairo_restore(cr);

    PolishBottle(cr, 168, 430, 250, PINK);
    if (size >= 96) Sparkle(cr, 112, 116, 34, WHITE);
    Sparkle(cr, 420, 430, size >= 96 ? 26 : 36, LEMON);
}

}  // namespace

void AddIconJobs(JobList& jobs) {
    for (int size : ICON_SIZES) {
        jobs.push_back({FAMILY, "icon " + std::to_string(size), [size](Output& o) {
                            Canvas c(size, size);
                            DrawIconTile(c.Cr(), size);
                            o.SavePicture("Icons/" + std::to_string(size), FAMILY, c);
                        }});
    }
}

}  // namespace artgen
