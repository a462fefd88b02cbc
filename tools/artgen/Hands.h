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
    std::vector<Rgb> nails;  // empty: bare nail beds only
};

// Where a nail sits, in picture pixels: centre, width (height follows the nail texture's aspect),
// and rotation in degrees clockwise on screen.
struct NailPlacement {
    double x, y, width, rotation;
};

// Draws the back of a hand, fingers up, thumb on the left, into the current transform, with the palm
// centred at the origin and about 900 × 1300 px overall. Returns the five nails (thumb first) in the
// coordinates of the surface (the current transform applied).
std::array<NailPlacement, 5> DrawHand(cairo_t* cr, const HandColours& colours, double spread, int nailShape,
                                      double outline = OUTLINE);

}  // namespace artgen
