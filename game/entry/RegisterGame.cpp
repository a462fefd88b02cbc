// Linked into the program as an object file, so the game registers itself before main runs.
#include "game/scenes/GameStartup.h"

namespace {
const bool registered = (game::RegisterGame(), true);
}  // namespace
