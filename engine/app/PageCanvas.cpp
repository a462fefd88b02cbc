#include "engine/app/PageCanvas.h"

namespace engine {

// A desktop window's drawable follows the window, through the platform's own size events.
bool FitPageCanvas() { return false; }
bool PageCanvasSize(int&, int&) { return false; }

}  // namespace engine
