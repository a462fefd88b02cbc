/*
 * Remembers on press how far the finger is from the sticker's position and keeps that distance
 * while dragging, so the sticker does not jump.
 */
#include "game/design/Sticker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/design/Pointer.h"

namespace game {

void Sticker::OnMouseDown() { offset = PointerWorldPosition() - transform()->position(); }

void Sticker::OnMouseDrag() {
    if (IsBeingDestroyed()) return;
    const engine::Vector3 p = PointerWorldPosition() - offset;
    transform()->SetPosition({p.x, p.y, 0});
    // Read back after the move, because the limits are in the parent's units and the move was in
    // world units.
    const engine::Vector3 local = transform()->localPosition();
    if (local.x > AREA_HALF_WIDTH || local.x < -AREA_HALF_WIDTH || local.y > AREA_TOP || local.y < AREA_BOTTOM)
        engine::Destroy(gameObject());
}

}  // namespace game
