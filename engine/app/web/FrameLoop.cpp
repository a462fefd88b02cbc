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

bool RunFrameLoop(std::function<FrameStep()> step, std::function<void()>) {
    Step() = std::move(step);
    // On the browser's animation frames (0 per second); returns at once. Not the "infinite loop"
    // form: it unwinds the stack with an exception, and wasm exceptions run the destructors.
    emscripten_set_main_loop(OneFrame, 0, 0);
    return false;
}

}  // namespace engine
