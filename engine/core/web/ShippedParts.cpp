// The browser build's page (packaging/web/index.html) fetches the first package, starts the game,
// then fetches the rest: Module.nivettaFirstScenes names the scenes the first package serves and
// Module.nivettaMoreArrived turns true once the rest is in the file system.
#include "engine/core/ShippedPartsAnswers.h"

#include <emscripten.h>

#include <string>

namespace engine::shipped_parts {
namespace {

EM_JS(int, nivetta_parts_all_here, (), { return !Module.nivettaFirstScenes || Module.nivettaMoreArrived ? 1 : 0; });

EM_JS(int, nivetta_parts_first_serves, (const char* scene), {
    return Module.nivettaFirstScenes.indexOf(UTF8ToString(scene)) >= 0 ? 1 : 0;
});

EM_JS(void, nivetta_parts_show_waiting, (int waiting), {
    if (Module.nivettaShowWaiting) Module.nivettaShowWaiting(waiting != 0);
});

}  // namespace

bool PlatformAllHere() { return nivetta_parts_all_here() != 0; }

bool PlatformReadyFor(std::string_view scene) {
    return PlatformAllHere() || nivetta_parts_first_serves(std::string(scene).c_str()) != 0;
}

void PlatformShowWaiting(bool waiting) { nivetta_parts_show_waiting(waiting ? 1 : 0); }

}  // namespace engine::shipped_parts
