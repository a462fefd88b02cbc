// The nivetta program; the game registers itself (SetGameEntry) from an object linked in.
#include "engine/app/Program.h"

int main(int argc, char** argv) { return engine::RunProgram(argc, argv); }
