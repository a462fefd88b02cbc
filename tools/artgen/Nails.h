#pragma once
// Nail geometry shared by the nail textures, the hand art and the tool icons.
#include <cairo.h>

namespace artgen {

// Every nail-sized picture is exactly this size (100 px per world unit).
inline constexpr int NAIL_W = 218;
inline constexpr int NAIL_H = 383;
inline constexpr int NAIL_SHAPE_COUNT = 9;  // round, square, squoval, oval, almond, stiletto, coffin, lipstick, flare

// Adds the outline of nail shape `shape` (0…8) inside the box, tip at the top, cuticle at the bottom.
void NailShapePath(cairo_t* cr, int shape, double x, double y, double w, double h);

}  // namespace artgen
