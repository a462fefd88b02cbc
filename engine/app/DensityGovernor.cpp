/*
 * Frame gathers intervals into runs and shrinks a scale when a run is slow; Density applies it
 * when next called.
 */
#include "engine/app/DensityGovernor.h"

#include <algorithm>

namespace engine {

float DensityGovernor::Density(float deviceRatio, float cssWidth, float cssHeight) const {
    const float ratio = deviceRatio > 0 ? deviceRatio : 1.0f;
    // The game area is the largest 9:16 rectangle in the box (engine/app/Window.cpp).
    const float gameWidth = std::min(cssWidth, cssHeight * 9.0f / 16.0f);
    float density = std::min(ratio, CAP);
    if (gameWidth > 0) density = std::min(density, static_cast<float>(ART_WIDTH) / gameWidth);
    // Floored after scaling: a density of 2 after four steps is 0.82, raised to 1.
    return std::max(density * scale_, std::min(ratio, FLOOR));
}

bool DensityGovernor::Frame(double intervalMs, bool canGoLower) {
    if (settling > 0) {
        --settling;
        return false;
    }
    // Negated so that NaN is dropped too.
    if (!(intervalMs > 0) || intervalMs > IGNORED_FRAME_MS) return false;
    run[counted++] = intervalMs;
    if (counted < RUN_FRAMES) return false;
    counted = 0;
    // Reordering is harmless, since the run refills from index 0; element 30 is long only if at
    // least 30 of 60 frames are.
    std::nth_element(run, run + RUN_FRAMES / 2, run + RUN_FRAMES);
    if (run[RUN_FRAMES / 2] <= LONG_FRAME_MS || !canGoLower) return false;
    scale_ *= STEP;
    settling = SETTLE_FRAMES;
    return true;
}

}  // namespace engine
