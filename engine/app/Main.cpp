// The nivetta program without the game: the engine's test card.
#include "engine/app/Program.h"

int main(int argc, char** argv) { return engine::RunProgram(argc, argv, {}); }
