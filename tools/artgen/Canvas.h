#pragma once
// An ARGB32 Cairo image surface with its drawing context; owns both.
#include <cairo.h>

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr; }
    cairo_surface_t* Surface() const { return surface; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace artgen
