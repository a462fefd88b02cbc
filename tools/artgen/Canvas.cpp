/*
 * Creates a canvas's surface and its context with round joins and caps, and frees both.
 */
#include "Canvas.h"

#include <stdexcept>
#include <string>

namespace artgen {

Canvas::Canvas(int width, int height) : width(width), height(height) {
    // Checked before anything is created, because a throwing constructor gets no destructor call.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("canvas size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace artgen
