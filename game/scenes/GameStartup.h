#pragma once
// What the game adds to the program: its scenes, the first scene, and the work done once the
// application exists (settings, platform services, UI events, the saved-record dump for scripts).
namespace engine {
class Application;
}

namespace game {

void StartGame(engine::Application& app);
// Registers the sorting layers, the scenes and the start hook with the program; `main` calls it before anything runs.
void RegisterGame();

}  // namespace game
