#pragma once
// Puts UI pointer handling into a frame loop (the input phase, after input is read). Canvases need
// nothing here: they draw through the renderer's overlays.
#include "engine/app/PlayerLoop.h"
#include "engine/ui/EventSystem.h"

namespace engine {

inline int InstallUiEvents(PlayerLoop& loop) {
    return loop.AddHook(PlayerLoop::Phase::Input, [] { EventSystem::current().Process(); });
}

}  // namespace engine
