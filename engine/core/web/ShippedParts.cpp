// The browser build's page (packaging/web/index.html) fetches the first package, starts the game,
// then fetches the other packages one after another: Module.nivettaReadyFor answers whether the
// packages a scene needs are in the file system (and moves them to the front of the queue when
// not), Module.nivettaAllHere whether every package is. A page without them ships everything.
#include "engine/core/ShippedPartsAnswers.h"

#include <emscripten.h>

#include <string>

namespace engine::shipped_parts {
namespace {

EM_JS(int, nivetta_parts_all_here, (), { return !Module.nivettaAllHere || Module.nivettaAllHere() ? 1 : 0; });

EM_JS(int, nivetta_parts_ready_for, (const char* scene), {
    return !Module.nivettaReadyFor || Module.nivettaReadyFor(UTF8ToString(scene)) ? 1 : 0;
});

EM_JS(void, nivetta_parts_show_waiting, (int waiting), {
    if (Module.nivettaShowWaiting) Module.nivettaShowWaiting(waiting != 0);
});

}  // namespace

bool PlatformAllHere() { return nivetta_parts_all_here() != 0; }

bool PlatformReadyFor(std::string_view scene) { return nivetta_parts_ready_for(std::string(scene).c_str()) != 0; }

void PlatformShowWaiting(bool waiting) { nivetta_parts_show_waiting(waiting ? 1 : 0); }

}  // namespace engine::shipped_parts
