#include "game/design/StencilsTopPartRemover.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/LiveDesign.h"

namespace game {

void StencilsTopPartRemover::Remove() {
    if (removing) return;
    removing = true;
    engine::Log("remove called");
    live::GetReadyForMergeTexture(false);
    // The sheet lifts off whole, over the skin as well, and takes no more taps on its way.
    for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>()) collider->SetEnabled(false);
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        renderer->maskInteraction = engine::SpriteMaskInteraction::None;
    for (auto* animator : gameObject()->GetComponentsInChildren<engine::Animator>()) animator->SetTrigger(PEEL_TRIGGER);
    engine::Destroy(gameObject(), PEEL_SECONDS);
}

void StencilsTopPartRemover::OnMouseDown() {
    if (!live::ShopIsOpen()) Remove();
}

}  // namespace game
