#include "engine/app/FrameLoop.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::function<FrameStep()>& Step() {
    static std::function<FrameStep()> step;
    return step;
}

// Main-thread time of the latest frames, in ms of the page's clock (the frame benchmark reads them).
constexpr std::size_t FRAME_TIMES_KEPT = 600;
std::vector<double>& FrameTimes() {
    static std::vector<double> times;
    return times;
}

void OneFrame() {
    const double start = emscripten_get_now();
    const FrameStep next = Step()();
    std::vector<double>& times = FrameTimes();
    if (times.size() == FRAME_TIMES_KEPT) times.erase(times.begin());
    times.push_back(emscripten_get_now() - start);
    if (next == FrameStep::Stop) emscripten_cancel_main_loop();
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

// The kept frame times as a JSON list, oldest first; `clear` forgets them afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nivetta_frame_times(int clear) {
    static std::string text;
    text = "[";
    for (double t : engine::FrameTimes()) text += (text.size() > 1 ? "," : "") + std::to_string(t);
    text += "]";
    if (clear) engine::FrameTimes().clear();
    return text.c_str();
}
