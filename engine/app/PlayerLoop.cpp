#include "engine/app/PlayerLoop.h"

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

PlayerLoop::PlayerLoop(World& world) : world(world) {
    Physics2D& physics = world.Service<Physics2D>();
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
    RunHooks(Phase::Input);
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
    if (steps == 8) fixedAccumulator = std::fmod(fixedAccumulator, step);

    world.RunStarts();
    world.RunUpdates();
    world.RunRoutines();
    world.Service<TweenManager>().Update(world.clock.deltaTime, world.clock.frameCount);
    world.RunLateUpdates();
    RunHooks(Phase::Render);
    world.EndFrame();
    RunHooks(Phase::EndOfFrame);
}

void PlayerLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(world.clock.fixedFrameSeconds);
}

void PlayerLoop::Seconds(double seconds) {
    const double end = world.clock.time + seconds - 1e-9;
    do {
        Frame(world.clock.fixedFrameSeconds);
    } while (world.clock.time < end);
}

int PlayerLoop::AddHook(Phase phase, std::function<void()> hook) {
    hooks.push_back({nextHookId, phase, std::make_shared<std::function<void()>>(std::move(hook))});
    return nextHookId++;
}

void PlayerLoop::RemoveHook(int id) {
    for (Hook& h : hooks)
        if (h.id == id) h.fn.reset();
}

void PlayerLoop::RunHooks(Phase phase) {
    // Hooks added while running apply from the next frame; removed ones are skipped at once.
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].phase != phase || !hooks[i].fn) continue;
        // A hook may add or remove hooks (itself too) while it runs: hold it for the call.
        std::shared_ptr<std::function<void()>> fn = hooks[i].fn;
        try {
            (*fn)();
        } catch (const std::exception& e) {
            LogError("frame hook failed: {}", e.what());
        }
    }
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
}

}  // namespace engine
