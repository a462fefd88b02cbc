// Interface art: round icon buttons and their bare pictograms, tool and panel tab icons, pill
// buttons, panels and pop-ups, slider parts, swatch, coin, daily-bonus boxes, character portraits and
// packs, the title logo, the loading screen, the colour bar and the solid paint palette.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Draw.h"
#include "Generator.h"
#include "Hands.h"
#include "Nails.h"

namespace artgen {

namespace {

const std::string FAMILY_BUTTONS = "ui-buttons";
// Used only when saving: the job that draws a button belongs to the button family and writes the
// bare icon into this one.
const std::string FAMILY_ICONS = "ui-icons";
const std::string FAMILY_TABS = "ui-tabs";
const std::string FAMILY_UI = "ui";
const std::string FAMILY_PEOPLE = "ui-characters";

constexpr int BUTTON = 180;      // canvas; the disc is 160 px across
// DrawIcon is called with a size of 100 on this canvas, which leaves 14 px on each side for the
// outline.
constexpr int ICON = 128;
// The tile inside is 134 x 130, see Tab; the rest is margin for its outline and shadow.
constexpr int TAB = 150;

// Pictogram body as one fillable path in a box `s` across, centred at the origin; plum details after.
void IconPath(cairo_t* cr, const std::string& name, double s) {
    // Each helper below multiplies by k, so the branches can use plain numbers from -50 to 50:
    // with s = 92, 30 units become 27.6 px. Calls made straight to Cairo have to multiply by k
    // themselves. The helpers only add to the current path and the caller paints it; a name
    // without a branch adds nothing and gives an empty pictogram.
    const double k = s / 100.0;  // icon units: the box is -50…50
    auto cap = [&](double x0, double y0, double x1, double y1, double w) { CapsulePath(cr, x0 * k, y0 * k, x1 * k, y1 * k, w * k); };
    auto rect = [&](double x, double y, double w, double h, double r) { RoundRectPath(cr, x * k, y * k, w * k, h * k, r * k); };
    auto circle = [&](double x, double y, double r) { CirclePath(cr, x * k, y * k, r * k); };
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<std::pair<double, double>> scaled;
        for (const auto& [x, y] : pts) scaled.emplace_back(x * k, y * k);
        PolygonPath(cr, scaled);
    };
    // A thick arc as a closed outline: along the outer edge from a0 to a1, then back along the
    // inner edge. Since the two edges run in opposite directions, a full circle keeps its hole
    // under Cairo's default winding rule.
    auto arcBand = [&](double cx, double cy, double r, double w, double a0, double a1) {
        // Starts a fresh subpath; otherwise Cairo would draw a line from the last point to the
        // start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx * k, cy * k, (r + w / 2) * k, a0, a1);
        cairo_arc_negative(cr, cx * k, cy * k, (r - w / 2) * k, a1, a0);
        cairo_close_path(cr);
    };
    if (name == "back" || name == "next") {
        // One arrow serves both names: d = -1 negates every x, so "next" is "back" mirrored. The
        // three capsules meet at x = -32 * d, which makes the rounded tip.
        const double d = name == "back" ? 1 : -1;
        cap(-30 * d, 0, 32 * d, 0, 16);
        cap(-32 * d, 0, -8 * d, -26, 16);
        cap(-32 * d, 0, -8 * d, 26, 16);
    } else if (name == "forward" || name == "backward") {
        // Here d = 1 points right, the opposite of the branch above: these are chevrons without a
        // shaft, their tip at x = 16 * d.
        const double d = name == "forward" ? 1 : -1;
        cap(-10 * d, -30, 16 * d, 0, 18);
        cap(16 * d, 0, -10 * d, 30, 18);
    } else if (name == "home") {
        // The roof reaches down to y = -2 and the walls start at -8, so the two overlap and leave
        // no gap between them.
        poly({{-40, -2}, {0, -38}, {40, -2}});
        rect(-28, -8, 56, 44, 8);
    } else if (name == "hand") {
        // The palm, four fingers that begin inside or at its edge, and the thumb going out to the
        // left. They overlap so that they read as one silhouette.
        rect(-26, -4, 52, 44, 18);
        cap(-20, -4, -22, -30, 12);
        cap(-7, -4, -7, -38, 12);
        cap(7, -4, 8, -36, 12);
        cap(20, 0, 22, -24, 11);
        cap(-24, 18, -42, 2, 13);
    } else if (name == "foot") {
        cairo_save(cr);
        // The narrower x scale turns a circle into the oval ball of the foot. Cairo keeps path
        // points in device space, so the oval survives the restore while the toes added afterwards
        // stay round.
        cairo_scale(cr, 0.72, 1.0);
        circle(0, 12, 26);
        cairo_restore(cr);
        rect(-15, 10, 30, 34, 15);
        circle(-16, -26, 9);
        circle(0, -32, 7);
        circle(12, -29, 6);
        circle(21, -22, 5);
        circle(-26, -14, 0.1);
    } else if (name == "camera" || name == "retake" || name == "video") {
        if (name == "video") {
            rect(-42, -22, 60, 44, 10);
            poly({{16, 0}, {42, -18}, {42, 18}});
        } else if (name == "retake") {
            // A round arrow, open at the top right, its head pointing on round the circle.
            arcBand(0, 0, 28, 14, -PI * 0.2, PI * 1.3);
            // The arrow head covers the end of the band at -36 degrees, about (23, -16). Angles
            // grow clockwise because y points down, so the band sweeps 270 degrees from there to
            // 234.
            poly({{38, -28}, {7, -5}, {8, -38}});
        } else {
            rect(-42, -24, 84, 58, 12);
            rect(-16, -34, 32, 16, 6);
        }
    } else if (name == "undo" || name == "redo" || name == "undo_off" || name == "redo_off") {
        // A half-round arrow bending back (undo) or on (redo). With nothing to take back or put back,
        // the head gives way to a flat stop bar, so the two states differ in shape, not only colour.
        const double d = name.rfind("undo", 0) == 0 ? 1 : -1;
        cairo_save(cr);
        // Redo is undo flipped left to right. The flip stays within this save and restore, and the
        // path keeps its mirrored points.
        cairo_scale(cr, d, 1);
        arcBand(4, 6, 26, 14, PI * 1.0, PI * 2.15);
        // Both forms replace the left end of the band at (-22, 6): a bar from -38 to -6 for
        // "_off", a triangle pointing up otherwise.
        if (name.size() > 4 && name.substr(name.size() - 4) == "_off")
            cap(-38, 6, -6, 6, 12);
        else
            poly({{-44, 8}, {-22, -22}, {-2, 8}});
        cairo_restore(cr);
    } else if (name == "goon" || name == "newdesign") {
        // A painted nail with a play mark (go on with this design), or a bare nail with a plus (a new one).
        rect(-40, -40, 40, 80, 20);
        if (name == "goon") {
            poly({{12, -24}, {44, 0}, {12, 24}});
        } else {
            cap(28, -22, 28, 22, 13);
            cap(6, 0, 50, 0, 13);
        }
    } else if (name == "photo" || name == "gallery") {
        if (name == "gallery") {
            cairo_save(cr);
            // A second card, turned by 0.18 rad, looks out from behind the front one and makes the
            // picture a pile.
            cairo_rotate(cr, -0.18);
            rect(-34, -34, 60, 60, 10);
            cairo_restore(cr);
        }
        rect(-28, -22, 64, 58, 10);
        if (name == "photo") {
            // Drops the 64 x 58 card just added and puts a larger one of 80 x 64 in its place;
            // only "gallery" keeps the small card. It clears the whole current path, so nothing
            // that must stay may be added before this point.
            cairo_new_path(cr);
            rect(-40, -32, 80, 64, 10);
        }
    } else if (name == "save" || name == "notsaved") {
        cap(0, -36, 0, 8, 16);
        // The head's tip ends at y = 20, above the tray's floor at 34, so the arrow points into
        // the open tray made by the three capsules below.
        poly({{-20, -4}, {0, 20}, {20, -4}});
        cap(-34, 16, -34, 34, 14);
        cap(-34, 34, 34, 34, 14);
        cap(34, 34, 34, 16, 14);
        // Won't be kept: the same tray with a bar across it, so the shape says it, not the colour.
        if (name == "notsaved") cap(-40, -40, 40, 40, 14);
    } else if (name == "share") {
        // The two connecting bars come first and the discs cover their ends; the bars are 10 thick
        // and the discs 30 across.
        cap(-24, 0, 22, -24, 10);
        cap(-24, 0, 22, 24, 10);
        circle(-24, 0, 15);
        circle(22, -24, 15);
        circle(22, 24, 15);
    } else if (name == "film") {
        // A strip of film, its frame edges above and below, with a play mark between them.
        rect(-44, -36, 88, 12, 5);
        rect(-44, 24, 88, 12, 5);
        poly({{-16, -18}, {22, 0}, {-16, 18}});
    } else if (name == "close" || name == "delete_x") {
        cap(-26, -26, 26, 26, 18);
        cap(-26, 26, 26, -26, 18);
    } else if (name == "settings") {
        // Eight spokes, 45 degrees apart, run out from the centre. With their round ends they
        // reach 36 + 9 = 45 units, and the disc of radius 30 hides all but the teeth.
        for (int i = 0; i < 8; ++i) {
            const double a = i * PI / 4;
            cap(0, 0, 36 * std::cos(a), 36 * std::sin(a), 18);
        }
        circle(0, 0, 30);
    } else if (name == "shop") {
        // From PI to 2 * PI is the upper half of the circle, as y points down: the handle. It ends
        // at y = -14, just inside the bag, which begins at -16.
        arcBand(0, -14, 16, 8, PI, 2 * PI);
        rect(-34, -16, 68, 56, 12);
    } else if (name == "coin") {
        // Only the disc. DrawIcon gives it its gold colour and IconDetails adds the star.
        circle(0, 0, 40);
    } else if (name == "match") {
        // The match door: a reference card beside a hand, "make yours like this one".
        rect(-48, -30, 40, 58, 8);
        rect(4, 2, 40, 36, 14);
        cap(11, 4, 9, -20, 10);
        cap(22, 4, 22, -30, 10);
        cap(33, 4, 34, -26, 10);
        cap(41, 10, 44, -12, 9);
        cap(8, 26, -2, 12, 10);
    } else if (name == "play") {
        // The capsules along the three sides round off the corners, and the triangle fills the
        // space between them.
        cap(-18, -28, -18, 28, 14);
        cap(-18, -28, 30, 0, 14);
        cap(-18, 28, 30, 0, 14);
        poly({{-18, -28}, {30, 0}, {-18, 28}});
    } else if (name == "sound_on" || name == "sound_off") {
        rect(-40, -14, 22, 28, 5);
        poly({{-24, -14}, {0, -34}, {0, 34}, {-24, 14}});
        if (name == "sound_on") {
            // Two arcs, each opening 0.9 rad, about 52 degrees, above and below the horizontal,
            // form the waves; "sound_off" has a cross in the same place.
            arcBand(2, 0, 18, 9, -0.9, 0.9);
            arcBand(2, 0, 34, 9, -0.9, 0.9);
        } else {
            cap(14, -14, 40, 14, 10);
            cap(14, 14, 40, -14, 10);
        }
    } else if (name == "music_on" || name == "music_off") {
        // Both names get the same note here. The bar that marks "music_off" is drawn by
        // IconDetails, because it needs a rim of its own.
        cap(-12, 24, -12, -26, 9);
        cap(26, 16, 26, -34, 9);
        poly({{-16, -32}, {30, -40}, {30, -26}, {-16, -18}});
        cairo_save(cr);
        // The note head is moved first and widened afterwards. The other way round, the factor 1.3
        // would also push it sideways.
        cairo_translate(cr, -20 * k, 26 * k);
        cairo_scale(cr, 1.3, 1.0);
        circle(0, 0, 11);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 18 * k, 18 * k);
        cairo_scale(cr, 1.3, 1.0);
        circle(0, 0, 11);
        cairo_restore(cr);

    } else if (name == "lock") {
        arcBand(0, -10, 20, 12, PI, 2 * PI);
        // Straight legs lengthen the half ring from y = -10 down into the body, which begins at
        // -2.
        cap(-20, -10, -20, 2, 12);
        cap(20, -10, 20, 2, 12);
        rect(-32, -2, 64, 44, 10);
    } else if (name == "tick") {
        cap(-30, 2, -8, 24, 18);
        cap(-8, 24, 32, -24, 18);
    } else if (name == "eraser") {
        cairo_save(cr);
        // IconDetails turns by the same -0.6 to paint the pink end; change both together, or the
        // end no longer sits on the block.
        cairo_rotate(cr, -0.6);
        rect(-40, -18, 80, 36, 10);
        cairo_restore(cr);
    } else if (name == "brush") {
        cap(16, -16, 40, -40, 12);
        cairo_save(cr);
        cairo_translate(cr, -6 * k, 6 * k);
        // Turns the drop by -135 degrees to line it up with the diagonal handle. The same move,
        // turn and stretch are repeated in IconDetails for the paint, so the two places must
        // agree.
        cairo_rotate(cr, -PI / 4 - PI / 2);
        cairo_scale(cr, 1, 1.3);
        MotifPath(cr, Motif::Drop, 44 * k);
        cairo_restore(cr);
        cap(4, -4, 18, -18, 16);
    } else if (name == "delete") {
        cap(-34, -26, 34, -26, 10);
        rect(-12, -38, 24, 14, 5);
        // Narrows towards the bottom, from 28 to 22 units on each side of the middle; the ribs in
        // IconDetails lean in the same way.
        poly({{-28, -22}, {28, -22}, {22, 40}, {-22, 40}});
    } else if (name == "mirror") {
        poly({{-8, -30}, {-8, 30}, {-42, 30}});
        poly({{8, -30}, {8, 30}, {42, 30}});
    } else if (name == "mirrorbrush_off" || name == "mirrorbrush_on") {
        // A drop of paint left of the dashed middle line; turned on, its mirror image on the right.
        for (int side : {-1, 1}) {
            // The left drop comes first in the loop, and "off" skips the right one, so the left
            // drop is the same in both states.
            if (side == 1 && name == "mirrorbrush_off") continue;
            cairo_save(cr);
            cairo_translate(cr, side * 22 * k, 4 * k);
            // A factor of -1 for the left side and 1 for the right makes the drops mirror images
            // about x = 0, where IconDetails draws the dashes.
            cairo_scale(cr, side, 1);
            cairo_rotate(cr, -0.35);
            MotifPath(cr, Motif::Drop, 40 * k);
            cairo_restore(cr);
        }
    } else if (name == "allnails_off") {
        rect(-16, -36, 32, 72, 16);  // one nail
    } else if (name == "allnails_on") {
        // Five nails in an arc, as on a hand.
        for (int i = 0; i < 5; ++i) {
            // The nails stand at x = -36, -18, 0, 18 and 36, with tops at y = -14, -28, -34, -28
            // and -14.
            const double x = -36 + i * 18, y = i == 2 ? -34 : (i == 1 || i == 3) ? -28 : -14;
            rect(x - 7, y, 14, 36, 7);
        }
        rect(-40, 24, 80, 16, 8);
    } else if (name == "copynail") {
        rect(-40, -30, 26, 56, 13);
        rect(14, -30, 26, 56, 13);
        cap(-8, 34, 8, 34, 8);
        // The head's tip at x = 18 closes the short arrow under the two nails, showing the copy
        // going from left to right.
        poly({{4, 24}, {18, 34}, {4, 44}});
    } else if (name == "zoom" || name == "zoom_out") {
        // A full ring with a hollow middle centred at (-8, -8). The plus or minus in IconDetails
        // is placed around the same point.
        arcBand(-8, -8, 24, 14, 0, 2 * PI);
        cap(12, 12, 36, 36, 18);
    } else if (name == "mix") {
        // A bowl with three drops over it.
        cairo_new_sub_path(cr);
        // From 0 to PI is the lower half of the circle, and closing the path draws the straight
        // rim of the bowl.
        cairo_arc(cr, 0, 2 * k, 40 * k, 0, PI);
        cairo_close_path(cr);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The middle drop sits 12 units higher than its neighbours, at y = -34 against -22.
            cairo_translate(cr, (-22 + i * 22) * k, (-22 - (i == 1 ? 12 : 0)) * k);
            MotifPath(cr, Motif::Drop, 22 * k);
            cairo_restore(cr);
        }
    }
}

// Paints on top of a body that has already been drawn, so it needs the same origin and the same
// `s` as IconPath. A name without a branch gets no details. The source colour is left changed on
// return.
void IconDetails(cairo_t* cr, const std::string& name, double s) {
    const double k = s / 100.0;
    SetColour(cr, PLUM);
    if (name == "home") {
        RoundRectPath(cr, -8 * k, 12 * k, 16 * k, 24 * k, 6 * k);
        cairo_fill(cr);
    } else if (name == "camera") {
        CirclePath(cr, 0, 6 * k, 15 * k);
        cairo_fill(cr);
        // A small light spot up and to the left of the lens centre makes it look like glass.
        SetColour(cr, WHITE);
        CirclePath(cr, -5 * k, 1 * k, 4 * k);
        cairo_fill(cr);
    } else if (name == "photo" || name == "gallery") {
        // "gallery" has the smaller front card, 64 x 58 with its centre at (4, 7). The landscape
        // is shifted by exactly that and shrunk to 0.78 to fit; for "photo" it stays full size
        // around the origin.
        const double ox = name == "gallery" ? 4 : 0, oy = name == "gallery" ? 7 : 0, sc = name == "gallery" ? 0.78 : 1;
        SetColour(cr, MINT);
        cairo_move_to(cr, (ox - 30 * sc) * k, (oy + 24 * sc) * k);
        cairo_line_to(cr, (ox - 8 * sc) * k, (oy - 4 * sc) * k);
        cairo_line_to(cr, (ox + 8 * sc) * k, (oy + 12 * sc) * k);
        cairo_line_to(cr, (ox + 18 * sc) * k, (oy + 2 * sc) * k);
        cairo_line_to(cr, (ox + 32 * sc) * k, (oy + 24 * sc) * k);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetColour(cr, LEMON);
        CirclePath(cr, (ox + 16 * sc) * k, (oy - 14 * sc) * k, 7 * sc * k);
        cairo_fill(cr);
    } else if (name == "settings") {
        CirclePath(cr, 0, 0, 11 * k);
        cairo_fill(cr);
    } else if (name == "match") {
        // The same pink nail on the card and on the hand's middle finger.
        SetColour(cr, PINK);
        RoundRectPath(cr, -36 * k, -20 * k, 16 * k, 26 * k, 8 * k);
        // Centred on x = 22, the line of the middle finger in IconPath, and placed near that
        // finger's tip at y = -30.
        RoundRectPath(cr, 18 * k, -34 * k, 8 * k, 12 * k, 4 * k);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, -28 * k, 18 * k);
        SetColour(cr, LEMON);
        StarPath(cr, 7 * k, 3 * k, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (name == "coin") {
        cairo_save(cr);
        SetColour(cr, Shade(Hex(0xF5C542), 0.25));
        StarPath(cr, 24 * k, 11 * k, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (name == "lock") {
        CirclePath(cr, 0, 16 * k, 6 * k);
        cairo_fill(cr);
        CapsulePath(cr, 0, 16 * k, 0, 28 * k, 6 * k);
        cairo_fill(cr);
    } else if (name == "eraser") {
        cairo_save(cr);
        cairo_rotate(cr, -0.6);
        SetColour(cr, PINK);
        // Covers the left 30 of the block's 80 units, with the same corner radius as the block, so
        // its outer corners coincide.
        RoundRectPath(cr, -40 * k, -18 * k, 30 * k, 36 * k, 10 * k);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (name == "brush") {
        SetColour(cr, PINK);
        cairo_save(cr);
        cairo_translate(cr, -6 * k, 6 * k);
        cairo_rotate(cr, -PI / 4 - PI / 2);
        cairo_scale(cr, 1, 1.3);
        // The move comes after the turn and so runs along the drop's own axis, not down the
        // picture. The paint thus stays inside the larger drop, at size 26 against 44.
        cairo_translate(cr, 0, 8 * k);
        MotifPath(cr, Motif::Drop, 26 * k);
        // Restoring before the fill is fine: the path already holds its final points, and only the
        // matrix goes back.
        cairo_restore(cr);
        cairo_fill(cr);
    } else if (name == "delete") {
        // Three ribs, 11 units apart at the top and 9 at the bottom, following the slanted sides
        // of the bin.
        for (int i = -1; i <= 1; ++i) CapsulePath(cr, i * 11 * k, -10 * k, i * 9 * k, 30 * k, 5 * k);
        cairo_fill(cr);
    } else if (name == "mirror") {
        // Four dashes, each 10 long with gaps of 12, from y = -40 down to 36 in the space between
        // the two triangles.
        for (int i = 0; i < 4; ++i) CapsulePath(cr, 0, (-40 + i * 22) * k, 0, (-30 + i * 22) * k, 5 * k);
        cairo_fill(cr);
    } else if (name == "zoom") {
        CapsulePath(cr, -20 * k, -8 * k, 4 * k, -8 * k, 5 * k);
        // Crosses the bar above at (-8, -8), the centre of the lens ring.
        CapsulePath(cr, -8 * k, -20 * k, -8 * k, 4 * k, 5 * k);
        cairo_fill(cr);
    } else if (name == "zoom_out") {
        CapsulePath(cr, -20 * k, -8 * k, 4 * k, -8 * k, 5 * k);  // a minus: back to 1×
        cairo_fill(cr);
    } else if (name == "mirrorbrush_off" || name == "mirrorbrush_on") {
        for (int i = 0; i < 4; ++i) CapsulePath(cr, 0, (-40 + i * 24) * k, 0, (-30 + i * 24) * k, 4 * k);
        cairo_fill(cr);
        if (name == "mirrorbrush_on") {
            SetColour(cr, LEMON);
            cairo_save(cr);
            cairo_translate(cr, 30 * k, -32 * k);
            StarPath(cr, 17 * k, 7 * k, 5);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    } else if (name == "allnails_on") {
        SetColour(cr, LEMON);
        StarPath(cr, 10 * k, 4 * k, 5);
        cairo_fill(cr);
    } else if (name == "music_off") {
        // The slash crosses the note as its own bar, plum-rimmed, so no slivers of background show.
        const PathFn slash = [k](cairo_t* c) { CapsulePath(c, -38 * k, -38 * k, 38 * k, 38 * k, 11 * k); };
        // Gets its own DrawShape call over the finished note. As part of IconPath it would merge
        // with the note into one silhouette and lose its rim.
        DrawShape(cr, slash, WHITE, Style{4 * k + 2, PLUM, 0, false, 0, true});
    }
}

// Draws one pictogram centred on the current origin: first the outlined body, then the details on
// top. "coin" ignores `fill`, takes its fixed gold and swaps the two flags in Style. The path
// function holds copies of the name and size, so it does not depend on the caller's variables.
void DrawIcon(cairo_t* cr, const std::string& name, double s, Rgb fill, double outline) {
    const PathFn body = [name, s](cairo_t* c) { IconPath(c, name, s); };
    DrawShape(cr, body, name == "coin" ? Hex(0xF5C542) : fill, Style{outline, PLUM, 0, name == "coin", 0, name != "coin"});
    IconDetails(cr, name, s);
}

// Round button: soft plum shadow, coloured disc, 6 px white inner rim, gloss, pictogram.
void RoundButton(cairo_t* cr, double cx, double cy, double d, Rgb colour) {
    const PathFn disc = [=](cairo_t* c) { CirclePath(c, cx, cy, d / 2); };
    DrawShape(cr, disc, colour, Style{6, PLUM, 10, false});
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 6);
    // The 6 px line is centred 7 px inside the edge and so covers 4 to 10 px from it: with d = 160
    // it runs from radius 70 to 76 inside a disc of 80.
    CirclePath(cr, cx, cy, d / 2 - 7);
    cairo_stroke(cr);
    // The gloss ends at d / 2 - 10, exactly the inner edge of the white rim, so the rim stays
    // plain white.
    Gloss(cr, [=](cairo_t* c) { CirclePath(c, cx, cy, d / 2 - 10); }, 0.6);
}

// Rounded panel: shadow, cream body, 6 px white inner rim.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb body, Rgb header, double headerH) {
    const PathFn shape = [=](cairo_t* c) { RoundRectPath(c, x, y, w, h, r); };
    DrawShape(cr, shape, body, Style{6, PLUM, 10, false, 0, true});
    // With a height of 0 there is no header and the `header` colour is not used; several callers
    // simply pass the body colour for it.
    if (headerH > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        shape(cr);
        // The header is a plain rectangle, so it is clipped to the panel's shape; otherwise its
        // square corners would stick out past the rounded ones.
        cairo_clip(cr);
        SetColour(cr, header);
        cairo_rectangle(cr, x, y, w, headerH);
        cairo_fill(cr);
        Gloss(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y, w, headerH); }, 0.45);
        // Lifts the clip again before the rim is stroked.
        cairo_restore(cr);
    }
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 6);
    // Inset by 9 on each side with the radius reduced by the same 9, so the rim's corners run
    // parallel to the panel's. `r` has to be larger than 9; the panels here use 30 and 48.
    RoundRectPath(cr, x + 9, y + 9, w - 18, h - 18, r - 9);
    cairo_stroke(cr);
}

// Colour of the disc behind a pictogram. Names that are not in the table, such as "back", "home"
// and "settings", fall back to LAVENDER, so a new icon works without an entry.
Rgb ButtonColour(const std::string& name) {
    static const std::map<std::string, Rgb> colours = {
        {"play", PINK},      {"next", PINK},        {"save", PINK},       {"share", PINK},     {"shop", LEMON},
        {"coin", LEMON},     {"camera", SKY},       {"photo", SKY},       {"video", SKY},      {"retake", SKY},
        {"gallery", SKY},    {"eraser", MINT},      {"brush", MINT},      {"mirror", MINT},    {"hand", PEACH},
        {"foot", PEACH},     {"tick", MINT},        {"lock", LAVENDER},   {"delete", PEACH},   {"close", PINK},
        {"allnails_on", PINK}, {"allnails_off", LAVENDER}, {"mirrorbrush_on", PINK}, {"mirrorbrush_off", LAVENDER}, {"copynail", MINT}, {"zoom", SKY}, {"mix", LEMON},
        {"undo", SKY},       {"redo", SKY},         {"goon", PINK},       {"newdesign", MINT}, {"match", LAVENDER}, {"zoom_out", SKY},
        {"notsaved", PEACH}, {"film", PEACH},
    };
    const auto it = colours.find(name);
    return it != colours.end() ? it->second : LAVENDER;
}

// Each name becomes a picture under UI/Button and one under UI/Icon. A new name needs a branch in
// IconPath, or its button stays without a pictogram; a branch in IconDetails and a colour are
// optional.
const std::vector<std::string> ICONS = {"back", "home", "hand", "foot", "camera", "photo", "save", "share", "close",
                                        "forward", "backward", "settings", "gallery", "shop", "coin", "play",
                                        "sound_on", "sound_off", "music_on", "music_off", "lock", "tick", "eraser",
                                        "brush", "delete", "next", "retake", "mirror", "video",
                                        "allnails_on", "allnails_off", "mirrorbrush_on", "mirrorbrush_off", "copynail", "zoom", "mix",
                                        "undo", "redo", "undo_off", "redo_off", "goon", "newdesign", "match", "zoom_out", "notsaved", "film"};

// Instant-photo card with its top-left corner at (x, y), `scale` × the 340 × 640 thumbnail card:
// white with a plum outline and shadow, a soft window where the picture goes, a heart on the strip.
constexpr int GALLERY_CARD_W = 340, GALLERY_CARD_H = 640;
// The window leaves 22 px on both sides (22 + 296 = 318 of 340) and ends at y = 546, which keeps
// the strip beneath it free for the heart at y = 590. The "NoPicture" tile is drawn in this same
// size.
constexpr int GALLERY_WINDOW_X = 22, GALLERY_WINDOW_Y = 20, GALLERY_WINDOW_W = 296, GALLERY_WINDOW_H = 526;
void InstantPhoto(cairo_t* cr, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // All numbers here are in card units, as the scale is already in force. The body ends at y =
    // 628 of 640 and leaves room below for the shadow.
    DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, 6, 4, 328, 624, 16); }, WHITE, Style{5, PLUM, 10, false, 0, true});
    SetColour(cr, Lighten(LAVENDER, 0.75));
    RoundRectPath(cr, GALLERY_WINDOW_X, GALLERY_WINDOW_Y, GALLERY_WINDOW_W, GALLERY_WINDOW_H, 6);
    cairo_fill(cr);
    // Added to the card's own translation and scale, so the heart stays on the strip at any size
    // and position.
    cairo_translate(cr, 280, 590);
    DrawMotif(cr, Motif::Heart, 34, PINK, LAVENDER, Style{3, PLUM, 0, false});
    cairo_restore(cr);
}

// Tab icons: a full-colour picture on a cream rounded tile; the selected tab's tile is lemon.
enum class TabTile { Cream, Lemon, None };
// Draws one tab picture on an empty canvas of TAB x TAB. The move of the origin is not undone at
// the end, so each call needs a canvas of its own, which AddUiJobs gives it. A name without a
// branch leaves the tile bare.
void Tab(cairo_t* cr, const std::string& name, Rng& rng, TabTile tileKind) {
    if (tileKind != TabTile::None) {
        const Rgb tile = tileKind == TabTile::Lemon ? LEMON : CREAM;
        Panel(cr, 8, 6, TAB - 16, TAB - 20, 30, tile, tile, 0);
    }
    // Moves the origin to (75, 69), close to the middle of the tile, which spans x 8 to 142 and y
    // 6 to 136. The panel above had to be drawn first, as its coordinates count from the canvas
    // corner.
    cairo_translate(cr, TAB / 2.0, TAB / 2.0 - 6);
    const Style st{5, PLUM, 4, true};
    auto nail = [&](Rgb c, int shape) {
        // The height follows from the proportions of the shared nail size, so the little nail is
        // not distorted.
        const double w = 54, h = w * NAIL_H / NAIL_W;
        DrawShape(cr, [=](cairo_t* cc) { NailShapePath(cc, shape, -w / 2, -h / 2, w, h); }, c, st);
    };
    if (name == "color") DrawMotif(cr, Motif::Drop, 90, PINK, WHITE, st);
    else if (name == "gradient") {
        // Painted by hand because DrawMotif takes flat colours. The outline comes first with a 10
        // px line, and the gradient then covers its inner half, leaving 5 px, the same width as in
        // `st`.
        cairo_save(cr);
        cairo_new_path(cr);
        MotifPath(cr, Motif::Drop, 90);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -45, 0, 45);
        cairo_pattern_add_color_stop_rgb(g, 0, SKY.r, SKY.g, SKY.b);
        cairo_pattern_add_color_stop_rgb(g, 1, PINK.r, PINK.g, PINK.b);
        SetColour(cr, PLUM);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // Gives up only this reference; the context keeps its own for as long as the pattern is
        // its source.
        cairo_pattern_destroy(g);
        cairo_restore(cr);
        Gloss(cr, [](cairo_t* c) { MotifPath(c, Motif::Drop, 90); });
    } else if (name == "glitter") {
        nail(LAVENDER, 0);
        // The places come from the generator passed in. The caller builds it afresh from the tab's
        // name for each tile kind, so the sparkles do not move when a tab is selected.
        for (int i = 0; i < 5; ++i) Sparkle(cr, rng.Range(-30, 30), rng.Range(-40, 40), rng.Range(8, 16), WHITE);
        Sparkle(cr, 30, -34, 18, LEMON);
    } else if (name == "stencil") {
        DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -40, -44, 80, 88, 14); }, Hex(0xC7B5FF), st);
        SetColour(cr, WHITE);
        StarPath(cr, 24, 11, 5);
        cairo_fill(cr);
    } else if (name == "nailpaper") {
        nail(Hex(0xFFD6E8), 2);
        cairo_save(cr);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The hearts run down a diagonal: (-14, -20), (0, 2) and (14, 24).
            cairo_translate(cr, (i - 1) * 14, -20 + i * 22);
            SetColour(cr, PINK);
            FillMotif(cr, Motif::Heart, 16);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    } else if (name == "pattern") {
        nail(MINT, 1);
        SetColour(cr, WHITE);
        for (int i = -1; i <= 1; ++i) CapsulePath(cr, i * 14, -34, i * 14, 34, 6);
        cairo_fill(cr);
    } else if (name == "whitesticker") DrawMotif(cr, Motif::Heart, 88, WHITE, WHITE, st);
    else if (name == "sticker") DrawMotif(cr, Motif::Star, 96, LEMON, WHITE, st);
    else if (name == "gems") DrawGem(cr, 2, 90, PINK, 5);
    else if (name == "diamond") DrawGem(cr, 10, 96, Hex(0xBFE6FF), 5);
    else if (name == "ring") {
        DrawShape(cr, [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, 0, 12, 34, 0, 2 * PI);
            cairo_new_sub_path(c);
            // The inner circle runs against the outer one, so the winding rule leaves the middle
            // of the band open.
            cairo_arc_negative(c, 0, 12, 22, 2 * PI, 0);
        }, Hex(0xF5C542), st);
        // Moves on to the top of the band, whose outer edge is at y = 12 - 34 = -22, so the gem
        // covers it.
        cairo_translate(cr, 0, -28);
        DrawGem(cr, 0, 40, SKY, 4);
    } else if (name == "tattoo") {
        DrawMotif(cr, Motif::Mandala, 96, PEACH, Hex(0xE38B5B), st);
    } else if (name == "background" || name == "specialbg") {
        DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -46, -38, 92, 76, 14); }, name == "background" ? SKY : PEACH, st);
        // Borrows only the hills and sun of the "photo" icon, without its card, on the tile just
        // drawn in blue or peach.
        IconDetails(cr, "photo", 80);
    } else if (name == "frame") {
        DrawShape(cr, [](cairo_t* c) {
            RoundRectPath(c, -44, -44, 88, 88, 16);
            cairo_new_sub_path(c);
            // The negative width makes this rectangle run the other way round, from x = 26 back to
            // -26. Under a winding rule a hole needs an inner outline that runs against the outer
            // one.
            cairo_rectangle(c, 26, -26, -52, 52);
        }, PINK, st);
    } else if (name == "nailshape") {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, (i - 1) * 30, i == 1 ? -6 : 6);
            const double w = 30, h = w * NAIL_H / NAIL_W;
            static const Rgb cs[] = {LAVENDER, PINK, MINT};
            // Picks the nail shapes 1, 4 and 7, one for each colour; the middle nail stands 12 px
            // higher than the other two.
            DrawShape(cr, [=](cairo_t* cc) { NailShapePath(cc, i * 3 + 1, -w / 2, -h / 2, w, h); }, cs[i], Style{4, PLUM, 3, true});
            cairo_restore(cr);
        }
    } else if (name == "skintone") {
        static const Rgb tones[] = {Hex(0xFFE3D1), Hex(0xE7AE86), Hex(0x9A6342)};
        for (int i = 0; i < 3; ++i) {
            // Only the middle disc is raised, to y = -6 against 4. They are drawn from left to
            // right, so each overlaps the one before it.
            DrawShape(cr, [i](cairo_t* c) { CirclePath(c, (i - 1) * 30, (i % 2) * -10 + 4, 22); }, tones[i], Style{5, PLUM, 3, true});
        }
    } else if (name == "sharesticker") DrawMotif(cr, Motif::Rainbow, 100, WHITE, WHITE, Style{5, PLUM, 4, true, 5});
    else if (name == "eraser") DrawIcon(cr, "eraser", 84, WHITE, 6);
    else if (name == "brushsize") {
        // Three dots at x = -30, -2 and 26 with radii 7, 13 and 19.
        for (int i = 0; i < 3; ++i) DrawShape(cr, [i](cairo_t* c) { CirclePath(c, -30 + i * 28, 0, 7 + i * 6); }, PINK, Style{4, PLUM, 3, true});
    }
}

// These 20 names give 60 pictures, as each is drawn on both tiles and without one. A new name
// needs a branch in Tab.
const std::vector<std::string> TABS = {"color", "gradient", "glitter", "stencil", "nailpaper", "pattern",
                                       "whitesticker", "sticker", "gems", "diamond", "ring", "tattoo",
                                       "background", "nailshape", "skintone", "eraser", "brushsize", "frame",
                                       "specialbg", "sharesticker"};

// Every measure is a fraction of `r`, so the coin looks the same at any size: with r = 52 the
// outline is 5.2 px and the inner ring sits at radius 37.4. It is centred on the origin, and the
// caller moves it into place.
void Coin(cairo_t* cr, double r) {
    const Rgb gold = Hex(0xF5C542);
    DrawShape(cr, [r](cairo_t* c) { CirclePath(c, 0, 0, r); }, gold, Style{r * 0.1, PLUM, r * 0.1, true});
    SetColour(cr, Shade(gold, 0.15));
    cairo_set_line_width(cr, r * 0.08);
    CirclePath(cr, 0, 0, r * 0.72);
    cairo_stroke(cr);
    DrawShape(cr, [r](cairo_t* c) { StarPath(c, r * 0.5, r * 0.24, 5); }, Hex(0xFFE48A), Style{r * 0.05, Shade(gold, 0.4), 0, false});
}

// `day` counts from 1, and 1 to 3 pick PINK, LAVENDER and MINT. The box also grows, with scales of
// 0.9, 1.0 and 1.1. The scale is not undone here, so the caller has to give a canvas it will not
// draw on afterwards.
void GiftBox(cairo_t* cr, int day, bool open) {
    static const Rgb boxes[] = {PINK, LAVENDER, MINT};
    const Rgb box = boxes[(day - 1) % 3], ribbon = LEMON;
    const double s = 0.8 + 0.1 * day;
    cairo_scale(cr, s, s);
    const Style st{7, PLUM, 8, true};
    DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -100, -30, 200, 140, 20); }, box, st);
    DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -18, -30, 36, 140, 6); }, ribbon, Style{5, PLUM, 0, false});
    if (open) {
        cairo_save(cr);
        cairo_translate(cr, -40, -90);
        // The open lid is the closed one moved up to the left and tilted by 0.4 rad. Body and
        // ribbon have been drawn already, so the lid and the coins lie over them.
        cairo_rotate(cr, -0.4);
        DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -112, -22, 224, 46, 14); }, Lighten(box, 0.15), st);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The coins stand at (-30, -54), (0, -78) and (30, -54), just above the box's upper
            // edge at y = -30.
            cairo_translate(cr, -30 + i * 30, -54 - (i % 2) * 24);
            Coin(cr, 26);
            cairo_restore(cr);
        }
        Sparkle(cr, 70, -90, 26, LEMON);
    } else {
        DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -112, -72, 224, 48, 14); }, Lighten(box, 0.15), st);
        DrawShape(cr, [](cairo_t* c) { RoundRectPath(c, -18, -72, 36, 48, 6); }, ribbon, Style{5, PLUM, 0, false});
        // Puts the bow's centre 20 px above the top of the lid, which is at y = -72.
        cairo_translate(cr, 0, -92);
        DrawMotif(cr, Motif::Bow, 110, ribbon, ribbon, Style{5, PLUM, 0, true});
    }
}

// Character portrait: the theme's colours in a round medallion with a hand wearing its nails.
void Portrait(cairo_t* cr, int c, double d) {
    const Theme& t = ThemeOf(c);
    const PathFn disc = [d](cairo_t* cc) { CirclePath(cc, 0, 0, d / 2); };
    // Opens the state that carries the round clip; the matching restore comes after the hand,
    // before the white rim.
    cairo_save(cr);
    DrawShape(cr, disc, t.skyBottom, Style{7, PLUM, 8, false, 0, true});
    cairo_new_path(cr);
    disc(cr);
    cairo_clip(cr);
    FillVertical(cr, d, d, t.skyTop, t.skyBottom);
    // Runs from -d / 2 to d / 2 because the origin is the centre of the medallion. The paint below
    // has no shape of its own and fills just the clipped disc.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -d / 2, 0, d / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, t.skyBottom.r, t.skyBottom.g, t.skyBottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Two motifs at the top and one at the lower right. They are taken by index without a modulo,
    // so a theme needs at least three motifs.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, d * (i == 0 ? -0.3 : (i == 1 ? 0.3 : 0.28)), d * (i == 2 ? 0.22 : -0.28));
        cairo_rotate(cr, (i - 1) * 0.3);
        DrawMotif(cr, t.motifs[static_cast<std::size_t>(i)], d * 0.24, i % 2 ? t.accentB : t.accentA, t.accentB,
                  Style{d * 0.012 + 1.5, PLUM, 2, true});
        cairo_restore(cr);
    }
    // The skin colours are the same for each character; only the last list, the five nails,
    // changes with the theme and alternates its two accents.
    const HandColours skin{PLUM, Hex(0xF7CFB4), Hex(0xE2A988), Hex(0xFFE6EE), Hex(0xE9AF8F), {t.accentA, t.accentB, t.accentA, t.accentB, t.accentA}};
    cairo_save(cr);
    cairo_translate(cr, -d * 0.02, d * 0.3);
    // Ties the hand's size to the medallion: for d = 232 the factor is 0.186, for the 250 px one
    // on the pack 0.2. What reaches beyond the disc is cut off by the clip.
    cairo_scale(cr, d / 1250, d / 1250);
    DrawHand(cr, skin, HandPose{0.6}, 4, 12);
    cairo_restore(cr);
    // Ends the clip, so that the rim and gloss are drawn free of it.
    cairo_restore(cr);
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 6);
    CirclePath(cr, 0, 0, d / 2 - 7);
    cairo_stroke(cr);
    Gloss(cr, [d](cairo_t* cc) { CirclePath(cc, 0, 0, d / 2 - 10); }, 0.35);
}

void Logo(cairo_t* cr, double w, double h, Rng& rng) {
    // The colour table below has one entry for each of the 7 letters, and the width calculation
    // counts 6 gaps. A longer word would read past the table, so all three change together.
    const std::string word = "Nivetta";
    static const Rgb letters[] = {PINK, LAVENDER, SKY, MINT, LEMON, PEACH, PINK};
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const double size = h * 0.62;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t all;
    // The whole word is measured once to centre it; each letter is then measured by itself to move
    // x along. The font and size have to be set before either call.
    cairo_text_extents(cr, word.c_str(), &all);
    const double spacing = 8;
    double x = (w - all.x_advance - spacing * 6) / 2;
    const double baseline = h * 0.68;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string ch(1, word[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // Even letters sit lower and lean left, odd ones sit higher and lean right. With h = 400
        // the shift is 12 px around the baseline at 272.
        const double bob = (i % 2 ? -1 : 1) * h * 0.03;
        const double tilt = (i % 2 ? 0.06 : -0.06);
        // Copies x, the letter and its measures at this moment, so the step to the next letter
        // below cannot move this outline.
        const PathFn glyph = [=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x + e.x_advance / 2, baseline + bob);
            cairo_rotate(c, tilt);
            // Starts half a letter to the left of the moved origin, so that the tilt turns the
            // letter about its own middle and not about its left edge.
            cairo_move_to(c, -e.x_advance / 2, 0);
            // The font is set again inside the function, so the outline does not depend on the
            // state of the context it is handed.
            cairo_select_font_face(c, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(c, size);
            cairo_text_path(c, ch.c_str());
            cairo_restore(c);
        };
        DrawShape(cr, glyph, letters[i], Style{11, PLUM, 12, true, 10});
        x += e.x_advance + spacing;
    }
    // A heart over the "i" and a little polish bottle after the word.
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.14);
    DrawMotif(cr, Motif::Heart, h * 0.2, PINK, WHITE, Style{6, PLUM, 5, true});
    cairo_restore(cr);
    PolishBottle(cr, w * 0.93, h * 0.86, h * 0.42, PINK);
    // Only the top 30 % of the logo's height is given as the area, which keeps these sparkles out
    // of the lower part of the word.
    ScatterSparkles(cr, rng, w, h * 0.3, 5, 10, 24, LEMON);
    Sparkle(cr, w * 0.06, h * 0.3, 26, WHITE);
}

}  // namespace

// The stencil tool: a sponge dauber with a round handle top, a pink band and a domed sponge.
// Drawn upright with the sponge's touching point at (0, 0) and the handle going up (negative y).
constexpr double DAUBER_SPONGE_R = 46;

// A half disc with a short straight block above it. The circle's centre is at y = -52, so the
// dome's lowest point is y = -6, and the flat top is at -76, where the band of the handle covers
// it.
void DauberSpongePath(cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 0, -DAUBER_SPONGE_R - 6, DAUBER_SPONGE_R, 0, PI);
    cairo_line_to(c, -DAUBER_SPONGE_R, -DAUBER_SPONGE_R - 30);
    cairo_line_to(c, DAUBER_SPONGE_R, -DAUBER_SPONGE_R - 30);
    cairo_close_path(c);
}

// Pores of the sponge in the current source colour.
void DauberPores(cairo_t* cr, Rng& rng) {
    for (int i = 0; i < 14; ++i) {
        // The angle stays a little inside the lower half circle and the distance at least 10 short
        // of the radius, so the pores keep off the sponge's edge.
        const double a = rng.Range(0.15, PI - 0.15), r = rng.Range(8, DAUBER_SPONGE_R - 10);
        // Squeezed to 0.8 in height and moved up by 10, which spreads the pores into the block
        // above the dome as well.
        CirclePath(cr, std::cos(a) * r, -DAUBER_SPONGE_R - 6 + std::sin(a) * r * 0.8 - 10, rng.Range(2.5, 5));
        cairo_fill(cr);
    }
}

void Dauber(cairo_t* cr, Rng& rng, bool withSponge) {
    const Style st{6, PLUM, 6, true};
    // The top of the sponge, y = -76. From here the handle reaches up to -266 and the knob's upper
    // edge to -306.
    const double top = -DAUBER_SPONGE_R - 30;
    DrawShape(cr, [top](cairo_t* c) { RoundRectPath(c, -20, top - 190, 40, 200, 18); }, LAVENDER, st);
    DrawShape(cr, [top](cairo_t* c) { CirclePath(c, 0, top - 200, 30); }, LAVENDER, st);
    DrawShape(cr, [top](cairo_t* c) { RoundRectPath(c, -DAUBER_SPONGE_R - 4, top - 26, 2 * DAUBER_SPONGE_R + 8, 34, 10); }, PINK, st);
    Sparkle(cr, 10, top - 210, 9, WHITE, 0.9);
    if (!withSponge) return;
    // Drawn last, so the sponge covers the lower part of the band, which reaches 8 px below `top`.
    DrawShape(cr, DauberSpongePath, Hex(0xFFF0D9), Style{6, PLUM, 4, true});
    SetColour(cr, Hex(0xE8CFA8));
    DauberPores(cr, rng);
}

// The sponge alone in white, to be tinted with the design colour over the tool.
void DauberTip(cairo_t* cr, Rng& rng) {
    cairo_new_path(cr);
    // The same outline as in Dauber. Together with the same origin and canvas size in AddUiJobs,
    // this makes the tip lie exactly over the tool's sponge.
    DauberSpongePath(cr);
    SetColour(cr, WHITE);
    // Keeps the path for the plum line that follows; a plain fill would use it up.
    cairo_fill_preserve(cr);
    SetColour(cr, PLUM);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xDADADA));
    DauberPores(cr, rng);
    Gloss(cr, DauberSpongePath, 0.6);
}

// The pull tab of a stencil sheet: a lavender tab with a curled corner and an arrow pointing up.
void PeelTab(cairo_t* cr, double w, double h) {
    const Rgb sheet = Hex(0xC7B5FF);
    // With 220 x 170 the tab is 200 x 146 and ends at y = 154, which leaves 16 px for the outline
    // and shadow.
    const PathFn tab = [w, h](cairo_t* c) { RoundRectPath(c, 10, 8, w - 20, h - 24, 30); };
    DrawShape(cr, tab, sheet, Style{6, PLUM, 8, true});
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 6);
    RoundRectPath(cr, 18, 16, w - 36, h - 40, 24);
    cairo_stroke(cr);
    // Curled-up corner at the top right.
    const PathFn curl = [w](cairo_t* c) { PolygonPath(c, {{w - 70, 8}, {w - 10, 8}, {w - 10, 62}}); };
    // Painted after the white rim, so the lighter triangle covers the rim in the corner. With w =
    // 220 its points are (150, 8), (210, 8) and (210, 62).
    DrawShape(cr, curl, Lighten(sheet, 0.55), Style{5, PLUM, 0, false});
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 10, h / 2 - 6);
    // One function adds all three bars, so they are outlined as one arrow without lines where they
    // cross.
    const PathFn arrow = [](cairo_t* c) {
        CapsulePath(c, 0, 26, 0, -20, 18);
        CapsulePath(c, 0, -26, -22, -4, 18);
        CapsulePath(c, 0, -26, 22, -4, 18);
    };
    DrawShape(cr, arrow, WHITE, Style{5, PLUM, 0, false});
    cairo_restore(cr);
}

// Fills the job list with closures and draws nothing itself. Within a job each picture gets a
// fresh canvas, mostly in its own block, so translations and colours do not carry over from one to
// the next.
void AddUiJobs(JobList& jobs) {
    for (const std::string& name : ICONS) {
        // The name is copied into the job, which may run long after this loop has moved on.
        jobs.push_back({FAMILY_BUTTONS, name, [name](Output& o) {
                            Canvas b(BUTTON, BUTTON);
                            // The centre is 6 px above the middle of the canvas: the disc then
                            // ends at 84 + 80 = 164 of 180 and leaves more room for the shadow
                            // below than above.
                            RoundButton(b.Cr(), BUTTON / 2.0, BUTTON / 2.0 - 6, 160, ButtonColour(name));
                            // RoundButton takes its centre as arguments while DrawIcon works
                            // around the origin, so the move has to come between the two calls.
                            cairo_translate(b.Cr(), BUTTON / 2.0, BUTTON / 2.0 - 6);
                            DrawIcon(b.Cr(), name, 92, WHITE, 6);
                            o.SavePicture("UI/Button/" + name, FAMILY_BUTTONS, b);
                            Canvas i(ICON, ICON);
                            cairo_translate(i.Cr(), ICON / 2.0, ICON / 2.0);
                            DrawIcon(i.Cr(), name, 100, WHITE, 7);
                            o.SavePicture("UI/Icon/" + name, FAMILY_ICONS, i);
                        }});
    }
    for (const std::string& name : TABS) {
        jobs.push_back({FAMILY_TABS, name, [name](Output& o) {
                            // `_plain`: the picture alone, for a button that is its own tile (a pill).
                            for (auto [tile, suffix] : {std::pair{TabTile::Cream, ""}, std::pair{TabTile::Lemon, "_on"},
                                                        std::pair{TabTile::None, "_plain"}}) {
                                Canvas c(TAB, TAB);
                                // Made anew for each tile, so the cream, lemon and plain pictures
                                // all draw the same random numbers.
                                Rng rng("UI/Tab/" + name);
                                Tab(c.Cr(), name, rng, tile);
                                o.SavePicture("UI/Tab/" + name + suffix, FAMILY_TABS, c);
                            }
                        }});
    }
    jobs.push_back({FAMILY_UI, "stencil-tool", [](Output& o) {
                        constexpr int W = 200, H = 380;
                        {
                            Canvas c(W, H);
                            Rng rng("Tools/StencilSponge");
                            // The origin is at (100, 372), 8 px above the lower edge, to give the
                            // outline room under the sponge. StencilSpongeTip must use the same
                            // point and size, or the tinted sponge would sit beside the tool's.
                            cairo_translate(c.Cr(), W / 2.0, H - 8);
                            Dauber(c.Cr(), rng, true);
                            o.SavePicture("Tools/StencilSponge", FAMILY_UI, c);
                        }
                        {
                            Canvas c(W, H);
                            Rng rng("Tools/StencilSpongeTip");
                            cairo_translate(c.Cr(), W / 2.0, H - 8);
                            DauberTip(c.Cr(), rng);
                            o.SavePicture("Tools/StencilSpongeTip", FAMILY_UI, c);
                        }
                        {
                            // Pressing: tilted, sponge squashed a little, its touching point at the bottom left.
                            Canvas c(W + 60, H);
                            Rng rng("Tools/StencilSpongePressing");
                            cairo_translate(c.Cr(), 60, H - 8);
                            // A positive angle turns clockwise here, so the handle leans to the
                            // right by about 23 degrees; that is why this canvas is 60 px wider.
                            cairo_rotate(c.Cr(), 0.4);
                            // Applied inside the rotation, so the tool gets 8 % wider and 6 %
                            // shorter along its own axes and not those of the picture. As the
                            // touching point is the origin, it does not move.
                            cairo_scale(c.Cr(), 1.08, 0.94);
                            Dauber(c.Cr(), rng, true);
                            o.SavePicture("Tools/StencilSpongePressing", FAMILY_UI, c);
                        }
                        {
                            Canvas c(220, 170);
                            PeelTab(c.Cr(), 220, 170);
                            o.SavePicture("Tools/PeelTab", FAMILY_UI, c);
                        }
                    }});
    jobs.push_back({FAMILY_UI, "panels", [](Output& o) {
                        {
                            Canvas c(1000, 700);
                            // Leaves 12 px at each side but 22 px below (8 + 670 = 678 of 700),
                            // where the shadow falls.
                            Panel(c.Cr(), 12, 8, 976, 670, 48, CREAM, CREAM, 0);
                            o.SavePicture("UI/Panel", FAMILY_UI, c);
                        }
                        {
                            Canvas c(900, 1000);
                            // The only panel here with a header: a lavender band over the top 150
                            // px.
                            Panel(c.Cr(), 12, 8, 876, 970, 48, CREAM, LAVENDER, 150);
                            o.SavePicture("UI/Popup", FAMILY_UI, c);
                        }
                        {
                            Canvas c(1080, 320);
                            // Deliberately larger than its 1080 x 320 canvas: it spans x -60 to
                            // 1140 and ends at y = 412. The rounded corners, sides and bottom fall
                            // outside, so only a straight upper edge is seen.
                            Panel(c.Cr(), -60, 12, 1200, 400, 48, CREAM, CREAM, 0);
                            o.SavePicture("UI/BottomBar", FAMILY_UI, c);
                        }
                        {
                            Canvas c(300, 300);
                            Panel(c.Cr(), 12, 8, 276, 276, 48, WHITE, WHITE, 0);
                            o.SavePicture("UI/ItemCell", FAMILY_UI, c);
                        }
                        const std::pair<const char*, Rgb> pills[] = {{"pink", PINK}, {"lavender", LAVENDER}, {"mint", MINT},
                                                                     {"sky", SKY}, {"lemon", LEMON}, {"peach", PEACH}};
                        for (const auto& [name, colour] : pills) {
                            Canvas c(500, 140);
                            // The radius is half the height of 120, which makes the ends full half
                            // circles. The rim and gloss below are inset by 7 and 10 px and shrink
                            // their radii by the same amounts.
                            const PathFn pill = [](cairo_t* cc) { RoundRectPath(cc, 10, 4, 480, 120, 60); };
                            DrawShape(c.Cr(), pill, colour, Style{6, PLUM, 10, false});
                            SetColour(c.Cr(), WHITE);
                            cairo_set_line_width(c.Cr(), 6);
                            RoundRectPath(c.Cr(), 17, 11, 466, 106, 53);
                            cairo_stroke(c.Cr());
                            Gloss(c.Cr(), [](cairo_t* cc) { RoundRectPath(cc, 20, 14, 460, 100, 50); }, 0.5);
                            o.SavePicture(std::string("UI/Pill/") + name, FAMILY_UI, c);
                        }
                    }});
    jobs.push_back({FAMILY_UI, "controls", [](Output& o) {
                        {
                            Canvas c(80, 760);
                            DrawShape(c.Cr(), [](cairo_t* cc) { RoundRectPath(cc, 16, 12, 48, 730, 24); }, CREAM,
                                      Style{6, PLUM, 6, false, 0, true});
                            o.SavePicture("UI/Slider/Track", FAMILY_UI, c);
                        }
                        {
                            Canvas c(120, 120);
                            // A 96 px disc centred 4 px above the middle of its canvas, again to
                            // leave space for the shadow.
                            RoundButton(c.Cr(), 60, 56, 96, PINK);
                            o.SavePicture("UI/Slider/Knob", FAMILY_UI, c);
                        }
                        {
                            Canvas c(140, 140);
                            DrawShape(c.Cr(), [](cairo_t* cc) { CirclePath(cc, 70, 66, 58); }, WHITE, Style{6, PLUM, 8, true, 0, true});
                            o.SavePicture("UI/Swatch", FAMILY_UI, c);
                        }
                        {
                            // The tap hint over a nail: a soft white ring with a dot, pulsed by the scene.
                            Canvas c(160, 160);
                            cairo_t* cr = c.Cr();
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, 80, 80, 62, 0, 2 * PI);
                            cairo_new_sub_path(cr);
                            cairo_arc_negative(cr, 80, 80, 46, 2 * PI, 0);
                            SetColour(cr, PINK, 0.9);
                            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                            // Fills the pink band from radius 46 to 62. The two circles run in
                            // opposite directions, so the winding rule leaves the centre open.
                            cairo_fill_preserve(cr);
                            // Throws away the path that the fill has kept; otherwise the white
                            // fill below would include the pink ring's circles too.
                            cairo_new_path(cr);
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, 80, 80, 58, 0, 2 * PI);
                            cairo_new_sub_path(cr);
                            // White covers radius 50 to 58 and so leaves 4 px of pink showing on
                            // either side of it.
                            cairo_arc_negative(cr, 80, 80, 50, 2 * PI, 0);
                            SetColour(cr, WHITE, 1);
                            cairo_fill(cr);
                            DrawShape(cr, [](cairo_t* cc) { CirclePath(cc, 80, 80, 18); }, WHITE, Style{5, PLUM, 0, false, 0, true});
                            o.SavePicture("UI/TapRing", FAMILY_UI, c);
                        }
                        {
                            Canvas c(96, 96);
                            RoundButton(c.Cr(), 48, 45, 80, MINT);
                            cairo_translate(c.Cr(), 48, 45);
                            DrawIcon(c.Cr(), "tick", 46, WHITE, 4);
                            o.SavePicture("UI/Tick", FAMILY_UI, c);
                        }
                        {
                            Canvas c(96, 96);
                            RoundButton(c.Cr(), 48, 45, 80, LAVENDER);
                            cairo_translate(c.Cr(), 48, 45);
                            DrawIcon(c.Cr(), "lock", 46, WHITE, 4);
                            o.SavePicture("UI/LockBadge", FAMILY_UI, c);
                        }
                        {
                            Canvas c(128, 128);
                            cairo_translate(c.Cr(), 64, 60);
                            Coin(c.Cr(), 52);
                            o.SavePicture("UI/Coin", FAMILY_UI, c);
                        }
                        {
                            Canvas c(380, 130);
                            DrawShape(c.Cr(), [](cairo_t* cc) { RoundRectPath(cc, 10, 10, 360, 100, 50); }, CREAM,
                                      Style{6, PLUM, 8, false, 0, true});
                            // Puts the coin into the round left end of the pill, whose centre is
                            // (60, 60), and leaves the rest of the pill empty.
                            cairo_translate(c.Cr(), 62, 60);
                            Coin(c.Cr(), 46);
                            o.SavePicture("UI/CoinCounter", FAMILY_UI, c);
                        }
                        for (int day = 1; day <= 3; ++day) {
                            // Closed and open boxes share canvas and origin, so one can replace
                            // the other without the box jumping.
                            for (bool open : {false, true}) {
                                Canvas c(340, 340);
                                // The origin is 20 px below the middle because the lid and bow go
                                // up further than the box goes down. At the largest scale, 1.1,
                                // the box ends at 190 + 121 = 311 of 340.
                                cairo_translate(c.Cr(), 170, 190);
                                GiftBox(c.Cr(), day, open);
                                o.SavePicture("UI/DailyBox/" + std::to_string(day) + (open ? "_open" : ""), FAMILY_UI, c);
                            }
                        }
                    }});
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        jobs.push_back({FAMILY_PEOPLE, std::to_string(c), [c](Output& o) {
                            {
                                Canvas p(256, 256);
                                cairo_translate(p.Cr(), 128, 124);
                                // Drawn afresh at 232 px here and at 250 px on the pack, rather
                                // than scaling one picture, so the 6 px rim keeps its width in
                                // both.
                                Portrait(p.Cr(), c, 232);
                                o.SavePicture("UI/Portrait/" + std::to_string(c), FAMILY_PEOPLE, p);
                            }
                            Canvas k(600, 400);
                            cairo_t* cr = k.Cr();
                            const Theme& t = ThemeOf(c);
                            Panel(cr, 12, 8, 576, 370, 48, t.skyTop, t.skyBottom, 0);
                            Rng rng("UI/Pack/" + std::to_string(c));
                            for (int i = 0; i < 5; ++i) {
                                cairo_save(cr);
                                // The five motifs zigzag across the card at x = 80 to 520, at y =
                                // 90 for even and 300 for odd ones.
                                cairo_translate(cr, 80 + i * 110, i % 2 ? 300 : 90);
                                cairo_rotate(cr, rng.Range(-0.4, 0.4));
                                DrawMotif(cr, t.motifs[static_cast<std::size_t>(i) % t.motifs.size()], 84,
                                          i % 2 ? t.accentB : t.accentA, t.accentB, Style{5, PLUM, 5, true});
                                cairo_restore(cr);
                            }
                            // Comes after the motifs, so the portrait covers whatever of them
                            // reaches into the middle of the card.
                            cairo_translate(cr, 300, 196);
                            Portrait(cr, c, 250);
                            ScatterSparkles(cr, rng, 260, 160, 6, 8, 18, WHITE);
                            o.SavePicture("UI/Pack/" + std::to_string(c), FAMILY_PEOPLE, k);
                        }});
    }
    // The gallery: an instant-photo card for thumbnails (the picture covers its window), the tile
    // of a file that holds no picture, and the empty gallery's picture.
    jobs.push_back({FAMILY_UI, "gallery", [](Output& o) {
                        {
                            Canvas c(GALLERY_CARD_W, GALLERY_CARD_H);
                            InstantPhoto(c.Cr(), 0, 0, 1.0);
                            o.SavePicture("UI/Gallery/Photo", FAMILY_UI, c);
                        }
                        {
                            Canvas c(GALLERY_WINDOW_W, GALLERY_WINDOW_H);
                            cairo_t* cr = c.Cr();
                            // Filled before the origin moves to the centre, since the area is
                            // given as a width and height from the corner.
                            FillVertical(cr, GALLERY_WINDOW_W, GALLERY_WINDOW_H, Lighten(LAVENDER, 0.55), Lighten(SKY, 0.6));
                            cairo_translate(cr, GALLERY_WINDOW_W / 2.0, GALLERY_WINDOW_H / 2.0);
                            DrawIcon(cr, "photo", 150, WHITE, 7);
                            o.SavePicture("UI/Gallery/NoPicture", FAMILY_UI, c);
                        }
                        {
                            Canvas c(640, 560);
                            cairo_t* cr = c.Cr();
                            Rng rng("UI/Gallery/Empty");
                            cairo_save(cr);
                            cairo_translate(cr, 250, 290);
                            cairo_rotate(cr, -0.2);
                            // Half the size of a card at scale 0.7 (340 * 0.7 / 2 = 119, 640 * 0.7
                            // / 2 = 224), so the card is centred on the point it is turned about.
                            InstantPhoto(cr, -119, -224, 0.7);
                            cairo_restore(cr);
                            cairo_save(cr);
                            cairo_translate(cr, 370, 270);
                            cairo_rotate(cr, 0.17);
                            InstantPhoto(cr, -119, -224, 0.7);
                            // Still inside the tilted frame of the second card. The window's
                            // centre lies 37 card units above the card's centre, and 37 * 0.7 is
                            // about 26, so the heart sits in the middle of the window and tilts
                            // with it.
                            cairo_translate(cr, 0, -26);
                            DrawMotif(cr, Motif::Heart, 120, PINK, LAVENDER, Style{6, PLUM, 6, true});
                            cairo_restore(cr);
                            PolishBottle(cr, 560, 500, 170, LAVENDER);
                            ScatterSparkles(cr, rng, 640, 560, 9, 10, 22, LEMON);
                            o.SavePicture("UI/Gallery/Empty", FAMILY_UI, c);
                        }
                    }});
    jobs.push_back({FAMILY_UI, "logo", [](Output& o) {
                        Canvas c(960, 400);
                        Rng rng("UI/Logo");
                        Logo(c.Cr(), 960, 400, rng);
                        o.SavePicture("UI/Logo", FAMILY_UI, c);
                    }});
    jobs.push_back({FAMILY_UI, "loading", [](Output& o) {
                        Canvas c(1080, 1920);
                        cairo_t* cr = c.Cr();
                        FillVertical(cr, 1080, 1920, Hex(0xFFE0EF), Hex(0xD9CCFF));
                        // One generator serves the circles, then the logo, then the sparkles. An
                        // extra draw in an earlier step changes everything random that follows it.
                        Rng rng("UI/Loading");
                        SetColour(cr, WHITE, 0.3);
                        for (int i = 0; i < 18; ++i) {
                            CirclePath(cr, rng.Range(0, 1080), rng.Range(0, 1920), rng.Range(40, 140));
                            cairo_fill(cr);
                        }
                        cairo_save(cr);
                        // Centres the 960 px logo on the 1080 px screen, with 60 px on each side.
                        // Logo draws from its upper left corner, so a translation is enough.
                        cairo_translate(cr, 60, 520);
                        Logo(cr, 960, 400, rng);
                        cairo_restore(cr);
                        const Rgb bottles[] = {PINK, LAVENDER, MINT, SKY, LEMON};
                        // The bottles stand 140 px apart from x = 260 to 820, evenly about the
                        // middle at 540, and every second one is 30 px higher.
                        for (int i = 0; i < 5; ++i) PolishBottle(cr, 260 + i * 140, 1260 - (i % 2) * 30, 170, bottles[i]);
                        ScatterSparkles(cr, rng, 1080, 1920, 40, 10, 30, WHITE);
                        o.SavePicture("UI/Loading", FAMILY_UI, c);
                    }});
    // Colour bar: hues across 360 columns, then white to deep plum-grey; all 24 rows alike so any row
    // (the slider reads row 10) gives the same colour.
    jobs.push_back({FAMILY_UI, "colorbar", [](Output& o) {
                        const int w = 420, h = 24, hues = 360;
                        Canvas c(w, h);
                        // Cairo has to finish pending drawing before its pixel memory is accessed
                        // directly.
                        cairo_surface_flush(c.Surface());
                        unsigned char* data = cairo_image_surface_get_data(c.Surface());
                        const int stride = cairo_image_surface_get_stride(c.Surface());
                        for (int x = 0; x < w; ++x) {
                            // Columns 0 to 359 advance the hue by one degree each, so x = 120 has
                            // hue 120. The remaining 60 columns mix from WHITE at x = 360 to the
                            // dark end at x = 419, where 59 / 59 reaches exactly 1.
                            Rgb col = x < hues ? Hsv(x * 360.0 / hues, 0.75, 1.0)
                                               : Mix(WHITE, Hex(0x2E2238), (x - hues) / static_cast<double>(w - hues - 1));
                            for (int y = 0; y < h; ++y) {
                                // Writes whole 32-bit pixels with alpha 0xFF on top. As the pixels
                                // are opaque, premultiplied and plain colour values are the same
                                // and need no conversion.
                                auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
                                *px = 0xFF000000u | (static_cast<std::uint32_t>(std::lround(col.r * 255)) << 16) |
                                      (static_cast<std::uint32_t>(std::lround(col.g * 255)) << 8) |
                                      static_cast<std::uint32_t>(std::lround(col.b * 255));
                            }
                        }
                        // Tells Cairo that the memory has changed; this must come before the
                        // canvas is saved.
                        cairo_surface_mark_dirty(c.Surface());
                        o.SavePicture("UI/ColorBar", FAMILY_UI, c);
                    }});
    // The solid paint palette: 36 colours, pastel to bright, in display order.
    jobs.push_back({FAMILY_UI, "palette", [](Output& o) {
                        static const std::pair<const char*, std::uint32_t> colours[] = {
                            {"candy pink", 0xFF6FAE},  {"bubblegum", 0xFF9FCB},  {"blush", 0xFFC7DD},   {"rose", 0xFF4F8B},
                            {"cherry", 0xFF4F6E},      {"coral", 0xFF8A7A},      {"peach", 0xFFB38A},   {"apricot", 0xFFC98A},
                            {"tangerine", 0xFF9F4A},   {"lemon", 0xFFE066},      {"butter", 0xFFF0A6},  {"gold", 0xF5C542},
                            {"lime", 0xC8F26B},        {"mint", 0x6FE3C1},       {"pistachio", 0xB5EBA0}, {"jade", 0x3CC9A0},
                            {"aqua", 0x6FE0E8},        {"sky", 0x6EC6FF},        {"baby blue", 0xBFE6FF}, {"ocean", 0x3F9CE8},
                            {"periwinkle", 0x9CA8FF},  {"lavender", 0xB69CFF},   {"lilac", 0xD9C9FF},   {"grape", 0x8B5FD6},
                            {"orchid", 0xD36BD8},      {"magenta", 0xE84FB0},    {"plum", 0x5B3A6E},    {"berry", 0xA0406E},
                            {"cocoa", 0x9A6342},       {"caramel", 0xD9A066},    {"cream", 0xFFF6FB},   {"white", 0xFFFFFF},
                            {"silver", 0xC9CCE0},      {"grey", 0x9A94A8},       {"charcoal", 0x4A4458}, {"midnight", 0x2E2650},
                        };
                        // The ordered kind of JSON keeps keys as they are inserted, so "name"
                        // stays before "hex" in the file.
                        nlohmann::ordered_json list = nlohmann::ordered_json::array();
                        for (const auto& [name, hex] : colours) {
                            // Exactly enough for '#', six digits and the closing zero, so the
                            // values in the table must not exceed 0xFFFFFF.
                            char text[8];
                            // Pads with zeros to six upper-case digits; plum, for example, becomes
                            // "#5B3A6E".
                            std::snprintf(text, sizeof text, "#%06X", hex);
                            list.push_back({{"name", name}, {"hex", text}});
                        }
                        o.SaveJson("Palette/colors.json", FAMILY_UI, {{"colors", list}});
                        // A swatch picture of the table for the review sheet and the shop.
                        Canvas c(6 * 150, 6 * 150);
                        for (std::size_t i = 0; i < std::size(colours); ++i) {
                            // Six to a row in table order: entry 13, "mint", lands in column 1,
                            // row 2, at (225, 372). The 36 colours fill the 6 x 6 canvas exactly,
                            // so a further one needs a taller canvas.
                            const double x = 75 + static_cast<double>(i % 6) * 150, y = 72 + static_cast<double>(i / 6) * 150;
                            DrawShape(c.Cr(), [=](cairo_t* cc) { CirclePath(cc, x, y, 60); }, Hex(colours[i].second),
                                      Style{6, PLUM, 8, true});
                        }
                        o.SavePicture("Palette/swatches", FAMILY_UI, c);
                    }});
}

}  // namespace artgen
