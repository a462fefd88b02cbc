#pragma once
// The browser's canvas: the page lays it out (its CSS box), the program sizes its backing store,
// the drawing buffer, to that box at the density the frames can hold (DensityGovernor), and the
// browser scales it to the box. Elsewhere the window's drawable is the platform's business.
namespace engine {

// Called once a frame, before the frame's events: sizes the canvas's backing store to its box.
// True when that changed its size (the viewport must follow). The desktop's form does nothing.
bool FitPageCanvas();
// The canvas's drawing buffer size, in pixels, where there is a page canvas; false elsewhere
// (the platform reports the drawable).
bool PageCanvasSize(int& width, int& height);

}  // namespace engine
