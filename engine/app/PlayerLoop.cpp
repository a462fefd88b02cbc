/*
 * Runs a frame in a fixed order, carrying unspent game time over in `fixedAccumulator` so that
 * physics advances in equal steps. Frames and Seconds repeat Frame with the clock's fixed frame
 * length. Hooks of the three phases share one event; Input hooks run before the pointer reaches
 * colliders, EndOfFrame hooks after the world has ended its frame.
 */
#include "engine/app/PlayerLoop.h"

#include "engine/input/Input.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

PlayerLoop::PlayerLoop(World& world) : world(world) {
    Physics2D& physics = world.Service<Physics2D>();
    // A mapping set earlier is kept; this one gives no point while there is no main camera.
    if (!physics.screenToWorld)
        physics.screenToWorld = [](Vector2 screen) -> std::optional<Vector2> {
            const Camera* camera = Camera::main();
            if (!camera) return std::nullopt;
            return static_cast<Vector2>(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
        };
}

void PlayerLoop::Frame(double realDeltaSeconds) {
    world.BeginFrame(realDeltaSeconds);
    Input::BeginFrame();
    // Results of web requests and bundle loads arrive here, before any component runs.
    MainThreadQueue::Default().RunPending();
    hooks.Invoke(Phase::Input);
    Physics2D& physics = world.Service<Physics2D>();
    physics.DispatchPointer();

    fixedAccumulator += world.clock.deltaTime;
    const double step = world.clock.fixedDeltaTime;
    int steps = 0;
    while (fixedAccumulator + 1e-9 >= step && steps < 8) {  // at most 8 catch-up steps after a stall
        physics.FixedStep();
        fixedAccumulator -= step;
        ++steps;
    }
    // After a stall whole steps left over are dropped, the fraction kept: with a step of 0.02,
    // 0.25 runs eight, leaves 0.09 and carries 0.01.
    if (steps == 8) fixedAccumulator = std::fmod(fixedAccumulator, step);

    world.RunStarts();
    world.RunUpdates();
    world.RunRoutines();
    world.Service<TweenManager>().Update(world.clock.deltaTime, world.clock.frameCount);
    world.RunLateUpdates();
    hooks.Invoke(Phase::Render);
    world.EndFrame();
    hooks.Invoke(Phase::EndOfFrame);
}

void PlayerLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(world.clock.fixedFrameSeconds);
}

void PlayerLoop::Seconds(double seconds) {
    // The tolerance keeps rounding in the summed time from costing an extra frame; zero seconds
    // still runs one.
    const double end = world.clock.time + seconds - 1e-9;
    do {
        Frame(world.clock.fixedFrameSeconds);
    } while (world.clock.time < end);
}

int PlayerLoop::AddHook(Phase phase, std::function<void()> hook) {
    return hooks.AddListener([phase, hook = std::move(hook)](Phase now) {
        if (now == phase) hook();
    });
}

void PlayerLoop::RemoveHook(int id) { hooks.RemoveListener(id); }

}  // namespace engine
