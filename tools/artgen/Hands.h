#pragma once
// The drawn hand, shared by the hand art, the camera guide, the reference hand and the portraits.
#include <cairo.h>

#include <array>
#include <vector>

#include "Draw.h"

namespace artgen {

struct HandColours {
    Rgb outline;
    Rgb skin;
    Rgb crease;
    Rgb nailBed;
    Rgb shade;               // soft inner shading along the silhouette
    std::vector<Rgb> nails;  // empty: bare nail beds only
};

// Where a nail sits, in picture pixels: centre, width (height follows the nail texture's aspect),
// and rotation in degrees clockwise on screen.
struct NailPlacement {
    double x, y, width, rotation;
};

// How the hand is held: `spread` fans the fingers (0 closed, 1 wide, negative closer together);
// `bend` adds per-digit angles in degrees (thumb first) and `reach` scales each digit's length, for
// relaxed poses; `thumbOut` swings the thumb away from the palm in degrees.
struct HandPose {
    double spread = 0.3;
    std::array<double, 5> bend{};
    std::array<double, 5> reach{1, 1, 1, 1, 1};
    double thumbOut = 0;
};

// The back of a hand, fingers up, thumb on the left, palm centred at the origin, about 900 × 1300 px
// overall with the wrist running off below: its silhouette as one path (every part wound alike).
void HandPath(cairo_t* cr, const HandPose& pose);

// Draws the hand into the current transform: outline, skin, inner shading, knuckle creases and nail
// beds (or painted nails). Returns the five nails (thumb first) in the coordinates of the surface
// (the current transform applied).
// `more` adds to the silhouette (an arm), wound the same way, drawn as one body with the hand.
std::array<NailPlacement, 5> DrawHand(cairo_t* cr, const HandColours& colours, const HandPose& pose, int nailShape,
                                      double outline = OUTLINE, const PathFn& more = nullptr);

}  // namespace artgen
