#include "engine/app/FrameLoop.h"

namespace engine {

void RunFrameLoop(std::function<FrameStep()> step, std::function<void()> idle) {
    for (;;) {
        const FrameStep next = step();
        if (next == FrameStep::Stop) return;
        if (next == FrameStep::Idle && idle) idle();
    }
}

}  // namespace engine
