#pragma once
// The one place that orders a frame:
//   input and platform events → pointer on colliders → fixed steps (trigger contacts) → Start →
//   Update → routines and timed calls → tweens → LateUpdate → rendering → end-of-frame destruction
//   and the pending scene switch.
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <functional>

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
    World& world;
    double fixedAccumulator = 0;
    // Each hook is called with every phase and acts on its own; hooks added while running apply
    // from the next frame, removed ones are skipped at once.
    Event<Phase> hooks;
};

}  // namespace engine
