#include "game/pictures/ShareStickerDrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Vector3 PRESS_PUNCH{0.12f, 0.12f, 0};
constexpr float PRESS_PUNCH_SECONDS = 0.2f;

bool PointerWorld(engine::Vector3& out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector2 screen = engine::Input::mousePosition();
    out = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return true;
}

}  // namespace

void ShareStickerDrag::OnMouseDown() {
    // The share screen's buttons lie over the page edges; a press on one is not a grab.
    if (engine::EventSystem::current().IsPointerOverUI()) return;
    engine::Vector3 pointer;
    if (!PointerWorld(pointer)) return;
    dragging = true;
    grabOffset = transform()->position() - pointer;
    // Brought in front of the other stickers of its page.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        if (engine::Transform* page = transform()->parent()) {
            int front = renderer->sortingOrder;
            for (auto* other : page->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
                if (other != renderer && other->gameObject()->GetComponent<ShareStickerDrag>()) front = std::max(front, other->sortingOrder + 1);
            renderer->sortingOrder = front;
        }
    engine::tween::Complete(transform());
    engine::tween::PunchScale(transform(), PRESS_PUNCH, PRESS_PUNCH_SECONDS);
}

void ShareStickerDrag::OnMouseDrag() {
    engine::Vector3 pointer;
    if (!dragging || !PointerWorld(pointer)) return;
    const engine::Vector3 target = pointer + grabOffset;
    engine::Transform* page = transform()->parent();
    if (!page) {
        transform()->SetPosition({target.x, target.y, transform()->position().z});
        return;
    }
    // The page is neither turned nor scaled, so its local units are world units from its centre.
    const engine::Vector3 centre = page->position();
    const float x = std::clamp(target.x - centre.x, -pageHalfSize.x, pageHalfSize.x);
    const float y = std::clamp(target.y - centre.y, -pageHalfSize.y, pageHalfSize.y);
    transform()->SetLocalPosition({x, y, transform()->localPosition().z});
}

void ShareStickerDrag::OnMouseUp() { dragging = false; }

}  // namespace game
