// The nivetta program: the game registers its scenes and start hook, then the engine runs.
#include "engine/app/Program.h"
#include "game/scenes/GameStartup.h"

int main(int argc, char** argv) {
    game::RegisterGame();
    return engine::RunProgram(argc, argv);
}
