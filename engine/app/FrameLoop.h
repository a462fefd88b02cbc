#pragma once
// Who drives the window's frames: a loop of our own on the desktop, the browser's animation
// frames on the web (engine/app/web). The choice is made when building.
#include <functional>

namespace engine {

enum class FrameStep { Continue, Idle, Stop };

// Calls `step` once per frame until it answers Stop; after Idle, `idle` waits a little (desktop;
// the browser throttles hidden pages by itself). In the browser this does not return: the page
// keeps running the frames and the caller's locals stay alive.
void RunFrameLoop(std::function<FrameStep()> step, std::function<void()> idle);

}  // namespace engine
