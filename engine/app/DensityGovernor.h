#pragma once
// How many device pixels each CSS pixel of the browser's canvas gets. At most the device's own
// density, CAP, and what the 1080-pixel-wide art can use in the 9:16 game area; never below one
// (or the device's own, when lower). While frames run long — the median of a run of frames above
// LONG_FRAME_MS, which a 60 Hz display misses only when a frame takes more than its slot — the
// density steps down by STEP. It never steps back up: a flapping density would cost a resize and
// a long frame each time, and would show the child a picture that sharpens and blurs by turns.
namespace engine {

class DensityGovernor {
public:
    static constexpr float CAP = 2.0f;
    static constexpr float FLOOR = 1.0f;
    static constexpr float STEP = 0.8f;
    static constexpr int ART_WIDTH = 1080;          // the logical screen's width, in pixels
    static constexpr int RUN_FRAMES = 60;           // frames judged together
    static constexpr int WARM_UP_FRAMES = 180;      // not judged at first: the start's loading and decoding
    static constexpr int SETTLE_FRAMES = 30;        // not judged after a step (the resize, new buffers)
    static constexpr double LONG_FRAME_MS = 20.0;
    static constexpr double IGNORED_FRAME_MS = 250.0;  // a hidden page or a scene's load, not the drawing

    // The density for a canvas box of `cssWidth` × `cssHeight` CSS pixels on a device whose own
    // density is `deviceRatio`, with the steps taken so far.
    float Density(float deviceRatio, float cssWidth, float cssHeight) const;
    // One frame's interval (ms between the browser's animation frames). True when it took a
    // step down; `canGoLower` false (the density already at its floor) keeps it from stepping.
    bool Frame(double intervalMs, bool canGoLower);
    // The product of the steps taken, 1 before any.
    float scale() const { return scale_; }

private:
    double run[RUN_FRAMES] = {};
    int counted = 0;
    int settling = WARM_UP_FRAMES;
    float scale_ = 1.0f;
};

}  // namespace engine
