/*
 * Both functions ask the engine anew on each call and keep no state, so a drag must call again for
 * each new position.
 */
#include "game/design/Pointer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace game {

engine::Vector3 PointerWorldPosition() {
    const engine::Vector2 screen = engine::Input::mousePosition();
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{};
}

bool PointerOverUI() { return engine::EventSystem::current().IsPointerOverUI(); }

}  // namespace game
