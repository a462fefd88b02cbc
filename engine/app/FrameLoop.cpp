/*
 * Calls `step` over and over until it answers Stop, running `idle`, if set, after each Idle.
 */
#include "engine/app/FrameLoop.h"

namespace engine {

bool RunFrameLoop(std::function<FrameStep()> step, std::function<void()> idle) {
    for (;;) {
        const FrameStep next = step();
        if (next == FrameStep::Stop) return true;
        if (next == FrameStep::Idle && idle) idle();
    }
}

}  // namespace engine
