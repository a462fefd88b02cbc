#pragma once
// Game time of the running world. Fixed-step worlds (tests, scripted runs) are fully deterministic.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float time();  // seconds since the world started, at the start of this frame
    static double timeAsDouble();
    static float fixedDeltaTime();  // 0.02 s
    static int frameCount();
    static float realtimeSinceStartup();
};

}  // namespace engine
