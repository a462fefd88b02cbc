#pragma once
// The one place that orders a frame:
//   input and platform events → pointer on colliders → fixed steps (trigger contacts) → Start →
//   Update → routines and timed calls → tweens → LateUpdate → rendering → end-of-frame destruction
//   and the pending scene switch.
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class PlayerLoop {
public:
    enum class Phase { Input, Render, EndOfFrame };

    // Maps the world's pointer positions to colliders through the main camera, unless a mapping is
    // set already (the camera does not reach into physics; the loop joins the two).
    explicit PlayerLoop(World& world);

    // One frame; `realDeltaSeconds` is used only when the world's clock is not fixed-step.
    void Frame(double realDeltaSeconds = 0);
    void Frames(int count);
    // Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds);

    // Work of other modules (UI events, web results, the renderer) at its place in the frame.
    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

private:
    struct Hook {
        int id;
        Phase phase;
        std::shared_ptr<std::function<void()>> fn;
    };
    void RunHooks(Phase phase);

    World& world;
    double fixedAccumulator = 0;
    std::vector<Hook> hooks;
    int nextHookId = 1;
};

}  // namespace engine
