/*
 * Draws the generator's vector art with Cairo: colours and themes, motif outlines, shaded shapes,
 * gems, sparkles and text. Outline helpers only append to the current path, and the caller clears,
 * fills or strokes it. DrawShape takes the outline as a callback because it replays it for each
 * layer, from shadow to gloss; DrawMotif calls it for most bodies and then paints details in the
 * same coordinates. Motifs are centred on the origin, about s across, with y pointing down, so
 * callers move and turn the context first.
 */
#include "Draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen {

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Converts by splitting the hue circle into six sectors of 60°. In each sector one channel is at
// full chroma c, one ramps as x and one stays 0; adding m then lifts all three so that the largest
// equals v.
Rgb Hsv(double hueDegrees, double s, double v) {
    // The inner fmod keeps the sign of its input, so 360 is added and the remainder taken again:
    // -30 becomes 330 and h = 5.5. With s = v = 1 that gives x = 0.5 and the colour (1, 0, 0.5).
    const double h = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Returns the theme of a character, clamping the index: -1 gives the first row and a number past
// the end the last. The reference points into a static table and stays valid until the program
// ends.
const Theme& ThemeOf(int character) {
    using M = Motif;
    // The array's length is CHARACTER_COUNT. Too many rows fail to compile, but too few leave the
    // last themes default-filled without an error, so a new character needs its row here.
    static const std::array<Theme, CHARACTER_COUNT> themes{{
        {"pink glam", PINK, Hex(0xFFD36E), Hex(0xFFE0EF), Hex(0xFFB8D9),
         {M::Heart, M::Crown, M::Bow, M::Star, M::Gem, M::Butterfly}},
        {"ice princess", Hex(0x8FD8FF), Hex(0xD2C2FF), Hex(0xEAF7FF), Hex(0xBCD9FF),
         {M::Snowflake, M::Crown, M::Star, M::Moon, M::Drop, M::Heart}},
        {"beach", Hex(0xFF8A7A), LEMON, Hex(0xA8E6FF), Hex(0xFFE2A6),
         {M::Hibiscus, M::Sun, M::Shell, M::Starfish, M::Wave, M::Flower}},
        {"jungle", MINT, Hex(0xC8F26B), Hex(0xE2FBEA), Hex(0x9EE6C6),
         {M::Leaf, M::Butterfly, M::Flower, M::Drop, M::Sun, M::Cherry}},
        {"punk", LAVENDER, Hex(0xFF5FA2), Hex(0xDCD0FF), Hex(0xA08BEA),
         {M::Star, M::Stud, M::Bolt, M::Heart, M::Crown, M::Moon}},
        {"rainbow", SKY, LEMON, Hex(0xE2F2FF), Hex(0xFFE0F0),
         {M::Rainbow, M::Cloud, M::Star, M::Heart, M::Sun, M::Drop}},
        {"mermaid", MINT, LAVENDER, Hex(0xD6F7F3), Hex(0x9ED6F2),
         {M::Shell, M::Bubble, M::Starfish, M::Pearl, M::Wave, M::Heart}},
        {"sweet treats", PEACH, Hex(0xFF8FC7), Hex(0xFFF0E2), Hex(0xFFD0E4),
         {M::Candy, M::Lollipop, M::Cupcake, M::Donut, M::IceCream, M::Cherry}},
        {"henna garden", Hex(0xE38B5B), Hex(0xFFC76B), Hex(0xFFF2E0), Hex(0xF6D1B3),
         {M::Paisley, M::Mandala, M::Leaf, M::Moon, M::Flower, M::Drop}},
    }};
    return themes.at(static_cast<std::size_t>(std::clamp(character, 0, CHARACTER_COUNT - 1)));
}

// Appends a closed rectangle with rounded corners; Cairo joins the four arcs with straight edges.
// It runs clockwise on screen, and the frame ring relies on that to cut its window with arcs that
// run the other way.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so that opposite corners cannot overlap. A 100 ×
    // 34 box with r = 50 gets 17 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Alternates outer and inner points in steps of PI / points, starting with an outer point at angle
// `rotation`. Five points make ten corners, 36° apart.
void StarPath(cairo_t* cr, double rOuter, double rInner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation + i * PI / points;
        const double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// The new subpath is needed because cairo_arc otherwise draws a line from the current point to the
// start of the circle.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
}

// Draws a unit circle under a scaled context. Cairo converts points when they are added, so the
// ellipse survives the restore, and a later stroke has an even width. Neither radius may be zero,
// as Cairo rejects a matrix that cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// A capsule from the origin outwards along angle `a`, for arms and stems.
void Arm(cairo_t* cr, double a, double from, double to, double width) {
    // The round ends lie inside the range `from` to `to`, so the capsule never extends past `to`.
    // CapsulePath has to add half a width for this reason.
    cairo_save(cr);
    cairo_rotate(cr, a);
    RoundRectPath(cr, from, -width / 2, to - from, width, width / 2);
    cairo_restore(cr);
}

// Starts at the notch, goes down the right side to the tip at 0.46 × s and returns up the left
// with mirrored control points. A change on one side needs the same change on the other.
void HeartCurve(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.22 * s);
    cairo_curve_to(cr, 0.1 * s, -0.5 * s, 0.5 * s, -0.5 * s, 0.5 * s, -0.14 * s);
    cairo_curve_to(cr, 0.5 * s, 0.14 * s, 0.2 * s, 0.32 * s, 0, 0.46 * s);
    cairo_curve_to(cr, -0.2 * s, 0.32 * s, -0.5 * s, 0.14 * s, -0.5 * s, -0.14 * s);
    cairo_curve_to(cr, -0.5 * s, -0.5 * s, -0.1 * s, -0.5 * s, 0, -0.22 * s);
    cairo_close_path(cr);
}

// Two mirrored curves between the tips at ±0.5 × s. `fat` places the control points, not the edge:
// the curve reaches three quarters of it, so 0.36 and s = 100 give a half width of 27.
void LeafCurve(cairo_t* cr, double s, double fat = 0.36) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.5 * s);
    cairo_curve_to(cr, fat * s, -0.25 * s, fat * s, 0.25 * s, 0, 0.5 * s);
    cairo_curve_to(cr, -fat * s, 0.25 * s, -fat * s, -0.25 * s, 0, -0.5 * s);
    cairo_close_path(cr);
}

// Crescent: the part of circle (0,0,R) outside circle (dx,dy,r).
void Crescent(cairo_t* cr, double s) {
    // Finds where the two circles cross. a is the distance from the origin to their common chord,
    // measured towards the second centre, and h is half that chord. For s = 1, d ≈ 0.233, a ≈
    // 0.261 and h ≈ 0.379. s must not be zero, since d divides.
    const double R = 0.46 * s, r = 0.38 * s, dx = 0.2 * s, dy = -0.12 * s;
    const double d = std::hypot(dx, dy);
    const double a = (R * R - r * r + d * d) / (2 * d);
    // The max stops a rounding error from putting a negative number under the root.
    const double h = std::sqrt(std::max(0.0, R * R - a * a));
    const double ux = dx / d, uy = dy / d;
    const double px = a * ux, py = a * uy;
    const double x1 = px - h * uy, y1 = py + h * ux, x2 = px + h * uy, y2 = py - h * ux;
    const double outer1 = std::atan2(y1, x1), outer2 = std::atan2(y2, x2);
    const double inner1 = std::atan2(y1 - dy, x1 - dx), inner2 = std::atan2(y2 - dy, x2 - dx);
    cairo_new_sub_path(cr);
    // Goes the long way round the big circle, here from about 25° through the bottom and left to
    // about 274°, then back along the small circle's left side. The added or subtracted 2 PI keeps
    // each end angle on the right side of its start, so neither arc takes the short way.
    cairo_arc(cr, 0, 0, R, outer1, outer2 < outer1 ? outer2 + 2 * PI : outer2);
    cairo_arc_negative(cr, dx, dy, r, inner2, inner1 > inner2 ? inner1 - 2 * PI : inner1);
    cairo_close_path(cr);
}

// After a new subpath there is no current point, so the first line_to only sets the start.
void PolygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

}  // namespace

// Appends a motif's outline without clearing or painting. Many motifs are built from overlapping
// parts; those that run in the same direction merge under the winding rule, which the drawing
// functions set, while even-odd would punch holes in the overlaps. DrawMotif repeats several of
// these numbers for its details, so change both together.
void MotifPath(cairo_t* cr, Motif motif, double s) {
    switch (motif) {
        case Motif::Heart: HeartCurve(cr, s); break;
        case Motif::Star: StarPath(cr, 0.5 * s, 0.24 * s, 5); break;
        case Motif::Starfish: StarPath(cr, 0.5 * s, 0.27 * s, 5, -PI / 2 + 0.2); break;
        case Motif::Snowflake:
            for (int i = 0; i < 6; ++i) {
                // Six arms, 60° apart, starting straight up. Arm restores its own rotation, so the
                // context is turned again to place the two twigs, which leave the arm at 0.28 × s,
                // 45° to each side.
                const double a = i * PI / 3 - PI / 2;
                Arm(cr, a, 0, 0.48 * s, 0.1 * s);
                cairo_save(cr);
                cairo_rotate(cr, a);
                cairo_translate(cr, 0.28 * s, 0);
                Arm(cr, -PI / 4, 0, 0.16 * s, 0.08 * s);
                Arm(cr, PI / 4, 0, 0.16 * s, 0.08 * s);
                cairo_restore(cr);
            }
            Circle(cr, 0, 0, 0.14 * s);
            break;
        case Motif::Hibiscus:
        case Motif::Flower: {
            const int petals = 5;
            // Distance plus radius is the petal's reach: 0.48 × s for the hibiscus and 0.46 × s
            // for the flower. Neighbouring petals overlap in both, and the disc in the middle
            // fills the gap between them.
            const double dist = motif == Motif::Hibiscus ? 0.25 : 0.27, r = motif == Motif::Hibiscus ? 0.23 : 0.19;
            for (int i = 0; i < petals; ++i) {
                const double a = i * 2 * PI / petals - PI / 2;
                Circle(cr, dist * s * std::cos(a), dist * s * std::sin(a), r * s);
            }
            Circle(cr, 0, 0, 0.2 * s);
            break;
        }
        case Motif::Mandala:
            for (int i = 0; i < 8; ++i) {
                // A leaf of length 0.5 × s moved up by half of that runs from the middle to 0.5 ×
                // s, so the eight leaves meet in the centre.
                cairo_save(cr);
                cairo_rotate(cr, i * PI / 4);
                cairo_translate(cr, 0, -0.25 * s);
                LeafCurve(cr, 0.5 * s, 0.42);
                cairo_restore(cr);
            }
            Circle(cr, 0, 0, 0.2 * s);
            break;
        case Motif::Leaf:
            cairo_save(cr);
            cairo_rotate(cr, 0.5);
            LeafCurve(cr, 0.9 * s, 0.4);
            // The blade ends at 0.45 × s, so a stalk from 0.4 to 0.52 starts inside it and leaves
            // no gap.
            Arm(cr, PI / 2, 0.4 * s, 0.52 * s, 0.06 * s);
            cairo_restore(cr);
            break;
        case Motif::Stud: {
            cairo_save(cr);
            cairo_rotate(cr, PI / 4);
            // Turned by 45°, the square reaches 0.33 × √2 ≈ 0.47 × s to each side before its
            // corners are rounded.
            RoundRectPath(cr, -0.33 * s, -0.33 * s, 0.66 * s, 0.66 * s, 0.08 * s);
            cairo_restore(cr);
            break;
        }
        case Motif::Rainbow:
            cairo_new_sub_path(cr);
            // The outer arc runs from left to right over the top and the negative inner arc runs
            // back, so the closed path is a band from 0.18 to 0.46 × s. The circles add
            // cloud-shaped feet.
            cairo_arc(cr, 0, 0.16 * s, 0.46 * s, PI, 2 * PI);
            cairo_arc_negative(cr, 0, 0.16 * s, 0.18 * s, 2 * PI, PI);
            cairo_close_path(cr);
            Circle(cr, -0.34 * s, 0.2 * s, 0.13 * s);
            Circle(cr, -0.2 * s, 0.24 * s, 0.1 * s);
            Circle(cr, 0.34 * s, 0.2 * s, 0.13 * s);
            Circle(cr, 0.2 * s, 0.24 * s, 0.1 * s);
            break;
        case Motif::Cloud:
            Circle(cr, -0.24 * s, 0.06 * s, 0.19 * s);
            Circle(cr, 0.0, -0.06 * s, 0.25 * s);
            Circle(cr, 0.24 * s, 0.05 * s, 0.2 * s);
            RoundRectPath(cr, -0.44 * s, 0.02 * s, 0.88 * s, 0.24 * s, 0.12 * s);
            break;
        case Motif::Shell: {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.1 * s, 0.44 * s);
            const int bumps = 5;
            // The fan opens around the hinge (cx, cy). Six tips are spread over the upper half,
            // leaving 0.62 radians free at each side, with x squeezed by 0.62 and y stretched by
            // 1.05.
            const double cx = 0, cy = 0.4 * s, R = 0.78 * s;
            std::vector<std::pair<double, double>> tips;
            for (int i = 0; i <= bumps; ++i) {
                const double a = PI + 0.62 + (PI - 1.24) * i / bumps;
                tips.emplace_back(cx + R * std::cos(a) * 0.62, cy + R * std::sin(a) * 1.05);
            }
            cairo_line_to(cr, tips[0].first, tips[0].second);
            for (int i = 0; i < bumps; ++i) {
                const auto [x0, y0] = tips[i];
                const auto [x1, y1] = tips[i + 1];
                // Each edge between two tips bulges away from the hinge: the direction from the
                // hinge to the edge's middle is scaled to length 1, and both control points move
                // 0.07 × s along it. That makes five scallops.
                const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
                const double nx = mx - cx, ny = my - cy, nl = std::hypot(nx, ny);
                const double bulge = 0.07 * s;
                cairo_curve_to(cr, x0 + nx / nl * bulge, y0 + ny / nl * bulge, x1 + nx / nl * bulge,
                               y1 + ny / nl * bulge, x1, y1);
            }
            cairo_line_to(cr, 0.1 * s, 0.44 * s);
            cairo_close_path(cr);
            RoundRectPath(cr, -0.16 * s, 0.36 * s, 0.32 * s, 0.12 * s, 0.05 * s);
            break;
        }
        case Motif::Bubble:
        case Motif::Pearl: Circle(cr, 0, 0, (motif == Motif::Bubble ? 0.46 : 0.4) * s); break;
        case Motif::Candy:
            Circle(cr, 0, 0, 0.24 * s);
            PolygonPath(cr, {{-0.16 * s, 0}, {-0.5 * s, -0.22 * s}, {-0.44 * s, 0}, {-0.5 * s, 0.22 * s}});
            PolygonPath(cr, {{0.16 * s, 0}, {0.5 * s, 0.22 * s}, {0.44 * s, 0}, {0.5 * s, -0.22 * s}});
            break;
        case Motif::Lollipop:
            Circle(cr, 0, -0.14 * s, 0.33 * s);
            RoundRectPath(cr, -0.045 * s, 0.1 * s, 0.09 * s, 0.4 * s, 0.045 * s);
            break;
        case Motif::Cupcake:
            PolygonPath(cr, {{-0.33 * s, 0.04 * s}, {0.33 * s, 0.04 * s}, {0.24 * s, 0.46 * s}, {-0.24 * s, 0.46 * s}});
            Circle(cr, -0.2 * s, -0.02 * s, 0.17 * s);
            Circle(cr, 0.2 * s, -0.02 * s, 0.17 * s);
            Circle(cr, 0, -0.14 * s, 0.23 * s);
            Circle(cr, 0, -0.4 * s, 0.09 * s);
            break;
        case Motif::Donut:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 0.46 * s, 0, 2 * PI);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // Runs against the outer circle, so the windings cancel and the hole stays open.
            cairo_arc_negative(cr, 0, 0, 0.15 * s, 2 * PI, 0);
            cairo_close_path(cr);
            break;
        case Motif::IceCream:
            PolygonPath(cr, {{-0.26 * s, -0.02 * s}, {0.26 * s, -0.02 * s}, {0, 0.5 * s}});
            Circle(cr, 0, -0.2 * s, 0.26 * s);
            Circle(cr, -0.18 * s, -0.04 * s, 0.14 * s);
            Circle(cr, 0.18 * s, -0.04 * s, 0.14 * s);
            break;
        case Motif::Paisley:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.28 * s, -0.48 * s);
            cairo_curve_to(cr, -0.05 * s, -0.42 * s, -0.38 * s, -0.18 * s, -0.34 * s, 0.14 * s);
            cairo_curve_to(cr, -0.3 * s, 0.42 * s, 0.05 * s, 0.52 * s, 0.26 * s, 0.36 * s);
            cairo_curve_to(cr, 0.44 * s, 0.2 * s, 0.36 * s, -0.06 * s, 0.18 * s, -0.14 * s);
            cairo_curve_to(cr, 0.1 * s, -0.2 * s, 0.12 * s, -0.36 * s, 0.28 * s, -0.48 * s);
            cairo_close_path(cr);
            break;
        case Motif::Moon: Crescent(cr, s); break;
        case Motif::Drop:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -0.5 * s);
            cairo_curve_to(cr, 0.16 * s, -0.24 * s, 0.34 * s, -0.04 * s, 0.34 * s, 0.15 * s);
            // The curve before it ends at (0.34, 0.15) × s, exactly where this half circle begins,
            // and the one after starts where it ends. Moving one of them needs the others moved
            // too.
            cairo_arc(cr, 0, 0.15 * s, 0.34 * s, 0, PI);
            cairo_curve_to(cr, -0.34 * s, -0.04 * s, -0.16 * s, -0.24 * s, 0, -0.5 * s);
            cairo_close_path(cr);
            break;
        case Motif::Crown:
            PolygonPath(cr, {{-0.44 * s, 0.32 * s}, {-0.46 * s, -0.2 * s}, {-0.22 * s, 0.02 * s}, {0, -0.32 * s},
                             {0.22 * s, 0.02 * s}, {0.46 * s, -0.2 * s}, {0.44 * s, 0.32 * s}});
            Circle(cr, -0.46 * s, -0.24 * s, 0.07 * s);
            Circle(cr, 0, -0.37 * s, 0.08 * s);
            Circle(cr, 0.46 * s, -0.24 * s, 0.07 * s);
            break;
        case Motif::Bow:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -0.18 * s, -0.36 * s, -0.5 * s, -0.32 * s, -0.48 * s, 0);
            cairo_curve_to(cr, -0.5 * s, 0.32 * s, -0.18 * s, 0.36 * s, 0, 0);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.18 * s, 0.36 * s, 0.5 * s, 0.32 * s, 0.48 * s, 0);
            cairo_curve_to(cr, 0.5 * s, -0.32 * s, 0.18 * s, -0.36 * s, 0, 0);
            cairo_close_path(cr);
            RoundRectPath(cr, -0.1 * s, -0.13 * s, 0.2 * s, 0.26 * s, 0.07 * s);
            break;
        case Motif::Butterfly:
            Ellipse(cr, -0.22 * s, -0.14 * s, 0.24 * s, 0.2 * s, -0.5);
            Ellipse(cr, 0.22 * s, -0.14 * s, 0.24 * s, 0.2 * s, 0.5);
            Ellipse(cr, -0.17 * s, 0.2 * s, 0.15 * s, 0.14 * s, 0.4);
            Ellipse(cr, 0.17 * s, 0.2 * s, 0.15 * s, 0.14 * s, -0.4);
            RoundRectPath(cr, -0.05 * s, -0.3 * s, 0.1 * s, 0.66 * s, 0.05 * s);
            break;
        case Motif::Bolt:
            PolygonPath(cr, {{0.12 * s, -0.5 * s}, {-0.3 * s, 0.06 * s}, {-0.04 * s, 0.06 * s}, {-0.14 * s, 0.5 * s},
                             {0.3 * s, -0.1 * s}, {0.04 * s, -0.1 * s}});
            break;
        case Motif::Sun:
            // The valleys between the twelve rays lie at 0.33 × s, so the disc of 0.34 just covers
            // them.
            StarPath(cr, 0.5 * s, 0.33 * s, 12, 0);
            Circle(cr, 0, 0, 0.34 * s);
            break;
        // Cut 10 is also what DrawMotif passes to DrawGem, so the shadow and rim made from this
        // path fit the facets.
        case Motif::Gem: PolygonPath(cr, GemOutline(10, s)); break;
        case Motif::Wave:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.5 * s, 0.34 * s);
            cairo_line_to(cr, -0.5 * s, 0.08 * s);
            cairo_curve_to(cr, -0.36 * s, -0.46 * s, 0.34 * s, -0.5 * s, 0.4 * s, -0.08 * s);
            cairo_curve_to(cr, 0.22 * s, -0.24 * s, 0.02 * s, -0.14 * s, 0.06 * s, 0.04 * s);
            cairo_curve_to(cr, 0.1 * s, 0.18 * s, 0.36 * s, 0.14 * s, 0.5 * s, 0.06 * s);
            cairo_line_to(cr, 0.5 * s, 0.34 * s);
            cairo_close_path(cr);
            break;
        case Motif::Cherry:
            Circle(cr, -0.2 * s, 0.24 * s, 0.19 * s);
            Circle(cr, 0.2 * s, 0.18 * s, 0.19 * s);
            cairo_save(cr);
            // The origin moves to the point where the stems meet. Their lengths and angles are
            // chosen to end inside the cherries: the first ends near (-0.20, 0.16) × s, within the
            // circle around (-0.2, 0.24). The leaf's shift is added to this one.
            cairo_translate(cr, 0.06 * s, -0.38 * s);
            Arm(cr, PI / 2 + 0.45, 0, 0.6 * s, 0.055 * s);
            Arm(cr, PI / 2 - 0.2, 0, 0.52 * s, 0.055 * s);
            cairo_translate(cr, 0.14 * s, 0.02 * s);
            cairo_rotate(cr, 1.1);
            LeafCurve(cr, 0.3 * s, 0.35);
            cairo_restore(cr);
            break;
    }
}

// Appends a capsule whose round ends are centred on the two points, so it reaches half a width
// beyond each. If both points are the same, the length equals the width and the result is a dot.
void CapsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    Arm(cr, std::atan2(y1 - y0, x1 - x0), -width / 2, std::hypot(x1 - x0, y1 - y0) + width / 2, width);
    cairo_restore(cr);
}

void CirclePath(cairo_t* cr, double x, double y, double r) { Circle(cr, x, y, r); }

// Draws a bottle s high that stands on (x, y), the middle of its base. The outline grows with the
// size and equals OUTLINE at s = 200.
void PolishBottle(cairo_t* cr, double x, double y, double s, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const PathFn cap = [s](cairo_t* c) { RoundRectPath(c, -0.13 * s, -s, 0.26 * s, 0.42 * s, 0.06 * s); };
    const PathFn body = [s](cairo_t* c) { RoundRectPath(c, -0.3 * s, -0.6 * s, 0.6 * s, 0.6 * s, 0.16 * s); };
    DrawShape(cr, cap, PLUM, Style{OUTLINE * s / 200, PLUM, 0, true});
    // The body starts at -0.6 × s and the cap ends at -0.58 × s. Drawing the body second hides
    // that overlap.
    DrawShape(cr, body, colour, Style{OUTLINE * s / 200, PLUM, 0.03 * s, true});
    SetColour(cr, WHITE, 0.8);
    RoundRectPath(cr, -0.2 * s, -0.5 * s, 0.07 * s, 0.34 * s, 0.035 * s);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fills with the source the caller has set, such as a colour or a pattern. It clears the earlier
// path and leaves the winding rule set in the context.
void FillMotif(cairo_t* cr, Motif motif, double size) {
    cairo_new_path(cr);
    MotifPath(cr, motif, size);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Adds a soft highlight and a small dot near the upper left, both placed by the shape's bounding
// box. For a 100 × 100 shape the ellipse is centred at (44, 20) with radii 34 and 14, and the dot
// at (24, 30) with radius 4.5. The clip cuts off what would fall outside the shape.
void Gloss(cairo_t* cr, const PathFn& path, double strength) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // Must come before the clip, which uses up the path.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    const double w = x1 - x0, h = y1 - y0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    Ellipse(cr, x0 + w * 0.44, y0 + h * 0.2, w * 0.34, h * 0.14, -0.12);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, strength * 0.9);
    Circle(cr, x0 + w * 0.24, y0 + h * 0.3, std::max(1.5, std::min(w, h) * 0.045));
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Paints a PLUM copy of the shape at 25% opacity, moved down by `offset`. `spread` widens it by
// the outline and rim, which would otherwise hide most of it.
void ShapeShadow(cairo_t* cr, const PathFn& path, double offset, double spread) {
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Applies the old matrix first and the shift last, in device space. The shadow therefore falls
    // straight down the picture even for a rotated motif, and `offset` is not affected by the
    // context's scale.
    cairo_identity_matrix(cr);
    cairo_translate(cr, 0, offset);
    cairo_transform(cr, &m);
    // Groups are as big as the clip, so clip to the shape first: a whole-canvas group per shape is slow.
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // The box is enlarged by the spread for the stroke and by 2 more for soft edges.
    cairo_rectangle(cr, x0 - spread - 2, y0 - spread - 2, x1 - x0 + 2 * spread + 4, y1 - y0 + 2 * spread + 4);
    cairo_clip(cr);
    // Fill and stroke overlap by half the stroke. In a group they merge into one solid shape
    // first, so the opacity applies once and no darker band appears along the edge.
    cairo_push_group(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, PLUM);
    cairo_fill_preserve(cr);
    if (spread > 0) {
        cairo_set_line_width(cr, 2 * spread);
        cairo_stroke(cr);
    }
    // Without a spread the filled path is still there, and Cairo's save and restore do not cover
    // the path, so it is cleared by hand.
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
    cairo_restore(cr);
}

}  // namespace

// Paints from back to front: shadow, white rim, outline, fill, gloss. `path` is called once or
// more per layer because a stroke or fill uses up the path, so it must append the same outline
// each time and must not paint.
void DrawShape(cairo_t* cr, const PathFn& path, Rgb fill, const Style& style) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow > 0) ShapeShadow(cr, path, style.shadow, style.outline + style.dieCut);
    if (style.dieCut > 0) {
        cairo_new_path(cr);
        path(cr);
        SetColour(cr, WHITE);
        // A stroke is centred on the edge, so widths are doubled and the inner half vanishes under
        // the fill. With outline 6 and dieCut 10 the white reaches 16 outwards, the outline then
        // covers 6, and a rim of 10 remains.
        cairo_set_line_width(cr, 2 * (style.outline + style.dieCut));
        cairo_stroke(cr);
    }
    if (style.outline > 0) {
        cairo_new_path(cr);
        path(cr);
        SetColour(cr, style.outlineColour);
        cairo_set_line_width(cr, 2 * style.outline);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    path(cr);
    if (style.flat) {
        SetColour(cr, fill);
    } else {
        double x0, y0, x1, y1;
        // The gradient spans the shape's own height, so small and large shapes get the same
        // shading: lighter at the top, the plain fill at 55% and darker at the bottom.
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        const Rgb top = Lighten(fill, 0.35), bottom = Shade(fill, 0.14);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 0.55, fill.r, fill.g, fill.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        // Already released here, as the context keeps its own reference while the pattern is its
        // source.
        cairo_pattern_destroy(g);
    }
    cairo_fill(cr);
    if (style.gloss) Gloss(cr, path);
    cairo_restore(cr);
}

namespace {

// Does not clear the path, so a leftover one would be filled too. Callers have to finish or clear
// theirs first.
void Dot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1) {
    SetColour(cr, c, alpha);
    Circle(cr, x, y, r);
    cairo_fill(cr);
}

// The ends follow the context's line cap; DrawMotif sets round ones, so its short lines look like
// small pills.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1) {
    SetColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// The clip stays after the return, so the caller needs a save before and a restore after it.
void ClipMotif(cairo_t* cr, Motif motif, double s) {
    cairo_new_path(cr);
    MotifPath(cr, motif, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

}  // namespace

// Draws the body in the first switch and the inner details in the second. `main` colours the body
// and `second` the accents, though some motifs use fixed colours for parts. Details use the path's
// coordinates, and where MotifPath turns a motif they repeat the turn.
void DrawMotif(cairo_t* cr, Motif motif, double s, Rgb main, Rgb second, const Style& style) {
    const PathFn path = [motif, s](cairo_t* c) { MotifPath(c, motif, s); };
    // Detail lines are about half as thick as the outline, but at least 1.5: an outline of 5 gives
    // 2.75.
    const double detail = std::max(1.5, style.outline * 0.55);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (motif) {
        case Motif::Gem: {
            // DrawGem paints only the outline, the facets and a sparkle, so the shadow and the
            // white rim are drawn first. The early return then needs just the one restore, as the
            // second save has not happened yet.
            if (style.shadow > 0) ShapeShadow(cr, path, style.shadow, style.outline + style.dieCut);
            if (style.dieCut > 0) DrawShape(cr, path, WHITE, Style{style.outline + style.dieCut, WHITE, 0, false, 0, true});
            DrawGem(cr, 10, s, main, style.outline);
            cairo_restore(cr);
            return;
        }
        case Motif::Rainbow: {
            // Gloss is off here because the bands would cover it; it is painted at the end
            // instead, whatever style.gloss says.
            DrawShape(cr, path, main, Style{style.outline, style.outlineColour, style.shadow, false, style.dieCut});
            cairo_save(cr);
            ClipMotif(cr, motif, s);
            const Rgb bands[] = {PINK, PEACH, LEMON, MINT, SKY, LAVENDER};
            for (int i = 0; i < 6; ++i) {
                // Six bands of 0.047 × s go inwards from 0.46 to 0.178, just past the inner edge
                // at 0.18, so none of the main colour shows. The clip trims the excess.
                const double r0 = (0.46 - i * 0.047) * s;
                SetColour(cr, bands[i]);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0.16 * s, r0, PI, 2 * PI);
                cairo_arc_negative(cr, 0, 0.16 * s, r0 - 0.047 * s, 2 * PI, PI);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            // Clouds at the feet of the arc, white with their own outline.
            for (int side = -1; side <= 1; side += 2) {
                const PathFn cloud = [s, side](cairo_t* c) {
                    // Repeats the feet of the path, mirrored by `side`, with one more puff further
                    // out. They come after the bands so that they cover their ends.
                    Circle(c, side * 0.34 * s, 0.2 * s, 0.13 * s);
                    Circle(c, side * 0.2 * s, 0.24 * s, 0.1 * s);
                    Circle(c, side * 0.44 * s, 0.26 * s, 0.08 * s);
                };
                DrawShape(cr, cloud, WHITE, Style{detail, style.outlineColour, 0, false});
            }
            Gloss(cr, path, 0.45);
            break;
        }
        default: DrawShape(cr, path, main, style); break;
    }
    // Keeps the turns made for single motifs, such as the leaf and the stud, away from the outer
    // state.
    cairo_save(cr);
    switch (motif) {
        case Motif::Heart: Dot(cr, 0.2 * s, -0.22 * s, 0.05 * s, WHITE, 0.9); break;
        case Motif::Star:
        case Motif::Starfish:
            for (int i = 0; i < 5; ++i) {
                // The starfish's extra 0.2 is the tilt its outline has in MotifPath; without it
                // the dots would slip off the arms.
                const double a = -PI / 2 + i * 2 * PI / 5 + (motif == Motif::Starfish ? 0.2 : 0);
                Dot(cr, 0.26 * s * std::cos(a), 0.26 * s * std::sin(a), 0.035 * s, motif == Motif::Starfish ? second : WHITE,
                    0.85);
            }
            break;
        case Motif::Snowflake: Dot(cr, 0, 0, 0.07 * s, second); break;
        case Motif::Hibiscus:
            Dot(cr, 0, 0, 0.13 * s, Shade(main, 0.35));
            Line(cr, 0, 0, 0.2 * s, -0.28 * s, detail * 1.2, second);
            Dot(cr, 0.2 * s, -0.28 * s, 0.05 * s, second);
            Dot(cr, 0.13 * s, -0.3 * s, 0.035 * s, second);
            break;
        case Motif::Flower:
            Dot(cr, 0, 0, 0.15 * s, second);
            Dot(cr, -0.04 * s, -0.05 * s, 0.05 * s, WHITE, 0.8);
            break;
        case Motif::Mandala:
            for (int i = 0; i < 8; ++i) {
                // The same eight directions as the leaves, so each leaf carries one dot.
                const double a = i * PI / 4 - PI / 2;
                Dot(cr, 0.3 * s * std::cos(a), 0.3 * s * std::sin(a), 0.035 * s, second);
            }
            Dot(cr, 0, 0, 0.13 * s, second);
            Dot(cr, 0, 0, 0.06 * s, main);
            break;
        case Motif::Leaf:
            // Same tilt as the outline, so the vein runs along the blade.
            cairo_rotate(cr, 0.5);
            Line(cr, 0, -0.38 * s, 0, 0.42 * s, detail, Shade(main, 0.35));
            for (int i = -1; i <= 1; ++i) {
                Line(cr, 0, i * 0.14 * s, 0.14 * s, i * 0.14 * s - 0.1 * s, detail * 0.8, Shade(main, 0.35));
                Line(cr, 0, i * 0.14 * s, -0.14 * s, i * 0.14 * s - 0.1 * s, detail * 0.8, Shade(main, 0.35));
            }
            break;
        case Motif::Stud:
            cairo_rotate(cr, PI / 4);
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * PI / 2);
                // Four triangles shade the pyramid's sides. After the 45° turn, sides 0 and 3 face
                // up and are lightened, while 1 and 2 face down and are darkened, as if lit from
                // above.
                SetColour(cr, i == 0 || i == 3 ? WHITE : PLUM, i == 0 || i == 3 ? 0.35 : 0.18);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, -0.31 * s, -0.31 * s);
                cairo_line_to(cr, 0.31 * s, -0.31 * s);
                cairo_close_path(cr);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        case Motif::Cloud: break;
        case Motif::Shell:
            for (int i = 0; i < 4; ++i) {
                // Four ribs fan out from the hinge, kept 0.95 radians off the horizontal at each
                // side, further in than the shell's own 0.62.
                const double a = PI + 0.95 + (PI - 1.9) * i / 3;
                Line(cr, 0, 0.36 * s, 0.42 * s * std::cos(a), 0.36 * s + 0.6 * s * std::sin(a), detail,
                     Shade(main, 0.3), 0.8);
            }
            break;
        case Motif::Bubble:
            Dot(cr, -0.16 * s, -0.16 * s, 0.1 * s, WHITE, 0.9);
            Dot(cr, 0.18 * s, 0.2 * s, 0.04 * s, WHITE, 0.7);
            break;
        case Motif::Pearl: Dot(cr, -0.12 * s, -0.14 * s, 0.09 * s, WHITE, 0.95); break;
        case Motif::Candy:
            cairo_save(cr);
            Circle(cr, 0, 0, 0.24 * s);
            // The stripes are longer than the sweet is wide, so the clip cuts them to the round
            // middle.
            cairo_clip(cr);
            for (int i = -3; i <= 3; ++i) {
                Line(cr, i * 0.12 * s - 0.3 * s, 0.3 * s, i * 0.12 * s + 0.3 * s, -0.3 * s, 0.045 * s, second);
            }
            cairo_restore(cr);
            break;
        case Motif::Lollipop: {
            SetColour(cr, second);
            cairo_set_line_width(cr, 0.06 * s);
            cairo_new_path(cr);
            for (int i = 0; i <= 60; ++i) {
                // A spiral in 60 short segments: the angle grows to 4.2 × PI, a little over two
                // turns, while the radius grows to 0.26 × s and stays inside the head's 0.33.
                const double t = i / 60.0, a = t * 4.2 * PI, r = t * 0.26 * s;
                cairo_line_to(cr, r * std::cos(a), -0.14 * s + r * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        }
        case Motif::Cupcake: {
            for (int i = -2; i <= 2; ++i) {
                // The pleats move closer towards the bottom, from 0.11 to 0.085 × s apart,
                // following the wrapper's slanted sides.
                Line(cr, i * 0.11 * s, 0.1 * s, i * 0.085 * s, 0.42 * s, detail, Shade(main, 0.3), 0.7);
            }
            // Frosting in the second colour over the wrapper's top.
            const PathFn frosting = [s](cairo_t* c) {
                // The same three circles as in MotifPath, so the second colour covers that part of
                // the body exactly. The cherry is repainted afterwards for the same reason, on top
                // of the frosting.
                Circle(c, -0.2 * s, -0.02 * s, 0.17 * s);
                Circle(c, 0.2 * s, -0.02 * s, 0.17 * s);
                Circle(c, 0, -0.14 * s, 0.23 * s);
            };
            DrawShape(cr, frosting, second, Style{detail, style.outlineColour, 0, true});
            DrawShape(cr, [s](cairo_t* c) { Circle(c, 0, -0.4 * s, 0.09 * s); }, Hex(0xFF4F8B),
                      Style{detail, style.outlineColour, 0, true});
            const Rgb sprinkles[] = {SKY, LEMON, MINT, LAVENDER};
            for (int i = 0; i < 6; ++i) {
                const double x = (-0.22 + i * 0.09) * s, y = (i % 2 == 0 ? -0.08 : 0.02) * s;
                Line(cr, x, y, x + 0.04 * s, y - 0.03 * s, 0.035 * s, sprinkles[i % 4]);
            }
            break;
        }
        case Motif::Donut: {
            const PathFn icing = [s](cairo_t* c) {
                cairo_new_sub_path(c);
                for (int i = 0; i <= 48; ++i) {
                    // Six waves around the rim, with eight samples each. The radius stays between
                    // 0.345 and 0.415 × s, inside the dough's 0.46, so an edge of dough shows.
                    const double a = i * 2 * PI / 48, r = (0.38 + 0.035 * std::sin(a * 6)) * s;
                    cairo_line_to(c, r * std::cos(a), r * std::sin(a));
                }
                cairo_close_path(c);
                cairo_new_sub_path(c);
                // Reversed to open the hole. At 0.2 × s it is wider than the dough's 0.15, which
                // leaves a ring of dough inside the icing as well.
                cairo_arc_negative(c, 0, 0, 0.2 * s, 2 * PI, 0);
                cairo_close_path(c);
            };
            DrawShape(cr, icing, second, Style{detail, style.outlineColour, 0, true});
            const Rgb sprinkles[] = {WHITE, LEMON, SKY, MINT};
            for (int i = 0; i < 10; ++i) {
                const double a = i * 2 * PI / 10 + 0.3, r = (i % 2 ? 0.27 : 0.33) * s;
                const double x = r * std::cos(a), y = r * std::sin(a);
                Line(cr, x, y, x + 0.04 * s * std::cos(a + 1.2), y + 0.04 * s * std::sin(a + 1.2), 0.035 * s,
                     sprinkles[i % 4]);
            }
            break;
        }
        case Motif::IceCream: {
            cairo_save(cr);
            cairo_new_path(cr);
            // The body was filled in the main colour as a whole, so the cone is painted over with
            // its own colour while the scoop above keeps the main one.
            cairo_move_to(cr, -0.26 * s, -0.02 * s);
            cairo_line_to(cr, 0.26 * s, -0.02 * s);
            cairo_line_to(cr, 0, 0.5 * s);
            cairo_close_path(cr);
            SetColour(cr, Hex(0xF2B36B));
            // The path is kept to become the clip that trims the crossed waffle lines to the cone.
            cairo_fill_preserve(cr);
            cairo_clip(cr);
            for (int i = -3; i <= 3; ++i) {
                Line(cr, i * 0.12 * s - 0.3 * s, -0.02 * s, i * 0.12 * s + 0.2 * s, 0.5 * s, detail * 0.8, Shade(Hex(0xF2B36B), 0.3));
                Line(cr, i * 0.12 * s + 0.3 * s, -0.02 * s, i * 0.12 * s - 0.2 * s, 0.5 * s, detail * 0.8, Shade(Hex(0xF2B36B), 0.3));
            }
            cairo_restore(cr);
            Dot(cr, 0, -0.47 * s, 0.06 * s, Hex(0xFF4F8B));
            Dot(cr, -0.08 * s, -0.3 * s, 0.05 * s, WHITE, 0.85);
            break;
        }
        case Motif::Paisley:
            cairo_save(cr);
            cairo_translate(cr, -0.02 * s, 0.08 * s);
            cairo_scale(cr, 0.6, 0.6);
            cairo_new_path(cr);
            MotifPath(cr, motif, s);
            // Restored before the stroke: the points are already scaled to 60%, but the line width
            // would be scaled as well if the scale were still active.
            cairo_restore(cr);
            SetColour(cr, second);
            cairo_set_line_width(cr, detail);
            cairo_stroke(cr);
            Dot(cr, -0.04 * s, 0.16 * s, 0.07 * s, second);
            break;
        case Motif::Moon: Dot(cr, -0.22 * s, 0.08 * s, 0.04 * s, Shade(main, 0.2), 0.6); break;
        case Motif::Drop: Dot(cr, -0.1 * s, 0.1 * s, 0.06 * s, WHITE, 0.8); break;
        case Motif::Crown:
            Line(cr, -0.42 * s, 0.22 * s, 0.42 * s, 0.22 * s, detail, Shade(main, 0.3), 0.6);
            DrawGem(cr, 0, 0.16 * s, second, detail * 0.6);
            break;
        case Motif::Bow:
            Line(cr, -0.34 * s, -0.08 * s, -0.18 * s, 0, detail, Shade(main, 0.3), 0.6);
            Line(cr, 0.34 * s, 0.08 * s, 0.18 * s, 0, detail, Shade(main, 0.3), 0.6);
            break;
        case Motif::Butterfly:
            Dot(cr, -0.24 * s, -0.14 * s, 0.08 * s, second);
            Dot(cr, 0.24 * s, -0.14 * s, 0.08 * s, second);
            Dot(cr, -0.17 * s, 0.2 * s, 0.05 * s, WHITE, 0.8);
            Dot(cr, 0.17 * s, 0.2 * s, 0.05 * s, WHITE, 0.8);
            Line(cr, -0.02 * s, -0.3 * s, -0.12 * s, -0.46 * s, detail * 0.8, PLUM);
            Line(cr, 0.02 * s, -0.3 * s, 0.12 * s, -0.46 * s, detail * 0.8, PLUM);
            break;
        case Motif::Sun:
            Dot(cr, -0.1 * s, -0.04 * s, 0.035 * s, PLUM);
            Dot(cr, 0.1 * s, -0.04 * s, 0.035 * s, PLUM);
            SetColour(cr, PLUM);
            cairo_set_line_width(cr, detail * 0.8);
            cairo_new_path(cr);
            // With y pointing down this arc is the lower part of the circle, which makes a smile;
            // 0.3 radians are left off at each end.
            cairo_arc(cr, 0, 0.02 * s, 0.11 * s, 0.3, PI - 0.3);
            cairo_stroke(cr);
            Dot(cr, -0.19 * s, 0.07 * s, 0.04 * s, PINK, 0.6);
            Dot(cr, 0.19 * s, 0.07 * s, 0.04 * s, PINK, 0.6);
            break;
        case Motif::Wave:
            Line(cr, -0.3 * s, 0.2 * s, 0.3 * s, 0.2 * s, detail, WHITE, 0.7);
            break;
        case Motif::Cherry:
            Dot(cr, -0.26 * s, 0.18 * s, 0.05 * s, WHITE, 0.85);
            Dot(cr, 0.14 * s, 0.12 * s, 0.05 * s, WHITE, 0.85);
            break;
        default: break;
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

// Layers a soft glow, a four-pointed star and a white core, the glow at 45% of `alpha`. Like Dot
// it expects no leftover path.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, glow);
    Circle(cr, 0, 0, r);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    const double k = 0.12 * r;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r);
    // Both control points are the same spot near the centre, which pulls each side inwards and
    // leaves four thin tips at distance r.
    cairo_curve_to(cr, k, -k, k, -k, r, 0);
    cairo_curve_to(cr, k, k, k, k, 0, r);
    cairo_curve_to(cr, -k, k, -k, k, -r, 0);
    cairo_curve_to(cr, -k, -k, -k, -k, 0, -r);
    cairo_close_path(cr);
    SetColour(cr, colour, alpha);
    cairo_fill(cr);
    SetColour(cr, WHITE, alpha);
    Circle(cr, 0, 0, r * 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Places `count` sparkles with centres inside w × h, so tips may cross the edges. Each takes four
// random numbers, in the order x, y, radius, opacity; changing that order or adding a draw changes
// everything drawn later from the same generator.
void ScatterSparkles(cairo_t* cr, Rng& rng, double w, double h, int count, double rMin, double rMax, Rgb colour,
                     double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(rMin, rMax);
        Sparkle(cr, x, y, r, colour, alpha * rng.Range(0.6, 1.0));
    }
}

// Returns a gem's corner points around the origin, in order and without repeating the first, so
// callers close the shape themselves. DrawGem builds its facets from neighbouring points and
// accepts any number of them.
std::vector<std::pair<double, double>> GemOutline(int cut, double s) {
    std::vector<std::pair<double, double>> pts;
    // Appends n evenly spaced points on an ellipse, the first at angle `rot`. With few points this
    // gives a polygon: 3 make the triangle, 6 the hexagon.
    auto ring = [&](int n, double rx, double ry, double rot) {
        for (int i = 0; i < n; ++i) {
            const double a = rot + i * 2 * PI / n;
            pts.emplace_back(rx * s * std::cos(a), ry * s * std::sin(a));
        }
    };
    // Wraps any number into 0 to 10, negative ones too: 12 becomes 1 and -1 becomes 10.
    switch (((cut % 11) + 11) % 11) {
        case 0: ring(16, 0.46, 0.46, -PI / 2); break;                    // round
        case 1: ring(16, 0.34, 0.47, -PI / 2); break;                    // oval
        case 2:                                                          // heart
            for (int i = 0; i < 24; ++i) {
                const double t = i * 2 * PI / 24;
                const double x = 16 * std::pow(std::sin(t), 3);
                const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // The curve is 32 units wide, so dividing by 34 gives about 0.94 × s. Its y points
                // up, hence the minus sign: the tip at -17 ends up at 0.53 × s below the centre.
                pts.emplace_back(x / 34.0 * s, (-y / 34.0 + 0.03) * s);
            }
            break;
        case 3:                                                          // emerald
            pts = {{-0.3 * s, -0.46 * s}, {0.3 * s, -0.46 * s}, {0.4 * s, -0.34 * s}, {0.4 * s, 0.34 * s},
                   {0.3 * s, 0.46 * s}, {-0.3 * s, 0.46 * s}, {-0.4 * s, 0.34 * s}, {-0.4 * s, -0.34 * s}};
            break;
        // A radius of 0.6 starting at a corner of -45° gives an upright square with sides of about
        // 0.85 × s.
        case 4: ring(4, 0.6, 0.6, -PI / 4); break;                       // princess
        case 5:                                                          // marquise
            for (int i = 0; i < 20; ++i) {
                const double t = -PI / 2 + i * 2 * PI / 20;
                // Pinches the ends. Where |cos t| is at least 0.35 this is a plain ellipse; nearer
                // the tips x shrinks faster, so a cosine of 0.309 counts as 0.273. The max also
                // avoids dividing by zero at the tips.
                pts.emplace_back(0.3 * s * std::cos(t) * std::fabs(std::cos(t)) * 1.0 / std::max(0.35, std::fabs(std::cos(t))),
                                 0.48 * s * std::sin(t));
            }
            break;
        case 6:                                                          // pear
            for (int i = 0; i < 20; ++i) {
                const double t = -PI / 2 + i * 2 * PI / 20;
                // Goes from 0 at the top to 1 at the bottom, so the width factor grows from 0.35
                // to 1 and the upper part stays slim.
                const double narrow = 0.5 + 0.5 * std::sin(t);
                pts.emplace_back(0.4 * s * std::cos(t) * (0.35 + 0.65 * narrow), (0.46 * std::sin(t) + 0.02) * s);
            }
            break;
        case 7: ring(6, 0.48, 0.44, -PI / 2); break;                     // hexagon
        case 8: ring(3, 0.52, 0.52, -PI / 2); break;                     // trillion
        case 9:                                                          // star
            for (int i = 0; i < 10; ++i) {
                const double a = -PI / 2 + i * PI / 5, r = (i % 2 == 0 ? 0.5 : 0.26) * s;
                pts.emplace_back(r * std::cos(a), r * std::sin(a));
            }
            break;
        default:                                                         // classic diamond
            pts = {{-0.5 * s, -0.14 * s}, {-0.3 * s, -0.38 * s}, {0.3 * s, -0.38 * s}, {0.5 * s, -0.14 * s},
                   {0, 0.44 * s}};
            break;
    }
    return pts;
}

// Draws a gem as an outline, a ring of shaded facets and a flat table in the middle, with a
// sparkle on top. The order matters: the facets cover the inner half of the outline's stroke, and
// the table covers the facets' inner edges.
void DrawGem(cairo_t* cr, int cut, double s, Rgb colour, double outline) {
    const auto pts = GemOutline(cut, s);
    const std::size_t n = pts.size();
    // The point the table shrinks towards. Cut 10 is widest high up, so its centre is raised more.
    const double cx = 0, cy = (cut % 11 == 10) ? -0.16 * s : -0.04 * s;
    const double inner = (cut % 11 == 9) ? 0.45 : 0.56;
    std::vector<std::pair<double, double>> table(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The table is the outline shrunk to 56%, or 45% for the star, with the same number of
        // points. Facets depend on that pairing: table[i] belongs to pts[i].
        table[i] = {cx + (pts[i].first - cx) * inner, cy + (pts[i].second - cy) * inner};
    }
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto outlinePath = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        for (const auto& [x, y] : pts) cairo_line_to(c, x, y);
        cairo_close_path(c);
    };
    if (outline > 0) {
        cairo_new_path(cr);
        outlinePath(cr);
        SetColour(cr, PLUM);
        cairo_set_line_width(cr, 2 * outline);
        cairo_stroke(cr);
    }
    const double light = -2.3;  // light from the upper left
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double mx = (pts[i].first + pts[j].first) / 2 - cx, my = (pts[i].second + pts[j].second) / 2 - cy;
        // 1 when the side faces the light, 0 when it faces away, by the angle from the centre to
        // the middle of the edge. With y pointing down, -2.3 radians is up and to the left.
        const double facing = 0.5 + 0.5 * std::cos(std::atan2(my, mx) - light);
        const Rgb outer = Mix(Shade(colour, 0.32), Lighten(colour, 0.55), facing);
        // Runs the other way, from 1 on the dark side to 0.3 on the lit side, so the two triangles
        // of a side contrast and the stone seems to glow from within.
        const Rgb innerC = Mix(Shade(colour, 0.18), Lighten(colour, 0.7), 1 - facing * 0.7);
        SetColour(cr, outer);
        // Each side between outline and table is split into two triangles along the line from
        // table[i] to pts[j]; the outer one gets the first colour and the inner one the second.
        cairo_move_to(cr, pts[i].first, pts[i].second);
        cairo_line_to(cr, pts[j].first, pts[j].second);
        cairo_line_to(cr, table[i].first, table[i].second);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetColour(cr, innerC);
        cairo_move_to(cr, table[i].first, table[i].second);
        cairo_line_to(cr, pts[j].first, pts[j].second);
        cairo_line_to(cr, table[j].first, table[j].second);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : table) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    // The table's gradient is centred on cy and goes from very light to slightly lightened, so it
    // stays brighter than most facets.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 0.3 * s, 0, cy + 0.3 * s);
    const Rgb top = Lighten(colour, 0.75), bottom = Lighten(colour, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Fine white facet lines.
    SetColour(cr, WHITE, 0.45);
    // Never thinner than 1, so the lines stay visible on small gems. They share one stroke, so
    // where they touch the white does not add up.
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    for (std::size_t i = 0; i < n; ++i) {
        cairo_move_to(cr, pts[i].first, pts[i].second);
        cairo_line_to(cr, table[i].first, table[i].second);
    }
    cairo_stroke(cr);
    Sparkle(cr, -0.16 * s, -0.2 * s, 0.16 * s, WHITE, 0.95);
    cairo_restore(cr);
}

// Measures a sample on a throwaway surface to make Cairo look up and load the font; the numbers
// are not used. Face, slant and weight have to match those in DrawText, or another font is loaded.
void WarmUpFonts() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Nivetta 0123456789", &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Draws one line of text centred on (x, y), with the outline under the fill. Centring uses the
// inked box, not the baseline, so text with descenders sits slightly differently from text
// without.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, double outline,
              Rgb outlineColour) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // The bearings are the distance from the pen to the ink, so they are taken off as well. With x
    // = 500, a width of 100 and a bearing of 2 the pen starts at 448 and the ink covers 450 to
    // 550.
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        SetColour(cr, outlineColour);
        cairo_set_line_width(cr, 2 * outline);
        // Keeps the glyph path for the fill, which then covers the inner half of the doubled
        // stroke and leaves the letters at full weight.
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fills w × h from the origin with a gradient from top to bottom. The rectangle joins the current
// path, so none should be pending; the source is restored at the end.
void FillVertical(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace artgen
