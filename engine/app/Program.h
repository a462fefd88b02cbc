#pragma once
// The whole program behind `main`: options, the display, the first scene, then a script, headless
// frames or the window. The game passes its own start-up in the hooks.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Application;

struct ProgramHooks {
    // Registers the game's scenes (before anything loads).
    std::function<void()> registerScenes;
    // Creates the persistent objects a normal start creates, then names the first scene. With
    // --start-scene the same objects are created and the named scene loads instead.
    std::function<std::string(Application&)> start;
    // The saved record as JSON, for the `dump-save` script step.
    std::function<std::optional<std::string>()> savedRecord;
};

int RunProgram(int argc, char** argv, const ProgramHooks& hooks);

}  // namespace engine
