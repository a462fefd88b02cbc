#include "engine/app/FrameLoop.h"

#include <emscripten.h>

namespace engine {
namespace {

std::function<FrameStep()>& Step() {
    static std::function<FrameStep()> step;
    return step;
}

void OneFrame() {
    if (Step()() == FrameStep::Stop) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<FrameStep()> step, std::function<void()>) {
    Step() = std::move(step);
    // 0 frames per second: on the browser's animation frames. The last argument leaves the
    // caller's stack in place and hands the thread back to the page.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

}  // namespace engine
