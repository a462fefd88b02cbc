/*
 * Sizes the canvas's pixel buffer to its CSS box times a density picked by a DensityGovernor. Each
 * FitPageCanvas call gives the governor the time since the previous successful measurement, asks
 * it for the density, and resizes the buffer only when the rounded size differs. The governor,
 * that time and the last density live in one static Fit, so results depend on earlier calls.
 */
#include "engine/app/PageCanvas.h"

#include "engine/app/DensityGovernor.h"
#include "engine/io/Log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* CANVAS = "#canvas";

struct Fit {
    DensityGovernor governor;
    double lastFrame = 0;  // ms, the page's clock
    float density = 0;     // as last applied
};

Fit& State() {
    static Fit fit;
    return fit;
}

}  // namespace

// Returns true only when the buffer was resized; an unreadable or sub-pixel box changes nothing.
bool FitPageCanvas() {
    Fit& fit = State();
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth < 1 || cssHeight < 1)
        return false;
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const float w = static_cast<float>(cssWidth), h = static_cast<float>(cssHeight);
    const double now = emscripten_get_now();
    // The first call has no earlier time, so the governor gets no interval.
    if (fit.lastFrame > 0) {
        const bool aboveFloor = fit.governor.Density(ratio, w, h) > std::min(ratio, DensityGovernor::FLOOR);
        if (fit.governor.Frame(now - fit.lastFrame, aboveFloor))
            Log("canvas: frames ran long at density {:.2f}; drawing at {:.2f}", fit.density, fit.governor.Density(ratio, w, h));
    }
    fit.lastFrame = now;
    const float density = fit.governor.Density(ratio, w, h);
    // For example, 800 CSS pixels at density 1.5 give 1200.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * density)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * density)));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &current, &currentHeight);
    if (density != fit.density)
        Log("canvas: {:.0f}x{:.0f} CSS pixels at density {:.2f} (the device's {:.2f}): {}x{}", cssWidth, cssHeight, density, ratio, width, height);
    fit.density = density;
    if (current == width && currentHeight == height) return false;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    return true;
}

bool PageCanvasSize(int& width, int& height) {
    return emscripten_get_canvas_element_size(CANVAS, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace engine
