#pragma once
// Writes a played session as a script (see ScriptRunner), so a bug seen in the window replays
// headless: presses, drags and releases in logical 1080 × 1920 pixels, waits between them.
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Recorder {
public:
    explicit Recorder(std::string path);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // kind: 0 down, 1 move while held, 2 up; screen pixels (origin bottom-left); seconds of game time.
    void Pointer(int kind, Vector2 screen, double time);
    void Escape(double time);
    // Writes the script so far (also done when the recorder goes).
    bool Save();
    const std::string& text() const { return script; }

private:
    void WaitUntil(double time);
    std::string path;
    std::string script;
    double lastTime = -1;
};

}  // namespace engine
