/*
 * Stores one function pointer; Scene calls it afresh each time, so no scene is cached.
 */
#include "game/core/DesignSeam.h"

namespace game::live {
namespace {
SceneLookup installed = nullptr;
}  // namespace

const LiveDesignScene* Scene() { return installed ? installed() : nullptr; }

void SetSceneLookup(SceneLookup lookup) { installed = lookup; }

}  // namespace game::live
