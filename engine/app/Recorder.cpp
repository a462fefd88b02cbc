/*
 * Builds the script in memory as pointer and Escape events arrive, with wait lines for the time
 * between them, and writes the whole text out in Save, which the destructor also calls.
 */
#include "engine/app/Recorder.h"

#include "engine/core/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

Recorder::Recorder(std::string file) : path(std::move(file)) { script = "# recorded session\n"; }

Recorder::~Recorder() { Save(); }

void Recorder::WaitUntil(double time) {
    // A gap under half a millisecond would print as 0.000, so it adds no line.
    if (lastTime >= 0 && time - lastTime >= 0.0005) script += fmt::format("wait {:.3f}\n", time - lastTime);
    lastTime = time;
}

void Recorder::Pointer(int kind, Vector2 screen, double time) {
    if (kind < 0 || kind > 2) return;
    WaitUntil(time);
    const double x = screen.x * 1080.0 / Screen::width();
    // Flips y to count down from the top: on a 960-pixel-high screen, y 240 becomes 1920 - 480 =
    // 1440.
    const double y = 1920.0 - screen.y * 1920.0 / Screen::height();
    static const char* const VERBS[] = {"down", "move", "up"};
    script += fmt::format("{} {} {}\n", VERBS[kind], std::lround(x), std::lround(y));
}

void Recorder::Escape(double time) {
    WaitUntil(time);
    script += "key escape\n";
}

bool Recorder::Save() {
    std::string error;
    if (WriteFileAtomic(path, script, &error)) return true;
    LogError("cannot write the recorded script {}: {}", path, error);
    return false;
}

}  // namespace engine
