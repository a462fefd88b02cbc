#pragma once
// The primary pointer in the world, for components that follow a finger across the scene.
#include "engine/core/Math.h"

namespace game {

// The pointer's screen point turned into world units by the main camera (z of the camera plane);
// the origin without a main camera.
engine::Vector3 PointerWorldPosition();
// Whether the pointer is over a UI element that catches it (world objects under it then stay put).
bool PointerOverUI();

}  // namespace game
