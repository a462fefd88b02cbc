/*
 * Projects the target's bottom-left and top-right screen corners into world space during the late
 * update, then centres the object between them and sizes it by their distance.
 */
#include "game/ui/WorldOverRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void WorldOverRect::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!target || !camera || worldHeight <= 0) return;
    const auto corners = target->ScreenCorners();  // bottom-left, bottom-right, top-right, top-left
    const engine::Vector3 low = camera->ScreenToWorldPoint({corners[0].x, corners[0].y, 0});
    const engine::Vector3 high = camera->ScreenToWorldPoint({corners[2].x, corners[2].y, 0});
    engine::Transform* t = transform();
    // The object keeps its own z, so its depth among world pictures is unchanged.
    t->SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, t->position().z});
    // An element 3 units high with worldHeight 2 gives scale 1.5.
    const float scale = (high.y - low.y) / worldHeight;
    t->SetLocalScale({stretch && worldWidth > 0 ? (high.x - low.x) / worldWidth : scale, scale, 1});
}

}  // namespace game
