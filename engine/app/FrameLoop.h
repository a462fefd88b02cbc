#pragma once
// Who drives the window's frames: a loop of our own on the desktop, the browser's animation
// frames on the web (engine/app/web). The choice is made when building.
#include <functional>

namespace engine {

enum class FrameStep { Continue, Idle, Stop };

// Calls `step` once per frame until it answers Stop; after Idle, `idle` waits a little (desktop;
// the browser throttles hidden pages by itself). True when the frames have ended. False in the
// browser: it returns at once and the page runs the frames from then on, so whatever `step` uses
// must outlive the call (and the program's `main`).
bool RunFrameLoop(std::function<FrameStep()> step, std::function<void()> idle);

}  // namespace engine
