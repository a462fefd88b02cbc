// Nail textures (gradients, glitters, printed papers, stencils, tintable patterns) and the nine nail
// shapes with their shadow/gloss overlays and outlines. All at NAIL_W × NAIL_H.
#include "Nails.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Generator.h"

namespace artgen {

// Appends one closed nail outline to the current path and leaves filling, stroking or clipping to
// the caller. It sets no colour and does not clear an earlier path. The box is x, y, w, h with y
// growing downwards, so the free tip is at y and the cuticle near y + h. Cases 0 to 7 call the
// sides helper first, which leaves the pen at the top of the left side. Each then draws its tip
// from left to right, and the closing call joins it to the top of the right side.
void NailShapePath(cairo_t* cr, int shape, double x, double y, double w, double h) {
    const double cx = x + w / 2, r = x + w, b = y + h;
    const double base = b - 0.1 * h;  // where the sides meet the cuticle curve
    cairo_new_sub_path(cr);
    // Cuticle: a soft U from the left side to the right side.
    auto sides = [&](double leftTopX, double rightTopX, double topY) {
        // Runs down the right side, round the cuticle and up the left side, so a tip drawn
        // afterwards must start at (leftTopX, topY) and head right. Drawing it the other way would
        // cross the outline over itself.
        cairo_move_to(cr, rightTopX, topY);
        cairo_line_to(cr, r, base);
        // The control points lie 0.08 h below the ends, and a cubic curve covers three quarters of
        // that at its middle. The cuticle therefore bottoms out 0.06 h below base, at b - 0.04 h,
        // and does not touch the bottom of the box.
        cairo_curve_to(cr, r, b - 0.02 * h, x, b - 0.02 * h, x, base);
        cairo_line_to(cr, leftTopX, topY);
    };
    switch (shape) {
        case 0: {  // round
            const double top = y + w * 0.5;
            sides(x, r, top);
            // Both control points sit at y + 0.05 w while the ends sit at y + 0.5 w, so the curve
            // peaks at 0.25 × 0.5 w + 0.75 × 0.05 w = 0.1625 w below y. This tip starts a little
            // inside the box.
            cairo_curve_to(cr, x, y + w * 0.05, r, y + w * 0.05, r, top);
            break;
        }
        case 1: {  // square
            const double k = 0.1 * w;
            sides(x, r, y + k);
            // Both control points lie on the box corner itself, which pulls the curve tight into
            // it. Here k alone sets how round the corner looks, and squoval uses the same path
            // with k three times as large.
            cairo_curve_to(cr, x, y, x, y, x + k, y);
            cairo_line_to(cr, r - k, y);
            cairo_curve_to(cr, r, y, r, y, r, y + k);
            break;
        }
        case 2: {  // squoval
            const double k = 0.3 * w;
            sides(x, r, y + k);
            cairo_curve_to(cr, x, y, x, y, x + k, y);
            cairo_line_to(cr, r - k, y);
            cairo_curve_to(cr, r, y, r, y, r, y + k);
            break;
        }
        case 3: {  // oval: gently narrowing sides into a long ellipse
            const double top = y + 0.58 * h;
            sides(x, r, top);
            // The last control point is level with the tip at y, and so is the first one of the
            // next curve. The two halves meet with a flat tangent and no kink. Almond works the
            // same way with its control points closer to the centre, which narrows the tip.
            cairo_curve_to(cr, x, y + 0.14 * h, cx - 0.3 * w, y, cx, y);
            cairo_curve_to(cr, cx + 0.3 * w, y, r, y + 0.14 * h, r, top);
            break;
        }
        case 4: {  // almond
            const double top = y + 0.45 * h;
            sides(x, r, top);
            cairo_curve_to(cr, x, y + 0.2 * h, cx - 0.16 * w, y, cx, y);
            cairo_curve_to(cr, cx + 0.16 * w, y, r, y + 0.2 * h, r, top);
            break;
        }
        case 5: {  // stiletto
            const double top = y + 0.55 * h;
            sides(x, r, top);
            // Here the control points next to the tip are 0.04 h below it instead of level with
            // it, so the halves meet in a sharp point.
            cairo_curve_to(cr, x, y + 0.35 * h, cx - 0.04 * w, y + 0.04 * h, cx, y);
            cairo_curve_to(cr, cx + 0.04 * w, y + 0.04 * h, r, y + 0.35 * h, r, top);
            break;
        }
        case 6: {  // coffin
            const double top = y + 0.5 * h, k = 0.06 * w;
            sides(x, r, top);
            // A straight taper carries each side 0.22 w inwards before a small corner curve. The
            // flat tip runs from x + 0.3 w to r - 0.3 w, so it is 0.4 w wide.
            cairo_line_to(cr, x + 0.22 * w, y + k);
            cairo_curve_to(cr, x + 0.24 * w, y, x + 0.24 * w, y, x + 0.3 * w, y);
            cairo_line_to(cr, r - 0.3 * w, y);
            cairo_curve_to(cr, r - 0.24 * w, y, r - 0.24 * w, y, r - 0.22 * w, y + k);
            break;
        }
        case 7: {  // lipstick: a slanted tip, high on the left
            const double k = 0.12 * w;
            sides(x, r, y + 0.32 * h);
            cairo_line_to(cr, x, y + k);
            cairo_curve_to(cr, x, y, x, y, x + k, y + 0.01 * h);
            cairo_line_to(cr, r - k, y + 0.27 * h);
            cairo_curve_to(cr, r, y + 0.3 * h, r, y + 0.3 * h, r, y + 0.32 * h + k);
            break;
        }
        default: {  // flare: narrow at the cuticle, widening to a flat tip
            // Does not use the sides helper because its edges are curved and inset at the cuticle:
            // 0.16 w on each side leaves 0.68 w there, against the full w at the tip. Any shape
            // number without its own case also ends up here.
            const double k = 0.08 * w;
            cairo_move_to(cr, r, y + k);
            cairo_curve_to(cr, r - 0.1 * w, y + 0.4 * h, r - 0.16 * w, y + 0.6 * h, r - 0.16 * w, base);
            cairo_curve_to(cr, r - 0.16 * w, b - 0.02 * h, x + 0.16 * w, b - 0.02 * h, x + 0.16 * w, base);
            cairo_curve_to(cr, x + 0.16 * w, y + 0.6 * h, x + 0.1 * w, y + 0.4 * h, x, y + k);
            cairo_curve_to(cr, x, y, x, y, x + k, y);
            cairo_line_to(cr, r - k, y);
            cairo_curve_to(cr, r, y, r, y, r, y + k);
            break;
        }
    }
    cairo_close_path(cr);
}

namespace {

// Shared by the shape jobs and the three pictures each of them saves, so the two always carry the
// same family name.
const std::string NAIL_FAMILY = "nail-shapes";

// Calls fn with the origin of each cell, row by row, and a counter that runs on across rows. Cells
// start one step before the edges and go up to one step past them, so motifs cut by the border
// still appear. With w = 100 and dx = 40 the columns are -1 to 3. Callers draw random numbers
// inside fn, so a change to the cell count or order shifts all later random values in that
// picture.
void Grid(double w, double h, double dx, double dy, bool offsetRows, const std::function<void(double, double, int)>& fn) {
    int i = 0;
    for (int row = -1; row * dy < h + dy; ++row) {
        // The test is != 0 because -1 % 2 is -1 in C++. Comparing with 1 would leave row -1
        // unshifted and break the brick pattern at the top edge.
        const double shift = offsetRows && (row % 2 != 0) ? dx / 2 : 0;
        for (int col = -1; col * dx < w + dx; ++col) fn(col * dx + shift, row * dy, i++);
    }
}

// Gives every picture a fresh canvas and its own Rng made from the resource name, so no drawing
// state or random sequence passes from one picture to the next. The canvas is saved only after
// draw returns, so draw must finish its painting before then.
void Save(Output& out, const std::string& resource, const std::string& family, const std::function<void(cairo_t*, Rng&)>& draw) {
    Canvas canvas(NAIL_W, NAIL_H);
    Rng rng(resource);
    draw(canvas.Cr(), rng);
    out.SavePicture(resource, family, canvas);
}

// --- gradients and glitters -------------------------------------------------------------------------

void Stops(cairo_pattern_t* p, const std::vector<Rgb>& colours) {
    // Spreads the colours evenly from 0 to 1: three colours land at 0, 0.5 and 1. It needs at
    // least two, because a single colour would divide zero by zero.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb c = colours[i];
        cairo_pattern_add_color_stop_rgb(p, static_cast<double>(i) / static_cast<double>(colours.size() - 1), c.r, c.g, c.b);
    }
}

// Paints one gradient over the whole canvas, then a faint sheen on top. The index goes straight
// into the table without a check, so it must be 0 to 11.
void Gradient(cairo_t* cr, int index) {
    const double w = NAIL_W, h = NAIL_H;
    struct G {
        std::vector<Rgb> colours;
        int kind;  // 0 vertical, 1 diagonal, 2 radial
    };
    static const std::vector<G> gradients = {
        {{PINK, Hex(0xE59BEA), LAVENDER}, 0},
        {{SKY, MINT}, 0},
        {{LEMON, PEACH}, 0},
        {{PEACH, PINK}, 0},
        {{LAVENDER, SKY}, 0},
        {{MINT, LEMON}, 0},
        {{PINK, PEACH, LEMON, MINT, SKY, LAVENDER}, 0},
        {{WHITE, Hex(0xFFB3D6), PINK}, 2},
        {{SKY, LAVENDER, PINK}, 1},
        {{PINK, Hex(0xFFD1E6), CREAM}, 0},
        {{LEMON, PEACH, PINK, LAVENDER}, 0},
        {{MINT, SKY, LAVENDER}, 1},
    };
    const G& g = gradients[static_cast<std::size_t>(index)];
    // The radial kind is centred a little below the middle and runs from radius 10 to 0.6 h, so it
    // reaches from -0.05 h to 1.15 h vertically. Cairo pads gradients by default, so whatever lies
    // beyond the outer circle takes the last colour.
    cairo_pattern_t* p = g.kind == 0   ? cairo_pattern_create_linear(0, 0, 0, h)
                         : g.kind == 1 ? cairo_pattern_create_linear(0, 0, w, h)
                                       : cairo_pattern_create_radial(w / 2, h * 0.55, 10, w / 2, h * 0.55, h * 0.6);
    Stops(p, g.colours);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // Cairo's source keeps its own reference to the pattern, so this only gives up the one held
    // here.
    cairo_pattern_destroy(p);
    // A soft satin sheen across the left half (the nail's own gloss overlay adds the sharp highlight).
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, w, 0);
    // All stops are white and only the alpha changes. The sheen peaks at 12% about a third of the
    // way across and is gone by 0.65 w, leaving the right side as the gradient painted it.
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(sheen, 0.3, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(sheen, 0.65, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
}

// Lays down a soft backing gradient, then 1600 small flakes, then a few large sparkles, in that
// order so that the sparkles stay on top. The index must be 0 to 11, matching the entries in
// bases, and a few indexes get special colour treatment below.
void Glitter(cairo_t* cr, Rng& rng, int index) {
    const double w = NAIL_W, h = NAIL_H;
    // Silver is a cool lilac-white, rose gold a warm peachy pink, the last a pearly white: no greys.
    static const Rgb bases[] = {PINK,  LAVENDER, MINT, SKY, Hex(0xF5C542), PEACH, Hex(0xDCDDF2),
                                Hex(0xF9B3A6), Hex(0xE6D8FF), Hex(0xD36BD8), Hex(0x9FDDF7), Hex(0xFBEFF8)};
    const Rgb base = bases[index];
    const bool holo = index == 8;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w * 0.3, h);
    const bool pale = index == 6 || index == 11;
    // The middle stop is the deepest tone. Pale bases are mixed with lavender instead of being
    // shaded, which keeps them from turning grey, and index 7 is shaded only half as much as the
    // rest.
    Stops(p, {Lighten(base, 0.25), pale ? Mix(base, LAVENDER, 0.22) : Shade(base, index == 7 ? 0.08 : 0.16), Lighten(base, 0.1)});
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 1600; ++i) {
        // Centres may fall up to 4 units outside the canvas, so flakes are cut off by the border
        // instead of thinning out near it.
        const double x = rng.Range(-4, w + 4), y = rng.Range(-4, h + 4), r = rng.Range(1.2, 3.4);
        const double light = rng.Uniform();
        const Rgb dark = pale ? Mix(base, LAVENDER, 0.45) : Shade(base, 0.3);
        // A light value of 0 gives the dark tone and 1 a nearly white one, so neighbouring flakes
        // differ in brightness within one hue. The holo glitter takes a random pastel hue for
        // every flake instead.
        Rgb c = holo ? Hsv(rng.Range(0, 360), 0.45, 1.0) : Mix(dark, Lighten(base, 0.8), light);
        SetColour(cr, c, rng.Range(0.7, 1.0));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(0, PI));
        StarPath(cr, r, r * 0.86, 3, 0);  // hexagonal flake
        cairo_fill(cr);
        cairo_restore(cr);
    }
    ScatterSparkles(cr, rng, w, h, 16, 7, 17, WHITE, 1.0);
}

// --- printed nail papers ----------------------------------------------------------------------------

struct Paper {
    Rgb top, bottom;
    // When this is empty the motif layer is skipped and the paper consists of its background and
    // extra print alone.
    std::vector<Motif> motifs;
    // Must hold at least one colour whenever motifs is not empty, because NailPaper picks a random
    // index up to size - 1.
    std::vector<Rgb> colours;
    // Motif size, which also sets the grid spacing. Below 30 the motifs are drawn as flat
    // silhouettes in one colour, from 30 up with the outlined style.
    double size;
    int extra;  // 0 none, 1 gingham, 2 stripes, 3 marble, 4 galaxy, 5 leopard, 6 zebra, 7 confetti, 8 watermelon
};

// Builds a paper in three layers: a vertical gradient, the print chosen by extra, and a grid of
// motifs if the paper has any. Row i of the table becomes resource NailPaper/i, so inserting a row
// in the middle renumbers every later paper. A row added at the end also needs the loop count in
// AddNailJobs raised.
void NailPaper(cairo_t* cr, Rng& rng, int index) {
    using M = Motif;
    static const std::vector<Paper> papers = {
        {Hex(0xFFD6E8), Hex(0xFFB3D2), {M::Heart}, {PINK, Hex(0xFF4F8B), WHITE}, 46, 0},
        {Hex(0x8E7CE6), Hex(0x6F5BC9), {M::Star, M::Moon}, {LEMON, WHITE}, 40, 4},
        {Hex(0xFFF3F7), Hex(0xFFE4EE), {M::Cherry}, {Hex(0xFF4F6E)}, 48, 0},
        {Hex(0xD4F7EA), Hex(0xA8EBD3), {M::Flower}, {WHITE, PINK, LEMON}, 44, 0},
        {Hex(0xE6F4FF), Hex(0xCFE9FF), {M::Rainbow, M::Cloud}, {WHITE}, 56, 0},
        {Hex(0xFFE1C9), Hex(0xFFCBA6), {}, {}, 0, 5},
        {Hex(0xFFF6FB), Hex(0xFFF6FB), {M::Heart}, {PINK}, 26, 1},
        {Hex(0xBFE6FF), Hex(0x9CD6FF), {}, {}, 0, 7},
        {Hex(0xE9F6FF), Hex(0xC7E3FF), {M::Snowflake}, {WHITE, Hex(0x8FD8FF)}, 46, 0},
        {Hex(0x9EE3FF), Hex(0x70CFF5), {M::Hibiscus}, {Hex(0xFF8A7A), PINK, LEMON}, 54, 0},
        {Hex(0xCFF7DF), Hex(0x9FE6C0), {M::Leaf}, {MINT, Hex(0xC8F26B)}, 50, 0},
        {Hex(0xFFE3F0), Hex(0xFFC9E0), {M::Candy, M::Lollipop}, {SKY, LEMON, MINT, LAVENDER}, 48, 0},
        {Hex(0xFBF8FF), Hex(0xEDE6FA), {}, {}, 0, 3},
        {Hex(0xB69CFF), Hex(0x7D68D8), {M::Star}, {WHITE}, 22, 4},
        {Hex(0xEDE4FF), Hex(0xDCCFFF), {}, {}, 0, 6},
        {Hex(0xD6F7F3), Hex(0xA8E6E8), {M::Shell, M::Starfish}, {PEACH, PINK, LEMON}, 48, 0},
        {Hex(0xFFE7CF), Hex(0xFFD2AE), {M::Paisley}, {Hex(0xE38B5B), Hex(0xFFC76B)}, 50, 0},
        {Hex(0xFF8FA8), Hex(0xFF6F8F), {}, {}, 0, 8},
        {CREAM, CREAM, {}, {}, 0, 7},
    };
    const Paper& p = papers[static_cast<std::size_t>(index)];
    const double w = NAIL_W, h = NAIL_H;
    FillVertical(cr, w, h, p.top, p.bottom);
    switch (p.extra) {
        case 1:  // gingham
            // The first pass fills upright bars and the second level ones, each 18 wide in a pitch
            // of 36. They must be filled separately: where they cross, two coats of 28% give 1 -
            // 0.72 × 0.72, about 48%, and that makes the darker gingham squares. A single fill
            // would leave the crossings at 28%.
            for (int pass = 0; pass < 2; ++pass) {
                SetColour(cr, PINK, 0.28);
                for (double v = 0; v < (pass ? h : w); v += 36) {
                    if (pass) cairo_rectangle(cr, 0, v, w, 18);
                    else cairo_rectangle(cr, v, 0, 18, h);
                }
                cairo_fill(cr);
            }
            break;
        case 3:  // marble
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (int i = 0; i < 7; ++i) {
                // Veins 2 and 5 are thin gold ones with a fixed width. The other five alternate
                // between two lilac tones and take a random width.
                SetColour(cr, i % 3 == 2 ? Hex(0xF0C66E) : (i % 2 ? LAVENDER : Hex(0xCDB9F2)), i % 3 == 2 ? 0.9 : 0.75);
                cairo_set_line_width(cr, i % 3 == 2 ? 2.5 : rng.Range(3, 8));
                // A smooth vein: a wandering polyline drawn as curves through its midpoints.
                double px = -20, py = rng.Range(-40, h);
                cairo_move_to(cr, px, py);
                // The vein starts and ends outside the canvas so its ends never show. The random
                // step reaches further down than up (44 against 30), so veins tend to slope
                // downwards.
                for (double x = 20; x <= w + 60; x += 40) {
                    const double y = py + rng.Range(-30, 44);
                    // x is always 40 past px, so the midpoint is at x - 20. The control points on
                    // either side of each joint are level with it, which keeps the tangent
                    // horizontal there and the vein free of kinks. Changing the step of 40 means
                    // adjusting the fixed offsets 14, 26 and 8 too.
                    cairo_curve_to(cr, px + 14, py, x - 26, (py + y) / 2, (px + x) / 2, (py + y) / 2);
                    cairo_curve_to(cr, (px + x) / 2 + 8, (py + y) / 2, x - 14, y, x, y);
                    px = x, py = y;
                }
                cairo_stroke(cr);
            }
            ScatterSparkles(cr, rng, w, h, 6, 5, 10, Hex(0xF5D37A), 0.9);
            break;
        case 4: ScatterSparkles(cr, rng, w, h, 30, 3, 9, WHITE, 0.9); break;
        case 5:  // leopard: caramel rosettes ringed by three or four broken cocoa marks
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Grid(w, h, 62, 56, true, [&](double gx, double gy, int) {
                // Half a cell is added to centre the rosette, and the jitter of up to 9 each way
                // breaks up the regular grid.
                const double x = gx + 31 + rng.Range(-9, 9), y = gy + 28 + rng.Range(-9, 9), r = rng.Range(11, 15);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.Range(0, 2 * PI));
                cairo_scale(cr, 1.0, 0.8);
                SetColour(cr, Hex(0xF0A56C));
                cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * PI);
                cairo_fill(cr);
                SetColour(cr, Hex(0x8A5546));
                cairo_set_line_width(cr, 6);
                const int marks = rng.Int(3, 4);
                for (int k = 0; k < marks; ++k) {
                    // Each mark gets an equal share of the circle less 0.75 radians. With four
                    // marks that is 1.57 - 0.75 = 0.82 radians of arc. The random start differs by
                    // up to 0.2 between neighbours, so the gaps vary from 0.55 to 0.95 radians,
                    // and the round caps then eat into them.
                    const double a0 = k * 2 * PI / marks + rng.Range(0.15, 0.35);
                    // Without a new sub-path, cairo_arc would draw a straight line from the end of
                    // the previous mark to the start of this one.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 0, 0, r, a0, a0 + 2 * PI / marks - 0.75);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            });
            break;
        case 6:  // zebra
            SetColour(cr, Hex(0x9C86DA));
            // Each stripe is a closed band from beyond the left edge to beyond the right edge. It
            // is 12 thick at the left, and since its upper right corner moves by up to 8, between
            // 2 and 18 thick at the right. All bands go into one path and are filled together.
            for (double y = -30; y < h + 30; y += 34) {
                const double y0 = y + rng.Range(-6, 6);
                cairo_move_to(cr, -10, y0);
                cairo_curve_to(cr, w * 0.3, y0 - 16, w * 0.6, y0 + 18, w + 10, y0 + rng.Range(-8, 8));
                cairo_line_to(cr, w + 10, y0 + 10);
                cairo_curve_to(cr, w * 0.6, y0 + 24, w * 0.3, y0 - 4, -10, y0 + 12);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case 7: {  // confetti
            const Rgb colours[] = {PINK, LAVENDER, MINT, SKY, LEMON, PEACH, WHITE};
            for (int i = 0; i < 60; ++i) {
                // The upper bound must stay the last index of colours, so adding a colour means
                // changing the 6 as well.
                SetColour(cr, colours[rng.Int(0, 6)]);
                cairo_save(cr);
                cairo_translate(cr, rng.Range(0, w), rng.Range(0, h));
                cairo_rotate(cr, rng.Range(0, PI));
                if (rng.Chance(0.5)) RoundRectPath(cr, -9, -3.5, 18, 7, 3.5);
                else cairo_arc(cr, 0, 0, rng.Range(3.5, 6.5), 0, 2 * PI);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case 8: {  // watermelon: rind at the cuticle, seeds above
            SetColour(cr, WHITE);
            // The white band covers h - 70 to h - 50 and the green rind the last 50 units. Seeds
            // have their centre no lower than h - 90 and reach at most 8 further, so they end at
            // least 12 above the band.
            cairo_rectangle(cr, 0, h - 70, w, 20);
            cairo_fill(cr);
            SetColour(cr, Hex(0x6FD68F));
            cairo_rectangle(cr, 0, h - 50, w, 50);
            cairo_fill(cr);
            for (int i = 0; i < 22; ++i) {
                cairo_save(cr);
                cairo_translate(cr, rng.Range(10, w - 10), rng.Range(12, h - 90));
                cairo_rotate(cr, rng.Range(-0.3, 0.3));
                cairo_scale(cr, 0.55, 1.0);
                SetColour(cr, PLUM);
                cairo_arc(cr, 0, 0, 8, 0, 2 * PI);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        default: break;
    }
    if (!p.motifs.empty()) {
        Style small{2.6, PLUM, 2.5, true};
        // Spacing grows with the motif: size 46 gives cells of 71.3 by 62.1. Every other row is
        // shifted by half a cell.
        Grid(w, h, p.size * 1.55, p.size * 1.35, true, [&](double x, double y, int i) {
            cairo_save(cr);
            cairo_translate(cr, x + rng.Range(-5, 5), y + rng.Range(-5, 5));
            cairo_rotate(cr, rng.Range(-0.35, 0.35));
            // The cell counter cycles through the motifs, so two motifs alternate along a row,
            // while the colour on the next line is picked at random.
            const Motif m = p.motifs[static_cast<std::size_t>(i) % p.motifs.size()];
            const Rgb main = p.colours[static_cast<std::size_t>(rng.Int(0, static_cast<int>(p.colours.size()) - 1))];
            // Among the papers above, this branch serves the ones with sizes 26 and 22.
            if (p.size < 30) {
                SetColour(cr, main, 0.9);
                FillMotif(cr, m, p.size);
            } else {
                DrawMotif(cr, m, p.size, main, LEMON, small);
            }
            cairo_restore(cr);
        });
    }
}

// --- stencils: an opaque sheet with transparent holes -----------------------------------------------

void Holes(cairo_t* cr, Rgb sheet, const PathFn& holes) {
    // A darker rim first so the holes read clearly, then clear them.
    cairo_save(cr);
    // With the winding rule, overlapping shapes that run in the same direction merge into one hole
    // instead of leaving an island of sheet where they cross. The surrounding save and restore
    // keep this rule and the clear operator away from the caller.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The path is built twice because the stroke consumes it. The function passed in must
    // therefore produce exactly the same path on each call, or the rims would not fit the holes.
    holes(cr);
    SetColour(cr, Shade(sheet, 0.35));
    // The line is centred on the edge of the hole. The inner 4 units are cleared with the hole, so
    // a rim 4 wide remains around it.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    holes(cr);
    // Clear sets the covered pixels to fully transparent whatever the source colour is, so the
    // sheet must already be painted by now.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints the opaque base of a stencil: a vertical gradient with a diagonal streak of light on it.
// It has to run before Holes, because painting afterwards would close the holes again.
void Sheet(cairo_t* cr, Rgb sheet) {
    const double w = NAIL_W, h = NAIL_H;
    FillVertical(cr, w, h, Lighten(sheet, 0.2), sheet);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, w, h * 0.4);
    cairo_pattern_add_color_stop_rgba(sheen, 0.2, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(sheen, 0.35, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
}

// Layouts shared by the common and the character stencils.
PathFn MotifGrid(Motif m, double size, double dx, double dy) {
    // Like the other layout helpers, this returns a function that only adds to the path and paints
    // nothing. Parameters are captured by value because the function runs after the helper has
    // returned. Cairo transforms points as they are added, so restoring the matrix afterwards does
    // not move the finished path.
    return [=](cairo_t* c) {
        Grid(NAIL_W, NAIL_H, dx, dy, true, [&](double x, double y, int) {
            cairo_save(c);
            cairo_translate(c, x + dx / 2, y + dy / 2);
            MotifPath(c, m, size);
            cairo_restore(c);
        });
    };
}

PathFn Stripes(double width, double gap, double angle) {
    return [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, NAIL_W / 2.0, NAIL_H / 2.0);
        cairo_rotate(c, angle);
        // The capsules reach 400 units from the centre of the nail in both directions before the
        // rotation. Their round ends stay out of sight only while the corners of the canvas are
        // nearer than that. A width of 22 and a gap of 24 give 18 stripes, 46 apart.
        for (double x = -400; x < 400; x += width + gap) RoundRectPath(c, x, -400, width, 800, width / 2);
        cairo_restore(c);
    };
}

PathFn Waves(double amplitude, double band, double period) {
    return [=](cairo_t* c) {
        // The pitch is 2.2 times the band, so a band of 22 repeats every 48.4 and leaves 26.4 of
        // sheet between waves.
        for (double y = 30; y < NAIL_H; y += band * 2.2) {
            cairo_new_sub_path(c);
            // The upper edge is traced left to right and the lower one back again with the same
            // phase, so the band keeps its height throughout. The first cairo_line_to after a new
            // sub-path acts as a move, so no separate start point is needed.
            for (double x = -10; x <= NAIL_W + 10; x += 4) cairo_line_to(c, x, y + amplitude * std::sin(x / period * 2 * PI));
            for (double x = NAIL_W + 10; x >= -10; x -= 4) cairo_line_to(c, x, y + band + amplitude * std::sin(x / period * 2 * PI));
            cairo_close_path(c);
        }
    };
}

PathFn BigMotif(Motif m, double size, double y) {
    return [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, NAIL_W / 2.0, y);
        MotifPath(c, m, size);
        cairo_restore(c);
    };
}

PathFn Tip(double depth) {
    return [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -5, -5);
        cairo_line_to(c, NAIL_W + 5, -5);
        cairo_line_to(c, NAIL_W + 5, depth);
        // The control points lie 50 above the ends, which lifts the middle of the edge by 37.5.
        // Tip(120) thus reaches down to 120 at the sides but only to 82.5 in the centre.
        cairo_curve_to(c, NAIL_W * 0.7, depth - 50, NAIL_W * 0.3, depth - 50, -5, depth);
        cairo_close_path(c);
    };
}

PathFn Scatter(Motif m, const std::string& seed, int count, double sMin, double sMax) {
    return [=](cairo_t* c) {
        // Darts thrown until `count` land apart: overlapping holes would merge into shapeless blobs.
        Rng rng(seed);
        std::vector<std::array<double, 3>> placed;
        // After 400 tries the loop stops with whatever has been placed, so the result can hold
        // fewer than count motifs.
        for (int tries = 0; tries < 400 && static_cast<int>(placed.size()) < count; ++tries) {
            const double size = rng.Range(sMin, sMax);
            // Keeps half the motif size plus 6 units between the centre and each edge.
            const double x = rng.Range(size * 0.5 + 6, NAIL_W - size * 0.5 - 6), y = rng.Range(size * 0.5 + 6, NAIL_H - size * 0.5 - 6);
            const double turn = rng.Range(-0.5, 0.5);
            bool clear = true;
            // Two motifs need their mean size plus 12 between their centres: sizes 42 and 70 must
            // be more than 68 apart.
            for (const auto& p : placed) clear = clear && std::hypot(p[0] - x, p[1] - y) > (p[2] + size) * 0.5 + 12;
            if (!clear) continue;
            placed.push_back({x, y, size});
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_rotate(c, turn);
            MotifPath(c, m, size);
            cairo_restore(c);
        }
    };
}

// Punches one of five fixed layouts into a lilac sheet. All five functions are built but only the
// one at n runs, and n must be 0 to 4.
void CommonStencil(cairo_t* cr, int n) {
    const Rgb sheet = Hex(0xC7B5FF);
    Sheet(cr, sheet);
    const PathFn layouts[] = {
        MotifGrid(Motif::Heart, 48, 72, 70),
        MotifGrid(Motif::Star, 50, 72, 70),
        Stripes(22, 24, 0.5),
        MotifGrid(Motif::Flower, 52, 78, 74),
        Waves(12, 22, 90),
    };
    Holes(cr, sheet, layouts[n]);
}

void CharacterStencil(cairo_t* cr, int c, int n) {
    const Theme& t = ThemeOf(c);
    const Rgb sheet = Mix(t.accentA, WHITE, 0.25);
    Sheet(cr, sheet);
    // Needs a theme with at least two motifs, since neither index is checked or wrapped.
    const Motif a = t.motifs[0], b = t.motifs[1];
    // The order of this list is the stencil number in the resource name. The lambdas capture by
    // reference, which works because Holes calls them before this function returns. The scatter
    // seed includes the character number, so characters do not share a seed.
    const PathFn layouts[] = {
        BigMotif(a, 170, NAIL_H * 0.45),
        MotifGrid(a, 46, 70, 68),
        [&](cairo_t* cc) {
            Tip(120)(cc);
            BigMotif(b, 90, 230)(cc);
        },
        Scatter(b, "stencil/" + std::to_string(c) + "/3", 7, 42, 70),
        [&](cairo_t* cc) {
            Stripes(16, 30, -0.45)(cc);
        },
    };
    Holes(cr, sheet, layouts[n]);
}

// --- tintable patterns: white on transparent ---------------------------------------------------------

void WhiteLine(cairo_t* cr, double width) {
    // Strokes whatever path the caller has built and empties it, so the next shape can start
    // without clearing the path first.
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Draws built-in pattern n on a transparent canvas. Everything is white so that it can be tinted,
// apart from 30, 31 and 32, which carry their own colours. The switch number is the number in the
// resource name, so reordering cases changes which picture a name stands for.
void PatternArt(cairo_t* cr, Rng& rng, int n) {
    const double w = NAIL_W, h = NAIL_H;
    using M = Motif;
    SetColour(cr, WHITE);
    // With jitter, each motif moves by up to 8, turns by up to half a radian and scales between
    // 75% and 115%. Without it no random numbers are drawn.
    auto motifGrid = [&](M m, double size, double dx, double dy, bool jitter) {
        Grid(w, h, dx, dy, true, [&](double x, double y, int) {
            cairo_save(cr);
            cairo_translate(cr, x + dx / 2 + (jitter ? rng.Range(-8, 8) : 0), y + dy / 2 + (jitter ? rng.Range(-8, 8) : 0));
            if (jitter) cairo_rotate(cr, rng.Range(-0.5, 0.5));
            SetColour(cr, WHITE);
            FillMotif(cr, m, size * (jitter ? rng.Range(0.75, 1.15) : 1.0));
            cairo_restore(cr);
        });
    };
    auto stripes = [&](double width, double gap, double angle) {
        cairo_new_path(cr);
        Stripes(width, gap, angle)(cr);
        SetColour(cr, WHITE);
        cairo_fill(cr);
    };
    auto dots = [&](double r, double spacing) {
        Grid(w, h, spacing, spacing * 0.9, true, [&](double x, double y, int) {
            // The fill after each dot empties the path, so the next arc starts clean and no line
            // joins neighbouring dots.
            cairo_arc(cr, x + spacing / 2, y + spacing / 2, r, 0, 2 * PI);
            cairo_fill(cr);
        });
    };
    switch (n) {
        case 0: stripes(8, 22, 0); break;
        case 1: stripes(26, 26, 0); break;
        case 2: stripes(12, 26, PI / 2); break;
        case 3: stripes(14, 22, 0.6); break;
        case 4: dots(7, 34); break;
        case 5: dots(17, 64); break;
        case 6:
            for (int i = 0; i * 36 < w; ++i) {
                for (int j = 0; j * 36 < h; ++j) {
                    if ((i + j) % 2 == 0) cairo_rectangle(cr, i * 36, j * 36, 36, 36);
                }
            }
            cairo_fill(cr);
            break;
        case 7:
            for (double y = 20; y < h; y += 50) {
                cairo_move_to(cr, -10, y);
                for (double x = -10; x < w + 30; x += 30) cairo_line_to(cr, x + 15, y + ((static_cast<int>(x / 30) % 2) ? -18 : 18));
            }
            WhiteLine(cr, 9);
            break;
        case 8:
            for (double y = 20; y < h; y += 46) {
                cairo_move_to(cr, -10, y);
                for (double x = -10; x <= w + 10; x += 4) cairo_line_to(cr, x, y + 12 * std::sin(x / 60 * 2 * PI));
            }
            WhiteLine(cr, 9);
            break;
        case 9:
            for (double x = 0; x <= w; x += 36) { cairo_move_to(cr, x, 0); cairo_line_to(cr, x, h); }
            for (double y = 0; y <= h; y += 36) { cairo_move_to(cr, 0, y); cairo_line_to(cr, w, y); }
            WhiteLine(cr, 5);
            break;
        case 10: Tip(110)(cr); cairo_fill(cr); break;
        case 11:
            // The centre lies 40 below the bottom edge, so the circle of radius 150 shows as a
            // half-moon rising 110 above the cuticle edge.
            cairo_arc(cr, w / 2, h + 40, 150, 0, 2 * PI);
            cairo_fill(cr);
            break;
        case 12:
            // A filled V: it reaches down to 60 at the sides and 150 in the middle. The outer
            // corners lie 5 outside the canvas so no seam shows at the border.
            cairo_move_to(cr, -5, -5); cairo_line_to(cr, w + 5, -5); cairo_line_to(cr, w + 5, 60);
            cairo_line_to(cr, w / 2, 150); cairo_line_to(cr, -5, 60); cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 13: motifGrid(M::Heart, 40, 66, 64, true); break;
        case 14: motifGrid(M::Star, 42, 66, 64, true); break;
        case 15: motifGrid(M::Snowflake, 52, 76, 74, true); break;
        case 16: motifGrid(M::Flower, 50, 76, 74, true); break;
        case 17: {
            cairo_move_to(cr, w * 0.5, h + 10);
            cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.9, h * 0.35, w * 0.45, -10);
            WhiteLine(cr, 6);
            // Even leaves sit left of the stem at 0.32 w and odd ones right at 0.68 w, tilted in
            // opposite directions. They climb from 0.92 h to 0.92 - 7 × 0.12 = 0.08 h.
            for (int i = 0; i < 8; ++i) {
                cairo_save(cr);
                cairo_translate(cr, w * (0.5 + (i % 2 ? 0.18 : -0.18)), h * (0.92 - i * 0.12));
                cairo_rotate(cr, i % 2 ? 0.6 : -0.6);
                cairo_scale(cr, 0.8, 1);
                FillMotif(cr, M::Leaf, 52);
                cairo_restore(cr);
            }
            break;
        }
        case 18:
            for (int k = 0; k < 5; ++k) {
                const double cx = (k % 2 ? 0.3 : 0.7) * w, cy = (k + 0.5) * h / 5;
                cairo_new_path(cr);
                for (int i = 0; i <= 80; ++i) {
                    // Three full turns while the radius grows from 4 to 38, so the rings are about
                    // 11.3 apart and a line of 5 leaves a gap of roughly 6.
                    const double t = i / 80.0, a = t * 3 * 2 * PI, r = 4 + t * 34;
                    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                }
                WhiteLine(cr, 5);
            }
            break;
        case 19:
            // The diamonds are 54 wide and 72 high, exactly the step of the grid, so neighbours
            // touch at their corners and form a continuous lattice. Changing a step without the
            // matching half-size would break it apart.
            for (double x = -36; x < w + 36; x += 54) {
                for (double y = -36; y < h + 36; y += 72) {
                    cairo_move_to(cr, x, y - 36); cairo_line_to(cr, x + 27, y); cairo_line_to(cr, x, y + 36);
                    cairo_line_to(cr, x - 27, y); cairo_close_path(cr);
                }
            }
            WhiteLine(cr, 4);
            break;
        case 20: {
            cairo_save(cr);
            cairo_new_path(cr);
            // 26 steps round an ellipse. If rounding leaves t just under 1 after the last step,
            // the extra dot simply lands on the first one.
            for (double t = 0; t < 1; t += 1.0 / 26) {
                // Dots around the rim of the nail.
                const double a = t * 2 * PI;
                cairo_new_sub_path(cr);
                // The dots are inset by 18 with a radius of 7, which leaves 11 clear at the
                // outermost points.
                cairo_arc(cr, w / 2 + (w / 2 - 18) * std::cos(a), h / 2 + (h / 2 - 18) * std::sin(a), 7, 0, 2 * PI);
            }
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        case 21:
            for (double y = 24; y < h; y += 44) {
                for (double x = 0; x < w + 30; x += 30) {
                    cairo_new_sub_path(cr);
                    // Angles grow from the x axis towards y, which points down, so 0 to PI traces
                    // the lower half circle. A radius of 15 on a step of 30 makes the scallops
                    // touch end to end.
                    cairo_arc(cr, x, y, 15, 0, PI);
                }
                WhiteLine(cr, 5);
            }
            break;
        case 22:
            for (int i = 0; i < 28; ++i) {
                cairo_save(cr);
                cairo_translate(cr, rng.Range(0, w), rng.Range(0, h));
                cairo_rotate(cr, rng.Range(0, PI));
                cairo_scale(cr, 1, 0.7);
                // Leaves an opening of 1 radian, from 2 PI - 0.6 round to 0.4, so the mark reads
                // as a broken ring.
                cairo_arc(cr, 0, 0, rng.Range(10, 15), 0.4, 2 * PI - 0.6);
                // Restoring before the stroke flattens only the path, and the line keeps an even
                // width of 6. Stroking first would squash the line along with the ring.
                cairo_restore(cr);
                WhiteLine(cr, 6);
            }
            break;
        case 23:
            for (double y = -20; y < h + 20; y += 38) {
                const double y0 = y + rng.Range(-5, 5);
                // Unlike the zebra paper, these stripes end at about 0.8 w instead of crossing the
                // whole nail.
                cairo_move_to(cr, -10, y0);
                cairo_curve_to(cr, w * 0.3, y0 - 16, w * 0.6, y0 + 18, w * 0.8, y0 + 4);
                cairo_line_to(cr, w * 0.78, y0 + 12);
                cairo_curve_to(cr, w * 0.6, y0 + 24, w * 0.3, y0 - 4, -10, y0 + 12);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case 24:
            cairo_save(cr); cairo_translate(cr, w * 0.5, h * 0.35); FillMotif(cr, M::Moon, 110); cairo_restore(cr);
            motifGrid(M::Star, 20, 60, 66, true);
            break;
        case 25: motifGrid(M::Butterfly, 56, 84, 84, true); break;
        case 26: motifGrid(M::Bow, 54, 80, 76, true); break;
        case 27: motifGrid(M::Paisley, 54, 76, 80, true); break;
        case 28:
            for (int i = 0; i < 26; ++i) Sparkle(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(8, 20), WHITE);
            break;
        case 29:
            cairo_save(cr); cairo_translate(cr, w / 2, h * 0.42); FillMotif(cr, M::Heart, 150); cairo_restore(cr);
            for (int i = 0; i < 5; ++i) {
                cairo_save(cr); cairo_translate(cr, rng.Range(30, w - 30), h * 0.72 + i * 20); FillMotif(cr, M::Heart, 26); cairo_restore(cr);
            }
            break;
        case 30: {  // full colour: rainbow diagonal stripes
            const Rgb bands[] = {PINK, PEACH, LEMON, MINT, SKY, LAVENDER};
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, -0.5);
            for (int i = -12; i < 12; ++i) {
                // The remainder of a negative number is negative in C++, so 6 is added before the
                // second modulo. For i = -1 this gives -1 + 6 = 5, lavender, where a plain i % 6
                // would read outside the array.
                SetColour(cr, bands[((i % 6) + 6) % 6]);
                // Bars 22 wide on a pitch of 34 leave 12 units transparent between the colours.
                cairo_rectangle(cr, i * 34, -400, 22, 800);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            break;
        }
        case 31: {  // full colour: confetti dots
            const Rgb colours[] = {PINK, LAVENDER, MINT, SKY, LEMON, PEACH};
            for (int i = 0; i < 70; ++i) {
                SetColour(cr, colours[rng.Int(0, 5)]);
                cairo_arc(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(5, 12), 0, 2 * PI);
                cairo_fill(cr);
            }
            break;
        }
        case 32: {  // full colour: candy hearts and stars with outlines
            const Style small{3, PLUM, 2, true};
            Grid(w, h, 74, 70, true, [&](double x, double y, int i) {
                cairo_save(cr);
                cairo_translate(cr, x + 37, y + 35);
                cairo_rotate(cr, rng.Range(-0.4, 0.4));
                // Shape alternates every 2 cells and colour every 3, so the sequence repeats after
                // 6: pink heart, lemon star, lavender heart, pink star, lemon heart, lavender
                // star.
                DrawMotif(cr, i % 2 ? M::Star : M::Heart, 44, i % 3 == 0 ? PINK : (i % 3 == 1 ? LEMON : LAVENDER), WHITE, small);
                cairo_restore(cr);
            });
            break;
        }
        case 33:
            for (double x = 10; x < w; x += 44) { cairo_move_to(cr, x, 0); cairo_line_to(cr, x, h); }
            // The upright lines must be stroked before the level ones are added, because the two
            // sets use different widths and opacities.
            WhiteLine(cr, 10);
            for (double y = 10; y < h; y += 44) { cairo_move_to(cr, 0, y); cairo_line_to(cr, w, y); }
            SetColour(cr, WHITE, 0.6);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 34:
            // Draws ten rings with radii from 20 to 290. The new sub-path keeps a line from
            // joining one ring to the next.
            for (double r = 20; r < 320; r += 30) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, w / 2, h * 0.6, r, 0, 2 * PI);
            }
            WhiteLine(cr, 7);
            break;
        case 35:
            for (double y = 0; y < h + 40; y += 52) {
                for (double x = 0; x < w + 40; x += 52) {
                    cairo_move_to(cr, x, y + 44); cairo_line_to(cr, x + 22, y + 6); cairo_line_to(cr, x + 44, y + 44);
                    cairo_close_path(cr);
                }
            }
            WhiteLine(cr, 5);
            break;
        case 36:
            cairo_move_to(cr, -5, -5);
            cairo_line_to(cr, w + 5, -5);
            for (double x = w; x >= 0; x -= w / 5) {
                // Each step draws one drip: from the base line at 40 down a curve to a random
                // depth, then straight back up to 40 a fifth of the width further left.
                const double len = rng.Range(60, 150);
                cairo_line_to(cr, x, 40);
                cairo_curve_to(cr, x - 4, len, x - w / 10 - 4, len + 30, x - w / 10, len);
                cairo_line_to(cr, x - w / 5, 40);
            }
            cairo_line_to(cr, -5, 40);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 37: motifGrid(M::Cloud, 70, 96, 90, true); break;
        case 38: motifGrid(M::Shell, 56, 80, 80, true); break;
        case 39: {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.5);
            FillMotif(cr, M::Mandala, 180);
            // Punches a round hole of radius 26 out of the mandala. The restore below brings back
            // the normal operator and the white source, so the dot of radius 14 can then be
            // painted inside, with a clear ring 12 wide around it.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, 0, 0, 26, 0, 2 * PI);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, w / 2, h * 0.5, 14, 0, 2 * PI);
            cairo_fill(cr);
            break;
        }
        case 40: motifGrid(M::Cherry, 58, 84, 84, true); break;
        case 41: motifGrid(M::Bolt, 56, 70, 84, true); break;
        // Draws pattern 42, and any number without a case of its own: 24 rays from a point below
        // the middle. Each ray spans 0.12 of the 0.26 radians available to it, so the gaps are
        // slightly wider than the rays. The length of 500 is meant to run past the border.
        default:
            for (int i = 0; i < 24; ++i) {
                const double a = i * 2 * PI / 24;
                cairo_move_to(cr, w / 2, h * 0.62);
                cairo_line_to(cr, w / 2 + 500 * std::cos(a - 0.06), h * 0.62 + 500 * std::sin(a - 0.06));
                cairo_line_to(cr, w / 2 + 500 * std::cos(a + 0.06), h * 0.62 + 500 * std::sin(a + 0.06));
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
    }
}

// --- the nail shapes --------------------------------------------------------------------------------

constexpr double SHAPE_MARGIN = 8;

void ShapePath(cairo_t* cr, int shape) {
    // Fill, shadow and outline all go through this one box, which is what makes the three pictures
    // line up when stacked. The margin of 8 also leaves room for the outline, which extends 3.5
    // beyond the path.
    NailShapePath(cr, shape, SHAPE_MARGIN, SHAPE_MARGIN, NAIL_W - 2 * SHAPE_MARGIN, NAIL_H - 2 * SHAPE_MARGIN);
}

void ShapeFill(cairo_t* cr, int shape) {
    cairo_new_path(cr);
    ShapePath(cr, shape);
    SetColour(cr, WHITE);
    cairo_fill(cr);
}

// Paints only the translucent shading, without a base colour, so it can be laid over any nail
// texture.
void ShapeShadow(cairo_t* cr, int shape) {
    const double w = NAIL_W, h = NAIL_H;
    cairo_save(cr);
    cairo_new_path(cr);
    ShapePath(cr, shape);
    // From here until the restore, painting the whole canvas touches only the inside of the nail.
    // The clip also consumes the path, so the later shapes start from an empty one.
    cairo_clip(cr);
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, w, 0);
    // Only the alpha changes, so the plum tint fades without shifting in hue. The middle from 18%
    // to 80% stays clear and the right edge is slightly darker than the left.
    cairo_pattern_add_color_stop_rgba(sides, 0, PLUM.r, PLUM.g, PLUM.b, 0.28);
    cairo_pattern_add_color_stop_rgba(sides, 0.18, PLUM.r, PLUM.g, PLUM.b, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 0.8, PLUM.r, PLUM.g, PLUM.b, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 1, PLUM.r, PLUM.g, PLUM.b, 0.32);
    cairo_set_source(cr, sides);
    cairo_paint(cr);
    cairo_pattern_destroy(sides);
    // The gradient starts at 0.82 h with alpha 0, and padding keeps everything above that clear.
    cairo_pattern_t* cuticle = cairo_pattern_create_linear(0, h * 0.82, 0, h);
    cairo_pattern_add_color_stop_rgba(cuticle, 0, PLUM.r, PLUM.g, PLUM.b, 0.0);
    cairo_pattern_add_color_stop_rgba(cuticle, 1, PLUM.r, PLUM.g, PLUM.b, 0.3);
    cairo_set_source(cr, cuticle);
    cairo_paint(cr);
    cairo_pattern_destroy(cuticle);
    // Glossy highlight: a long soft stripe left of centre and a small bright dot near the tip.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, h * 0.1, 0, h * 0.85);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    // The stripe covers 0.16 h to 0.76 h while its gradient runs from 0.1 h to 0.85 h, so the
    // visible part fades from about 69% white at the top to about 13% at the bottom.
    RoundRectPath(cr, w * 0.2, h * 0.16, w * 0.13, h * 0.6, w * 0.065);
    cairo_fill(cr);
    SetColour(cr, WHITE, 0.8);
    cairo_arc(cr, w * 0.4, h * 0.2, 7, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ShapeOutline(cairo_t* cr, int shape) {
    cairo_new_path(cr);
    ShapePath(cr, shape);
    SetColour(cr, PLUM);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// --- downloadable content: patterns and character stencils for the content bundles -----------------

// Pattern n (4…15) of the pattern bundle: themed motifs the built-in patterns do not use, white on
// transparent for tinting.
void ContentPattern(cairo_t* cr, Rng& rng, int n) {
    using M = Motif;
    const M motifs[] = {M::Crown, M::Bow, M::Cherry, M::Starfish, M::Moon, M::Butterfly,
                        M::Cupcake, M::Bolt, M::Pearl, M::Donut, M::Sun, M::Drop};
    // One number picks both motif and layout: n = 4 is crowns in rows, 5 is tossed bows, 6 is one
    // big cherry motif. Reordering the list therefore also changes the layout a motif gets. n must
    // be at least 4, or the index becomes negative.
    const int k = n - 4;
    const M m = motifs[k % 12];
    SetColour(cr, WHITE);
    switch (k % 3) {
        case 0:  // tidy rows
            Grid(NAIL_W, NAIL_H, 74, 78, true, [&](double x, double y, int) {
                cairo_save(cr);
                cairo_translate(cr, x + 37, y + 39);
                FillMotif(cr, m, 44);
                cairo_restore(cr);
            });
            break;
        case 1:  // tossed, turned and sized at random
            // There is no distance check as in Scatter, so motifs may overlap and merge into one
            // white shape.
            for (int i = 0; i < 16; ++i) {
                cairo_save(cr);
                cairo_translate(cr, rng.Range(10, NAIL_W - 10), rng.Range(10, NAIL_H - 10));
                cairo_rotate(cr, rng.Range(-0.7, 0.7));
                FillMotif(cr, m, rng.Range(30, 62));
                cairo_restore(cr);
            }
            break;
        default:  // one big motif over a dotted tip
            cairo_save(cr);
            cairo_translate(cr, NAIL_W / 2.0, NAIL_H * 0.55);
            FillMotif(cr, m, 150);
            cairo_restore(cr);
            for (double x = 18; x < NAIL_W; x += 36) {
                // Dots alternate between two heights: x = 18 gives 0 and y = 40, x = 54 gives 1
                // and y = 62.
                cairo_arc(cr, x, 40 + (static_cast<int>(x / 36) % 2) * 22, 9, 0, 2 * PI);
                cairo_fill(cr);
            }
            break;
    }
}

// Stencil n (0…4) of character c in the stencil bundle: the theme's other motifs in new layouts.
void ContentStencil(cairo_t* cr, int c, int n) {
    const Theme& t = ThemeOf(c);
    const Rgb sheet = Mix(t.accentB, WHITE, 0.2);
    Sheet(cr, sheet);
    // Wraps round, so a theme with fewer than six motifs reuses its first ones: with four,
    // motif(4) is the first again. The list must not be empty, as that would be a modulo by zero.
    const auto motif = [&](std::size_t i) { return t.motifs[i % t.motifs.size()]; };
    const PathFn layouts[] = {
        BigMotif(motif(2), 160, NAIL_H * 0.5),
        MotifGrid(motif(3), 58, 92, 90),
        [&](cairo_t* cc) {
            Waves(10, 20, 80)(cc);
            BigMotif(motif(4), 80, NAIL_H * 0.78)(cc);
        },
        Scatter(motif(5), "content/stencil/" + std::to_string(c), 9, 36, 60),
        [&](cairo_t* cc) {
            Tip(90)(cc);
            MotifGrid(motif(1), 34, 64, 150)(cc);
        },
    };
    Holes(cr, sheet, layouts[n]);
}

}  // namespace

// Pattern bundle sprites 4…15; stencil bundle sprites 5 × c + i for character c's stencil i.
void AddContentNailJobs(JobList& jobs) {
    // These bounds must match ContentPattern, which subtracts 4 and expects twelve patterns.
    for (int n = 4; n <= 15; ++n) {
        const std::string res = "pattern/" + std::to_string(n);
        // Nothing is drawn here: the job only stores the function. The name and number are copied
        // into it because the loop variables are gone by the time it runs.
        jobs.push_back({"content-patterns", res, [res, n](Output& o) {
                            Save(o, res, "content-patterns", [n](cairo_t* cr, Rng& rng) { ContentPattern(cr, rng, n); });
                        }});
    }
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int i = 0; i < 5; ++i) {
            // Numbers all characters in one sequence: character 2, stencil 3 becomes 13. The
            // factor 5 must equal the inner loop count, or names would collide or leave gaps.
            const std::string res = "stencil/" + std::to_string(5 * c + i);
            jobs.push_back({"content-stencils", res, [res, c, i](Output& o) {
                                Save(o, res, "content-stencils", [c, i](cairo_t* cr, Rng&) { ContentStencil(cr, c, i); });
                            }});
        }
    }
}

// Registers the built-in nail pictures as deferred jobs. The loop counts repeat the sizes of the
// tables and lists in the drawing functions, which do not check their index, so the two must be
// changed together.
void AddNailJobs(JobList& jobs) {
    for (int i = 0; i < 24; ++i) {
        const std::string res = "Gradientandgliter/" + std::to_string(i);
        jobs.push_back({i < 12 ? "gradients" : "glitters", res, [res, i](Output& o) {
                            Save(o, res, i < 12 ? "gradients" : "glitters", [i](cairo_t* cr, Rng& rng) {
                                // Numbers 0 to 11 are gradients and 12 to 23 glitters, which is
                                // why Glitter receives i - 12. The family name switches at the
                                // same point, so moving the boundary means changing all the
                                // comparisons with 12.
                                if (i < 12) Gradient(cr, i);
                                else Glitter(cr, rng, i - 12);
                            });
                        }});
    }
    for (int i = 0; i < 19; ++i) {
        const std::string res = "NailPaper/" + std::to_string(i);
        jobs.push_back({"nail-papers", res, [res, i](Output& o) {
                            Save(o, res, "nail-papers", [i](cairo_t* cr, Rng& rng) { NailPaper(cr, rng, i); });
                        }});
    }
    for (int i = 0; i < 5; ++i) {
        const std::string res = "Stencils/common/" + std::to_string(i);
        jobs.push_back({"stencils", res, [res, i](Output& o) {
                            Save(o, res, "stencils", [i](cairo_t* cr, Rng&) { CommonStencil(cr, i); });
                        }});
    }
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int i = 0; i < 5; ++i) {
            const std::string res = "Stencils/" + std::to_string(c) + "/" + std::to_string(i);
            jobs.push_back({"stencils", res, [res, c, i](Output& o) {
                                Save(o, res, "stencils", [c, i](cairo_t* cr, Rng&) { CharacterStencil(cr, c, i); });
                            }});
        }
    }
    for (int i = 0; i < 43; ++i) {
        const std::string res = "Pattern/" + std::to_string(i);
        jobs.push_back({"patterns", res, [res, i](Output& o) {
                            Save(o, res, "patterns", [i](cairo_t* cr, Rng& rng) { PatternArt(cr, rng, i); });
                        }});
    }
    for (int s = 0; s < NAIL_SHAPE_COUNT; ++s) {
        const std::string n = std::to_string(s);
        // One job writes three pictures for the same shape. Its own name, Nails/ plus the number,
        // identifies the job only and is not one of the saved resources.
        jobs.push_back({NAIL_FAMILY, "Nails/" + n, [n, s](Output& o) {
                            Save(o, "Nails/Shape/" + n, NAIL_FAMILY, [s](cairo_t* cr, Rng&) { ShapeFill(cr, s); });
                            Save(o, "Nails/Shadow/" + n, NAIL_FAMILY, [s](cairo_t* cr, Rng&) { ShapeShadow(cr, s); });
                            Save(o, "Nails/Outline/" + n, NAIL_FAMILY, [s](cairo_t* cr, Rng&) { ShapeOutline(cr, s); });
                        }});
    }
}

}  // namespace artgen
