/*
 * Reads the clock of the current world on each call, so a world must exist first.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::current()->clock.deltaTime; }
float Time::time() { return static_cast<float>(World::current()->clock.time); }
double Time::timeAsDouble() { return World::current()->clock.time; }
float Time::fixedDeltaTime() { return World::current()->clock.fixedDeltaTime; }
int Time::frameCount() { return World::current()->clock.frameCount; }
float Time::realtimeSinceStartup() {
    // Wall-clock time: neither clamped nor fixed-step, so it varies between runs even in a
    // fixed-step world.
    const auto elapsed = std::chrono::steady_clock::now() - World::current()->clock.started;
    return std::chrono::duration<float>(elapsed).count();
}

}  // namespace engine
